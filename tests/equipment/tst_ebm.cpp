/*
 * Tests TEBM, a widget that paints a drum with a hub and spokes over a tank polygon read from
 * percentage point lines, using data-driven QtTest slots. Helpers build two standard setups: the
 * diagram's separator and a bare drum. They apply property changes by path the way a layout does,
 * and render the element to images whose pixels are compared. The tests check when the tank
 * outline first appears, how lines parse, and the colours of the rim, hub, spokes and tank. They
 * also check which changes repaint or rebuild the cached picture, and how bad text and
 * out-of-range values are reported through recorded dialogs and beeps.
 */
#include "equipment/ebm.h"

#include "elements/factory.h"
#include "elements/layout.h"
#include "platform/dialogrecorder.h"
#include "platform/errors.h"
#include "platform/panel.h"

#include "paintcounter.h"
#include "picture.h"
#include "pointlines.h"
#include "repainttable.h"
#include "tickrepaint.h"

#include <QImage>
#include <QMetaProperty>

#include <QTest>

#include <limits>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the element painted
// Used by paintErrors as IntR values that cannot map to any pixel.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Expected dialog text when the list has more than 100 lines: 101 lines produce it, while 100
// parse.
const QString TooManyPoints = "Слишком большое количество точек!";
// Expected dialog text for any malformed line; the comparison is exact, so the trailing "\n\r"
// must match too.
const QString BadCoordinates = "Правильно указываете координаты точек.\n\r";

// A new element's outline.
const QStringList DefaultLines = {"10; 25", "10; 80", "20; 80", "20; 60", "40; 99",
                                  "70; 99", "90; 60", "99; 60", "99; 20", "90; 20",
                                  "90; 40", "20; 40", "20; 25"};

// The outline of the diagram's separators, drawn at 110 x 125.
const QStringList DiagramLines = {"10; 45", "10; 80", "20; 80", "20; 60", "40; 99",
                                  "55; 75", "70; 99", "90; 60", "99; 60", "99; 20",
                                  "90; 20", "90; 40", "30; 40", "30; 35"};

// Exposes the cached picture, so that a test can tell a copy from a redraw.
class EBM : public TEBM
{
public:
    using TEBM::Picture;
};

// One property change as a layout would write it: "RotorR", an owned
// object's "StatorBrush.Color", or one of the pseudo-properties of Apply.
struct Setting
{
    // Either a property name, "Owner.Property" for a property of an owned object, or one of the
    // four pseudo-paths that Apply handles itself.
    QByteArray Path;
    QVariant Value;
};
using Settings = QList<Setting>;

// Routes a Setting by its path, so one data column can mix resizes, repaints, point-list writes
// and property writes.
void Apply(TEBM &ebm, const Setting &setting)
{
    if (setting.Path == "size") {
        ebm.resize(setting.Value.toSize());
    } else if (setting.Path == "update()") {
        ebm.update();
    } else if (setting.Path == "SetStatorPoints") {
        // "SetStatorPoints" passes a separate list through the setter, while "StatorPoints.Lines"
        // writes into the element's own list. The tests expect these to differ: the setter builds
        // the tank and redraws even for the same text.
        TStringList list;
        list.Assign(setting.Value.toStringList());
        ebm.SetStatorPoints(list);
    } else if (setting.Path == "StatorPoints.Lines") {
        ebm.StatorPoints()->Assign(setting.Value.toStringList());
    } else {
        QObject *target = &ebm;
        QByteArray name = setting.Path;
        // Only the first dot splits the path, so "StatorBrush.Color" reads the StatorBrush
        // property as a QObject and sets Color on it.
        const qsizetype dot = name.indexOf('.');
        if (dot >= 0) {
            target = ebm.property(name.left(dot).constData()).value<QObject *>();
            name = name.mid(dot + 1);
        }
        // QObject::setProperty returns false for a name the object does not declare (it adds a
        // dynamic property instead), so a misspelled path fails here. QVERIFY2 returns from this
        // helper only, and the caller goes on running.
        QVERIFY2(target && target->setProperty(name.constData(), setting.Value),
                 setting.Path.constData());
    }
}

void Apply(TEBM &ebm, const Settings &settings)
{
    for (const Setting &setting : settings)
        Apply(ebm, setting);
}

// Renders over a magenta fill with default flags, so any pixel the element leaves unpainted shows
// as magenta.
QImage Render(TEBM &ebm)
{
    return RenderOver(ebm, Magenta, QWidget::RenderFlags());
}

// The diagram's separator: 110 x 125, the 14-point outline, a drum of 25 %
// at (55 %, 40 %) with a 5 % hub, 8 spokes and a 2-pixel pen. Its drum
// centre (60.5, 50) lies on a pixel row, where a spoke's end truncates on
// the smallest error of its angle.
void MakeDiagramSeparator(TEBM &ebm)
{
    // All percentages below are of this size: one percent is 1.1 pixels across and 1.25 pixels
    // down.
    ebm.resize(110, 125);
    ebm.StatorPoints()->Assign(DiagramLines);
    ebm.SetRotorR(25);
    ebm.SetRotorXC(55);
    ebm.SetRotorYC(40);
    ebm.SetBladeCount(8);
    ebm.SetIntR(5);
    ebm.RotorPen()->SetWidth(2);
}

// A drum without a tank in 150 x 150, where one percent is 1.5 pixels: the
// centre (49.5, 49.5) lies between pixels, the drum's box is (19, 19) to
// (79, 79) and the hub's, with IntR 4, (43, 43) to (55, 55).
void MakeDrum(TEBM &ebm)
{
    ebm.resize(150, 150);
    // Clearing the list leaves no tank, so only the drum, rim and hub paint over the background.
    ebm.StatorPoints()->Clear();
    ebm.SetRotorXC(33);
    ebm.SetRotorYC(33);
    ebm.SetRotorR(20);
    ebm.SetIntR(4);
}

} // namespace

// Each slot pairs with a _data slot that supplies its rows. The DialogRecorder member keeps every
// test away from real message boxes, and tests that count messages or beeps create their own
// recorder.
class TestEBM : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void noTankUntilFirstStyleChanged_data();
    void noTankUntilFirstStyleChanged();
    void layoutCreatesWithoutTank_data();
    void layoutCreatesWithoutTank();
    void outline_data();
    void outline();
    void picture_data();
    void picture();
    void spokes_data();
    void spokes();
    void samePicture_data();
    void samePicture();
    void turnAfterPaint_data();
    void turnAfterPaint();
    void tickRepaints_data();
    void tickRepaints();
    void repaintAndRedraw_data();
    void repaintAndRedraw();
    void faultyTextKeepsOutline_data();
    void faultyTextKeepsOutline();
    // Has no data rows; it walks one element through a sequence of texts and counts the dialogs.
    void faultReportedOncePerText();
    void paintErrors_data();
    void paintErrors();

private:
    // No test may wait on a real message box.
    DialogRecorder m_quiet;
};

void TestEBM::defaults()
{
    // The recorder must stay empty: building an element with default lines shows no message.
    DialogRecorder recorder;
    TEBM ebm;
    QCOMPARE(ebm.RotorR(), 25);
    QCOMPARE(ebm.RotorPen()->Color(), clMaroon);
    QCOMPARE(ebm.RotorPen()->Width(), 1);
    QCOMPARE(ebm.RotorBrush()->Color(), clYellow);
    QCOMPARE(ebm.RotorBrush()->Style(), bsSolid);
    QCOMPARE(ebm.RotorYC(), 40);
    QCOMPARE(ebm.RotorXC(), 60);
    QCOMPARE(ebm.StatorPen()->Color(), clRed);
    QCOMPARE(ebm.StatorBrush()->Color(), clBlue);
    QCOMPARE(ebm.StatorBrush()->Style(), bsSolid);
    QCOMPARE(ebm.StatorPoints()->Lines(), DefaultLines);
    QCOMPARE(ebm.BackColor(), clBlack);
    QCOMPARE(ebm.XFlip(), false);
    QCOMPARE(ebm.BladeCount(), 0);
    QCOMPARE(ebm.IntR(), 0.0);
    QCOMPARE(ebm.BladeAngle(), 0);
    // The default lines are present but no tank corners exist yet. The outline is first built by a
    // style change, as noTankUntilFirstStyleChanged shows.
    QVERIFY(ebm.StatorCorners().isEmpty());
    QVERIFY(recorder.Messages().isEmpty());

    // The editors list the properties in this order.
    QStringList names;
    const QMetaObject *meta = ebm.metaObject();
    // Starting at propertyOffset skips inherited properties, so only those TEBM declares are
    // listed, in declaration order.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names.append(QLatin1String(meta->property(i).name()));
    QCOMPARE(names, QStringList({"RotorR", "RotorPen", "RotorBrush", "RotorYC", "RotorXC",
                                 "StatorPen", "StatorBrush", "StatorPoints", "BackColor", "XFlip",
                                 "BladeCount", "IntR", "BladeAngle"}));
}

void TestEBM::noTankUntilFirstStyleChanged_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("tank");

    QTest::newRow("nothing") << Settings{} << false;
    // None of these drum values, nor the inherited Tag, builds the tank.
    QTest::newRow("drum values") << Settings{{"RotorR", 30},        {"RotorXC", 50},
                                             {"RotorYC", 45},       {"BladeCount", 8},
                                             {"IntR", 5.0},         {"BladeAngle", 7},
                                             {"BackColor", clNavy}, {"Tag", 700}}
                                 << false;
    // Setting XFlip to the value it already has counts as no change.
    QTest::newRow("XFlip set to its value") << Settings{{"XFlip", false}} << false;
    QTest::newRow("the list given its own lines")
        << Settings{{"StatorPoints.Lines", DefaultLines}} << false;
    // Toggling twice ends at the original value, yet the first toggle already built the tank.
    QTest::newRow("XFlip toggled twice") << Settings{{"XFlip", true}, {"XFlip", false}} << true;
    QTest::newRow("StatorBrush.Color") << Settings{{"StatorBrush.Color", clLime}} << true;
    QTest::newRow("RotorPen.Width") << Settings{{"RotorPen.Width", 2}} << true;
    QTest::newRow("RotorBrush.Color") << Settings{{"RotorBrush.Color", clGray}} << true;
    QTest::newRow("panel Color") << Settings{{"Color", clRed}} << true;
    // Unlike assigning the list's own lines, the setter builds the tank even when the text is
    // unchanged.
    QTest::newRow("setter given the same text")
        << Settings{{"SetStatorPoints", DefaultLines}} << true;
}

void TestEBM::noTankUntilFirstStyleChanged()
{
    QFETCH(Settings, settings);
    QFETCH(bool, tank);
    TEBM ebm;
    ebm.resize(110, 125);
    Apply(ebm, settings);
    // 13 is the number of DefaultLines, one corner per line.
    QCOMPARE(ebm.StatorCorners().size(), tank ? 13 : 0);
    // (15 %, 70 %) lies inside the default tank's left leg.
    const QRgb expected = tank ? Rgb(ebm.StatorBrush()->Color()) : Rgb(ebm.BackColor());
    // 15 % of 110 is 16.5 and 70 % of 125 is 87.5; both are truncated to give pixel (16, 87).
    QCOMPARE(Render(ebm).pixel(16, 87), expected);
}

void TestEBM::layoutCreatesWithoutTank_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<int>("corners");

    // Drum properties alone never touch a style object, so the element is created with no corners.
    QTest::newRow("bounds and drum only")
        << "    Bounds = 1130, 283, 110, 125\n    Tag = 700\n    RotorR = 25\n"
           "    RotorXC = 55\n    RotorYC = 40\n    BladeCount = 8\n    IntR = 5\n"
        << 0;
    QTest::newRow("the diagram's separator")
        << "    Bounds = 1130, 283, 110, 125\n    Tag = 700\n"
           "    StatorPoints = [\"10; 45\", \"10; 80\", \"20; 80\", \"20; 60\", \"40; 99\",\n"
           "        \"55; 75\", \"70; 99\", \"90; 60\", \"99; 60\", \"99; 20\", \"90; 20\",\n"
           "        \"90; 40\", \"30; 40\", \"30; 35\"]\n"
           "    RotorR = 25\n    RotorXC = 55\n    RotorYC = 40\n    BladeCount = 8\n"
           "    IntR = 5\n    RotorPen.Width = 2\n"
        << 14;
    // Setting a pen's width is a style change, so the untouched default outline is parsed into 13
    // corners.
    QTest::newRow("a pen alone reads the default outline")
        << "    Bounds = 849, 283, 110, 125\n    RotorPen.Width = 2\n"
        << 13;
}

void TestEBM::layoutCreatesWithoutTank()
{
    QFETCH(QString, properties);
    QFETCH(int, corners);
    // Registers the factory on every run, so the layout parser can turn the class name "TEBM" into
    // an element.
    RegisterElementClass("TEBM", [](QWidget *parent) { return new TEBM(parent); });
    QStringList errors;
    const QList<TLayoutElement> layout = ParseLayout("TEBM EBM1\n" + properties, errors);
    QWidget root;
    // BuildLayout appends its problems to the same errors list as ParseLayout, so one empty check
    // covers parsing and building.
    const QList<QWidget *> created = BuildLayout(layout, &root, {}, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(created.size(), 1);
    auto *ebm = qobject_cast<TEBM *>(created.first());
    QVERIFY(ebm);
    QCOMPARE(ebm->StatorCorners().size(), corners);
}

void TestEBM::outline_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QPolygon>("expected");

    // All in 110 x 125: x percent of 110, y percent of 125, truncated.
    QTest::newRow("the diagram's outline") << DiagramLines << false
                                           << QPolygon({{11, 56},
                                                        {11, 100},
                                                        {22, 100},
                                                        {22, 75},
                                                        {44, 123},
                                                        {60, 93},
                                                        {77, 123},
                                                        {99, 75},
                                                        {108, 75},
                                                        {108, 25},
                                                        {99, 25},
                                                        {99, 50},
                                                        {33, 50},
                                                        {33, 43}});
    // With XFlip, x is taken from the right, so 10 % becomes 90 % and gives 99. "99; 60" becomes 1
    // %, and 1.1 truncates to 1.
    QTest::newRow("mirrored: \"10; 45\" at 90 %")
        << QStringList{"10; 45", "10; 80", "99; 60"} << true
        << QPolygon({{99, 56}, {99, 100}, {1, 75}});
    // "12,5" gives 12.5 × 1.1 = 13.75, truncated to 13; "50,5" gives 63.125, truncated to 63.
    // Comma and point must parse the same.
    QTest::newRow("decimal comma") << QStringList{"12,5; 40", "0; 0", "0; 50,5"} << false
                                   << QPolygon({{13, 50}, {0, 0}, {0, 63}});
    QTest::newRow("decimal point") << QStringList{"12.5; 40", "0; 0", "0; 50.5"} << false
                                   << QPolygon({{13, 50}, {0, 0}, {0, 63}});
    QTest::newRow("blanks around the numbers")
        << QStringList{"  10 ;20  ", "20\t; 40", "30;80"} << false
        << QPolygon({{11, 25}, {22, 50}, {33, 100}});
    // Values outside 0–100 are kept, not clamped, and truncation goes toward zero: -1 × 1.25 =
    // -1.25 gives -1, and 150 × 1.25 = 187.5 gives 187.
    QTest::newRow("outside the element, toward zero")
        << QStringList{"-10; 0", "50; 150", "0; -1"} << false
        << QPolygon({{-11, 0}, {55, 187}, {0, -1}});
    // Fewer than three lines make no polygon, so there is no tank and no message.
    QTest::newRow("two lines: no tank") << QStringList{"0; 0", "99; 99"} << false << QPolygon();
    QTest::newRow("empty: no tank") << QStringList() << false << QPolygon();

    QPolygon hundred;
    // Line i is expected at i percent across and i/2 percent down, using integer halves. For
    // example, i = 7 gives 770 / 100 = 7 and 3 × 125 / 100 = 3.
    for (int i = 0; i < 100; ++i)
        hundred.append(QPoint(i * 110 / 100, (i / 2) * 125 / 100));
    // 100 lines is the largest accepted count; the 101-line row in faultyTextKeepsOutline_data
    // expects the too-many-points message.
    QTest::newRow("a hundred points") << NumberedLines(100) << false << hundred;
}

void TestEBM::outline()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, xFlip);
    QFETCH(QPolygon, expected);
    DialogRecorder recorder;
    TEBM ebm;
    ebm.resize(110, 125);
    ebm.SetXFlip(xFlip);
    ebm.StatorPoints()->Assign(lines);
    QCOMPARE(ebm.StatorCorners(), expected);
    // A good text, even one with points outside the element, shows no message.
    QVERIFY(recorder.Messages().isEmpty());
}

void TestEBM::picture_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("color");

    // An empty Settings list leaves the drum exactly as MakeDrum built it.
    const Settings drum;
    QTest::newRow("background") << drum << QPoint(5, 5) << clBlack;
    QTest::newRow("drum") << drum << QPoint(49, 30) << clYellow;
    QTest::newRow("drum's rim, left") << drum << QPoint(19, 49) << clMaroon;
    QTest::newRow("outside the rim, left") << drum << QPoint(18, 49) << clBlack;
    QTest::newRow("drum's rim, right") << drum << QPoint(78, 49) << clMaroon;
    // The rim ends at 78; 79 is already background, as the right edge of the box is exclusive.
    QTest::newRow("outside the rim, right") << drum << QPoint(79, 49) << clBlack;
    QTest::newRow("drum's rim, top") << drum << QPoint(49, 19) << clMaroon;
    QTest::newRow("drum's rim, bottom") << drum << QPoint(49, 78) << clMaroon;
    QTest::newRow("hub's rim") << drum << QPoint(43, 49) << clMaroon;
    QTest::newRow("just outside the hub") << drum << QPoint(42, 49) << clYellow;
    QTest::newRow("hub's rim, right") << drum << QPoint(54, 49) << clMaroon;
    // BladeCount is still 0, so a pixel on the right-hand axis between hub and rim is plain drum.
    QTest::newRow("no spokes") << drum << QPoint(65, 49) << clYellow;
    QTest::newRow("BackColor") << Settings{{"BackColor", clNavy}} << QPoint(5, 5) << clNavy;
    QTest::newRow("RotorBrush") << Settings{{"RotorBrush.Color", clLime}} << QPoint(49, 30)
                                << clLime;
    QTest::newRow("RotorPen") << Settings{{"RotorPen.Color", clWhite}} << QPoint(19, 49) << clWhite;
    // A 2-pixel pen covers one more pixel inward than the 1-pixel rim at 19.
    QTest::newRow("2-pixel rim") << Settings{{"RotorPen.Width", 2}} << QPoint(20, 49) << clMaroon;
    QTest::newRow("RotorR 0: no drum") << Settings{{"RotorR", 0}} << QPoint(49, 30) << clBlack;
    // A non-positive radius draws no drum, so the drum's interior shows the background.
    QTest::newRow("negative RotorR: no drum")
        << Settings{{"RotorR", -20}} << QPoint(49, 30) << clBlack;
    QTest::newRow("IntR 0: no hub") << Settings{{"IntR", 0.0}} << QPoint(43, 49) << clYellow;

    // The drum's centre mirrored to 150 - 49.5 = 100.5: box (70, 19) to (130, 79).
    const Settings flipped{{"XFlip", true}};
    // The drum box moves to x 70–130, so its left rim lands exactly at 70.
    QTest::newRow("mirrored: rim at 70") << flipped << QPoint(70, 49) << clMaroon;
    QTest::newRow("mirrored: outside the rim") << flipped << QPoint(69, 49) << clBlack;
    QTest::newRow("mirrored: old place empty") << flipped << QPoint(30, 49) << clBlack;

    // A tank below the drum, from y = 90 down to 148.
    const QStringList tank = {"0; 60", "99; 60", "99; 99", "0; 99"};
    const Settings withTank{{"StatorPoints.Lines", tank}};
    // The tank spans 60–99 % of 150 pixels: 90 down to 148.5, truncated to 148.
    QTest::newRow("tank") << withTank << QPoint(100, 120) << clBlue;
    QTest::newRow("tank's top edge") << withTank << QPoint(100, 90) << clRed;
    QTest::newRow("above the tank") << withTank << QPoint(100, 89) << clBlack;
    QTest::newRow("tank's bottom edge") << withTank << QPoint(100, 148) << clRed;
    QTest::newRow("below the tank") << withTank << QPoint(100, 149) << clBlack;
    // Without a drum the hub takes what the tank left on the canvas.
    const Settings hubOnTank{{"StatorPoints.Lines", tank}, {"RotorR", 0}};
    // With no drum, the hub is filled with the tank's brush and outlined with the tank's pen.
    // Outside the tank, the missing drum rim leaves background.
    QTest::newRow("no drum: hub in the tank's brush") << hubOnTank << QPoint(49, 49) << clBlue;
    QTest::newRow("no drum: hub in the tank's pen") << hubOnTank << QPoint(43, 49) << clRed;
    QTest::newRow("no drum: no rim") << hubOnTank << QPoint(19, 49) << clBlack;
}

void TestEBM::picture()
{
    QFETCH(Settings, settings);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, color);
    DialogRecorder recorder;
    TEBM ebm;
    MakeDrum(ebm);
    Apply(ebm, settings);
    QCOMPARE(Render(ebm).pixel(pixel), Rgb(color));
    // A normal paint must not beep; paintErrors shows that a beep marks a failed paint.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestEBM::spokes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QList<QPoint>>("onSpokes");
    QTest::addColumn<QList<QPoint>>("between");

    // From the centre pixel (49, 49), 20 pixels out on each axis and on two
    // diagonals.
    const QPoint right(69, 49), down(49, 69), left(29, 49), up(49, 29);
    const QPoint downRight(60, 60), downLeft(38, 60);

    QTest::newRow("0: to the right")
        << 1 << 0 << QList<QPoint>{right} << QList<QPoint>{down, left, up};
    // Screen y grows downward, so 90 degrees points down and angles run clockwise as seen.
    QTest::newRow("90: down, clockwise on the screen")
        << 1 << 90 << QList<QPoint>{down} << QList<QPoint>{right, left, up};
    QTest::newRow("180: to the left")
        << 1 << 180 << QList<QPoint>{left} << QList<QPoint>{right, down, up};
    QTest::newRow("270: up") << 1 << 270 << QList<QPoint>{up} << QList<QPoint>{right, down, left};
    // Angles wrap by whole turns: -90 draws like 270, and 450 like 90.
    QTest::newRow("-90: up") << 1 << -90 << QList<QPoint>{up} << QList<QPoint>{right, down, left};
    QTest::newRow("450: down") << 1 << 450 << QList<QPoint>{down} << QList<QPoint>{right, left, up};
    QTest::newRow("45: the diagonal")
        << 1 << 45 << QList<QPoint>{downRight} << QList<QPoint>{right, down, downLeft};
    QTest::newRow("2 spokes: opposite")
        << 2 << 90 << QList<QPoint>{down, up} << QList<QPoint>{right, left};
    QTest::newRow("4 spokes: a cross")
        << 4 << 0 << QList<QPoint>{right, down, left, up} << QList<QPoint>{downRight, downLeft};
    QTest::newRow("4 spokes at 45: a saltire")
        << 4 << 45 << QList<QPoint>{downRight, downLeft} << QList<QPoint>{right, down, left, up};
    QTest::newRow("8 spokes") << 8 << 0 << QList<QPoint>{right, down, left, up, downRight, downLeft}
                              << QList<QPoint>{};
    // With IntR 0 the spoke starts at the centre pixel itself.
    QTest::newRow("from the centre without a hub")
        << 1 << 0 << QList<QPoint>{QPoint(49, 49), QPoint(50, 49)} << QList<QPoint>{};
    // A negative count draws no spoke at all; even the centre pixel stays drum yellow.
    QTest::newRow("negative count: none")
        << -4 << 0 << QList<QPoint>{} << QList<QPoint>{right, down, left, up, QPoint(49, 49)};
}

void TestEBM::spokes()
{
    QFETCH(int, count);
    QFETCH(int, angle);
    QFETCH(QList<QPoint>, onSpokes);
    QFETCH(QList<QPoint>, between);
    TEBM ebm;
    MakeDrum(ebm);
    ebm.SetIntR(0);
    ebm.SetBladeCount(count);
    ebm.SetBladeAngle(angle);
    const QImage image = Render(ebm);
    for (const QPoint &pixel : onSpokes)
        QVERIFY2(image.pixel(pixel) == Rgb(clMaroon),
                 qPrintable(QStringLiteral("no spoke at %1, %2").arg(pixel.x()).arg(pixel.y())));
    for (const QPoint &pixel : between)
        QVERIFY2(image.pixel(pixel) == Rgb(clYellow),
                 qPrintable(QStringLiteral("spoke at %1, %2").arg(pixel.x()).arg(pixel.y())));
}

void TestEBM::samePicture_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("other");
    QTest::addColumn<bool>("same");

    // Pictures match when the two angles differ by a whole multiple of 360 / count. With 8 spokes
    // the step is 45, so 22 falls halfway and differs.
    QTest::newRow("a whole turn, 1 spoke") << 1 << 0 << 360 << true;
    QTest::newRow("a whole turn, 8 spokes") << 8 << 0 << 360 << true;
    // 10 and -710 differ by 720, two whole turns.
    QTest::newRow("two turns back") << 8 << 10 << -710 << true;
    QTest::newRow("one pitch of 8") << 8 << 0 << 45 << true;
    QTest::newRow("one pitch of 3") << 3 << 0 << 120 << true;
    // With 4 spokes the pitch is 90, so turning back one quarter gives the same cross.
    QTest::newRow("a quarter turn back, 4 spokes") << 4 << 0 << -90 << true;
    QTest::newRow("one degree on") << 8 << 0 << 1 << false;
    QTest::newRow("half a pitch of 8") << 8 << 0 << 22 << false;
}

void TestEBM::samePicture()
{
    QFETCH(int, count);
    QFETCH(int, angle);
    QFETCH(int, other);
    QFETCH(bool, same);
    TEBM first;
    MakeDiagramSeparator(first);
    first.SetBladeCount(count);
    first.SetBladeAngle(angle);
    TEBM second;
    MakeDiagramSeparator(second);
    second.SetBladeCount(count);
    second.SetBladeAngle(other);
    QCOMPARE(Render(first) == Render(second), same);
}

void TestEBM::turnAfterPaint_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("the diagram's drum") << Settings{} << 0 << 17;
    QTest::newRow("flipped") << Settings{{"XFlip", true}} << 0 << 17;
    // A 9-pixel pen reaches past the drum's outline; a turn must still clear everything it
    // painted.
    QTest::newRow("a wide pen") << Settings{{"RotorPen.Width", 9}} << 30 << 75;
    // With a negative radius there is no drum. The spokes run across the centre and over a 4-pixel
    // tank edge, and the repaint must restore both.
    QTest::newRow("no drum: spokes past the centre")
        << Settings{{"RotorR", -20}, {"StatorPen.Width", 4}} << 10 << 100;
    // A hub of 40 % is larger than the drum of 25 %, so the region the turn redraws must cover the
    // hub too.
    QTest::newRow("a hub wider than the drum") << Settings{{"IntR", 40.0}} << 0 << 45;
    // Centred near the top-right corner, the drum's square extends past the widget edges.
    QTest::newRow("the drum over the edge") << Settings{{"RotorXC", 95}, {"RotorYC", 5}} << 5 << 50;
}

void TestEBM::turnAfterPaint()
{
    QFETCH(Settings, settings);
    QFETCH(int, from);
    QFETCH(int, to);
    // A turn redraws only the drum's square; nothing of the old spokes may
    // stay, inside it or out.
    TEBM turned;
    MakeDiagramSeparator(turned);
    Apply(turned, settings);
    turned.SetBladeAngle(from);
    // Builds and caches the picture at the first angle before the turn, so the turn works on an
    // existing picture.
    Render(turned);
    turned.SetBladeAngle(to);

    TEBM fresh;
    MakeDiagramSeparator(fresh);
    Apply(fresh, settings);
    fresh.SetBladeAngle(to);
    // The turned element must match one drawn directly at the final angle, pixel for pixel.
    QCOMPARE(Render(turned), Render(fresh));
}

void TestEBM::repaintAndRedraw_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<Repaint>("expect");
    QTest::addColumn<bool>("redraws");

    const auto row = [](const char *tag, const Setting &setting, Repaint expect, bool redraws) {
        QTest::newRow(tag) << setting << expect << redraws;
    };
    // A plain update only copies the cached picture, so the mark at (0, 0) survives.
    row("a plain repaint copies", {"update()", {}}, Repaint::Always, false);
    row("RotorR", {"RotorR", 30}, Repaint::Once, true);
    row("RotorR unchanged", {"RotorR", 25}, Repaint::Same, false);
    row("RotorYC", {"RotorYC", 41}, Repaint::Once, true);
    row("RotorYC unchanged", {"RotorYC", 40}, Repaint::Same, false);
    row("RotorXC", {"RotorXC", 59}, Repaint::Once, true);
    row("RotorXC unchanged", {"RotorXC", 55}, Repaint::Same, false);
    row("BackColor", {"BackColor", clNavy}, Repaint::Once, true);
    row("BackColor unchanged", {"BackColor", clBlack}, Repaint::Same, false);
    row("BladeCount", {"BladeCount", 6}, Repaint::Once, true);
    row("BladeCount unchanged", {"BladeCount", 8}, Repaint::Same, false);
    row("IntR", {"IntR", 5.5}, Repaint::Once, true);
    row("IntR unchanged", {"IntR", 5.0}, Repaint::Same, false);
    // A turn redraws only the drum's square. Pixel (0, 0) lies outside it, so its mark stays even
    // though a repaint happens.
    row("BladeAngle: only the drum's square", {"BladeAngle", 359}, Repaint::Once, false);
    row("BladeAngle unchanged", {"BladeAngle", 0}, Repaint::Same, false);
    row("XFlip", {"XFlip", true}, Repaint::Once, true);
    row("XFlip unchanged", {"XFlip", false}, Repaint::Same, false);
    row("RotorBrush.Color", {"RotorBrush.Color", clLime}, Repaint::Once, true);
    row("RotorBrush.Color unchanged", {"RotorBrush.Color", clYellow}, Repaint::Same, false);
    row("StatorBrush.Color", {"StatorBrush.Color", clLime}, Repaint::Once, true);
    row("StatorPen.Width", {"StatorPen.Width", 3}, Repaint::Once, true);
    row("RotorPen.Style", {"RotorPen.Style", int(psDot)}, Repaint::Once, true);
    row("StatorPoints", {"StatorPoints.Lines", QStringList{"0; 0", "50; 0", "0; 50"}},
        Repaint::Once, true);
    // Assigning lines identical to the current ones is treated as no change.
    row("StatorPoints with the same lines", {"StatorPoints.Lines", DiagramLines}, Repaint::Same,
        false);
    // The setter redraws even for the same text, matching its tank-building in
    // noTankUntilFirstStyleChanged.
    row("setter with the same text", {"SetStatorPoints", DiagramLines}, Repaint::Always, true);
    row("panel Color", {"Color", clRed}, Repaint::Once, true);
    row("new size", {"size", QSize(111, 125)}, Repaint::Once, true);
}

void TestEBM::repaintAndRedraw()
{
    QFETCH(Setting, setting);
    QFETCH(Repaint, expect);
    QFETCH(bool, redraws);
    // The subclass gives access to the cached picture, so the test can mark it and see whether a
    // change rebuilt it.
    EBM ebm;
    MakeDiagramSeparator(ebm);
    // Sizes, updates and the point list are no property the table can read.
    if (!QList<QByteArray>{"update()", "size", "SetStatorPoints", "StatorPoints.Lines"}.contains(
            setting.Path))
        VerifyRowCanFail(&ebm, setting.Path, setting.Value, expect);
    // A failed row check ends the test here, so the paint count is not checked against a wrong
    // setup.
    if (QTest::currentTestFailed())
        return;
    const auto change = [&] {
        // A mark that only a redraw of the picture removes.
        ebm.Picture().SetPixel(0, 0, clLime);
        Apply(ebm, setting);
    };
    QCOMPARE(PaintsOnChange(ebm, change), ExpectedPaints(expect));
    // The lime mark is gone only when the whole cached picture was drawn again.
    QCOMPARE(ebm.Picture().Pixel(0, 0) != clLime, redraws);
}

void TestEBM::faultyTextKeepsOutline_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("101 lines") << NumberedLines(101) << TooManyPoints;
    // A faulty line after good ones still rejects the whole text.
    QTest::newRow("no separator after good lines")
        << QStringList{"10; 10", "20; 20", "50"} << BadCoordinates;
    QTest::newRow("separator first") << QStringList{"10; 10", ";50", "20; 20"} << BadCoordinates;
    QTest::newRow("x not a number") << QStringList{"10; 10", "x; 50", "20; 20"} << BadCoordinates;
    QTest::newRow("y missing") << QStringList{"10; 10", "20; 20", "30;"} << BadCoordinates;
    QTest::newRow("second separator")
        << QStringList{"10; 10", "20; 20; 30", "30; 30"} << BadCoordinates;
    // "inf" is refused as a coordinate even if the number parser reads it as infinity.
    QTest::newRow("not finite") << QStringList{"10; 10", "inf; 20", "30; 30"} << BadCoordinates;
}

void TestEBM::faultyTextKeepsOutline()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    DialogRecorder recorder;
    TEBM ebm;
    MakeDiagramSeparator(ebm);
    const QPolygon before = ebm.StatorCorners();
    const QImage picture = Render(ebm);

    ebm.StatorPoints()->Assign(lines);
    // A rejected text leaves the previous corners in place, and the picture unchanged pixel for
    // pixel.
    QCOMPARE(ebm.StatorCorners(), before);
    QCOMPARE(Render(ebm), picture);
    // Exactly one dialog is shown per rejected text: error icon, OK button only, and the fixed
    // caption compared below.
    QCOMPARE(recorder.Messages().size(), 1);
    const DialogRecorder::Message &shown = recorder.Messages().first();
    QCOMPARE(shown.Text, message);
    QCOMPARE(shown.Caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.Icon, mtError);
    QCOMPARE(shown.Buttons, TMsgDlgButtons(mbOK));
}

void TestEBM::faultReportedOncePerText()
{
    DialogRecorder recorder;
    TEBM ebm;
    MakeDiagramSeparator(ebm);
    const QStringList faulty = {"10; 10", "20; 20", "50"};
    ebm.StatorPoints()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 1);

    // The diagram recolours both separators on every tick until coal
    // arrives; each colour change parses the same text again.
    for (int tick = 0; tick < 10; ++tick) {
        // Each of these colour changes is a style change that parses the same faulty text again,
        // and none may add a message.
        ebm.RotorBrush()->SetColor(tick % 2 ? clYellow : clGray);
        ebm.StatorBrush()->SetColor(tick % 2 ? clBlue : clNavy);
    }
    ebm.SetXFlip(true);
    TStringList same;
    same.Assign(faulty);
    // Even the setter, which redraws for the same text, stays silent when the faulty text has
    // already been reported.
    ebm.SetStatorPoints(same);
    QCOMPARE(recorder.Messages().size(), 1);

    // A different faulty text is news and is reported.
    ebm.StatorPoints()->Assign(NumberedLines(101));
    QCOMPARE(recorder.Messages().size(), 2);
    QCOMPARE(recorder.Messages().last().Text, TooManyPoints);

    // Once a text has been good, the same fault is news again.
    ebm.StatorPoints()->Assign(DiagramLines);
    ebm.StatorPoints()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 3);
    QCOMPARE(recorder.Messages().last().Text, BadCoordinates);
}

void TestEBM::paintErrors_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QVariant>("restored");

    const auto row = [](const char *tag, const Setting &setting, const QVariant &restored) {
        QTest::newRow(tag) << setting << restored;
    };
    // Each restored value equals what MakeDiagramSeparator set for that property, so restoring
    // returns the element to the diagram's separator.
    row("IntR NaN", {"IntR", NaN}, 5.0);
    row("IntR infinite", {"IntR", Inf}, 5.0);
    row("IntR minus infinity, spokes", {"IntR", -Inf}, 5.0);
    row("IntR beyond any pixel", {"IntR", 1e300}, 5.0);
    // The int extremes stand for sizes and positions that cannot be turned into pixel coordinates.
    row("RotorR beyond any pixel", {"RotorR", std::numeric_limits<int>::max()}, 25);
    row("RotorXC overflowing an int", {"RotorXC", std::numeric_limits<int>::max()}, 55);
    row("RotorYC overflowing an int", {"RotorYC", std::numeric_limits<int>::min()}, 40);
    // One above the limit the class declares for spokes.
    row("more spokes than pixels", {"BladeCount", TEBM::MaxBladeCount + 1}, 8);
    // One point at 1e300 percent is refused at paint time, not by the parser: no dialog is
    // expected, only a beep.
    row("a point beyond any pixel",
        {"StatorPoints.Lines", QStringList{"1e300; 0", "0; 100", "100; 100"}},
        QVariant(DiagramLines));
}

void TestEBM::paintErrors()
{
    QFETCH(Setting, setting);
    QFETCH(QVariant, restored);
    DialogRecorder recorder;
    TPanel parent;
    // A green parent makes a failed paint visible: the element's image is expected to show only
    // the parent's colour.
    parent.SetColor(clGreen);
    parent.resize(200, 200);
    TEBM ebm(&parent);
    MakeDiagramSeparator(ebm);
    Apply(ebm, setting);

    // RGB32 matches the rendered image's format, so the images can be compared whole.
    QImage background(ebm.size(), QImage::Format_RGB32);
    background.fill(Rgb(clGreen));
    QCOMPARE(Render(ebm), background);
    QCOMPARE(recorder.Beeps(), 1);
    // Every paint of the faulty state fails alike, never showing a stale or
    // half-drawn picture.
    QCOMPARE(Render(ebm), background);
    // A second paint of the same state beeps again, one beep per failed paint.
    QCOMPARE(recorder.Beeps(), 2);

    Apply(ebm, Setting{setting.Path, restored});
    // Once the value is restored, the element paints its black background again and does not beep.
    QCOMPARE(Render(ebm).pixel(0, 0), Rgb(clBlack));
    QCOMPARE(recorder.Beeps(), 2);
}

void TestEBM::tickRepaints_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("changes");

    // Even a one-degree turn changes the spokes' pixels, so the tick must repaint.
    QTest::newRow("a degree: the spokes' pixels") << 0 << 1 << true;
    QTest::newRow("ten degrees back") << 90 << 80 << true;
    // One pitch of the 8 spokes yields the same picture, and the check expects no visible change.
    QTest::newRow("a spoke's pitch: the same picture") << 0 << 45 << false;
    QTest::newRow("a whole turn: the same picture") << 10 << 370 << false;
}

void TestEBM::tickRepaints()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, changes);
    TEBM ebm;
    MakeDiagramSeparator(ebm);
    ebm.SetBladeAngle(from);
    // Hands over the turn, a StyleChanged call, and whether the picture is expected to differ;
    // CheckTickRepaint decides what repaints are acceptable.
    CheckTickRepaint(
        ebm, [&] { ebm.SetBladeAngle(to); }, [&] { ebm.StyleChanged(); }, changes);
}

// Generates the main function that runs every slot of TestEBM as one test executable.
QTEST_MAIN(TestEBM)
#include "tst_ebm.moc"
