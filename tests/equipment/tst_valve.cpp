// The valve symbol: its bow tie lying or standing, and that recolouring it
// waits for whoever recolours it to repaint.
#include "equipment/valve.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"

#include "paintcounter.h"

#include "picture.h"
#include "repainttable.h"
#include <QImage>

#include <QtTest>

#include <climits>
#include <functional>

namespace {

constexpr QRgb Background = 0xFF808080;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;

// Through the valve's own paint event, where a paint error ends in a beep.
QImage Rendered(TValve &valve)
{
    return RenderOver(valve, Background);
}

// The reference: the four corners drawn as one polygon straight onto a
// canvas, yellow on red as a new valve is.
QImage Reference(QSize size, int penWidth, const QPolygon &corners)
{
    // The reference starts from the same grey that Rendered paints over, so only pixels the
    // polygon touches can differ.
    QImage image = FilledImage(size, Background);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clYellow);
    canvas.Pen().SetWidth(penWidth);
    canvas.Brush().SetColor(clRed);
    // The four corners go in as one polygon, so the outline crosses itself and the fill covers
    // both triangles of the bow tie.
    canvas.Polygon(corners);
    canvas.Finish();
    return image;
}

// The picture as text for failure messages.
QByteArray Dump(const QImage &image)
{
    QByteArray text("\n");
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Any colour other than the three named ones prints as '?', so an unexpected pixel
            // stands out in the dump.
            text += c == Background ? '.' : c == Red ? 'r' : c == Yellow ? 'Y' : '?';
        }
        text += '\n';
    }
    return text;
}

using Step = std::function<void(TValve &)>;

} // namespace

// Step is declared a metatype so QTest can carry the lambdas as a column in
// assignedPenAndBrushDoNotRepaint_data.
Q_DECLARE_METATYPE(Step)

class TestValve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesOnCreation();
    void corners_data();
    void corners();
    void bowTie_data();
    void bowTie();
    void degenerateSizes_data();
    void degenerateSizes();
    void repaints_data();
    void repaints();
    void assignedPenAndBrushDoNotRepaint_data();
    void assignedPenAndBrushDoNotRepaint();
};

void TestValve::valuesOnCreation()
{
    TValve valve;
    QCOMPARE(valve.size(), QSize(40, 40));
    QCOMPARE(valve.Pen()->Color(), clYellow);
    QCOMPARE(valve.Pen()->Width(), 1);
    QCOMPARE(valve.Pen()->Style(), psSolid);
    QCOMPARE(valve.Brush()->Color(), clRed);
    QCOMPARE(valve.Brush()->Style(), bsSolid);
    // A new valve lies: VertMode reads back false through the property system.
    QCOMPARE(valve.property("VertMode"), QVariant(false));
    // Layout data reaches the pen and brush through these.
    QCOMPARE(valve.property("Pen").value<QObject *>(), valve.Pen());
    QCOMPARE(valve.property("Brush").value<QObject *>(), valve.Brush());
}

void TestValve::corners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("vertMode");
    QTest::addColumn<QPolygon>("corners");

    // The corners lie the pen's width inside the bounds, in the order that
    // makes the outline cross itself at the centre.
    QTest::newRow("37 by 33, lying")
        << QSize(37, 33) << 1 << false << QPolygon({{1, 1}, {1, 32}, {36, 1}, {36, 32}});
    // Standing swaps the second and third corners, so the drawn sides become the top and bottom
    // edges instead of the left and right ones, and the triangles sit above and below the
    // crossing.
    QTest::newRow("37 by 33, standing")
        << QSize(37, 33) << 1 << true << QPolygon({{1, 1}, {36, 1}, {1, 32}, {36, 32}});
    // With a 3-pixel pen the corners move 3 in from each side: 40 - 3 = 37.
    QTest::newRow("40 by 40, 3-pixel pen")
        << QSize(40, 40) << 3 << false << QPolygon({{3, 3}, {3, 37}, {37, 3}, {37, 37}});
    // A zero width puts the corners on the bounds themselves, at 20 and 30, one past the last
    // pixel column and row.
    QTest::newRow("thin pen of width 0")
        << QSize(20, 30) << 0 << true << QPolygon({{0, 0}, {20, 0}, {0, 30}, {20, 30}});
}

void TestValve::corners()
{
    QFETCH(QSize, size);
    QFETCH(int, penWidth);
    QFETCH(bool, vertMode);
    QFETCH(QPolygon, corners);
    TValve valve;
    valve.resize(size);
    valve.Pen()->SetWidth(penWidth);
    valve.SetVertMode(vertMode);
    const QImage actual = Rendered(valve);
    const QImage expected = Reference(size, penWidth, corners);
    // Both pictures are dumped on failure, the rendered one first, so the differing pixels can be
    // found by eye.
    QVERIFY2(actual == expected, Dump(actual) + Dump(expected));
}

void TestValve::bowTie_data()
{
    QTest::addColumn<bool>("vertMode");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    // 37 by 33 with its corners at 1 and 36, 1 and 32.
    QTest::newRow("lying: left triangle") << false << QPoint(5, 16) << Red;
    QTest::newRow("lying: right triangle") << false << QPoint(31, 16) << Red;
    QTest::newRow("lying: left side") << false << QPoint(1, 16) << Yellow;
    QTest::newRow("lying: right side") << false << QPoint(36, 16) << Yellow;
    // Lying, the middle column above and below the crossing lies outside both triangles, so the
    // grey background shows.
    QTest::newRow("lying: open above") << false << QPoint(18, 5) << Background;
    QTest::newRow("lying: open below") << false << QPoint(18, 28) << Background;
    QTest::newRow("standing: upper triangle") << true << QPoint(18, 5) << Red;
    QTest::newRow("standing: lower triangle") << true << QPoint(18, 28) << Red;
    QTest::newRow("standing: top side") << true << QPoint(18, 1) << Yellow;
    QTest::newRow("standing: bottom side") << true << QPoint(18, 32) << Yellow;
    QTest::newRow("standing: open left") << true << QPoint(5, 16) << Background;
    QTest::newRow("standing: open right") << true << QPoint(31, 16) << Background;
    // (0, 0) lies inside the one-pixel margin that the corners keep from the bounds.
    QTest::newRow("the margin of the pen's width") << false << QPoint(0, 0) << Background;
    // (36, 32) is a corner itself and so lies on the yellow outline.
    QTest::newRow("the far corner") << true << QPoint(36, 32) << Yellow;
}

// Both triangles of the self-crossing outline are filled.
void TestValve::bowTie()
{
    QFETCH(bool, vertMode);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TValve valve;
    valve.resize(37, 33);
    valve.SetVertMode(vertMode);
    const QImage image = Rendered(valve);
    QVERIFY2(image.pixel(pixel) == color, Dump(image));
}

void TestValve::degenerateSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("beeps");

    // At 2 by 2 the corners, one pixel in, meet; at 1 by 1 they cross; neither beeps.
    QTest::newRow("2 by 2") << QSize(2, 2) << 1 << 0;
    QTest::newRow("1 by 1") << QSize(1, 1) << 1 << 0;
    // The corners cross over: still a picture.
    QTest::newRow("pen wider than half the valve") << QSize(37, 33) << 25 << 0;
    // A width of -5 puts the corners at -5 and 42, outside the bounds, and this still paints
    // without a beep.
    QTest::newRow("negative pen width") << QSize(37, 33) << -5 << 0;
    // Corners beyond any pixel end the paint before anything is drawn.
    QTest::newRow("widest pen") << QSize(37, 33) << INT_MAX << 1;
    QTest::newRow("most negative pen width") << QSize(37, 33) << INT_MIN << 1;
}

void TestValve::degenerateSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, penWidth);
    QFETCH(int, beeps);
    DialogRecorder recorder;
    TValve valve;
    valve.resize(size);
    valve.Pen()->SetWidth(penWidth);
    const QImage image = Rendered(valve);
    QCOMPARE(recorder.Beeps(), beeps);
    // Only when a beep is expected is the whole picture compared with plain grey; otherwise just
    // the beep count is checked.
    if (beeps > 0)
        QCOMPARE(image, FilledImage(size, Background));
}

void TestValve::repaints_data()
{
    // Each row gives the property written, the value and the repaint outcome; the row set to its
    // value writes false, the VertMode a new valve has.
    AddRepaintRows({
        {"VertMode toggled", "VertMode", true, Repaint::Once},
        {"VertMode set to its value", "VertMode", false, Repaint::Same},
        // The valve does not listen to its pen and brush at all.
        {"Pen.Color", "Pen.Color", clNavy, Repaint::StoredOnly},
        {"Brush.Color", "Brush.Color", clLime, Repaint::StoredOnly},
        {"Pen.Width", "Pen.Width", 3, Repaint::StoredOnly},
    });
}

void TestValve::repaints()
{
    QWidget host;
    host.resize(100, 100);
    // The valve lives on a sized host widget that owns it as its Qt parent, so it is not deleted
    // separately.
    auto *valve = new TValve(&host);
    CheckRepaintRow(*valve);
}

void TestValve::assignedPenAndBrushDoNotRepaint_data()
{
    QTest::addColumn<Step>("step");

    // Each step assigns a whole new pen or brush and checks that the colour arrived, so a zero
    // paint count means no repaint and not a lost assignment.
    QTest::newRow("a pen assigned") << Step([](TValve &v) {
        TPen pen;
        pen.SetColor(clAqua);
        v.SetPen(pen);
        QCOMPARE(v.Pen()->Color(), clAqua);
    });
    QTest::newRow("a brush assigned") << Step([](TValve &v) {
        TBrush brush;
        brush.SetColor(clGreen);
        v.SetBrush(brush);
        QCOMPARE(v.Brush()->Color(), clGreen);
    });
}

void TestValve::assignedPenAndBrushDoNotRepaint()
{
    QFETCH(Step, step);
    QWidget host;
    host.resize(100, 100);
    auto *valve = new TValve(&host);
    // Running the step must produce a paint count of zero.
    QCOMPARE(PaintsOnChange(*valve, [&] { step(*valve); }), 0);
}

QTEST_MAIN(TestValve)
#include "tst_valve.moc"
