/*
 * Checks the conveyor control's defaults, its picture pixel by pixel over a magenta parent, how
 * R1Persent keeps only 16 bits, and which property writes repaint it. The picture rows are
 * data-driven: picture_data gives a hub percentage, a pixel and the colour expected there, and
 * picture renders a fresh default belt with that percentage and compares that one pixel.
 */
#include "equipment/transporter.h"

#include "picture.h"
#include "repainttable.h"

#include <QImage>
#include <QTest>

namespace {

// The parent, where the conveyor does not draw: clFuchsia.
constexpr QRgb Magenta = 0xFFFF00FF;

} // namespace

class TestTransporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void picture_data();
    void picture();
    void r1PersentWraps();
    void repaints_data();
    void repaints();
};

void TestTransporter::defaults()
{
    TTransporter belt;
    QCOMPARE(belt.size(), QSize(100, 20));
    QCOMPARE(belt.BodyBrush()->Color(), clNavy);
    QCOMPARE(belt.C1Brush()->Color(), clBlack);
    QCOMPARE(belt.C2Brush()->Color(), clYellow);
    QCOMPARE(belt.Pen()->Color(), clYellow);
    QCOMPARE(belt.R1Pen()->Color(), clRed);
    QCOMPARE(belt.R2Pen()->Color(), clRed);
    QCOMPARE(belt.R1Persent(), 70);
}

void TestTransporter::picture_data()
{
    QTest::addColumn<int>("r1Persent");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    // 100 x 20 as created: the body from 10 to 90, pulleys of radius 10 at
    // (10, 10) and (90, 10), hubs of radius 7.
    QTest::newRow("body") << 70 << QPoint(50, 10) << clNavy;
    QTest::newRow("body's top edge") << 70 << QPoint(50, 0) << clYellow;
    QTest::newRow("body's bottom edge") << 70 << QPoint(50, 19) << clYellow;
    QTest::newRow("pulley's rim") << 70 << QPoint(10, 0) << clRed;
    QTest::newRow("pulley") << 70 << QPoint(10, 2) << clYellow;
    QTest::newRow("hub's rim") << 70 << QPoint(10, 3) << clRed;
    QTest::newRow("hub") << 70 << QPoint(10, 10) << clBlack;
    QTest::newRow("right hub") << 70 << QPoint(90, 10) << clBlack;
    QTest::newRow("right pulley") << 70 << QPoint(97, 10) << clYellow;
    QTest::newRow("corner: the parent") << 70 << QPoint(0, 0) << clFuchsia;
    QTest::newRow("right corner: the parent") << 70 << QPoint(99, 19) << clFuchsia;
    // With R1Persent 0 the point (10, 8), two pixels above the pulley's centre, still shows pulley
    // yellow, so no black hub covers it.
    QTest::newRow("hub of 0: pulley only") << 0 << QPoint(10, 8) << clYellow;
    // At 100 the hub fills the pulley: (10, 2), yellow at the default 70, turns black.
    QTest::newRow("hub of 100: the whole pulley") << 100 << QPoint(10, 2) << clBlack;
    // At 50, (10, 4) is six pixels from the centre and stays yellow while (10, 6), four away, is
    // black, consistent with a hub of radius 5 against the default's 7, whose rim lies at (10, 3).
    QTest::newRow("hub of 50") << 50 << QPoint(10, 4) << clYellow;
    QTest::newRow("hub of 50: inside") << 50 << QPoint(10, 6) << clBlack;
}

void TestTransporter::picture()
{
    QFETCH(int, r1Persent);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    TTransporter belt;
    belt.SetR1Persent(r1Persent);
    // The expected TColor goes through Rgb so both sides compare as QRgb; each row builds its own
    // belt, so rows cannot affect each other.
    QCOMPARE(RenderOver(belt, Magenta).pixel(pixel), Rgb(expected));
}

void TestTransporter::r1PersentWraps()
{
    // A 16-bit integer: 65536 + 50 is kept as 50, 32768 as -32768.
    TTransporter belt;
    // 65586 is 65536 + 50, so the setter drops the upper bits instead of clamping to a limit.
    belt.SetR1Persent(65586);
    QCOMPARE(belt.R1Persent(), 50);
    // 32768 is one past the 16-bit maximum and reads back as the minimum, which shows the kept
    // value is signed.
    belt.SetR1Persent(32768);
    QCOMPARE(belt.R1Persent(), -32768);
}

void TestTransporter::repaints_data()
{
    // Each row gives a tag, the property path written, the new value and the repaint outcome
    // checked; R1Persent is the only row marked StoredOnly, and the unchanged row writes clRed,
    // the R2Pen colour checked in defaults.
    AddRepaintRows({
        {"BodyBrush.Color", "BodyBrush.Color", clRed, Repaint::Once},
        {"C1Brush.Color", "C1Brush.Color", clRed, Repaint::Once},
        {"C2Brush.Color", "C2Brush.Color", clRed, Repaint::Once},
        {"Pen.Color", "Pen.Color", clRed, Repaint::Once},
        {"R1Pen.Width", "R1Pen.Width", 2, Repaint::Once},
        {"R2Pen.Color", "R2Pen.Color", clBlue, Repaint::Once},
        {"R1Persent", "R1Persent", 50, Repaint::StoredOnly},
        {"R2Pen.Color unchanged", "R2Pen.Color", clRed, Repaint::Same},
    });
}

void TestTransporter::repaints()
{
    TTransporter belt;
    CheckRepaintRow(belt);
}

QTEST_MAIN(TestTransporter)
#include "tst_transporter.moc"
