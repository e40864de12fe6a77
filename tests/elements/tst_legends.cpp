// A chart's legend copied into a picture of any size.
#include "elements/arrow.h"
#include "elements/legends.h"

#include "platform/bitmap.h"
#include "platform/label.h"

#include <QtTest>

namespace {

// The columns and rows that hold anything but white.
QRect Ink(const TBitmap &picture, QRect area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.Pixel(x, y) != clWhite)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

class TestLegends : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // At twice the screen size: a right-aligned caption ends 2 pixels left
    // of its scaled right edge, a legend arrow is a line through its middle.
    void scaledIntoThePicture()
    {
        QWidget owner;
        QWidget chart(&owner);
        chart.resize(200, 100);
        auto *label = new TLabel(&chart);
        label->setObjectName(QStringLiteral("LegendLabel1"));
        label->SetAutoSize(false);
        label->setGeometry(10, 10, 80, 20);
        label->SetAlignment(taRightJustify);
        label->SetCaption(QStringLiteral("ПЛОТНОСТЬ"));
        label->Font()->SetColor(clBlack);
        auto *arrow = new TArrow(&chart);
        arrow->setObjectName(QStringLiteral("LegendArrow1"));
        arrow->setGeometry(100, 40, 30, 10);
        arrow->SetColor(clBlue);
        arrow->SetArrowWidth(1);
        auto *other = new TArrow(&chart);
        other->setObjectName(QStringLiteral("Arrow5")); // not a legend
        other->setGeometry(0, 80, 50, 10);

        TBitmap picture(400, 200);
        DrawLegends(&chart, {label, arrow, other}, picture);
        const QRect text = Ink(picture, QRect(0, 0, 200, 70));
        QVERIFY(text.isValid());
        QCOMPARE(text.right() <= (10 + 80) * 2 - 2 - 1, true);
        QVERIFY(text.right() >= (10 + 80) * 2 - 2 - 4);
        // The arrow: y = (40 + 5) * 2 = 90, x from 200 to 259.
        QCOMPARE(picture.Pixel(200, 90), clBlue);
        QCOMPARE(picture.Pixel(259, 90), clBlue);
        QCOMPARE(picture.Pixel(260, 90), clWhite);
        QCOMPARE(picture.Pixel(230, 88), clWhite);
        QVERIFY(!Ink(picture, QRect(0, 150, 400, 50)).isValid());
    }

    void withoutChartNothing()
    {
        TBitmap picture(10, 10);
        DrawLegends(nullptr, {}, picture);
        QVERIFY(!Ink(picture, QRect(0, 0, 10, 10)).isValid());
    }
};

QTEST_MAIN(TestLegends)
#include "tst_legends.moc"
