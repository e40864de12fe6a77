// The valve actuator gauge: the bar split at the position, the scale ticks,
// the pointer and its head in both orientations, the paint errors of
// degenerate values, and when it repaints.
#include "equipment/watermeo.h"

#include "platform/dialogrecorder.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"

#include <QImage>
#include <QtTest>

#include <climits>
#include <limits>

namespace {

constexpr QRgb Background = 0xFF808080;
constexpr QRgb Water = 0xFFFF0000;   // WaterBrush clRed
constexpr QRgb Beyond = 0xFF00FF00;  // Brush clLime
constexpr QRgb Outline = 0xFF0000FF; // Pen clBlue
constexpr QRgb Tick = 0xFFFF00FF;    // ScalePen clFuchsia
constexpr QRgb Pointer = 0xFF000080; // ArrowColor clNavy

// A gauge in colours that tell every part apart.
class Gauge : public TWaterMEO
{
public:
    explicit Gauge(bool vertical = false, QSize size = QSize(80, 40))
    {
        resize(size);
        SetVerticalFlag(vertical);
        WaterBrush()->SetColor(clRed);
        Brush()->SetColor(clLime);
        Pen()->SetColor(clBlue);
        ScalePen()->SetColor(clFuchsia);
        SetArrowColor(clNavy);
    }

    // The point `along` pixels down the bar and `across` into it.
    QPoint At(int along, int across) const
    {
        return VerticalFlag() ? QPoint(across, along) : QPoint(along, across);
    }
    int Length() const { return VerticalFlag() ? height() : width(); }
};

// Through the gauge's own paint event, where a paint error ends in a beep.
QImage Rendered(TWaterMEO &gauge)
{
    return RenderOver(gauge, Background);
}

// The offsets along the bar, at `across`, of the pixels in a colour.
QList<int> Along(const Gauge &gauge, const QImage &image, int across, QRgb color)
{
    QList<int> offsets;
    for (int along = 0; along < gauge.Length(); ++along) {
        if (image.pixel(gauge.At(along, across)) == color)
            offsets.append(along);
    }
    return offsets;
}

// The offsets across the bar, at `along`, of the pixels in a colour.
QList<int> Across(const Gauge &gauge, const QImage &image, int along, QRgb color)
{
    const int extent = gauge.VerticalFlag() ? gauge.width() : gauge.height();
    QList<int> offsets;
    for (int across = 0; across < extent; ++across) {
        if (image.pixel(gauge.At(along, across)) == color)
            offsets.append(across);
    }
    return offsets;
}

QList<int> Range(int from, int to)
{
    QList<int> values;
    for (int v = from; v <= to; ++v)
        values.append(v);
    return values;
}

// One letter a colour, for pictures as text: '.' the background, 'w' the
// part up to the position, 'b' the part beyond, 'o' the outline, '|' a tick,
// '#' the pointer.
char Letter(QRgb color)
{
    switch (color) {
    case Background:
        return '.';
    case Water:
        return 'w';
    case Beyond:
        return 'b';
    case Outline:
        return 'o';
    case Tick:
        return '|';
    case Pointer:
        return '#';
    default:
        return '?';
    }
}

// The picture as text for failure messages.
QByteArray Dump(const QImage &image)
{
    QByteArray text("\n");
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            text += Letter(image.pixel(x, y));
        text += '\n';
    }
    return text;
}

} // namespace

class TestWaterMEO : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesOnCreation_data();
    void valuesOnCreation();
    void ownedObjectsOnCreation();

    void ticks_data();
    void ticks();
    void tickLength_data();
    void tickLength();
    void barSplit_data();
    void barSplit();
    void pointer_data();
    void pointer();
    void verticalFrame();
    void xFlipChangesNothingDrawn();

    void degenerateValues_data();
    void degenerateValues();

    void repaints_data();
    void repaints();
    void waterBrushAssignedRepaints();
};

void TestWaterMEO::valuesOnCreation_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("size") << QByteArray("size") << QVariant(QSize(80, 40));
    QTest::newRow("Min") << QByteArray("Min") << QVariant(0.0);
    QTest::newRow("Max") << QByteArray("Max") << QVariant(100.0);
    QTest::newRow("ScaleStep") << QByteArray("ScaleStep") << QVariant(10.0);
    QTest::newRow("ArrowColor") << QByteArray("ArrowColor") << QVariant(clBlack);
    QTest::newRow("Position") << QByteArray("Position") << QVariant(20.0);
    QTest::newRow("ScaleH") << QByteArray("ScaleH") << QVariant(20);
    QTest::newRow("InvertScale") << QByteArray("InvertScale") << QVariant(false);
    QTest::newRow("EdgeLength") << QByteArray("EdgeLength") << QVariant(5);
    QTest::newRow("ArrowWidth") << QByteArray("ArrowWidth") << QVariant(2);
    QTest::newRow("EdgeAngle") << QByteArray("EdgeAngle") << QVariant(60);
    QTest::newRow("VerticalFlag") << QByteArray("VerticalFlag") << QVariant(false);
    // 20 of 0 .. 100 across 80 pixels.
    QTest::newRow("MeoLength") << QByteArray("MeoLength") << QVariant(16.0);
    QTest::newRow("XFlip") << QByteArray("XFlip") << QVariant(false);
}

// Layout data sets and reads the gauge by these names.
void TestWaterMEO::valuesOnCreation()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    TWaterMEO gauge;
    const QVariant actual = gauge.property(property);
    QVERIFY(actual.isValid());
    QCOMPARE(actual, value);
}

void TestWaterMEO::ownedObjectsOnCreation()
{
    TWaterMEO gauge;
    for (const TBrush *brush : {gauge.Brush(), gauge.WaterBrush()}) {
        QCOMPARE(brush->Color(), clWhite);
        QCOMPARE(brush->Style(), bsSolid);
    }
    for (const TPen *pen : {gauge.Pen(), gauge.ScalePen()}) {
        QCOMPARE(pen->Color(), clBlack);
        QCOMPARE(pen->Width(), 1);
        QCOMPARE(pen->Style(), psSolid);
    }
    // Computed from the position: nothing sets it.
    QVERIFY(!gauge.setProperty("MeoLength", 5.0));
}

void TestWaterMEO::ticks_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<int>>("expected");

    const QSize wide(80, 40);
    const QList<int> nine{8, 16, 24, 32, 40, 48, 56, 64, 72};
    QTest::newRow("0 to 100 by 10: nine, none at the ends")
        << false << false << wide << 0.0 << 100.0 << 10.0 << nine;
    QTest::newRow("above the bar") << false << true << wide << 0.0 << 100.0 << 10.0 << nine;
    QTest::newRow("20 to 120 by 10") << false << false << wide << 20.0 << 120.0 << 10.0 << nine;
    QTest::newRow("-50 to 50 by 10") << false << false << wide << -50.0 << 50.0 << 10.0 << nine;
    // Summed up, 0.1 reaches 0.79999... and 0.99999...: a tick a pixel early
    // and a tenth just below Max.
    QTest::newRow("0 to 1 by 0.1: nine, each from its own multiple")
        << false << false << wide << 0.0 << 1.0 << 0.1 << nine;
    QTest::newRow("a step of 25 does not reach Max")
        << false << false << wide << 0.0 << 100.0 << 25.0 << QList<int>{20, 40, 60};
    QTest::newRow("uneven pixels: trunc(v * 104 / 100)")
        << true << true << QSize(48, 104) << 0.0 << 100.0 << 10.0
        << QList<int>{10, 20, 31, 41, 52, 62, 72, 83, 93};
    QTest::newRow("vertical, right side") << true << false << QSize(48, 104) << 0.0 << 100.0 << 10.0
                                          << QList<int>{10, 20, 31, 41, 52, 62, 72, 83, 93};
    QTest::newRow("step beyond the scale")
        << false << false << wide << 0.0 << 100.0 << 150.0 << QList<int>{};
    QTest::newRow("Min = Max") << false << false << wide << 50.0 << 50.0 << 10.0 << QList<int>{};
    QTest::newRow("Max below Min")
        << false << false << wide << 100.0 << 0.0 << 10.0 << QList<int>{};
    QTest::newRow("step 0") << false << false << wide << 0.0 << 100.0 << 0.0 << QList<int>{};
    QTest::newRow("negative step")
        << false << false << wide << 0.0 << 100.0 << -10.0 << QList<int>{};
    QTest::newRow("step NaN") << false << false << wide << 0.0 << 100.0
                              << std::numeric_limits<double>::quiet_NaN() << QList<int>{};
    // More ticks than pixels: every pixel shows one, and the paint takes no
    // longer for the hundred thousand million ticks of 1e-9.
    QTest::newRow("step 1: 99 ticks on 80 pixels")
        << false << false << wide << 0.0 << 100.0 << 1.0 << Range(0, 79);
    QTest::newRow("step 1e-9") << false << false << wide << 0.0 << 100.0 << 1e-9 << Range(0, 79);
    QTest::newRow("step 1e-9, vertical")
        << true << false << QSize(40, 80) << 0.0 << 100.0 << 1e-9 << Range(0, 79);
}

void TestWaterMEO::ticks()
{
    QFETCH(bool, vertical);
    QFETCH(bool, invert);
    QFETCH(QSize, size);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(QList<int>, expected);
    DialogRecorder recorder;
    Gauge gauge(vertical, size);
    gauge.SetInvertScale(invert);
    gauge.SetMin(min);
    gauge.SetMax(max);
    gauge.SetScaleStep(step);
    // The pointer out of the way, one bar length before the start.
    gauge.SetPosition(min - (max - min));
    const QImage image = Rendered(gauge);

    // Halfway along the ticks, which start at the edge.
    const int extent = vertical ? size.width() : size.height();
    const int across = invert ? 10 : extent - 10;
    QVERIFY2(Along(gauge, image, across, Tick) == expected, Dump(image));
    QCOMPARE(recorder.Beeps(), 0);
}

void TestWaterMEO::tickLength_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QList<int>>("expected");

    // 40 across, ScaleH 20, a 1-pixel tick leaving out its end pixel.
    // Below a horizontal bar from 39 towards 40 - 20.
    QTest::newRow("horizontal, below") << false << false << 1 << Range(21, 39);
    // Right of a vertical bar from 39 towards 40 - 1 - 20: one pixel longer.
    QTest::newRow("vertical, right") << true << false << 1 << Range(20, 39);
    // Inverted, both from the pen's width towards ScaleH.
    QTest::newRow("horizontal, above") << false << true << 1 << Range(1, 19);
    QTest::newRow("vertical, left") << true << true << 1 << Range(1, 19);
    // A 3-pixel pen draws both ends and half its width beyond them: from 37
    // to 20 below the horizontal bar, from 37 to 17 right of the vertical.
    QTest::newRow("horizontal, below, 3 wide") << false << false << 3 << Range(19, 38);
    QTest::newRow("vertical, right, 3 wide") << true << false << 3 << Range(16, 38);
    QTest::newRow("vertical, left, 3 wide") << true << true << 3 << Range(2, 21);
}

// The inner end of a tick on the far side differs between the orientations:
// the vertical gauge subtracts the pen's width, the horizontal one does not.
void TestWaterMEO::tickLength()
{
    QFETCH(bool, vertical);
    QFETCH(bool, invert);
    QFETCH(int, penWidth);
    QFETCH(QList<int>, expected);
    Gauge gauge(vertical, vertical ? QSize(40, 80) : QSize(80, 40));
    gauge.SetInvertScale(invert);
    gauge.ScalePen()->SetWidth(penWidth);
    gauge.SetPosition(-100);
    const QImage image = Rendered(gauge);

    // The tick of 50 at 40.
    QVERIFY2(Across(gauge, image, 40, Tick) == expected, Dump(image));
}

void TestWaterMEO::barSplit_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("meoLength");
    // The pixels along the bar, 10 pixels into it, as letters.
    QTest::addColumn<QByteArray>("expected");

    // 80 long; the pointer's line covers the boundary and the pixel after it.
    QTest::newRow("horizontal, 20 of 0 .. 100")
        << false << 0.0 << 100.0 << 20.0 << 16.0
        << QByteArray("o").append(14, 'w').append("o##").append(61, 'b').append('o');
    QTest::newRow("horizontal, 12.5 of 10 .. 30")
        << false << 10.0 << 30.0 << 12.5 << 10.0
        << QByteArray("o").append(8, 'w').append("o##").append(67, 'b').append('o');
    // The Brush part covers the whole bar; the pointer sits at the start.
    QTest::newRow("horizontal, Min = Max")
        << false << 50.0 << 50.0 << 70.0 << 0.0 << QByteArray("##").append(77, 'b').append('o');
    QTest::newRow("horizontal, below Min")
        << false << 0.0 << 100.0 << -10.0 << -8.0 << QByteArray(79, 'b').append('o');
    // The boundary on the end border: the pointer's line just outside.
    QTest::newRow("horizontal, Max")
        << false << 0.0 << 100.0 << 100.0 << 80.0 << QByteArray("o").append(78, 'w').append('o');
    QTest::newRow("horizontal, above Max")
        << false << 0.0 << 100.0 << 150.0 << 120.0 << QByteArray("o").append(79, 'w');
    // Vertical: filled without an outline between the parts, inside a frame.
    QTest::newRow("vertical, 20 of 0 .. 100")
        << true << 0.0 << 100.0 << 20.0 << 16.0
        << QByteArray("o").append(15, 'w').append("##").append(61, 'b').append('o');
    QTest::newRow("vertical, Min = Max")
        << true << 0.0 << 0.0 << 20.0 << 0.0 << QByteArray("##").append(77, 'b').append('o');
    QTest::newRow("vertical, Max")
        << true << 0.0 << 100.0 << 100.0 << 80.0 << QByteArray("o").append(78, 'w').append('o');
}

void TestWaterMEO::barSplit()
{
    QFETCH(bool, vertical);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, position);
    QFETCH(double, meoLength);
    QFETCH(QByteArray, expected);
    Gauge gauge(vertical, vertical ? QSize(40, 80) : QSize(80, 40));
    gauge.SetMin(min);
    gauge.SetMax(max);
    gauge.SetPosition(position);
    // No ticks in the way.
    gauge.SetScaleStep(0);
    QCOMPARE(gauge.MeoLength(), meoLength);
    const QImage image = Rendered(gauge);

    QByteArray actual;
    for (int along = 0; along < gauge.Length(); ++along)
        actual += Letter(image.pixel(gauge.At(along, 10)));
    QVERIFY2(actual == expected, actual + Dump(image));
}

void TestWaterMEO::pointer_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("edgeLength");
    QTest::addColumn<int>("tipAlong");
    QTest::addColumn<int>("tipAcross");
    QTest::addColumn<int>("baseAcross");
    QTest::addColumn<QList<int>>("base");

    // EdgeLength 5 at 60 degrees: e = 2.89 about the pointer.
    QTest::newRow("horizontal, at 16")
        << false << false << QSize(80, 40) << 20.0 << 5 << 16 << 39 << 35 << Range(13, 18);
    // 21.125 of 100 is 16.9 pixels: the head is centred on 16.9, not 16.
    QTest::newRow("horizontal, at 16.9")
        << false << false << QSize(80, 40) << 21.125 << 5 << 16 << 39 << 35 << Range(14, 19);
    QTest::newRow("horizontal, inverted")
        << false << true << QSize(80, 40) << 21.125 << 5 << 16 << 1 << 5 << Range(14, 19);
    // Down a vertical bar the head is centred on the whole pixel, 16.
    QTest::newRow("vertical, at 16.9")
        << true << false << QSize(40, 80) << 21.125 << 5 << 16 << 39 << 35 << Range(13, 18);
    QTest::newRow("vertical, inverted")
        << true << true << QSize(40, 80) << 21.125 << 5 << 16 << 1 << 5 << Range(13, 18);
    // The diagram's water valve gauge at an opening of 30 %: 70 of 100 on
    // 104 pixels is 72.8, e = 4.04.
    QTest::newRow("water valve gauge")
        << true << true << QSize(48, 104) << 70.0 << 7 << 72 << 1 << 7 << Range(67, 76);
    // The diagram's flow divider at 37.5: 39 pixels on 104.
    QTest::newRow("flow divider") << false << false << QSize(104, 51) << 37.5 << 7 << 39 << 50 << 44
                                  << Range(34, 43);
}

void TestWaterMEO::pointer()
{
    QFETCH(bool, vertical);
    QFETCH(bool, invert);
    QFETCH(QSize, size);
    QFETCH(double, position);
    QFETCH(int, edgeLength);
    QFETCH(int, tipAlong);
    QFETCH(int, tipAcross);
    QFETCH(int, baseAcross);
    QFETCH(QList<int>, base);
    Gauge gauge(vertical, size);
    gauge.SetInvertScale(invert);
    gauge.SetEdgeLength(edgeLength);
    gauge.SetPosition(position);
    gauge.SetScaleStep(0);
    const QImage image = Rendered(gauge);
    const QByteArray dump = Dump(image);

    QVERIFY2(image.pixel(gauge.At(tipAlong, tipAcross)) == Pointer, dump);
    // The tip is one pixel wide, the base spans trunc(centre - e) ..
    // trunc(centre + e).
    QVERIFY2(Along(gauge, image, tipAcross, Pointer) == QList<int>{tipAlong}, dump);
    QVERIFY2(Along(gauge, image, baseAcross, Pointer) == base, dump);
    // The line, ArrowWidth wide, runs from the far side to the head.
    const int middle = (gauge.VerticalFlag() ? size.width() : size.height()) / 2;
    QVERIFY2(Along(gauge, image, middle, Pointer) == QList<int>({tipAlong, tipAlong + 1}), dump);
}

// The vertical bar has no outline between its parts, only a one-pixel frame
// round the whole control in the pen's colour.
void TestWaterMEO::verticalFrame()
{
    Gauge gauge(true, QSize(40, 80));
    gauge.SetScaleStep(0);
    const QImage image = Rendered(gauge);
    for (int y = 0; y < 80; ++y) {
        QCOMPARE(image.pixel(0, y), Outline);
        if (y < 15 || y > 18) // the pointer's head at 16
            QCOMPARE(image.pixel(39, y), Outline);
    }
    for (int x = 0; x < 40; ++x) {
        QCOMPARE(image.pixel(x, 0), Outline);
        QCOMPARE(image.pixel(x, 79), Outline);
    }
}

void TestWaterMEO::xFlipChangesNothingDrawn()
{
    for (const bool vertical : {false, true}) {
        Gauge gauge(vertical);
        const QImage plain = Rendered(gauge);
        gauge.SetXFlip(true);
        QCOMPARE(gauge.XFlip(), true);
        QCOMPARE(Rendered(gauge), plain);
    }
}

void TestWaterMEO::degenerateValues_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<int>("beeps");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QSize wide(80, 40);
    // A position that gives no pixel: nothing is drawn.
    QTest::newRow("Position NaN") << wide << QVariantMap{{"Position", nan}} << 1;
    QTest::newRow("Position infinite") << wide << QVariantMap{{"Position", inf}} << 1;
    QTest::newRow("Position far beyond any pixel") << wide << QVariantMap{{"Position", 1e12}} << 1;
    QTest::newRow("Min NaN") << wide << QVariantMap{{"Min", nan}} << 1;
    QTest::newRow("Max NaN") << wide << QVariantMap{{"Max", nan}} << 1;
    QTest::newRow("a scale too narrow for any pixel") << wide << QVariantMap{{"Max", 1e-12}} << 1;
    // (Position - Min) * 80 overflows before the division by the span.
    QTest::newRow("a scale wider than a double holds")
        << wide << QVariantMap{{"Min", -1e308}, {"Max", 1e308}, {"Position", 0.0}} << 1;
    QTest::newRow("vertical, Position NaN")
        << QSize(40, 80) << QVariantMap{{"VerticalFlag", true}, {"Position", nan}} << 1;
    // The head's sides run parallel at 180 degrees, whatever its length.
    QTest::newRow("head opening 180") << wide << QVariantMap{{"EdgeAngle", 180}} << 1;
    QTest::newRow("head opening -180") << wide << QVariantMap{{"EdgeAngle", -180}} << 1;
    QTest::newRow("head opening 540") << wide << QVariantMap{{"EdgeAngle", 540}} << 1;
    QTest::newRow("head opening 180, no length")
        << wide << QVariantMap{{"EdgeAngle", 180}, {"EdgeLength", 0}} << 1;
    QTest::newRow("head longer than any picture")
        << wide << QVariantMap{{"EdgeLength", INT_MAX}} << 1;
    QTest::newRow("shortest head") << wide << QVariantMap{{"EdgeLength", INT_MIN}} << 1;
    QTest::newRow("widest pointer") << wide << QVariantMap{{"ArrowWidth", INT_MAX}} << 1;
    QTest::newRow("vertical, narrowest pointer")
        << QSize(40, 80) << QVariantMap{{"VerticalFlag", true}, {"ArrowWidth", INT_MIN}} << 1;
    QTest::newRow("longest ticks") << wide << QVariantMap{{"ScaleH", INT_MAX}} << 1;
    QTest::newRow("vertical, shortest ticks")
        << QSize(40, 80) << QVariantMap{{"VerticalFlag", true}, {"ScaleH", INT_MIN}} << 1;

    // Defined pictures.
    QTest::newRow("Min = Max") << wide << QVariantMap{{"Min", 7.0}, {"Max", 7.0}} << 0;
    QTest::newRow("Min = Max, Position NaN")
        << wide << QVariantMap{{"Min", 7.0}, {"Max", 7.0}, {"Position", nan}} << 0;
    QTest::newRow("Max infinite: all at the start") << wide << QVariantMap{{"Max", inf}} << 0;
    QTest::newRow("step infinite") << wide << QVariantMap{{"ScaleStep", inf}} << 0;
    QTest::newRow("smallest step")
        << wide << QVariantMap{{"ScaleStep", std::numeric_limits<double>::denorm_min()}} << 0;
    QTest::newRow("step 1e-300") << wide << QVariantMap{{"ScaleStep", 1e-300}} << 0;
    QTest::newRow("step 1e-300, large values")
        << wide << QVariantMap{{"Min", 1e300}, {"Max", 2e300}, {"ScaleStep", 1e-300}} << 0;
    QTest::newRow("head opening 200") << wide << QVariantMap{{"EdgeAngle", 200}} << 0;
    QTest::newRow("head opening INT_MIN") << wide << QVariantMap{{"EdgeAngle", INT_MIN}} << 0;
    QTest::newRow("wide pointer") << wide << QVariantMap{{"ArrowWidth", 20000}} << 0;
    QTest::newRow("1 by 1") << QSize(1, 1) << QVariantMap() << 0;
    QTest::newRow("1 by 1, vertical") << QSize(1, 1) << QVariantMap{{"VerticalFlag", true}} << 0;
}

// A value that gives no pixel ends the paint with one beep before anything
// is drawn; every other value paints and finishes.
void TestWaterMEO::degenerateValues()
{
    QFETCH(QSize, size);
    QFETCH(QVariantMap, properties);
    QFETCH(int, beeps);
    DialogRecorder recorder;
    Gauge gauge;
    gauge.resize(size);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        QVERIFY(gauge.setProperty(it.key().toLatin1(), it.value()));
    const QImage image = Rendered(gauge);

    QCOMPARE(recorder.Beeps(), beeps);
    if (beeps > 0) {
        QImage blank(image.size(), QImage::Format_RGB32);
        blank.fill(Background);
        QVERIFY2(image == blank, Dump(image));
    }
}

void TestWaterMEO::repaints_data()
{
    RepaintColumns();
    const auto row = [](const char *name, const QVariant &same, const QVariant &other) {
        QTest::addRow("%s unchanged", name) << QByteArray(name) << same << Repaint::Same;
        QTest::addRow("%s", name) << QByteArray(name) << other << Repaint::Once;
    };
    row("Min", 0.0, 5.0);
    row("Max", 100.0, 80.0);
    row("ScaleStep", 10.0, 5.0);
    row("ArrowColor", clBlack, clNavy);
    row("Position", 20.0, 20.5);
    row("ScaleH", 20, 15);
    row("InvertScale", false, true);
    row("EdgeLength", 5, 7);
    row("ArrowWidth", 2, 3);
    row("EdgeAngle", 60, 90);
    row("VerticalFlag", false, true);
    row("XFlip", false, true);
    AddRepaintRow({"Brush.Color", "Brush.Color", clLime, Repaint::Once});
    AddRepaintRow({"WaterBrush.Color", "WaterBrush.Color", clRed, Repaint::Once});
    AddRepaintRow({"ScalePen.Width", "ScalePen.Width", 2, Repaint::Once});
    AddRepaintRow({"Pen.Style", "Pen.Style", int(psDot), Repaint::Once});
}

void TestWaterMEO::repaints()
{
    QWidget host;
    host.resize(100, 100);
    auto *gauge = new TWaterMEO(&host);
    CheckRepaintRow(*gauge, ReadBack::Same);
}

void TestWaterMEO::waterBrushAssignedRepaints()
{
    QWidget host;
    host.resize(100, 100);
    auto *gauge = new TWaterMEO(&host);
    TBrush brush;
    brush.SetColor(clAqua);
    QCOMPARE(PaintsOnChange(*gauge, [&] { gauge->SetWaterBrush(brush); }), 1);
}

QTEST_MAIN(TestWaterMEO)
#include "tst_watermeo.moc"
