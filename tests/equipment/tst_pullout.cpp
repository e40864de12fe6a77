#include "equipment/pullout.h"

#include "picture.h"
#include "propertywrites.h"
#include "repainttable.h"

#include <QImage>
#include <QTest>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;

} // namespace

class TestPullOut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void picture_data();
    void picture();
    void repaints_data();
    void repaints();
};

void TestPullOut::defaults()
{
    TPullOut hopper;
    QCOMPARE(hopper.Pen()->Color(), clBlack);
    QCOMPARE(hopper.Brush()->Color(), clWhite);
    QCOMPARE(hopper.BackGroundBrush()->Color(), clWhite);
}

void TestPullOut::picture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    // Outline red, fill olive, background green. At 100 x 150 the circle
    // fills the top 100 rows, the triangle runs from row 50 down to (50, 150).
    const QSize tall(100, 150);
    QTest::newRow("circle") << tall << QPoint(50, 25) << clOlive;
    QTest::newRow("circle's top") << tall << QPoint(50, 0) << clRed;
    QTest::newRow("triangle below the circle") << tall << QPoint(50, 120) << clOlive;
    QTest::newRow("near the tip") << tall << QPoint(50, 145) << clOlive;
    QTest::newRow("beside the triangle") << tall << QPoint(10, 120) << clGreen;
    QTest::newRow("corner beside the circle") << tall << QPoint(2, 2) << clGreen;
    QTest::newRow("triangle's left corner") << tall << QPoint(0, 50) << clRed;
    // The triangle's top edge crosses the circle, which is drawn over it.
    QTest::newRow("circle over the triangle's edge") << tall << QPoint(50, 50) << clOlive;
    // The circle is as wide as the element whatever its height: at 60 x 40
    // it reaches below the bottom edge.
    QTest::newRow("low: circle's sides") << QSize(60, 40) << QPoint(0, 30) << clRed;
    QTest::newRow("low: circle's bottom beyond") << QSize(60, 40) << QPoint(30, 39) << clOlive;
}

void TestPullOut::picture()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    TPullOut hopper;
    hopper.resize(size);
    hopper.Pen()->SetColor(clRed);
    hopper.Brush()->SetColor(clOlive);
    hopper.BackGroundBrush()->SetColor(clGreen);
    QCOMPARE(RenderOver(hopper, Magenta).pixel(pixel), Rgb(expected));
}

void TestPullOut::repaints_data()
{
    AddRepaintRows({
        {"Pen.Color", "Pen.Color", clRed, Repaint::Once},
        {"Pen.Color unchanged", "Pen.Color", clBlack, Repaint::Same},
        {"Brush.Color", "Brush.Color", clRed, Repaint::Once},
        {"BackGroundBrush.Style", "BackGroundBrush.Style", int(bsCross), Repaint::Once},
    });
}

void TestPullOut::repaints()
{
    TPullOut hopper;
    CheckRepaintRow(hopper);
    // The repaint shows the change: the kept picture was drawn afresh.
    QFETCH(QByteArray, property);
    if (property == "Brush.Color")
        QCOMPARE(RenderOver(hopper, Magenta).pixel(92, 20), Rgb(clRed));
}

QTEST_MAIN(TestPullOut)
#include "tst_pullout.moc"
