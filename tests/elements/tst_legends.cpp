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
    // In a picture twice the chart's size the plot grows, the margins keep
    // their pixels: a right-aligned caption ends 2 pixels left of its place
    // measured from the right edge, a legend arrow is a line through its
    // middle there, and a caption too wide for its place gets a smaller face.
    void keptBesideThePlot()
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
        auto *wide = new TLabel(&chart);
        wide->setObjectName(QStringLiteral("LegendLabel2"));
        wide->SetAutoSize(false);
        wide->setGeometry(120, 60, 40, 20);
        wide->SetCaption(QStringLiteral("Клапан НС2"));
        wide->Font()->SetColor(clBlack);
        auto *arrow = new TArrow(&chart);
        arrow->setObjectName(QStringLiteral("LegendArrow1"));
        arrow->setGeometry(100, 40, 30, 10);
        arrow->SetColor(clBlue);
        arrow->SetArrowWidth(1);
        auto *other = new TArrow(&chart);
        other->setObjectName(QStringLiteral("Arrow5")); // not a legend
        other->setGeometry(0, 80, 50, 10);

        TBitmap picture(400, 200);
        DrawLegends(&chart, {label, wide, arrow, other}, picture);
        const QRect text = Ink(picture, QRect(0, 0, 400, 35));
        QVERIFY(text.isValid());
        QVERIFY(text.left() >= 200 + 10);
        QVERIFY(text.right() <= 200 + 10 + 80 - 2 - 1);
        QVERIFY(text.right() >= 200 + 10 + 80 - 2 - 4);
        // The arrow: y = 40 + 5 = 45, x from 300 to 330.
        QCOMPARE(picture.Pixel(300, 45), clBlue);
        QCOMPARE(picture.Pixel(329, 45), clBlue);
        QCOMPARE(picture.Pixel(331, 45), clWhite);
        QCOMPARE(picture.Pixel(315, 43), clWhite);
        // The wide caption stays within its place, whole.
        const QRect squeezed = Ink(picture, QRect(0, 55, 400, 30));
        QVERIFY(squeezed.isValid());
        QVERIFY(squeezed.left() >= 200 + 120 && squeezed.right() < 200 + 120 + 40);
        QVERIFY(!Ink(picture, QRect(0, 85, 400, 115)).isValid());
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
