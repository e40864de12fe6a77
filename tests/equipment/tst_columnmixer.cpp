/*
 * Tests the column mixer control: its defaults, the pixels it paints for the vessel, the water and
 * the balls, how pen width pulls the outline inside the control, one beep on degenerate geometry,
 * which property changes repaint, and how one step moves a ball. Most tests build a DiagramMixer,
 * change one setting, render it over magenta and compare chosen pixels with expected colours. Some
 * tests depend on the order of setters. The water level is capped against FlakeTop when it is set,
 * so vesselAndWater sets the level before FlakeTop, and waterLevelCappedAtFlakeTop checks that
 * rule directly.
 */
#include "equipment/columnmixer.h"

#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "degeneratetable.h"
#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include "rockballs.h"
#include "tickrepaint.h"

#include <QImage>
#include <QTest>

#include <limits>

namespace {

// Matches none of the colours the rows expect, so a pixel the mixer leaves unpainted cannot pass
// for an expected one.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the mixer painted
// Fed to geometry setters and to ball fields in the degenerate-geometry rows.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The diagram's instance on a 100 x 100 control, so that percent x is pixel
// column x and percent y is pixel row 100 - y. Neck 50..60, cylinder 30..80.
class DiagramMixer : public TColumnMixer
{
public:
    // Every colour here differs from the defaults (black back, yellow water, red pen), so a pixel
    // shows which brush or pen drew it. The "unchanged" rows in repaints_data repeat these exact
    // values (FlakeBottom 40, ConusWidth 50, ConusLeft 30 and so on), so editing one here means
    // editing those rows too.
    DiagramMixer()
    {
        // At 100 x 100, one percent is one pixel, which lets every expected pixel in the data
        // tables be read straight off the geometry.
        resize(100, 100);
        SetColor(clBlack);
        BackBrush()->SetColor(clGray);
        WaterBrush()->SetColor(clAqua);
        Pen()->SetColor(clNavy);
        SetFlakeTop(80);
        SetFlakeBottom(40);
        // Percent y maps to row 100 - y, so the cone's top at 30 is row 70, the neck's top at 10
        // is row 90, and FlakeTop 80 puts the rim on row 20.
        SetConusTop(30);
        SetNeckTop(10);
        SetConusWidth(50);
        // The cylinder spans ConusLeft 30 to 30 + 50 = 80. The neck of width 10 is centred on 55,
        // giving 50..60.
        SetConusLeft(30);
        SetNeckWidth(10);
        // The expected numbers in stepTakesTheMixersSettings_data fit these values. A ball at rest
        // under water moves by WaterVY × SpeedK = -1 × 0.25 = -0.25 in y, and its vy becomes
        // WaterVY × WaterSpeedK = -0.7. In air, AirVY is used in the same way.
        SetAirVY(-2);
        SetWaterVY(-1);
        SetSpeedK(0.25);
        SetWaterSpeedK(0.7);
    }
};

QImage Render(QWidget &widget)
{
    // Every mixer test renders over the same magenta backdrop.
    return RenderOver(widget, Magenta);
}

} // namespace

// Needed so TRockBall can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(TRockBall)

class TestColumnMixer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults_data();
    void defaults();
    void vesselAndWater_data();
    void vesselAndWater();
    void bordersPulledInByPen_data();
    void bordersPulledInByPen();
    void balls_data();
    void balls();
    void degenerateGeometryBeepsOnce_data();
    void degenerateGeometryBeepsOnce();
    void repaints_data();
    void repaints();
    void waterLevelCappedAtFlakeTop();
    void nextStepDoesNotRepaint();
    void stepTakesTheMixersSettings_data();
    void stepTakesTheMixersSettings();
    void tickRepaints_data();
    void tickRepaints();
};

// Each property is read by name through Qt's property system. A renamed or unregistered property
// therefore fails its row here.
void TestColumnMixer::defaults_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("FlakeTop") << QByteArray("FlakeTop") << QVariant(80.0);
    QTest::newRow("FlakeBottom") << QByteArray("FlakeBottom") << QVariant(60.0);
    QTest::newRow("ConusTop") << QByteArray("ConusTop") << QVariant(30.0);
    QTest::newRow("NeckTop") << QByteArray("NeckTop") << QVariant(10.0);
    QTest::newRow("FlakeWidth") << QByteArray("FlakeWidth") << QVariant(25.0);
    QTest::newRow("ConusWidth") << QByteArray("ConusWidth") << QVariant(40.0);
    QTest::newRow("XFlip") << QByteArray("XFlip") << QVariant(false);
    QTest::newRow("ConusLeft") << QByteArray("ConusLeft") << QVariant(20.0);
    QTest::newRow("NeckWidth") << QByteArray("NeckWidth") << QVariant(10.0);
    QTest::newRow("WaterLevel") << QByteArray("WaterLevel") << QVariant(65.0);
    QTest::newRow("FCoalColor") << QByteArray("FCoalColor") << QVariant(clBlack);
    QTest::newRow("RockColor") << QByteArray("RockColor") << QVariant(clSilver);
    QTest::newRow("AirVX") << QByteArray("AirVX") << QVariant(0.0);
    QTest::newRow("AirVY") << QByteArray("AirVY") << QVariant(-2.0);
    QTest::newRow("WaterVX") << QByteArray("WaterVX") << QVariant(0.0);
    QTest::newRow("WaterVY") << QByteArray("WaterVY") << QVariant(-1.0);
    QTest::newRow("SpeedK") << QByteArray("SpeedK") << QVariant(0.0);
    QTest::newRow("WaterSpeedK") << QByteArray("WaterSpeedK") << QVariant(0.7);
}

void TestColumnMixer::defaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    // A plain TColumnMixer, not a DiagramMixer, so the values checked are the class's own.
    TColumnMixer mixer;
    QCOMPARE(mixer.property(property.constData()), value);
    // The brush, pen and empty-ball checks repeat on every row, independent of the fetched
    // property.
    QCOMPARE(mixer.BackBrush()->Color(), clBlack);
    QCOMPARE(mixer.BackBrush()->Style(), bsSolid);
    QCOMPARE(mixer.WaterBrush()->Color(), clYellow);
    QCOMPARE(mixer.WaterBrush()->Style(), bsSolid);
    QCOMPARE(mixer.Pen()->Color(), clRed);
    QCOMPARE(mixer.Balls().Count(), 0);
}

// Rows with a level of 0 check the dry vessel and its outline. Each later group fills one more
// part: neck, cone, cylinder, trough, and then above the rim.
void TestColumnMixer::vesselAndWater_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("flakeTop"); // set after the level
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    // The body alone: interior grey, outside the vessel the control's Color.
    QTest::newRow("dry: column") << 0.0 << 80.0 << false << QPoint(55, 50) << clGray;
    // The neck covers percent 0..10, which is rows 90..100.
    QTest::newRow("dry: neck") << 0.0 << 80.0 << false << QPoint(55, 95) << clGray;
    QTest::newRow("dry: trough") << 0.0 << 80.0 << false << QPoint(10, 30) << clGray;
    QTest::newRow("dry: feed space under the top-right corner")
        << 0.0 << 80.0 << false << QPoint(90, 5) << clGray;
    QTest::newRow("dry: beyond the sloping wall")
        << 0.0 << 80.0 << false << QPoint(95, 15) << clBlack;
    QTest::newRow("dry: right of the column") << 0.0 << 80.0 << false << QPoint(90, 50) << clBlack;
    QTest::newRow("dry: beside the cone") << 0.0 << 80.0 << false << QPoint(35, 85) << clBlack;
    // Row 70 is percent 30, below FlakeBottom 40 (row 60), so the trough does not reach it.
    QTest::newRow("dry: below the trough") << 0.0 << 80.0 << false << QPoint(10, 70) << clBlack;
    QTest::newRow("outline: top edge") << 0.0 << 80.0 << false << QPoint(50, 0) << clNavy;
    QTest::newRow("outline: rim") << 0.0 << 80.0 << false << QPoint(10, 20) << clNavy;
    QTest::newRow("outline: cone's top") << 0.0 << 80.0 << false << QPoint(55, 70) << clNavy;
    QTest::newRow("outline: neck's top") << 0.0 << 80.0 << false << QPoint(55, 90) << clNavy;
    QTest::newRow("outline: neck's bottom pulled in")
        << 0.0 << 80.0 << false << QPoint(55, 99) << clNavy;

    // A level under 1 draws no water at all, even in the neck.
    QTest::newRow("below 1: no water") << 0.5 << 80.0 << false << QPoint(55, 98) << clGray;

    // Neck only: FillRect 50..59 x 95..98, no outline on the surface.
    QTest::newRow("neck: water") << 5.0 << 80.0 << false << QPoint(55, 97) << clAqua;
    QTest::newRow("neck: surface without outline")
        << 5.0 << 80.0 << false << QPoint(55, 95) << clAqua;
    QTest::newRow("neck: above the surface") << 5.0 << 80.0 << false << QPoint(55, 94) << clGray;
    // XFlip mirrors the picture across the middle, so the neck pixel 55 becomes 45.
    QTest::newRow("neck: flipped") << 5.0 << 80.0 << true << QPoint(45, 97) << clAqua;

    // Cone: the surface at 20 reaches halfway out, from 40 to 70.
    QTest::newRow("cone: water") << 20.0 << 80.0 << false << QPoint(55, 85) << clAqua;
    QTest::newRow("cone: water near its wall") << 20.0 << 80.0 << false << QPoint(47, 84) << clAqua;
    // Level 20 is row 80, where the surface gets an outline, unlike in the neck.
    QTest::newRow("cone: outlined surface") << 20.0 << 80.0 << false << QPoint(55, 80) << clNavy;
    QTest::newRow("cone: above") << 20.0 << 80.0 << false << QPoint(55, 75) << clGray;

    // Level 35 is row 65: row 67 is under water and row 62 is above it.
    QTest::newRow("cylinder: water") << 35.0 << 80.0 << false << QPoint(55, 67) << clAqua;
    QTest::newRow("cylinder: above") << 35.0 << 80.0 << false << QPoint(55, 62) << clGray;
    // Level 35 is still below FlakeBottom 40, so only the column holds water.
    QTest::newRow("cylinder: trough stays dry")
        << 35.0 << 80.0 << false << QPoint(10, 50) << clGray;

    // Level 65 is above FlakeBottom 40, so the trough fills too, with its surface at row 35.
    QTest::newRow("trough: filled") << 65.0 << 80.0 << false << QPoint(10, 50) << clAqua;
    QTest::newRow("trough: column filled") << 65.0 << 80.0 << false << QPoint(55, 50) << clAqua;
    QTest::newRow("trough: above") << 65.0 << 80.0 << false << QPoint(55, 30) << clGray;
    // The inner wall at x = 30 is drawn over the water rather than hidden by it.
    QTest::newRow("trough: inner wall over the water")
        << 65.0 << 80.0 << false << QPoint(30, 45) << clNavy;
    // With XFlip the trough moves to the right side, so its old left position is outside the
    // vessel.
    QTest::newRow("trough: flipped, filled") << 65.0 << 80.0 << true << QPoint(89, 50) << clAqua;
    QTest::newRow("trough: flipped, outside on the left")
        << 65.0 << 80.0 << true << QPoint(10, 50) << clBlack;

    // Level 90 is above FlakeTop 80, so water stops at the rim on row 20 and the space above stays
    // dry.
    QTest::newRow("above the rim: up to it") << 90.0 << 80.0 << false << QPoint(55, 22) << clAqua;
    QTest::newRow("above the rim: feed space dry")
        << 90.0 << 80.0 << false << QPoint(55, 15) << clGray;
    // Here FlakeTop drops to 50 after the level of 65 is set, and the water is drawn only up to
    // row 50.
    QTest::newRow("rim lowered later: water up to it")
        << 65.0 << 50.0 << false << QPoint(55, 52) << clAqua;
    QTest::newRow("rim lowered later: none above it")
        << 65.0 << 50.0 << false << QPoint(55, 45) << clGray;
}

void TestColumnMixer::vesselAndWater()
{
    QFETCH(double, level);
    QFETCH(double, flakeTop);
    QFETCH(bool, flip);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    // Zero beeps confirms that none of these ordinary geometries counts as a paint failure.
    DialogRecorder recorder;
    DiagramMixer mixer;
    mixer.SetXFlip(flip);
    // The level is set before FlakeTop, so it is capped against the diagram's 80, and the flakeTop
    // column then tests the drawing alone.
    mixer.SetWaterLevel(level);
    mixer.SetFlakeTop(flakeTop);
    QCOMPARE(Render(mixer).pixel(pixel), Rgb(expected));
    QCOMPARE(recorder.Beeps(), 0);
}

// With a 1 px pen the outline sits on the control's last row and column. With 3 px it moves
// inside: the neck's bottom goes from row 99 to 97, and the top-right corner from (99, 0) to (97,
// 1).
void TestColumnMixer::bordersPulledInByPen_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    QTest::newRow("1 px: neck's bottom on the last row") << 1 << false << QPoint(55, 99) << clNavy;
    QTest::newRow("1 px: top-right corner") << 1 << false << QPoint(99, 0) << clNavy;
    QTest::newRow("3 px: neck's bottom two rows up") << 3 << false << QPoint(55, 97) << clNavy;
    QTest::newRow("3 px: below the neck") << 3 << false << QPoint(55, 99) << clBlack;
    QTest::newRow("3 px: top-right corner pulled in") << 3 << false << QPoint(97, 1) << clNavy;
    QTest::newRow("3 px, flipped: trough's wall pulled in")
        << 3 << true << QPoint(97, 40) << clNavy;
    QTest::newRow("3 px, flipped: beyond it") << 3 << true << QPoint(99, 40) << clBlack;
}

void TestColumnMixer::bordersPulledInByPen()
{
    QFETCH(int, penWidth);
    QFETCH(bool, flip);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    DiagramMixer mixer;
    // No water, so no surface or fill can cover the outline pixels under test.
    mixer.SetWaterLevel(0);
    mixer.SetXFlip(flip);
    mixer.Pen()->SetWidth(penWidth);
    QCOMPARE(Render(mixer).pixel(pixel), Rgb(expected));
}

// The kinds rbCoal and rbRock take FCoalColor and RockColor. Every other kind, including 2, 7 and
// -1, gets a red fill with an aqua outline.
void TestColumnMixer::balls_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("edge");    // the outline's pixel farthest out
    QTest::addColumn<QPoint>("outside"); // just beyond it
    QTest::addColumn<TColor>("fill");
    QTest::addColumn<TColor>("outline");

    // A ball of radius 5 at (55, 50): an ellipse from (50, 45) to (60, 55).
    const QSize square(100, 100);
    QTest::newRow("coal") << square << false << int(rbCoal) << QPoint(55, 50) << QPoint(50, 50)
                          << QPoint(49, 50) << clLime << clLime;
    QTest::newRow("rock") << square << false << int(rbRock) << QPoint(55, 50) << QPoint(50, 50)
                          << QPoint(49, 50) << clSilver << clSilver;
    QTest::newRow("kind 2 marked") << square << false << 2 << QPoint(55, 50) << QPoint(50, 50)
                                   << QPoint(49, 50) << clRed << clAqua;
    QTest::newRow("kind 7 marked") << square << false << 7 << QPoint(55, 50) << QPoint(50, 50)
                                   << QPoint(49, 50) << clRed << clAqua;
    QTest::newRow("kind -1 marked") << square << false << -1 << QPoint(55, 50) << QPoint(50, 50)
                                    << QPoint(49, 50) << clRed << clAqua;
    // Flipping moves the centre from 55 to 45, and the left edge with it from 50 to 40.
    QTest::newRow("flipped to the left")
        << square << true << int(rbRock) << QPoint(45, 50) << QPoint(40, 50) << QPoint(39, 50)
        << clSilver << clSilver;
    // The radius follows the smaller side.
    QTest::newRow("wide: height's radius")
        << QSize(200, 100) << false << int(rbRock) << QPoint(110, 50) << QPoint(105, 50)
        << QPoint(104, 50) << clSilver << clSilver;
    // On 100 x 200, y 50 % is row 100, and the radius again comes from the 100 px width, giving an
    // edge at row 95.
    QTest::newRow("tall: width's radius")
        << QSize(100, 200) << false << int(rbRock) << QPoint(55, 100) << QPoint(55, 95)
        << QPoint(55, 94) << clSilver << clSilver;
}

void TestColumnMixer::balls()
{
    QFETCH(QSize, size);
    QFETCH(bool, flip);
    QFETCH(int, kind);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, edge);
    QFETCH(QPoint, outside);
    QFETCH(TColor, fill);
    QFETCH(TColor, outline);
    DiagramMixer mixer;
    mixer.resize(size);
    // At level 0 the ball sits in the dry column, so the pixel just outside it shows the grey
    // BackBrush.
    mixer.SetWaterLevel(0);
    mixer.SetXFlip(flip);
    // Lime differs from the default coal colour (black), so the coal row proves FCoalColor is
    // used.
    mixer.SetFCoalColor(clLime);
    const TRockBall ball = Ball(55, 50, 5, 0, 0, kind);
    // AddBall reports success; a false here would make the pixel checks meaningless.
    QVERIFY(mixer.AddBall(&ball));
    const QImage image = Render(mixer);
    QCOMPARE(image.pixel(centre), Rgb(fill));
    QCOMPARE(image.pixel(edge), Rgb(outline));
    QCOMPARE(image.pixel(outside), Rgb(clGray));
}

void TestColumnMixer::degenerateGeometryBeepsOnce_data()
{
    // Adds the column of property changes, which each row fills with its QVariantMap before the
    // ball.
    DegenerateColumns();
    QTest::addColumn<TRockBall>("ball");

    const TRockBall ball = Ball(55, 50, 3);
    QTest::newRow("FlakeTop NaN") << QVariantMap{{"FlakeTop", NaN}} << ball;
    QTest::newRow("FlakeBottom NaN") << QVariantMap{{"FlakeBottom", NaN}} << ball;
    QTest::newRow("ConusWidth NaN") << QVariantMap{{"ConusWidth", NaN}} << ball;
    QTest::newRow("NeckTop NaN") << QVariantMap{{"NeckTop", NaN}} << ball;
    QTest::newRow("WaterLevel NaN") << QVariantMap{{"WaterLevel", NaN}} << ball;
    // Rows with an empty map keep the diagram's geometry and make only the ball degenerate.
    QTest::newRow("ball centre NaN") << QVariantMap() << Ball(NaN, 50, 3);
    QTest::newRow("ball radius NaN") << QVariantMap() << Ball(55, 50, NaN);
    QTest::newRow("ball radius beyond any pixel") << QVariantMap() << Ball(55, 50, 1e9);
}

void TestColumnMixer::degenerateGeometryBeepsOnce()
{
    QFETCH(TRockBall, ball);
    TPanel parent;
    parent.SetColor(clGreen);
    // Allocated on the heap and parented to the panel, so the panel deletes it. The panel's green
    // is the background expected where painting fails.
    DiagramMixer *mixer = new DiagramMixer;
    mixer->setParent(&parent);
    CheckShowsBackgroundWithOneBeep(*mixer, Rgb(clGreen), [&] { QVERIFY(mixer->AddBall(&ball)); });
}

// The "unchanged" rows write the DiagramMixer's own value. The velocity and speed properties are
// stored without a repaint, and FlakeWidth repaints even though nothing draws it.
void TestColumnMixer::repaints_data()
{
    AddRepaintRows({
        {"FlakeTop", "FlakeTop", 85.0, Repaint::Once},
        {"FlakeTop unchanged", "FlakeTop", 80.0, Repaint::Same},
        {"FlakeBottom", "FlakeBottom", 45.0, Repaint::Once},
        {"FlakeBottom unchanged", "FlakeBottom", 40.0, Repaint::Same},
        {"ConusTop", "ConusTop", 25.0, Repaint::Once},
        {"ConusTop unchanged", "ConusTop", 30.0, Repaint::Same},
        {"NeckTop", "NeckTop", 5.0, Repaint::Once},
        {"NeckTop unchanged", "NeckTop", 10.0, Repaint::Same},
        {"FlakeWidth, though not drawn", "FlakeWidth", 30.0, Repaint::Once},
        {"FlakeWidth unchanged", "FlakeWidth", 25.0, Repaint::Same},
        {"ConusWidth", "ConusWidth", 40.0, Repaint::Once},
        {"ConusWidth unchanged", "ConusWidth", 50.0, Repaint::Same},
        {"XFlip", "XFlip", true, Repaint::Once},
        {"XFlip unchanged", "XFlip", false, Repaint::Same},
        {"ConusLeft", "ConusLeft", 20.0, Repaint::Once},
        {"ConusLeft unchanged", "ConusLeft", 30.0, Repaint::Same},
        {"NeckWidth", "NeckWidth", 12.0, Repaint::Once},
        {"NeckWidth unchanged", "NeckWidth", 10.0, Repaint::Same},
        {"WaterLevel", "WaterLevel", 70.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 65.0, Repaint::Same},
        {"FCoalColor", "FCoalColor", clRed, Repaint::Once},
        {"FCoalColor unchanged", "FCoalColor", clBlack, Repaint::Same},
        {"RockColor", "RockColor", clRed, Repaint::Once},
        {"RockColor unchanged", "RockColor", clSilver, Repaint::Same},
        {"AirVX stored only", "AirVX", 1.0, Repaint::StoredOnly},
        {"AirVY stored only", "AirVY", -3.0, Repaint::StoredOnly},
        {"WaterVX stored only", "WaterVX", 1.0, Repaint::StoredOnly},
        {"WaterVY stored only", "WaterVY", -3.0, Repaint::StoredOnly},
        {"SpeedK stored only", "SpeedK", 0.5, Repaint::StoredOnly},
        {"WaterSpeedK stored only", "WaterSpeedK", 0.5, Repaint::StoredOnly},
        {"BackBrush.Color", "BackBrush.Color", clRed, Repaint::Once},
        {"WaterBrush.Color", "WaterBrush.Color", clRed, Repaint::Once},
        {"WaterBrush.Color unchanged", "WaterBrush.Color", clAqua, Repaint::Same},
        {"Pen.Width", "Pen.Width", 2, Repaint::Once},
        {"panel Color", "Color", clRed, Repaint::Once},
    });
}

void TestColumnMixer::repaints()
{
    DiagramMixer mixer;
    CheckRepaintRow(mixer, ReadBack::Same);
}

void TestColumnMixer::waterLevelCappedAtFlakeTop()
{
    DiagramMixer mixer;
    // Asking for 90 above the rim of 80 repaints once and keeps 80.
    QCOMPARE(PaintsOnChange(mixer, [&] { mixer.SetWaterLevel(90); }), 1);
    QCOMPARE(mixer.WaterLevel(), 80.0);

    // The new value is compared with the capped one: 90 again is a change.
    QCOMPARE(PaintsOnChange(mixer, [&] { mixer.SetWaterLevel(90); }), 1);
    QCOMPARE(mixer.WaterLevel(), 80.0);

    // Raising the rim afterwards does not raise the kept level.
    mixer.SetFlakeTop(95);
    QCOMPARE(mixer.WaterLevel(), 80.0);
    // The cap applies only when a level is set; lowering it afterwards works as usual.
    mixer.SetWaterLevel(0);
    QCOMPARE(mixer.WaterLevel(), 0.0);
}

void TestColumnMixer::nextStepDoesNotRepaint()
{
    DiagramMixer mixer;
    const TRockBall ball = Ball(55, 50, 3);
    QVERIFY(mixer.AddBall(&ball));
    bool stepped = false;
    // NextStep only moves the balls; drawing them is left to RepaintBalls, as tickRepaints does.
    QCOMPARE(PaintsOnChange(mixer, [&] { stepped = mixer.NextStep(); }), 0);
    QVERIFY(stepped);
    // 50 + WaterVY × SpeedK = 50 - 1 × 0.25 = 49.75.
    QCOMPARE(mixer.Balls()[0].Y, 49.75);
}

void TestColumnMixer::stepTakesTheMixersSettings_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");

    // A ball of radius 2 at rest at (55, 50), under the water at 65, in the
    // column 30..80 below its rim at 80.
    QTest::newRow("the diagram's") << QVariantMap{} << 1 << 55.0 << 49.75 << 0.0 << -0.7;
    // With the water at 40, the ball at 50 is in air. So y = 50 - 2 × 0.25 = 49.5 and vy = -2 ×
    // 0.7 = -1.4.
    QTest::newRow("WaterLevel under the ball: air")
        << QVariantMap{{"WaterLevel", 40.0}} << 1 << 55.0 << 49.5 << 0.0 << -1.4;
    // x = 55 + 4 × 0.25 = 56, and vx = 4 × 0.7 = 2.8; y and vy follow the same rule with -4.
    QTest::newRow("AirVX, AirVY") << QVariantMap{{"WaterLevel", 40.0},
                                                 {"AirVX", 4.0},
                                                 {"AirVY", -4.0}}
                                  << 1 << 56.0 << 49.0 << 2.8 << -2.8;
    QTest::newRow("WaterVX, WaterVY")
        << QVariantMap{{"WaterVX", 4.0}, {"WaterVY", -4.0}} << 1 << 56.0 << 49.0 << 2.8 << -2.8;
    // With SpeedK 1 the full WaterVY of -1 moves y to 49, while vy stays -1 × 0.7.
    QTest::newRow("SpeedK") << QVariantMap{{"SpeedK", 1.0}} << 1 << 55.0 << 49.0 << 0.0 << -0.7;
    // WaterSpeedK alone sets the new vy: -1 × 0.5 = -0.5. The position is unchanged from the
    // diagram's row.
    QTest::newRow("WaterSpeedK") << QVariantMap{{"WaterSpeedK", 0.5}} << 1 << 55.0 << 49.75 << 0.0
                                 << -0.5;
    // A cone top of 48 lies just under the ball. The step removes the ball, so the expected count
    // is 0 and the other columns are not checked.
    QTest::newRow("ConusTop: reached")
        << QVariantMap{{"ConusTop", 48.0}} << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    // The left wall moves to 54, and the ball of radius 2 ends at x 57, to the right of it.
    QTest::newRow("ConusLeft: against it")
        << QVariantMap{{"ConusLeft", 54.0}} << 1 << 57.0 << 49.75 << 0.0 << -0.7;
    // The right wall moves to 30 + 26 = 56, and the ball ends at x 53, to the left of it.
    QTest::newRow("ConusWidth: against the right wall")
        << QVariantMap{{"ConusWidth", 26.0}} << 1 << 53.0 << 49.75 << 0.0 << -0.7;
    // With the rim at 45 below the ball, vy is the full WaterVY of -1.0 with no WaterSpeedK
    // factor, though y still moves by 0.25.
    QTest::newRow("FlakeTop under the ball: not damped")
        << QVariantMap{{"FlakeTop", 45.0}} << 1 << 55.0 << 49.75 << 0.0 << -1.0;
}

void TestColumnMixer::stepTakesTheMixersSettings()
{
    QFETCH(QVariantMap, changes);
    QFETCH(int, count);
    DiagramMixer mixer;
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        QVERIFY(mixer.setProperty(change.key().toLatin1().constData(), change.value()));
    const TRockBall ball = Ball(55, 50, 2);
    QVERIFY(mixer.AddBall(&ball));
    QVERIFY(mixer.NextStep());
    QCOMPARE(mixer.Balls().Count(), count);
    // With the ball gone there is nothing left to compare.
    if (count == 0)
        return;
    const TRockBall &moved = mixer.Balls()[0];
    // QTEST compares against the current row's column of that name.
    QTEST(moved.X, "x");
    QTEST(moved.Y, "y");
    QTEST(moved.VX, "vx");
    QTEST(moved.VY, "vy");
}

// With no balls a tick must leave the picture as it is; with a moving ball it must change.
void TestColumnMixer::tickRepaints_data()
{
    QTest::addColumn<QList<TRockBall>>("balls");
    QTest::addColumn<bool>("changes");

    QTest::newRow("no balls: the same picture") << QList<TRockBall>{} << false;
    QTest::newRow("a ball sinking") << QList<TRockBall>{Ball(55, 50, 3, 0, -20)} << true;
    QTest::newRow("a ball in the feed space")
        << QList<TRockBall>{Ball(80, 90, 3, 0, 0, rbRock)} << true;
}

void TestColumnMixer::tickRepaints()
{
    QFETCH(QList<TRockBall>, balls);
    QFETCH(bool, changes);
    DiagramMixer mixer;
    // A larger, non-square size, so ball positions cover many pixels.
    mixer.resize(150, 180);
    for (const TRockBall &ball : balls)
        QVERIFY(mixer.AddBall(&ball));
    // The tick steps and then repaints the balls explicitly, because NextStep alone paints
    // nothing.
    const auto tick = [&] {
        QVERIFY(mixer.NextStep());
        mixer.RepaintBalls();
    };
    CheckTickRepaint(
        mixer, tick, [&] { mixer.StyleChanged(); }, changes);
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestColumnMixer)
#include "tst_columnmixer.moc"
