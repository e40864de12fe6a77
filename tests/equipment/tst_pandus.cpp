/*
 * Checks TPandus, a ramp drawn as a filled band with an unfilled triangular support beneath it,
 * scaled from a virtual area (virtW x virtH) onto the widget. Outline rows build a reference from
 * integer band and support coordinates with Draw and require the rendered ramp to match it
 * exactly, while pixel rows probe single colours on the diagram ramp. The remaining slots check
 * the defaults, one beep for each degenerate virtual size or dimension, and that the setters
 * repaint even when given the value they already hold.
 */
#include "equipment/pandus.h"

#include "paintcounter.h"
#include "picture.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "repainttable.h"

#include <QImage>
#include <QPolygon>
#include <QTest>

#include <functional>
#include <limits>

namespace {

// Pixels the ramp leaves untouched keep this colour, which is how the pixel rows show that the
// support is stroked but not filled.
constexpr QRgb Magenta = 0xFFFF00FF; // what the parent shows
// These are the colours of the default brush and pen, so the pixel rows can compare them directly
// with QImage::pixel.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

QImage Render(TPandus &ramp)
{
    return RenderOver(ramp, Magenta);
}

// The ramp of the diagram: 100 x 75 on the 145 x 75 virtual area.
void MakeDiagramRamp(TPandus &ramp)
{
    // A width of 100 on the default 145-unit virtual width scales x by 100/145, while the height
    // keeps one unit per pixel. H1 and L1 then move the band's left end and the support's foot.
    ramp.resize(100, 75);
    ramp.SetH1(20);
    ramp.SetL1(72);
}

// A ramp as integer coordinates: the band's corners and the support's
// polyline.
struct Ramp
{
    // The band's four points run from the left top (0, H1) to the right top, down H2 to the right
    // bottom, then to the left bottom (H1 + H2). In the created row these heights are 45, 0, 10
    // and 55.
    QPolygon Band;
    // The support is closed by repeating its first point: it runs from the band's lower right to
    // its lower left, down to the foot at (L1, bottom), and back.
    QPolygon Support;
};

// The reference picture: the ramp drawn straight onto a canvas with a yellow
// pen of the given width and a red brush.
QImage Draw(const Ramp &ramp, QSize size, int penWidth)
{
    QImage image = FilledImage(size, Magenta);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clYellow);
    canvas.Pen().SetWidth(penWidth);
    canvas.Brush().SetColor(clRed);
    // Polygon fills the band with the brush and outlines it with the pen, while Polyline only
    // strokes, which matches the ramp's unfilled support.
    canvas.Polygon(ramp.Band);
    canvas.Polyline(ramp.Support);
    canvas.Finish();
    return image;
}

using Setup = std::function<void(TPandus &)>;

} // namespace

// Registering both types lets them travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Ramp)
Q_DECLARE_METATYPE(Setup)

class TestPandus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void outline_data();
    void outline();
    void pixels_data();
    void pixels();
    void degenerateBeepsOnce_data();
    void degenerateBeepsOnce();
    void settersRepaintWithoutComparing_data();
    void settersRepaintWithoutComparing();
    void equalCopiesRepaint_data();
    void equalCopiesRepaint();
};

void TestPandus::defaults()
{
    TPandus ramp;
    // The widget starts exactly as large as the virtual area, so one virtual unit is one pixel.
    QCOMPARE(ramp.size(), QSize(145, 75));
    QCOMPARE(ramp.virtH(), 75.0);
    QCOMPARE(ramp.virtW(), 145.0);
    QCOMPARE(ramp.H1(), 45.0);
    QCOMPARE(ramp.H2(), 10.0);
    QCOMPARE(ramp.L1(), 60.0);
    QCOMPARE(ramp.Pen()->Color(), clYellow);
    QCOMPARE(ramp.Pen()->Width(), 1);
    QCOMPARE(ramp.Brush()->Color(), clRed);
    QCOMPARE(ramp.Brush()->Style(), bsSolid);
    QCOMPARE(ramp.XFlip(), false);
}

void TestPandus::outline_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<Ramp>("expected");

    QTest::newRow("created: one virtual unit a pixel")
        << Setup([](TPandus &) {}) << 1
        << Ramp{QPolygon({{0, 45}, {145, 0}, {145, 10}, {0, 55}}),
                QPolygon({{145, 10}, {0, 55}, {60, 75}, {145, 10}})};
    // kx = 100 / 145: the foot at trunc(49.66) = 49.
    QTest::newRow("diagram") << Setup(MakeDiagramRamp) << 1
                             << Ramp{QPolygon({{0, 20}, {100, 0}, {100, 10}, {0, 30}}),
                                     QPolygon({{100, 10}, {0, 30}, {49, 75}, {100, 10}})};
    // Flipping mirrors every x about the width, so the band's high end moves to column 0.
    QTest::newRow("diagram, flipped: foot at 100 - 49")
        << Setup([](TPandus &ramp) {
               MakeDiagramRamp(ramp);
               ramp.SetXFlip(true);
           })
        << 1
        << Ramp{QPolygon({{100, 20}, {0, 0}, {0, 10}, {100, 30}}),
                QPolygon({{0, 10}, {100, 30}, {51, 75}, {0, 10}})};
    // Half the pen width keeps the outline inside: h = 1.
    QTest::newRow("3-pixel pen") << Setup([](TPandus &ramp) { ramp.Pen()->SetWidth(3); }) << 3
                                 << Ramp{QPolygon({{1, 45}, {144, 1}, {144, 10}, {1, 55}}),
                                         QPolygon({{144, 10}, {1, 55}, {60, 74}, {144, 10}})};
    // With the pen inset and the flip combined, the foot lands at 145 - 60 = 85, on row 74.
    QTest::newRow("3-pixel pen, flipped")
        << Setup([](TPandus &ramp) {
               ramp.Pen()->SetWidth(3);
               ramp.SetXFlip(true);
           })
        << 3
        << Ramp{QPolygon({{144, 45}, {1, 1}, {1, 10}, {144, 55}}),
                QPolygon({{1, 10}, {144, 55}, {85, 74}, {1, 10}})};
    // ky = kx = 0.5: 22.5 and 27.5 truncate.
    QTest::newRow("virtual area twice the size")
        << Setup([](TPandus &ramp) {
               // Doubling both virtual dimensions halves the scale, so the foot at L1 60 lands on
               // column 30.
               ramp.SetvirtH(150);
               ramp.SetvirtW(290);
           })
        << 1
        << Ramp{QPolygon({{0, 22}, {145, 0}, {145, 5}, {0, 27}}),
                QPolygon({{145, 5}, {0, 27}, {30, 75}, {145, 5}})};
}

// On a mismatch, the text PixelDifferences builds from both images becomes the failure message.
void TestPandus::outline()
{
    QFETCH(Setup, setup);
    QFETCH(int, penWidth);
    QFETCH(Ramp, expected);
    TPandus ramp;
    setup(ramp);
    const QImage actual = Render(ramp);
    const QImage reference = Draw(expected, ramp.size(), penWidth);
    QVERIFY2(actual == reference, PixelDifferences(actual, reference).constData());
}

void TestPandus::pixels_data()
{
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    // On the diagram ramp the band's top edge runs from (0, 20) to (100, 0). At column 50 the edge
    // is at row 10, which is pen, and the band is filled down to row 20, so row 15 is red. At
    // column 5 the top is row 19, so row 3 lies above the band; at column 95 the top is row 1, so
    // row 3 is inside it.
    QTest::newRow("band filled") << false << QPoint(50, 15) << Red;
    QTest::newRow("band's high end on the right") << false << QPoint(95, 3) << Red;
    QTest::newRow("above the band's low end") << false << QPoint(5, 3) << Magenta;
    QTest::newRow("band's upper edge") << false << QPoint(50, 10) << Yellow;
    QTest::newRow("support not filled") << false << QPoint(50, 40) << Magenta;
    // The support's left side runs from (0, 30) to the foot at (49, 75). At row 74 that is column
    // 49 * 44 / 45, about 47.9, which the row expects at column 48.
    QTest::newRow("support's left side") << false << QPoint(48, 74) << Yellow;
    QTest::newRow("flipped: band filled") << true << QPoint(50, 15) << Red;
    QTest::newRow("flipped: band's high end on the left") << true << QPoint(5, 3) << Red;
    QTest::newRow("flipped: above the band's low end") << true << QPoint(95, 3) << Magenta;
    QTest::newRow("flipped: support not filled") << true << QPoint(50, 40) << Magenta;
}

void TestPandus::pixels()
{
    QFETCH(bool, xFlip);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TPandus ramp;
    MakeDiagramRamp(ramp);
    ramp.SetXFlip(xFlip);
    QCOMPARE(Render(ramp).pixel(pixel), color);
}

void TestPandus::degenerateBeepsOnce_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("value");

    // Zero and NaN virtual sizes leave no usable scale, infinite or NaN heights have no pixel
    // position, and 1e300 scaled to pixels is far beyond int. Each row is expected to beep.
    QTest::newRow("virtH zero") << QByteArray("virtH") << 0.0;
    QTest::newRow("virtW zero") << QByteArray("virtW") << 0.0;
    QTest::newRow("virtH NaN") << QByteArray("virtH") << NaN;
    QTest::newRow("virtW NaN") << QByteArray("virtW") << NaN;
    QTest::newRow("H1 infinite") << QByteArray("H1") << Inf;
    QTest::newRow("H2 NaN") << QByteArray("H2") << NaN;
    QTest::newRow("L1 beyond any pixel") << QByteArray("L1") << 1e300;
}

void TestPandus::degenerateBeepsOnce()
{
    QFETCH(QByteArray, property);
    QFETCH(double, value);
    DialogRecorder recorder;
    TPandus ramp;
    // A true result from setProperty confirms that the name is a Qt property of TPandus; the
    // single render that follows must then beep exactly once.
    QVERIFY(ramp.setProperty(property.constData(), value));
    Render(ramp);
    QCOMPARE(recorder.Beeps(), 1);
}

void TestPandus::settersRepaintWithoutComparing_data()
{
    // The Always rows set each property to the value it already holds and still expect a repaint,
    // meaning these setters repaint without comparing old and new values.
    AddRepaintRows({
        {"virtH to its value", "virtH", 75.0, Repaint::Always},
        {"virtW to its value", "virtW", 145.0, Repaint::Always},
        {"H1 to its value", "H1", 45.0, Repaint::Always},
        {"H2 to its value", "H2", 10.0, Repaint::Always},
        {"L1 to its value", "L1", 60.0, Repaint::Always},
        {"XFlip to its value", "XFlip", false, Repaint::Always},
        {"H1 changed", "H1", 20.0, Repaint::Once},
        {"Pen.Color", "Pen.Color", clWhite, Repaint::Once},
        {"Brush.Color", "Brush.Color", clGray, Repaint::Once},
    });
}

void TestPandus::settersRepaintWithoutComparing()
{
    TPandus ramp;
    CheckRepaintRow(ramp);
}

void TestPandus::equalCopiesRepaint_data()
{
    QTest::addColumn<Setup>("touch");

    QTest::newRow("Pen, an equal copy") << Setup([](TPandus &ramp) {
        TPen pen;
        pen.SetColor(clYellow);
        // The copy equals the ramp's own pen, so only the setter can repaint.
        QCOMPARE(ramp.Pen()->Color(), pen.Color());
        QCOMPARE(ramp.Pen()->Width(), pen.Width());
        QCOMPARE(ramp.Pen()->Style(), pen.Style());
        ramp.SetPen(pen);
    });
    QTest::newRow("Brush, an equal copy") << Setup([](TPandus &ramp) {
        TBrush brush;
        brush.SetColor(clRed);
        QCOMPARE(ramp.Brush()->Color(), brush.Color());
        QCOMPARE(ramp.Brush()->Style(), brush.Style());
        ramp.SetBrush(brush);
    });
}

void TestPandus::equalCopiesRepaint()
{
    QFETCH(Setup, touch);
    TPandus ramp;
    // PaintsOnChange counts the paints that the touch triggers; assigning an equal copy must still
    // cause exactly one.
    QCOMPARE(PaintsOnChange(ramp, [&] { touch(ramp); }), 1);
}

QTEST_MAIN(TestPandus)
#include "tst_pandus.moc"
