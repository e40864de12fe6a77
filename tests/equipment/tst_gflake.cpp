/*
 * Checks TGFlake, an L-shaped vessel with a step at (GX, GY) that fills with liquid up to
 * WaterLevel. Each geometry row renders a GFlake over magenta and compares it with a reference
 * drawn on a TCanvas from the row's body and liquid shapes, first at one probe pixel and then as a
 * whole image. The other slots check the published property list and its defaults, which setters
 * repaint, whether a level change between ticks repaints, and the degenerate levels and step
 * positions: NaN must make the paint beep once and draw nothing, while infinite levels still draw.
 */
#include "equipment/gflake.h"

#include "elements/factory.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include "tickrepaint.h"

#include <QImage>
#include <QMetaProperty>
#include <QPolygon>
#include <QTest>

#include <limits>

namespace {

// The reference images never contain magenta, so any pixel the vessel leaves unpainted makes the
// whole-image comparison fail.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the vessel painted
// NaN in the level, GX or GY is expected to abandon the paint with one beep; the infinities are
// expected to clamp like out-of-range levels.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// degenerate() fills the parent panel with this colour, so an abandoned paint shows as a crop made
// entirely of it.
constexpr TColor ParentColor = clGreen;

// The diagram's vessel: 73 x 89, step at (50, 50), navy outline, grey
// interior, aqua liquid, black background.
class GFlake : public TGFlake
{
public:
    // The 73 x 89 size produces the pixel coordinates used in liquidGeometry_data, and four
    // distinct colours let a probe tell outline, interior, liquid and background apart.
    explicit GFlake(QWidget *parent = nullptr)
        : TGFlake(parent)
    {
        resize(73, 89);
        Pen()->SetColor(clNavy);
        BackBrush()->SetColor(clGray);
        WaterBrush()->SetColor(clAqua);
        SetColor(clBlack);
    }
};

QImage Render(QWidget &widget)
{
    return RenderOver(widget, Magenta);
}

// Builds a one-colour image, used as the starting background of each reference and as the
// all-parent picture that an abandoned paint must equal.
QImage Filled(QSize size, TColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Rgb(color));
    return image;
}

} // namespace

class TestGFlake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void published();
    void liquidGeometry_data();
    void liquidGeometry();
    void repaints_data();
    void repaints();
    void tickRepaints_data();
    void tickRepaints();
    void degenerate_data();
    void degenerate();
};

// Starting at propertyOffset skips properties inherited from base classes, so the list holds only
// TGFlake's own properties, in declaration order.
void TestGFlake::published()
{
    TGFlake flake;
    const QMetaObject *meta = flake.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    QCOMPARE(names,
             QStringList({"WaterLevel", "WaterBrush", "Pen", "XFlip", "BackBrush", "GX", "GY"}));

    // The GFlake helper overrides each of these colours, so the geometry rows do not depend on the
    // defaults.
    QCOMPARE(flake.WaterLevel(), 0.0);
    QCOMPARE(flake.WaterBrush()->Style(), bsSolid);
    QCOMPARE(flake.WaterBrush()->Color(), clYellow);
    QCOMPARE(flake.Pen()->Color(), clRed);
    QCOMPARE(flake.XFlip(), false);
    QCOMPARE(flake.BackBrush()->Style(), bsSolid);
    QCOMPARE(flake.BackBrush()->Color(), clBlack);
    QCOMPARE(flake.GX(), 50.0);
    QCOMPARE(flake.GY(), 50.0);
}

void TestGFlake::liquidGeometry_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("gx");
    QTest::addColumn<double>("gy");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPolygon>("body");
    // Two corners of a rectangle (right and bottom excluded), or a polygon.
    QTest::addColumn<QPolygon>("liquid");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<TColor>("probeColor");

    // x 100 is 72 and y 0 is 88 (pulled in by the pen's width); the step
    // (50, 50) is (36, 44).
    const QPolygon body{{0, 88}, {0, 44}, {36, 44}, {36, 0}, {72, 0}, {72, 88}};
    // Mirrors the body horizontally, so each x becomes 72 - x and the narrow part sits on the
    // left.
    const QPolygon flipped{{72, 88}, {72, 44}, {36, 44}, {36, 0}, {0, 0}, {0, 88}};
    // The rectangle leaves out its right column; the polygon reaches it.
    QTest::newRow("49.9 a rectangle across the width")
        << 49.9 << 50.0 << 50.0 << false << 1 << body << QPolygon{{0, 44}, {72, 88}}
        << QPoint(71, 60) << clNavy;
    // At exactly the step height the liquid is already the polygon, with its notch collapsed to
    // the repeated point (36, 44), so column 71 is aqua instead of navy.
    QTest::newRow("50 already the L shape")
        << 50.0 << 50.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 88}, {0, 44}, {36, 44}, {36, 44}, {72, 44}, {72, 88}} << QPoint(71, 60)
        << clAqua;
    QTest::newRow("30 low in the wide part")
        << 30.0 << 50.0 << 50.0 << false << 1 << body << QPolygon{{0, 62}, {72, 88}}
        << QPoint(30, 70) << clAqua;
    QTest::newRow("70 up the narrow part")
        << 70.0 << 50.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 88}, {0, 44}, {36, 44}, {36, 26}, {72, 26}, {72, 88}} << QPoint(50, 35)
        << clAqua;
    QTest::newRow("narrow part dry beside the step")
        << 70.0 << 50.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 88}, {0, 44}, {36, 44}, {36, 26}, {72, 26}, {72, 88}} << QPoint(20, 35)
        << clBlack;
    // A level above 100 clamps to row 0 and fills the whole body.
    QTest::newRow("above the range at the top")
        << 120.0 << 50.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 88}, {0, 44}, {36, 44}, {36, 0}, {72, 0}, {72, 88}} << QPoint(50, 2)
        << clAqua;
    // A negative level leaves a zero-height rectangle on row 88, so the interior just above it
    // stays grey.
    QTest::newRow("below the range: no liquid")
        << -5.0 << 50.0 << 50.0 << false << 1 << body << QPolygon{{0, 88}, {72, 88}}
        << QPoint(30, 87) << clGray;
    QTest::newRow("flipped, narrow part on the left")
        << 70.0 << 50.0 << 50.0 << true << 1 << flipped
        << QPolygon{{72, 88}, {72, 44}, {36, 44}, {36, 26}, {0, 26}, {0, 88}} << QPoint(20, 35)
        << clAqua;
    QTest::newRow("flipped rectangle") << 30.0 << 50.0 << 50.0 << true << 1 << flipped
                                       << QPolygon{{72, 62}, {0, 88}} << QPoint(71, 70) << clNavy;
    // GX 30 maps to column 21 (21.6) and GY 60 to row 35 (35.2). Level 50 is now below the step,
    // so the liquid is a rectangle again.
    QTest::newRow("step moved to (30, 60)")
        << 50.0 << 30.0 << 60.0 << false << 1
        << QPolygon{{0, 88}, {0, 35}, {21, 35}, {21, 0}, {72, 0}, {72, 88}}
        << QPolygon{{0, 44}, {72, 88}} << QPoint(30, 50) << clAqua;
    // Half of the 3-pixel width pulls the right edge in to 70 and the bottom up to 86, so column
    // 71 is pen, not liquid.
    QTest::newRow("3-pixel pen kept inside")
        << 70.0 << 50.0 << 50.0 << false << 3
        << QPolygon{{0, 86}, {0, 44}, {36, 44}, {36, 0}, {70, 0}, {70, 86}}
        << QPolygon{{0, 86}, {0, 44}, {36, 44}, {36, 26}, {70, 26}, {70, 86}} << QPoint(71, 60)
        << clNavy;
}

// Draws the expected picture layer by layer: black background, grey body, then aqua liquid, all
// with the flake's own pen; liquid rows with two points become rectangles. The probe is compared
// before the whole image so that a failure names one telling pixel, and no beep may occur.
void TestGFlake::liquidGeometry()
{
    QFETCH(double, level);
    QFETCH(double, gx);
    QFETCH(double, gy);
    QFETCH(bool, xFlip);
    QFETCH(int, penWidth);
    QFETCH(QPolygon, body);
    QFETCH(QPolygon, liquid);
    QFETCH(QPoint, probe);
    QFETCH(TColor, probeColor);
    DialogRecorder recorder;
    GFlake flake;
    flake.SetWaterLevel(level);
    flake.SetGX(gx);
    flake.SetGY(gy);
    flake.SetXFlip(xFlip);
    flake.Pen()->SetWidth(penWidth);
    const QImage image = Render(flake);

    QImage expected = Filled(flake.size(), clBlack);
    TCanvas canvas(&expected);
    canvas.Pen().Assign(*flake.Pen());
    canvas.Brush().SetColor(clGray);
    canvas.Polygon(body);
    canvas.Brush().SetColor(clAqua);
    if (liquid.size() == 2)
        canvas.Rectangle(liquid[0].x(), liquid[0].y(), liquid[1].x(), liquid[1].y());
    else
        canvas.Polygon(liquid);
    canvas.Finish();

    QCOMPARE(image.pixel(probe), Rgb(probeColor));
    QCOMPARE(image, expected);
    QCOMPARE(recorder.Beeps(), 0);
}

// The Same rows set a property to the value it already holds and expect no repaint. The GX and GY
// rows expect the new value to be stored without a repaint.
void TestGFlake::repaints_data()
{
    AddRepaintRows({
        {"WaterLevel", "WaterLevel", 50.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 0.0, Repaint::Same},
        {"XFlip", "XFlip", true, Repaint::Once},
        {"XFlip unchanged", "XFlip", false, Repaint::Same},
        {"GX stored only", "GX", 30.0, Repaint::StoredOnly},
        {"GY stored only", "GY", 30.0, Repaint::StoredOnly},
        {"Pen.Color", "Pen.Color", clLime, Repaint::Once},
        {"Pen.Color unchanged", "Pen.Color", clRed, Repaint::Same},
        {"WaterBrush.Color", "WaterBrush.Color", clLime, Repaint::Once},
        {"BackBrush.Style", "BackBrush.Style", 1, Repaint::Once},
        {"panel Color", "Color", clRed, Repaint::Once},
    });
}

void TestGFlake::repaints()
{
    TGFlake flake;
    flake.resize(73, 89);
    CheckRepaintRow(flake);
}

void TestGFlake::degenerate_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("gx");
    QTest::addColumn<double>("gy");
    QTest::addColumn<bool>("fails");

    QTest::newRow("level NaN") << NaN << 50.0 << 50.0 << true;
    QTest::newRow("GX NaN") << 70.0 << NaN << 50.0 << true;
    QTest::newRow("GY NaN") << 70.0 << 50.0 << NaN << true;
    QTest::newRow("level infinite draws at the top") << Inf << 50.0 << 50.0 << false;
    QTest::newRow("level minus infinite draws no liquid") << -Inf << 50.0 << 50.0 << false;
}

// Places the flake at (10, 10) inside a flat green panel, renders the panel and crops to the
// flake's rectangle. A failing row must beep once and leave the crop wholly ParentColor; a drawing
// row must not beep and must paint something over that colour.
void TestGFlake::degenerate()
{
    QFETCH(double, level);
    QFETCH(double, gx);
    QFETCH(double, gy);
    QFETCH(bool, fails);
    DialogRecorder recorder;
    TPanel parent;
    parent.resize(100, 120);
    parent.SetBevelOuter(bvNone);
    parent.SetColor(ParentColor);
    GFlake flake(&parent);
    flake.move(10, 10);
    flake.SetWaterLevel(level);
    flake.SetGX(gx);
    flake.SetGY(gy);
    const QImage image = Render(parent).copy(flake.geometry());
    QCOMPARE(recorder.Beeps(), fails ? 1 : 0);
    // An abandoned paint leaves the parent's background, nothing half drawn.
    QCOMPARE(image == Filled(image.size(), ParentColor), fails);
}

// A tick repaint is expected only when the new level moves the liquid's surface by at least one
// row. At 150 pixels high that is about 1.5 rows per unit, so a change of 0.01 moves the surface
// by roughly 0.015 of a row.
void TestGFlake::tickRepaints_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("changes");

    QTest::newRow("ripple above the step") << 70.0 << 72.5 << true;
    QTest::newRow("ripple below the step") << 30.0 << 27.0 << true;
    QTest::newRow("a ripple smaller than a pixel") << 60.2 << 60.21 << false;
}

// The level change and the StyleChanged call are passed to CheckTickRepaint together with whether
// the picture should differ.
void TestGFlake::tickRepaints()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, changes);
    GFlake flake;
    flake.resize(73, 150);
    flake.SetWaterLevel(from);
    CheckTickRepaint(
        flake, [&] { flake.SetWaterLevel(to); }, [&] { flake.StyleChanged(); }, changes);
}

QTEST_MAIN(TestGFlake)
#include "tst_gflake.moc"
