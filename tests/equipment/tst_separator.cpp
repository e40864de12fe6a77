/*
 * Tests a bath-shaped separator element: its property defaults, the pixels it paints under given
 * settings, how it draws particles, a single beep on degenerate values, which property writes
 * repaint, its averaging helper, adding particles, one simulation step, removal during a step,
 * pairwise collision, handing particles on to a chained next separator and a long fed run. Most
 * tests build a Bath and apply a map of property changes with WriteProperties. They then either
 * render over magenta and read one pixel, or add particles, call NextStep or CollisionControl and
 * compare the particle list. Each _data function fills named columns that its test function
 * fetches by the same name and type.
 */
#include "equipment/separator.h"

#include "elements/factory.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"
#include "platform/random.h"

#include "degeneratetable.h"
#include "paintcounter.h"
#include "picture.h"
#include "propertywrites.h"
#include "repainttable.h"
#include "rockballs.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Magenta is none of the Bath's colours, so a pixel still showing it marks a spot the bath left
// unpainted.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the bath painted
// Extreme inputs for the rows where a setting or particle is degenerate, refused or dropped.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// A bath of 100 x 100 pixels, so that percent is pixel, with its colours
// told apart: background green, walls red, grid lime; water blue, above it
// silver, back wall yellow as created. The bath is 80 wide and 75 deep, the
// grid at 20 has bars of 4.8 in cells of 8 starting one pen width in, the
// back wall covers 97..99 from row 10.
class Bath : public TSeparator
{
public:
    // Resizes first and then gives each painted part its own colour. The defaults test shows that
    // the wall and grid pens both start as clBlack, so without this the walls, grid and coal could
    // not be told apart.
    explicit Bath(QWidget *parent = nullptr)
        : TSeparator(parent)
    {
        resize(100, 100);
        SetColor(clGreen);
        WallPen()->SetColor(clRed);
        GridPen()->SetColor(clLime);
    }
};

// A particle at (x, y) that, with both weights 0, moves by its own velocity.
TRockBall Drifting(double x, double y, double radius, double ownVx, double ownVy, int kind = rbCoal)
{
    // The current velocity starts at 0. Under NoInertia one step replaces it with OwnVX/OwnVY, so
    // the step rows can predict the motion exactly.
    TRockBall ball = Ball(x, y, radius, 0, 0, kind);
    ball.OwnVX = ownVx;
    ball.OwnVY = ownVy;
    return ball;
}

// No inertia: each step the velocity becomes the particle's own.
const QVariantMap NoInertia{{"WaterK", 0.0}, {"OwnK", 0.0}};

// A particle's place and velocity after a step.
TRockBall Moved(double x, double y, double vx, double vy)
{
    // The radius is 0 because CompareMotion checks only place and velocity.
    return Ball(x, y, 0, vx, vy);
}

// Place and velocity, each by itself so that a failure names it.
void CompareMotion(const TRockBall &actual, const TRockBall &expected)
{
    // A failing QCOMPARE returns from this helper only; the caller carries on, but the test is
    // already marked failed.
    QCOMPARE(actual.X, expected.X);
    QCOMPARE(actual.Y, expected.Y);
    QCOMPARE(actual.VX, expected.VX);
    QCOMPARE(actual.VY, expected.VY);
}

// Takes changes by value and returns the copy with more's entries added, replacing same keys, e.g.
// NoInertia plus GridCount 0.
QVariantMap With(QVariantMap changes, const QVariantMap &more)
{
    for (auto change = more.cbegin(); change != more.cend(); ++change)
        changes.insert(change.key(), change.value());
    return changes;
}

} // namespace

// Needed so that TRockBall can serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(TRockBall)

class TestSeparator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls each _data slot before its partner and then runs the partner once per row.
    void defaults_data();
    void defaults();
    void picture_data();
    void picture();
    void particles_data();
    void particles();
    void degenerateValuesBeepOnce_data();
    void degenerateValuesBeepOnce();
    void repaints_data();
    void repaints();
    void stepRepaintsChainDoesNot();
    void averageVal_data();
    void averageVal();
    void addBall_data();
    void addBall();
    void step_data();
    void step();
    void removalSkipsNoParticle_data();
    void removalSkipsNoParticle();
    void collision_data();
    void collision();
    void chain_data();
    void chain();
    void fedBathAnimatesWithoutPaintErrors();
};

void TestSeparator::defaults_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // The property path serves as both the row tag and the data, so a failing row names the
    // property.
    const auto row = [](const char *property, const QVariant &value) {
        QTest::newRow(property) << QByteArray(property) << value;
    };
    row("Color", clBlack);
    row("WaterColor", clBlue);
    row("Transparent", false);
    row("ShowClosedLoop", false);
    row("BackWallColor", clYellow);
    row("BackWallTop", 10);
    row("BackWallWidth", 3);
    row("BathHeight", 75);
    row("BathBottomWidth", 80);
    row("GridHeight", 20);
    row("GridCount", 10);
    row("GridSpace", 40);
    row("BathSubH", 0);
    row("BathWidth", 80);
    row("WaterVx", 3.0);
    row("WaterVy", 0.0);
    row("SpeedK", 1.0);
    row("RockColor", clSilver);
    row("CoalColor", clBlack);
    row("BubbleColor", clWhite);
    row("WaterK", 7.0);
    row("OwnK", 3.0);
    row("BallCount", 0);
    row("BackColor", clSilver);
    row("WaterLevel", 1.0);
    // Dotted paths reach a property of a sub-object. These expect clBlack because a plain
    // TSeparator is used, not the red and lime pens that Bath sets.
    row("WallPen.Color", clBlack);
    row("GridPen.Color", clBlack);
}

void TestSeparator::defaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    // A plain TSeparator, so the Bath constructor's size and colours do not hide the defaults.
    TSeparator bath;
    QObject *target = &bath;
    QMetaProperty meta;
    QVERIFY(FindPropertyPath(target, QString::fromLatin1(property), meta));
    QCOMPARE(meta.read(target), value);
    // The chain test's "none" row relies on a fresh bath having no next separator.
    QCOMPARE(bath.NextSeparator(), nullptr);
}

void TestSeparator::picture_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    const QSize square(100, 100);
    // Every row built with this lambda uses the 100 x 100 bath, so percent coordinates and pixels
    // coincide.
    const auto row = [&](const char *tag, const QVariantMap &changes, QPoint pixel,
                         TColor expected) {
        QTest::newRow(tag) << changes << square << pixel << expected;
    };
    row("water in the bath", {}, {40, 50}, clBlue);
    row("water in the chamber", {}, {90, 50}, clBlue);
    row("chamber down to the last row", {}, {90, 99}, clBlue);
    row("below the bath: background", {}, {40, 90}, clGreen);
    row("top", {}, {40, 0}, clRed);
    row("left wall", {}, {0, 40}, clRed);
    row("bath's bottom", {}, {40, 75}, clRed);
    row("bath's right wall", {}, {80, 50}, clRed);
    row("chamber's wall below the bath", {}, {80, 90}, clRed);
    row("open above the grid", {}, {80, 10}, clBlue);
    row("first bar", {}, {2, 20}, clLime);
    row("first bar's end left out", {}, {4, 20}, clBlue);
    row("second bar", {}, {10, 20}, clLime);
    row("last bar", {}, {74, 20}, clLime);
    row("after the last bar", {}, {77, 20}, clBlue);
    row("back wall", {}, {98, 50}, clYellow);
    row("back wall's top corner", {}, {97, 10}, clYellow);
    row("above the back wall", {}, {98, 5}, clBlue);
    row("BackWallColor", {{"BackWallColor", clOlive}}, {98, 50}, clOlive);
    row("BackWallWidth, BackWallTop", {{"BackWallWidth", 10}, {"BackWallTop", 50}}, {92, 60},
        clYellow);
    row("BackWallWidth, BackWallTop: above it", {{"BackWallWidth", 10}, {"BackWallTop", 50}},
        {92, 40}, clBlue);
    // WaterLevel 50 still leaves row 50 under water, while row 30 shows BackColor, silver by
    // default, in both the bath and the chamber.
    row("WaterLevel 50: surface", {{"WaterLevel", 50.0}}, {40, 50}, clBlue);
    row("WaterLevel 50: above the water", {{"WaterLevel", 50.0}}, {40, 30}, clSilver);
    row("WaterLevel 50: above the chamber's water", {{"WaterLevel", 50.0}}, {90, 30}, clSilver);
    row("BackColor", {{"WaterLevel", 50.0}, {"BackColor", clNavy}}, {40, 30}, clNavy);
    row("WaterColor", {{"WaterColor", clTeal}}, {40, 50}, clTeal);
    row("GridCount 0: no bars", {{"GridCount", 0}}, {2, 20}, clBlue);
    // MaxGridCount bars still paint without a beep; the degenerate test expects one more bar than
    // this to beep.
    row("GridCount at its limit: painted", {{"GridCount", TSeparator::MaxGridCount}}, {40, 50},
        clBlue);
    // GridSpace is the gap within each 8-pixel cell. At 100 no bar is left. At 0 the bar reaches
    // the cell's last pixel, 7, and pixel 8 starts the next cell free.
    row("GridSpace 100: bars of nothing", {{"GridSpace", 100}}, {2, 20}, clBlue);
    row("GridSpace 0: a whole cell", {{"GridSpace", 0}}, {7, 20}, clLime);
    row("GridSpace 0: next cell's first pixel free", {{"GridSpace", 0}}, {8, 20}, clBlue);
    row("GridHeight", {{"GridHeight", 40}}, {2, 40}, clLime);
    // BathWidth 50 moves the bath's right wall to x 50, and the chamber to its right grows, so
    // (60, 90) becomes water.
    row("BathWidth 50: its right wall", {{"BathWidth", 50}}, {50, 50}, clRed);
    row("BathWidth 50: a wider chamber", {{"BathWidth", 50}}, {60, 90}, clBlue);
    row("BathHeight 50: bottom", {{"BathHeight", 50}}, {40, 50}, clRed);
    row("BathHeight 50: under it", {{"BathHeight", 50}}, {40, 60}, clGreen);
    // The slope from (0, 50) to (20, 75) and from (60, 75) to (80, 50).
    const QVariantMap sloping{{"BathSubH", 25}, {"BathBottomWidth", 50}};
    // Worked on the slope: at x 5 the left slope lies at 50 + 25·5/20 = 56.25, so row 70 is
    // beneath it. At x 10 it lies at 62.5, so row 55 is water above it. At x 75 the right slope is
    // at 75 − 25·15/20 = 56.25, so row 70 is again beneath.
    row("sloping: under the left slope", sloping, {5, 70}, clGreen);
    row("sloping: over the left slope", sloping, {10, 55}, clBlue);
    row("sloping: under the right slope", sloping, {75, 70}, clGreen);
    row("sloping: flat bottom", sloping, {40, 75}, clRed);
    // A 3-pixel wall pen draws the walls one pixel in: the right edge at 99.
    row("no closed loop: right edge open", {{"WallPen.Width", 3}}, {99, 5}, clBlue);
    // With the loop shown, the same pixel at the right edge belongs to a wall drawn there.
    row("ShowClosedLoop: right wall", {{"WallPen.Width", 3}, {"ShowClosedLoop", true}}, {99, 5},
        clRed);
    // Sizes that are not square check the scaling per axis: the 80 % bath width becomes 160 on a
    // width of 200, and the 20 % grid height becomes row 40 on a height of 200.
    QTest::newRow("wide: bath's right wall at 160")
        << QVariantMap{} << QSize(200, 100) << QPoint(160, 50) << clRed;
    QTest::newRow("wide: chamber beyond it")
        << QVariantMap{} << QSize(200, 100) << QPoint(170, 90) << clBlue;
    QTest::newRow("tall: grid at row 40")
        << QVariantMap{} << QSize(100, 200) << QPoint(2, 40) << clLime;
}

void TestSeparator::picture()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    // Created before painting, so that any beep raised by this render is counted.
    DialogRecorder recorder;
    Bath bath;
    // Resizes after construction, overriding the Bath's 100 x 100, and before writing the changes.
    bath.resize(size);
    WriteProperties(bath, changes);
    // Reads a single pixel of the image rendered over magenta. A spot left unpainted would read
    // magenta and fail the comparison.
    QCOMPARE(RenderOver(bath, Magenta).pixel(pixel), Rgb(expected));
    QCOMPARE(recorder.Beeps(), 0);
}

void TestSeparator::particles_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("edge");    // the outline's pixel farthest left
    QTest::addColumn<QPoint>("outside"); // just beyond it
    QTest::addColumn<TColor>("fill");
    QTest::addColumn<TColor>("outline");

    // A particle of radius 5 pixels at (50 %, 50 %).
    const QSize square(100, 100);
    // With radius 5 the leftmost outline pixel is 50 − 5 = 45, and 44 is already water.
    QTest::newRow("coal") << square << int(rbCoal) << QPoint(50, 50) << QPoint(45, 50)
                          << QPoint(44, 50) << clMaroon << clMaroon;
    QTest::newRow("rock") << square << int(rbRock) << QPoint(50, 50) << QPoint(45, 50)
                          << QPoint(44, 50) << clSilver << clSilver;
    QTest::newRow("bubble: aqua outline") << square << int(rbBubble) << QPoint(50, 50)
                                          << QPoint(45, 50) << QPoint(44, 50) << clWhite << clAqua;
    // Kinds outside the known ones draw like a bubble outlined in aqua but filled red; 7 and −1
    // test both sides.
    QTest::newRow("kind 7: red") << square << 7 << QPoint(50, 50) << QPoint(45, 50)
                                 << QPoint(44, 50) << clRed << clAqua;
    QTest::newRow("kind -1: red") << square << -1 << QPoint(50, 50) << QPoint(45, 50)
                                  << QPoint(44, 50) << clRed << clAqua;
    // The place scales with the element, the radius does not.
    QTest::newRow("wide") << QSize(200, 100) << int(rbRock) << QPoint(100, 50) << QPoint(95, 50)
                          << QPoint(94, 50) << clSilver << clSilver;
    QTest::newRow("tall") << QSize(100, 200) << int(rbRock) << QPoint(50, 100) << QPoint(45, 100)
                          << QPoint(44, 100) << clSilver << clSilver;
}

void TestSeparator::particles()
{
    QFETCH(QSize, size);
    QFETCH(int, kind);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, edge);
    QFETCH(QPoint, outside);
    QFETCH(TColor, fill);
    QFETCH(TColor, outline);
    Bath bath;
    bath.resize(size);
    // CoalColor defaults to clBlack; maroon keeps the coal fill distinct.
    bath.SetCoalColor(clMaroon);
    const TRockBall ball = Ball(50, 50, 5, 0, 0, kind);
    // AddBall takes a pointer and returns whether the particle was accepted.
    QVERIFY(bath.AddBall(&ball));
    const QImage image = RenderOver(bath, Magenta);
    QCOMPARE(image.pixel(centre), Rgb(fill));
    QCOMPARE(image.pixel(edge), Rgb(outline));
    QCOMPARE(image.pixel(outside), Rgb(clBlue));
}

void TestSeparator::degenerateValuesBeepOnce_data()
{
    DegenerateColumns();
    QTest::addColumn<TRockBall>("ball"); // added when its radius is not 0

    // A default TRockBall has radius 0 (see addBall_data), so these rows add no particle.
    const TRockBall none;
    QTest::newRow("WaterLevel NaN") << QVariantMap{{"WaterLevel", NaN}} << none;
    QTest::newRow("WaterLevel infinite") << QVariantMap{{"WaterLevel", Inf}} << none;
    QTest::newRow("BathWidth beyond any pixel") << QVariantMap{{"BathWidth", IntMax}} << none;
    QTest::newRow("BathHeight beyond any pixel") << QVariantMap{{"BathHeight", IntMin}} << none;
    // BathHeight is raised to IntMax so that the IntMin BathSubH is what goes out of range.
    QTest::newRow("BathSubH beyond any pixel")
        << QVariantMap{{"BathHeight", IntMax}, {"BathSubH", IntMin}} << none;
    QTest::newRow("GridHeight beyond any pixel") << QVariantMap{{"GridHeight", IntMax}} << none;
    QTest::newRow("BackWallWidth beyond any pixel")
        << QVariantMap{{"BackWallWidth", IntMin}} << none;
    QTest::newRow("more grid bars than a bath shows")
        << QVariantMap{{"GridCount", TSeparator::MaxGridCount + 1}} << none;
    QTest::newRow("the largest grid bar count") << QVariantMap{{"GridCount", IntMax}} << none;
    QTest::newRow("particle's x NaN") << QVariantMap{} << Ball(NaN, 50, 3);
    QTest::newRow("particle's radius infinite") << QVariantMap{} << Ball(50, 50, Inf);
}

void TestSeparator::degenerateValuesBeepOnce()
{
    QFETCH(TRockBall, ball);
    // The expected background is the parent panel's navy. The bath is heap-allocated with the
    // panel as its Qt parent, which deletes it.
    TPanel parent;
    parent.SetColor(clNavy);
    Bath *bath = new Bath(&parent);
    // The row's particle is added inside the check, after the changes are applied, and only if it
    // has a radius, as the ball column notes.
    CheckShowsBackgroundWithOneBeep(*bath, Rgb(clNavy), [&] {
        if (ball.Radius != 0)
            QVERIFY(bath->AddBall(&ball));
    });
}

void TestSeparator::repaints_data()
{
    // Each row is tag, property path, value written and expected repaint kind. The "unchanged"
    // rows write the Bath's current value, which is why WallPen.Color unchanged is clRed and not
    // the clBlack default.
    AddRepaintRows({
        {"WaterColor", "WaterColor", clTeal, Repaint::Once},
        {"WaterColor unchanged", "WaterColor", clBlue, Repaint::Same},
        {"Transparent stored only", "Transparent", true, Repaint::StoredOnly},
        {"ShowClosedLoop", "ShowClosedLoop", true, Repaint::Once},
        {"ShowClosedLoop unchanged", "ShowClosedLoop", false, Repaint::Same},
        {"BackWallColor", "BackWallColor", clRed, Repaint::Once},
        {"BackWallTop", "BackWallTop", 20, Repaint::Once},
        {"BackWallTop unchanged", "BackWallTop", 10, Repaint::Same},
        {"BackWallWidth", "BackWallWidth", 5, Repaint::Once},
        {"BathHeight", "BathHeight", 70, Repaint::Once},
        {"BathBottomWidth", "BathBottomWidth", 60, Repaint::Once},
        {"GridHeight", "GridHeight", 25, Repaint::Once},
        {"GridHeight unchanged", "GridHeight", 20, Repaint::Same},
        {"GridCount", "GridCount", 5, Repaint::Once},
        {"GridSpace", "GridSpace", 50, Repaint::Once},
        {"BathSubH", "BathSubH", 5, Repaint::Once},
        {"BathWidth", "BathWidth", 70, Repaint::Once},
        {"BathWidth unchanged", "BathWidth", 80, Repaint::Same},
        {"WaterVx stored only", "WaterVx", 1.0, Repaint::StoredOnly},
        {"WaterVy stored only", "WaterVy", 1.0, Repaint::StoredOnly},
        {"SpeedK stored only", "SpeedK", 2.0, Repaint::StoredOnly},
        {"RockColor", "RockColor", clRed, Repaint::Once},
        {"CoalColor", "CoalColor", clRed, Repaint::Once},
        {"BubbleColor", "BubbleColor", clRed, Repaint::Once},
        {"BubbleColor unchanged", "BubbleColor", clWhite, Repaint::Same},
        {"WaterK stored only", "WaterK", 2.0, Repaint::StoredOnly},
        {"OwnK stored only", "OwnK", 2.0, Repaint::StoredOnly},
        {"BackColor", "BackColor", clRed, Repaint::Once},
        {"WaterLevel", "WaterLevel", 30.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 1.0, Repaint::Same},
        {"WallPen.Color", "WallPen.Color", clBlue, Repaint::Once},
        {"WallPen.Color unchanged", "WallPen.Color", clRed, Repaint::Same},
        {"GridPen.Width", "GridPen.Width", 2, Repaint::Once},
        {"panel Color", "Color", clRed, Repaint::Once},
    });
}

void TestSeparator::repaints()
{
    Bath bath;
    // CheckRepaintRow performs the row's write and counts the paints; the read-back below then
    // checks that the value was stored, including on StoredOnly rows.
    CheckRepaintRow(bath);
    QFETCH(QByteArray, property);
    QObject *target = &bath;
    QMetaProperty meta;
    QVERIFY(FindPropertyPath(target, QString::fromLatin1(property), meta));
    QTEST(meta.read(target), "value");
}

void TestSeparator::stepRepaintsChainDoesNot()
{
    Bath bath;
    Bath other;
    const TRockBall ball = Ball(40, 10, 2);
    // Linking a next bath and adding a particle cause no paint; a step causes exactly one.
    QCOMPARE(PaintsOnChange(bath, [&] { bath.SetNextSeparator(&other); }), 0);
    QCOMPARE(PaintsOnChange(bath, [&] { bath.AddBall(&ball); }), 0);
    QCOMPARE(PaintsOnChange(bath, [&] { bath.NextStep(); }), 1);
    // The step's picture shows the particle where it moved to.
    const QImage image = RenderOver(bath, Magenta);
    // One step moves the coal particle by only 2/7 pixel (see step_data), so its centre pixel
    // still shows black, the default CoalColor.
    QCOMPARE(image.pixel(40, 10), Rgb(clBlack));
}

void TestSeparator::averageVal_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("expected");

    // The rows fit (a·(k − 1) + b)/k for k ≥ 1: k 5 gives (10·4 + 0)/5 = 8, and k 3 gives (0·2 +
    // 3)/3 = 1. Any k that is not positive, or NaN, yields b.
    QTest::newRow("k 1: no inertia") << 10.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("k 0: the target") << 10.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("k negative: the target") << 10.0 << 2.0 << -3.0 << 2.0;
    QTest::newRow("k NaN: the target") << 10.0 << 2.0 << NaN << 2.0;
    QTest::newRow("k 5") << 10.0 << 0.0 << 5.0 << 8.0;
    QTest::newRow("k 3 towards 3") << 0.0 << 3.0 << 3.0 << 1.0;
}

void TestSeparator::averageVal()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, k);
    QTEST(TSeparator::AverageVal(a, b, k), "expected");
}

void TestSeparator::addBall_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("added");

    // No particle given, and radii that are 0, negative or NaN, are refused. Only a positive
    // radius is added.
    QTest::newRow("none") << false << 1.0 << false;
    QTest::newRow("radius 0, as a new record has it") << true << 0.0 << false;
    QTest::newRow("negative radius") << true << -2.0 << false;
    QTest::newRow("radius NaN") << true << NaN << false;
    QTest::newRow("radius 0.5") << true << 0.5 << true;
}

void TestSeparator::addBall()
{
    QFETCH(bool, given);
    QFETCH(double, radius);
    QFETCH(bool, added);
    Bath bath;
    const TRockBall ball = Ball(50, 10, radius);
    // Passes nullptr for the "none" row.
    QCOMPARE(bath.AddBall(given ? &ball : nullptr), added);
    QCOMPARE(bath.BallCount(), added ? 1 : 0);

    // The count is published for the layout only.
    QVERIFY(bath.setProperty("BallCount", 5));
    QCOMPARE(bath.BallCount(), added ? 1 : 0);
}

void TestSeparator::step_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<TRockBall>("ball");
    QTest::addColumn<int>("count");
    QTest::addColumn<TRockBall>("moved"); // its place and velocity

    const TRockBall Gone;

    // With the weights 7 and 3 a particle at rest takes 3/7 of the flow,
    // then keeps 2/3 of that against its own velocity of 0.
    QTest::newRow("drifts with the water")
        << QVariantMap{} << Ball(40, 10, 2) << 1 << Moved(40 + 2.0 / 7, 10.0, 2.0 / 7, 0.0);
    // 7.9 and 3.5 give the same motion as 7 and 3, so the weights act as whole numbers.
    QTest::newRow("weights are whole: 7.9 is 7")
        << QVariantMap{{"WaterK", 7.9}, {"OwnK", 3.5}} << Ball(40, 10, 2) << 1
        << Moved(40 + 2.0 / 7, 10.0, 2.0 / 7, 0.0);
    // vy: AverageVal(0, 7, 7) = 1, then AverageVal(1, 0, 3) = 2/3. SpeedK 2 doubles each
    // displacement: x + 4/7, y + 4/3.
    QTest::newRow("WaterVy, SpeedK")
        << QVariantMap{{"WaterVy", 7.0}, {"SpeedK", 2.0}} << Ball(40, 10, 2) << 1
        << Moved(40 + 4.0 / 7, 10 + 4.0 / 3, 2.0 / 7, 2.0 / 3);
    // In the chamber below the grid line only the own drift pulls, twice.
    QTest::newRow("chamber: own drift only") << QVariantMap{} << Drifting(90, 50, 2, 0, 3) << 1
                                             << Moved(90.0, 50 + 5.0 / 3, 0.0, 5.0 / 3);
    // From y 17, moving down 2 with radius 2, the particle stops at 18 with its edge on the grid
    // line at 20, and its velocity reverses at half speed: −1. Rock reverses at −2/1.3.
    QTest::newRow("grid: coal bounces with half its speed")
        << NoInertia << Drifting(40, 17, 2, 0, 2) << 1 << Moved(40.0, 18.0, 0.0, -1.0);
    QTest::newRow("grid: rock bounces livelier")
        << NoInertia << Drifting(40, 17, 2, 0, 2, rbRock) << 1 << Moved(40.0, 18.0, 0.0, -2 / 1.3);
    QTest::newRow("grid: bounces with no bars drawn")
        << With(NoInertia, {{"GridCount", 0}}) << Drifting(40, 17, 2, 0, 2) << 1
        << Moved(40.0, 18.0, 0.0, -1.0);
    // Moving up, it passes the grid unhindered: 25 − 2 = 23.
    QTest::newRow("grid: rising, passes")
        << NoInertia << Drifting(40, 25, 2, 0, -2) << 1 << Moved(40.0, 23.0, 0.0, -2.0);
    // At x 85 it is beyond the 80-wide bath, so there is no grid and it falls through to 19.
    QTest::newRow("grid: none beyond the bath")
        << NoInertia << Drifting(85, 17, 2, 0, 2) << 1 << Moved(85.0, 19.0, 0.0, 2.0);
    // Radius 5 places it at x 5, touching the left edge, and vx −3 comes back as +2.
    QTest::newRow("left edge: set on it, sent back slower")
        << NoInertia << Drifting(3, 10, 5, -3, 0) << 1 << Moved(5.0, 10.0, 2.0, 0.0);
    // 93 + 3 would overlap the back wall starting at 97, so with radius 2 it is set at 95 and vx
    // reverses.
    QTest::newRow("back wall's face")
        << NoInertia << Drifting(93, 50, 2, 3, 0) << 1 << Moved(95.0, 50.0, -3.0, 0.0);
    // It lands at y 8, radius 2 above the wall top at row 10. vy reverses, scaled by 0.8333…, and
    // vx flips to −1.
    QTest::newRow("back wall's top") << NoInertia << Drifting(96, 5, 2, 1, 4) << 1
                                     << Moved(97.0, 8.0, -1.0, -4 * 0.8333333333333334);
    QTest::newRow("top: rock stops there")
        << NoInertia << Drifting(40, 3, 2, 0, -2, rbRock) << 1 << Moved(40.0, 2.0, 0.0, 0.0);
    // At the top a rock stops at y 2, one radius down, but a bubble is removed.
    QTest::newRow("top: bubble leaves")
        << NoInertia << Drifting(40, 3, 2, 0, -2, rbBubble) << 0 << Gone;
    // Stepping past the right or bottom edge removes the particle.
    QTest::newRow("right edge: leaves") << NoInertia << Drifting(99.5, 5, 1, 1, 0) << 0 << Gone;
    QTest::newRow("bottom: leaves") << NoInertia << Drifting(90, 99.5, 1, 0, 1) << 0 << Gone;
    // A setting that is not finite drops the particle instead of giving it NaN or infinite motion.
    QTest::newRow("WaterVx NaN: dropped")
        << QVariantMap{{"WaterVx", NaN}} << Ball(40, 10, 2) << 0 << Gone;
    QTest::newRow("SpeedK infinite: dropped")
        << QVariantMap{{"SpeedK", Inf}} << Ball(40, 10, 2) << 0 << Gone;
    QTest::newRow("WaterK infinite: dropped")
        << QVariantMap{{"WaterK", Inf}} << Ball(40, 10, 2) << 0 << Gone;
}

void TestSeparator::step()
{
    QFETCH(QVariantMap, changes);
    QFETCH(TRockBall, ball);
    QFETCH(int, count);
    Bath bath;
    WriteProperties(bath, changes);
    QVERIFY(bath.AddBall(&ball));
    // NextStep is expected to succeed even on rows where the particle leaves.
    QVERIFY(bath.NextStep());
    QCOMPARE(bath.BallCount(), count);
    // Gone rows have nothing more to compare.
    if (count == 0)
        return;
    QFETCH(TRockBall, moved);
    CompareMotion(bath.Balls()[0], moved);
}

void TestSeparator::removalSkipsNoParticle_data()
{
    QTest::addColumn<TRockBall>("middle");

    // Of another layer, so that it meets neither neighbour.
    const auto middle = [](TRockBall ball) {
        // Layer 1 keeps it from colliding with its layer-0 neighbours, so only its removal affects
        // them.
        ball.Layer = 1;
        return ball;
    };
    // Each middle particle is removed during the step, either because it is not finite or because
    // it leaves.
    QTest::newRow("x NaN") << middle(Drifting(NaN, 10, 1, 1, 0));
    QTest::newRow("own speed infinite") << middle(Drifting(60, 10, 1, Inf, 0));
    QTest::newRow("radius infinite") << middle(Drifting(60, 10, Inf, 1, 0));
    QTest::newRow("bubble at the top") << middle(Drifting(60, 1, 2, 0, -1, rbBubble));
    QTest::newRow("off the bottom") << middle(Drifting(90, 99.5, 1, 0, 1));
    QTest::newRow("off the right edge") << middle(Drifting(99.5, 5, 1, 1, 0));
}

void TestSeparator::removalSkipsNoParticle()
{
    QFETCH(TRockBall, middle);
    Bath bath;
    WriteProperties(bath, NoInertia);
    for (const TRockBall &ball : {Drifting(20, 10, 1, 1, 0), middle, Drifting(40, 10, 1, 1, 0)})
        QVERIFY(bath.AddBall(&ball));
    bath.NextStep();
    QCOMPARE(bath.BallCount(), 2);
    // 20 → 21 and 40 → 41: both neighbours moved exactly once, so removing the middle one neither
    // skipped nor repeated the particle after it.
    QCOMPARE(bath.Balls()[0].X, 21.0);
    QCOMPARE(bath.Balls()[1].X, 41.0);
    // What stays can be drawn.
    DialogRecorder recorder;
    RenderOver(bath, Magenta);
    QCOMPARE(recorder.Beeps(), 0);
}

void TestSeparator::collision_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TRockBall>("p"); // at index 0
    QTest::addColumn<TRockBall>("q");
    QTest::addColumn<TRockBall>("p2"); // as they come out
    QTest::addColumn<TRockBall>("q2");

    const QSize square(100, 100);
    // p at rest, q moving right at 2 and overlapping it by 8 pixels: p takes
    // half of the difference, each is pushed out by half the overlap over
    // the distance, times the distance (4 pixels), and q gains that push.
    QTest::newRow("same size") << square << Ball(50, 50, 5) << Ball(52, 50, 5, 2)
                               << Ball(46, 50, 5, 1) << Ball(56, 50, 5, 6);
    // (10 / 5)^3 = 8 times the share; the push (15 - 2) / 2 / 2 · 2 = 6.5.
    QTest::newRow("q twice as large") << square << Ball(50, 50, 5) << Ball(52, 50, 10, 2)
                                      << Ball(43.5, 50, 5, 8) << Ball(58.5, 50, 10, 8.5);
    // The same numbers as "same size", along y.
    QTest::newRow("vertical") << square << Ball(50, 50, 5) << Ball(50, 52, 5, 0, 2)
                              << Ball(50, 46, 5, 0, 1) << Ball(50, 56, 5, 0, 6);
    // The push always sends p down and q up the coordinates.
    QTest::newRow("q on the left: still pushed right")
        << square << Ball(52, 50, 5) << Ball(50, 50, 5, 2) << Ball(48, 50, 5, 1)
        << Ball(54, 50, 5, 6);
    // At distance 0 there is no direction to push along: only p's velocity changes, to half the
    // difference.
    QTest::newRow("same centre: velocities only") << square << Ball(50, 50, 5) << Ball(50, 50, 5, 2)
                                                  << Ball(50, 50, 5, 1) << Ball(50, 50, 5, 2);
    // On a wide bath the same 2 % is 4 pixels: push (10 - 4) / 4 / 2 · 4 = 3.
    QTest::newRow("wide: distance in pixels")
        << QSize(200, 100) << Ball(50, 50, 5) << Ball(52, 50, 5, 2) << Ball(47, 50, 5, 1)
        << Ball(55, 50, 5, 5);
    // 61 − 50 = 11 exceeds the radii sum of 10, so nothing changes.
    QTest::newRow("apart") << square << Ball(50, 50, 5) << Ball(61, 50, 5, 2) << Ball(50, 50, 5)
                           << Ball(61, 50, 5, 2);
    // 8 pixels either way, yet more than 10 apart on the diagonal.
    QTest::newRow("diagonal, apart")
        << square << Ball(50, 50, 5) << Ball(58, 58, 5, 2) << Ball(50, 50, 5) << Ball(58, 58, 5, 2);
    // Overlapping, but in another layer, so the two are left as they are.
    TRockBall otherLayer = Ball(52, 50, 5, 2);
    otherLayer.Layer = 1;
    QTest::newRow("other layer") << square << Ball(50, 50, 5) << otherLayer << Ball(50, 50, 5)
                                 << otherLayer;
    // q's radius is not finite, so the pair is left untouched.
    QTest::newRow("q not finite") << square << Ball(50, 50, 5) << Ball(52, 50, Inf, 2)
                                  << Ball(50, 50, 5) << Ball(52, 50, Inf, 2);
}

void TestSeparator::collision()
{
    QFETCH(QSize, size);
    QFETCH(TRockBall, p);
    QFETCH(TRockBall, q);
    QFETCH(TRockBall, p2);
    QFETCH(TRockBall, q2);
    Bath bath;
    // Resized before the particles are added, because the distance is measured in pixels of this
    // size.
    bath.resize(size);
    QVERIFY(bath.AddBall(&p));
    QVERIFY(bath.AddBall(&q));
    // Checks the particle at index 0 against the others.
    bath.CollisionControl(0);
    CompareMotion(bath.Balls()[0], p2);
    CompareMotion(bath.Balls()[1], q2);
}

void TestSeparator::chain_data()
{
    QTest::addColumn<QString>("chain");
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("nextCount");

    // A particle at 99.5 moving right by 1 leaves the first bath.
    QTest::newRow("none: lost") << "none" << 0 << 0;
    // It enters at 99.5 + 1 − 100 = 0.5.
    QTest::newRow("next: enters it at 0.5") << "next" << 0 << 1;
    // Setting a bath as its own next is refused; after an earlier link, that link is kept.
    QTest::newRow("itself: refused, lost") << "self" << 0 << 0;
    QTest::newRow("itself after a next: the next kept") << "next, self" << 0 << 1;
    QTest::newRow("loop of two: allowed") << "loop" << 0 << 1;
    QTest::newRow("next destroyed: forgotten, lost") << "destroyed" << 0 << 0;
    // The next bath, filled to MaxCount, refuses the particle, so it is lost.
    QTest::newRow("next full: lost") << "full" << 0 << TRockBallList::MaxCount;
}

void TestSeparator::chain()
{
    QFETCH(QString, chain);
    QFETCH(int, firstCount);
    QFETCH(int, nextCount);
    Bath first;
    auto next = std::make_unique<Bath>();
    // QPointer becomes null when its object is deleted, so in the "destroyed" row the expected
    // next bath becomes nullptr by itself.
    QPointer<TSeparator> expectedNext;
    if (chain.startsWith("next") || chain == "loop" || chain == "full" || chain == "destroyed") {
        first.SetNextSeparator(next.get());
        expectedNext = next.get();
    }
    if (chain.endsWith("self"))
        first.SetNextSeparator(&first);
    if (chain == "loop") {
        // A link back to first is not a self-link, so it is accepted.
        next->SetNextSeparator(&first);
        QCOMPARE(next->NextSeparator(), &first);
    }
    if (chain == "full") {
        const TRockBall resting = Ball(10, 10, 1);
        // Adds until AddBall refuses, which leaves the list at TRockBallList::MaxCount.
        while (next->AddBall(&resting)) {
        }
    }
    // Destroyed after linking, so first has to notice the deletion itself.
    if (chain == "destroyed")
        next.reset();
    QCOMPARE(first.NextSeparator(), expectedNext.data());

    WriteProperties(first, NoInertia);
    const TRockBall leaving = Drifting(99.5, 5, 1, 1, 0);
    QVERIFY(first.AddBall(&leaving));
    first.NextStep();
    QCOMPARE(first.BallCount(), firstCount);
    // The "destroyed" row has no next bath to inspect.
    if (!next)
        return;
    QCOMPARE(next->BallCount(), nextCount);
    // The full bath holds only resting particles, so its first entry says nothing about the
    // handover.
    if (chain == "full")
        return;
    if (nextCount > 0) {
        // Taken over as it left, only shifted; it moves at the next's step.
        const TRockBall &entered = next->Balls()[0];
        QCOMPARE(entered.X, 0.5);
        QCOMPARE(entered.Y, 5.0);
        QCOMPARE(entered.VX, 1.0);
        QCOMPARE(entered.OwnVX, 1.0);
    }
}

void TestSeparator::fedBathAnimatesWithoutPaintErrors()
{
    // Fed a particle every third step, as an owner would, with the bath's
    // own settings: every particle stays drawable and the list stays
    // within bounds.
    DialogRecorder recorder;
    // A fixed seed makes the NewBall sequence, and with it the run, repeatable.
    RandomSeed(7);
    Bath bath;
    // Not square, with water from row 8, so the particles cross different scales on x and y.
    bath.resize(300, 120);
    bath.SetWaterLevel(8);
    int most = 0;
    for (int tick = 0; tick < 400; ++tick) {
        // Ticks 0, 3, …, 399 add 134 particles in all.
        if (tick % 3 == 0) {
            const TRockBall ball = TSeparatorBalls::NewBall();
            QVERIFY(bath.AddBall(&ball));
        }
        bath.NextStep();
        most = std::max(most, bath.BallCount());
        // Renders at ticks 0, 50, …, 350, so the recorder catches paint beeps from the list at
        // several fill levels.
        if (tick % 50 == 0)
            RenderOver(bath, Magenta);
    }
    // More than 10 at once shows that particles build up instead of leaving as soon as they are
    // added.
    QVERIFY(most > 10);
    QVERIFY(bath.BallCount() < TRockBallList::MaxCount);
    QCOMPARE(recorder.Beeps(), 0);
}

// Creates the application and runs every private slot. The .moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSeparator)
#include "tst_separator.moc"
