// The bladed wheel and the three elements drawn the same way beside it: the
// agitator tank (TMixer), the fan and the cone-bottomed tank. Each draws its
// picture off-screen after a change and copies it at every other paint, and
// a paint that fails shows the parent's background after one beep; those
// behaviours are one table each for all four. Their pictures are probed
// pixel by pixel.
#include "equipment/bladewheel.h"
#include "equipment/conusbox.h"
#include "equipment/fan.h"
#include "equipment/mixer.h"

#include "elements/factory.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"

#include <QImage>
#include <QMetaProperty>
#include <QTest>

#include <limits>
#include <memory>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the element painted
// The panel colour that Parent shows. paintErrors expects an element whose paint failed to cover
// its whole area with exactly this colour, and the transparent wheel to show it between its lines.
constexpr TColor ParentColor = clGreen;
// NaN and the two infinities drive the mixer's double-valued geometry into values that cannot be
// drawn; paintErrors writes each of them to five properties in turn.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The int extremes test clamping in fanHeldWithin, and coordinates too large for any pixel in
// paintErrors.
constexpr int MinInt = std::numeric_limits<int>::min();
constexpr int MaxInt = std::numeric_limits<int>::max();

using Settings = QList<QPair<QString, QVariant>>;

// Writes the dotted property paths in list order, so a setting can rely on one written before it,
// such as CircleMode before BladeCount. A path that cannot be written fails the test with the path
// as the message. QVERIFY2 returns only from Apply, so the caller carries on after that failure.
void Apply(QObject &element, const Settings &settings)
{
    for (const auto &[path, value] : settings)
        QVERIFY2(WritePropertyPath(&element, path, value), qPrintable(path));
}

// A new element of the class.
std::unique_ptr<TPanelElement> Fresh(const QString &className, QWidget *parent = nullptr)
{
    // Only the four classes under test are known, and any other name yields nullptr. Make and
    // defaults use the result directly, so every table row must name one of these four.
    if (className == "TBladeWheel")
        return std::make_unique<TBladeWheel>(parent);
    if (className == "TMixer")
        return std::make_unique<TMixer>(parent);
    if (className == "TFan")
        return std::make_unique<TFan>(parent);
    if (className == "TConusBox")
        return std::make_unique<TConusBox>(parent);
    return nullptr;
}

// The elements as the tests draw them, with colours that tell the parts
// apart:
// - TBladeWheel 60 x 100 with red blades on white, outlined black;
// - TMixer 100 x 100 with red walls, so that one percent is one pixel: the
//   corners' radius is 5, the surface on row 20, the rotor's centre at
//   (50, 70) with a hub of radius 5 and blades reaching 25 out;
// - TFan 100 x 100 on navy: the first blade points right from (50, 50),
//   49 long and 10 wide (rows 45 to 55), its tip narrowing from x = 89 to
//   (99, 50); the others follow 120 degrees apart, anticlockwise;
// - TConusBox 100 x 100 on navy, grey inside, outlined red: the cone's top
//   on row 20, the water (40) on row 60, the outlet from x = 45 to 55.
std::unique_ptr<TPanelElement> Make(const QString &className, QWidget *parent = nullptr)
{
    auto element = Fresh(className, parent);
    // Every element starts at 100 x 100, so one percent of width or height is one pixel, which
    // picture_data's coordinates rely on. The wheel alone is narrowed afterwards.
    element->resize(100, 100);
    if (className == "TBladeWheel") {
        // At 60 wide, x = 59 is the wheel's right edge and x = 30 its middle column, the two
        // columns that wheelBlades and wheelBackground probe.
        element->resize(60, 100);
        // Only the blade pen turns red, so a red pixel marks a blade line and nothing else. The
        // outline stays black and the fill stays white, their defaults.
        Apply(*element, {{"BladePen.Color", clRed}});
    } else if (className == "TMixer") {
        Apply(*element, {{"Pen.Color", clRed}});
    } else if (className == "TFan") {
        Apply(*element, {{"Color", clNavy}});
    } else if (className == "TConusBox") {
        // BackColor shows beside the cone and Color inside it. The red pen draws the outline, the
        // water's surface and the outlet, which is what the cone's rows in picture_data expect.
        Apply(*element, {{"BackColor", clNavy}, {"Color", clGray}, {"Pen.Color", clRed}});
    }
    return element;
}

// The cached picture of any of them, so that a test can tell a copy from a
// redraw. (A pointer to the protected member, taken through a class derived
// from the base, may be applied to any element.)
struct PictureAccess : TPanelElement
{
    // Picture is called as a member function and its result is bound to a non-const reference.
    // Writes through Of therefore reach the element's cached bitmap itself, which lets
    // repaintAndRedraw mark it and later see whether a paint rebuilt it.
    static TBitmap &Of(TPanelElement &element) { return (element.*(&PictureAccess::Picture))(); }
};

// Renders the element on its own, not inside a parent, so a transparent element's gaps come out
// magenta rather than a parent's colour.
QImage Render(QWidget &element)
{
    return RenderOver(element, Magenta);
}

// A green panel without bevels, 20 pixels larger than what it holds at
// (10, 10).
class Parent : public TPanel
{
public:
    // Without a bevel the panel's edge pixels are ParentColor too, so everything around and under
    // a child that paints nothing comes out in that one colour.
    Parent()
    {
        SetBevelOuter(bvNone);
        SetColor(ParentColor);
    }
    // The element's part of the panel's picture.
    QImage Area(QWidget &element)
    {
        // The panel is resized to the element on every call, keeping a 10-pixel margin on each
        // side. For the 60 x 100 wheel the panel becomes 80 x 120.
        resize(element.size() + QSize(20, 20));
        element.move(10, 10);
        // The whole panel is rendered, then cut back to the element's geometry. That geometry is
        // in the panel's coordinates, so the copy has the element's size and shows the parent
        // wherever the element left pixels alone.
        return RenderOver(*this, Magenta).copy(element.geometry());
    }
};

// The rows of a column that show the wheel's red blades.
QList<int> BladeRows(const QImage &image, int x)
{
    // Scans from top to bottom, so the rows come out ascending and can be compared with the
    // ordered lists in wheelBlades_data. The exact colour match keeps the black outline and the
    // white fill out of the list.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == Rgb(clRed))
            rows.append(y);
    }
    return rows;
}

} // namespace

// Each slot with a _data partner runs once per row of its table and reads that row's columns by
// name with QFETCH. Rows are tagged by class and case, so a failure names itself.
class TestBladeWheelMixerFanConusBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void published_data();
    void published();
    void defaults_data();
    void defaults();
    void conusBoxColorIsItsOwn();
    void fanHeldWithin_data();
    void fanHeldWithin();
    void wheelBlades_data();
    void wheelBlades();
    void wheelSamePicture_data();
    void wheelSamePicture();
    void wheelBackground();
    void wheelTransparentShowsParent();
    void picture_data();
    void picture();
    void conusBoxNoWaterWithoutCone();
    void repaintAndRedraw_data();
    void repaintAndRedraw();
    void paintErrors_data();
    void paintErrors();
};

// For each class, the properties it declares itself, in declaration order. TConusBox lists Color
// because it declares a Color of its own beside the panel's.
void TestBladeWheelMixerFanConusBox::published_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("TBladeWheel") << "TBladeWheel"
                                 << QStringList{"BladeCount", "BladePen", "Pen",        "Brush",
                                                "CircleMode", "Alpha",    "Transparent"};
    QTest::newRow("TMixer") << "TMixer" << QStringList{"RotorCenterTop", "RotorR1",  "RotorR2",
                                                       "Beta",           "Alpha",    "WaterLevel",
                                                       "WallBottomR",    "Pen",      "Brush",
                                                       "WaterColor",     "RotorPen", "BladeCount"};
    QTest::newRow("TFan") << "TFan"
                          << QStringList{"CircleBrush", "CirclePen",  "RotorColor",  "BladeCount",
                                         "RotorAlpha",  "BladeWidth", "BladeLength", "EdgeLength"};
    QTest::newRow("TConusBox") << "TConusBox"
                               << QStringList{"BackColor",    "Color",  "Pen",
                                              "WaterColor",   "ConusH", "ShowTopLine",
                                              "ShowConusTop", "DownW",  "WaterH",
                                              "HalfConus",    "XFlip"};
}

void TestBladeWheelMixerFanConusBox::published()
{
    QFETCH(QString, className);
    QFETCH(QStringList, names);
    const auto element = Make(className);
    // The editors list the properties in this order.
    QStringList published;
    const QMetaObject *meta = element->metaObject();
    // Checks that the factory built the class the row names before its property list is compared.
    QCOMPARE(QString::fromLatin1(meta->className()), className);
    // Starting at propertyOffset skips every property inherited from the base classes, so only the
    // class's own additions are collected, in the order the meta-object records them.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        published << QString::fromLatin1(meta->property(i).name());
    // The QStringList comparison is order-sensitive, so a reordered declaration fails here just as
    // a renamed one does.
    QCOMPARE(published, names);
    // Each paints its whole rectangle, but for a transparent wheel.
    QVERIFY(element->testAttribute(Qt::WA_OpaquePaintEvent));
}

void TestBladeWheelMixerFanConusBox::defaults_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");

    // Tags each row with class and path, for example "TMixer WaterLevel".
    const auto row = [](const char *className, const char *path, const QVariant &value) {
        QTest::addRow("%s %s", className, path) << className << path << value;
    };
    row("TBladeWheel", "BladeCount", 10);
    row("TBladeWheel", "BladePen.Color", clBlack);
    row("TBladeWheel", "BladePen.Width", 1);
    row("TBladeWheel", "Pen.Color", clBlack);
    row("TBladeWheel", "Brush.Style", int(bsSolid));
    row("TBladeWheel", "Brush.Color", clWhite);
    row("TBladeWheel", "CircleMode", true);
    row("TBladeWheel", "Alpha", 0);
    row("TBladeWheel", "Transparent", false);
    // In the 100 x 100 tank from Make, RotorCenterTop 30 puts the rotor's centre on row 70, 30
    // rows above the bottom.
    row("TMixer", "RotorCenterTop", 30);
    row("TMixer", "RotorR1", 5.0);
    row("TMixer", "RotorR2", 25.0);
    row("TMixer", "Beta", 30.0);
    row("TMixer", "Alpha", 0);
    // A level of 80 puts the surface on row 20 of the 100-pixel tank, as picture_data's "surface"
    // row checks.
    row("TMixer", "WaterLevel", 80.0);
    row("TMixer", "WallBottomR", 5.0);
    row("TMixer", "Pen.Color", clBlack);
    row("TMixer", "Brush.Style", int(bsSolid));
    row("TMixer", "Brush.Color", clWhite);
    row("TMixer", "WaterColor", clAqua);
    row("TMixer", "RotorPen.Color", clBlack);
    row("TMixer", "BladeCount", 4);
    row("TFan", "CircleBrush.Style", int(bsSolid));
    row("TFan", "CircleBrush.Color", clAqua);
    row("TFan", "CirclePen.Color", clYellow);
    row("TFan", "RotorColor", clBlack);
    row("TFan", "BladeCount", 3);
    row("TFan", "RotorAlpha", 0);
    row("TFan", "BladeWidth", 10);
    // With this default, the 100 x 100 fan draws each blade 49 long, half of 98.
    row("TFan", "BladeLength", 98);
    // With this default, the fan's tip narrows over the last 10 pixels, from x = 89 to 99, half of
    // 20.
    row("TFan", "EdgeLength", 20);
    row("TConusBox", "BackColor", clBlack);
    row("TConusBox", "Color", clBlack);
    row("TConusBox", "Pen.Color", clBlack);
    row("TConusBox", "Pen.Width", 1);
    row("TConusBox", "WaterColor", clAqua);
    // ConusH 80 puts the cone's top on row 20, and WaterH 40 below it puts the surface on row 60.
    row("TConusBox", "ConusH", 80);
    row("TConusBox", "ShowTopLine", false);
    row("TConusBox", "ShowConusTop", false);
    row("TConusBox", "DownW", 10);
    row("TConusBox", "WaterH", 40);
    row("TConusBox", "HalfConus", false);
    row("TConusBox", "XFlip", false);
}

void TestBladeWheelMixerFanConusBox::defaults()
{
    QFETCH(QString, className);
    QFETCH(QString, path);
    QFETCH(QVariant, value);
    // Fresh rather than Make, so nothing has been written yet and every value read is the one the
    // constructor left.
    const auto element = Fresh(className);
    QObject *owner = element.get();
    QMetaProperty property;
    // Resolving the path first makes an unknown path fail here on its own, instead of as a
    // comparison with an invalid QVariant.
    QVERIFY(FindPropertyPath(owner, path, property));
    QCOMPARE(property.read(owner), value);
}

// TConusBox's Color stands beside TPanel's. Writing it through the property system changes only
// the box's value, and the panel's colour, reached by casting to TPanel, stays at clBtnFace.
void TestBladeWheelMixerFanConusBox::conusBoxColorIsItsOwn()
{
    TConusBox box;
    QVERIFY(box.setProperty("Color", QVariant(clRed)));
    QCOMPARE(box.Color(), clRed);
    QCOMPARE(static_cast<TPanel &>(box).Color(), clBtnFace);
}

// The rows show the limits kept: BladeCount stays within 0 to 32, BladeWidth and BladeLength
// within 1 to 100, and EdgeLength within 1 to 90. RotorAlpha is stored as given, even at -725.
void TestBladeWheelMixerFanConusBox::fanHeldWithin_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("BladeCount 40") << QByteArray("BladeCount") << 40 << 32;
    QTest::newRow("BladeCount 32") << QByteArray("BladeCount") << 32 << 32;
    QTest::newRow("BladeCount -1") << QByteArray("BladeCount") << -1 << 0;
    QTest::newRow("BladeCount largest") << QByteArray("BladeCount") << MaxInt << 32;
    QTest::newRow("BladeWidth 0") << QByteArray("BladeWidth") << 0 << 1;
    QTest::newRow("BladeWidth 101") << QByteArray("BladeWidth") << 101 << 100;
    QTest::newRow("BladeWidth smallest") << QByteArray("BladeWidth") << MinInt << 1;
    QTest::newRow("BladeLength 0") << QByteArray("BladeLength") << 0 << 1;
    QTest::newRow("BladeLength 100") << QByteArray("BladeLength") << 100 << 100;
    QTest::newRow("BladeLength 150") << QByteArray("BladeLength") << 150 << 100;
    QTest::newRow("EdgeLength 95") << QByteArray("EdgeLength") << 95 << 90;
    QTest::newRow("EdgeLength 0") << QByteArray("EdgeLength") << 0 << 1;
    QTest::newRow("EdgeLength 1") << QByteArray("EdgeLength") << 1 << 1;
    QTest::newRow("RotorAlpha is not held") << QByteArray("RotorAlpha") << -725 << -725;
}

void TestBladeWheelMixerFanConusBox::fanHeldWithin()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(int, stored);
    TFan fan;
    // setProperty still succeeds when the value is pulled into range; only the read-back shows the
    // adjustment.
    QVERIFY(fan.setProperty(property.constData(), value));
    QCOMPARE(fan.property(property.constData()).toInt(), stored);
    // The held value is what a new one is compared with.
    QCOMPARE(PaintsOnChange(fan, [&] { fan.setProperty(property.constData(), value); }), 0);
}

// In the drum, 18 degrees gives 50 - 50 x 0.309 = 34.55, truncated to 34. At 270 degrees cos is 0,
// but the row is 100, just below the 100-pixel image, so ten rows remain. With 1 blade there are
// two angles, 0 and 180; only 0 faces front, on row 50.
void TestBladeWheelMixerFanConusBox::wheelBlades_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QList<int>>("rows");

    // On the drum a blade at angle a lies on row 50 - 50 sin(a), shown while
    // cos(a) >= 0; 10 blades give 20 angles 18 degrees apart.
    QTest::newRow("drum: the facing half of 20")
        << true << 10 << 0 << QList<int>{0, 2, 9, 20, 34, 50, 65, 79, 90, 97};
    // Alpha 5 shifts every angle by 5 degrees. Angle 5 lands on 50 - 4.36 = 45.6, so row 45, and
    // angle 275 on 99.8, so row 99.
    QTest::newRow("drum: Alpha 5 moves every line up")
        << true << 10 << 5 << QList<int>{1, 7, 17, 30, 45, 61, 75, 87, 96, 99};
    QTest::newRow("drum: one blade, its pair behind") << true << 1 << 0 << QList<int>{50};
    QTest::newRow("drum: 90 degrees on the top edge") << true << 1 << 90 << QList<int>{0};
    QTest::newRow("drum: negative Alpha") << true << 1 << -30 << QList<int>{75};
    QTest::newRow("drum: negative count, no blade") << true << -3 << 0 << QList<int>{};
    // Evenly spaced lines 100 / count apart, starting at 100 - (Alpha mod
    // 360) / 360 x 100 and wrapping round 2 heights.
    QTest::newRow("lines: Alpha 0") << false << 4 << 0 << QList<int>{0, 25, 50, 75};
    QTest::newRow("lines: Alpha 45, an eighth up")
        << false << 4 << 45 << QList<int>{12, 37, 62, 87};
    // 300 / 360 x 100 = 83.3, so the first line starts at 100 - 83.3 = 16.7, row 16, and the
    // others follow every 25 rows: 41, 66 and 91.
    QTest::newRow("lines: Alpha 300 wraps") << false << 4 << 300 << QList<int>{16, 41, 66, 91};
    QTest::newRow("lines: Alpha 405 as 45") << false << 4 << 405 << QList<int>{12, 37, 62, 87};
    // -45 reads as 315: 100 - 87.5 = 12.5, which yields the same four rows as Alpha 45.
    QTest::newRow("lines: negative Alpha") << false << 4 << -45 << QList<int>{12, 37, 62, 87};
    QTest::newRow("lines: negative count, no line") << false << -3 << 0 << QList<int>{};
}

void TestBladeWheelMixerFanConusBox::wheelBlades()
{
    QFETCH(bool, circle);
    QFETCH(int, count);
    QFETCH(int, alpha);
    QFETCH(QList<int>, rows);
    // Created before the wheel so that it records the beep of any paint that fails; the count at
    // the end must be 0.
    DialogRecorder recorder;
    const auto wheel = Make("TBladeWheel");
    Apply(*wheel, {{"CircleMode", circle}, {"BladeCount", count}, {"Alpha", alpha}});
    const QImage image = Render(*wheel);
    // Column 30 is the middle of the 60-wide wheel, away from the outline on columns 0 and 59.
    QCOMPARE(BladeRows(image, 30), rows);
    // Each line runs the whole width.
    for (const int y : rows) {
        QCOMPARE(image.pixel(0, y), Rgb(clRed));
        QCOMPARE(image.pixel(59, y), Rgb(clRed));
    }
    // No beep means every paint in this row succeeded, including the rows that draw no blade at
    // all.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestBladeWheelMixerFanConusBox::wheelSamePicture_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("other");
    QTest::addColumn<bool>("same");

    QTest::newRow("drum: 360 as 0") << true << 0 << 360 << true;
    QTest::newRow("drum: -360 as 0") << true << 0 << -360 << true;
    // Two turns on, sin(48 + 720 degrees) lies a little above sin(48): one
    // line would truncate to the row above.
    QTest::newRow("drum: 768 as 48") << true << 48 << 768 << true;
    // 10 blades give 20 angles 18 degrees apart, so turning by 18 degrees moves every line onto
    // its neighbour's place and the picture repeats.
    QTest::newRow("drum: a blade's pitch on") << true << 0 << 18 << true;
    QTest::newRow("drum: a degree on") << true << 0 << 1 << false;
    QTest::newRow("lines: 360 as 0") << false << 0 << 360 << true;
    // 725 mod 360 is 5, so the line positions match Alpha 5 exactly.
    QTest::newRow("lines: 725 as 5") << false << 5 << 725 << true;
    QTest::newRow("lines: a degree on") << false << 0 << 1 << false;
}

void TestBladeWheelMixerFanConusBox::wheelSamePicture()
{
    QFETCH(bool, circle);
    QFETCH(int, alpha);
    QFETCH(int, other);
    QFETCH(bool, same);
    const auto first = Make("TBladeWheel");
    Apply(*first, {{"CircleMode", circle}, {"Alpha", alpha}});
    const auto second = Make("TBladeWheel");
    Apply(*second, {{"CircleMode", circle}, {"Alpha", other}});
    // The whole images are compared, so the two wheels must match pixel for pixel, not only in the
    // probed column.
    QCOMPARE(Render(*first) == Render(*second), same);
}

void TestBladeWheelMixerFanConusBox::wheelBackground()
{
    const auto wheel = Make("TBladeWheel");
    // A negative count rather than 0: a count of 0 makes the paint fail (see paintErrors), while a
    // negative one simply draws no line. That leaves only the fill and the outline.
    Apply(*wheel, {{"BladeCount", -1}, {"Pen.Color", clNavy}, {"Brush.Color", clSilver}});
    // The expected picture is a silver fill with a one-pixel navy frame on all four edges: rows 0
    // and 99, columns 0 and 59.
    QImage expected = FilledImage(wheel->size(), Rgb(clSilver));
    for (int x = 0; x < 60; ++x) {
        expected.setPixel(x, 0, Rgb(clNavy));
        expected.setPixel(x, 99, Rgb(clNavy));
    }
    for (int y = 0; y < 100; ++y) {
        expected.setPixel(0, y, Rgb(clNavy));
        expected.setPixel(59, y, Rgb(clNavy));
    }
    const QImage image = Render(*wheel);
    // On a mismatch PixelDifferences supplies the message, so the failure reports the differing
    // pixels and not just a false comparison.
    QVERIFY2(image == expected, PixelDifferences(image, expected).constData());
}

void TestBladeWheelMixerFanConusBox::wheelTransparentShowsParent()
{
    DialogRecorder recorder;
    Parent parent;
    TBladeWheel wheel(&parent);
    wheel.resize(60, 100);
    wheel.BladePen()->SetColor(clRed);
    wheel.SetTransparent(true);
    // Without WA_OpaquePaintEvent, Qt lets the parent's background show under the wheel, which is
    // what lets the lines lie over the panel.
    QVERIFY(!wheel.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage image = parent.Area(wheel);
    // No background and no outline: only the lines, over the parent.
    QCOMPARE(BladeRows(image, 30), QList<int>({0, 2, 9, 20, 34, 50, 65, 79, 90, 97}));
    QCOMPARE(image.pixel(30, 40), Rgb(ParentColor));
    // Column 0 and row 99 would hold the outline on an opaque wheel; here they show the panel.
    QCOMPARE(image.pixel(0, 40), Rgb(ParentColor));
    QCOMPARE(image.pixel(30, 99), Rgb(ParentColor));

    // Opaque again, the wheel draws its background.
    wheel.SetTransparent(false);
    // Clearing Transparent must bring the white fill back; the area is rendered afresh through the
    // same parent.
    QCOMPARE(parent.Area(wheel).pixel(30, 40), Rgb(clWhite));
    QCOMPARE(recorder.Beeps(), 0);
}

void TestBladeWheelMixerFanConusBox::picture_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("color");

    QString className;
    // className is captured by reference, so each row takes the class most recently assigned above
    // it.
    const auto row = [&](const char *tag, const Settings &settings, QPoint pixel, TColor color) {
        QTest::addRow("%s: %s", qPrintable(className), tag)
            << className << settings << pixel << color;
    };

    className = "TMixer";
    const Settings tank;
    row("above the water", tank, {50, 10}, clWhite);
    row("just above the surface", tank, {50, 19}, clWhite);
    // WaterLevel 80 puts the surface on row 20; row 19 above it stays the white brush.
    row("surface", tank, {50, 20}, clAqua);
    row("water", tank, {30, 50}, clAqua);
    row("water on the bottom row", tank, {50, 99}, clAqua);
    row("left wall in the air", tank, {0, 10}, clRed);
    row("left wall in the water", tank, {0, 50}, clRed);
    // A 1-pixel pen puts the right wall on x = 100, just outside.
    row("no right wall inside", tank, {99, 50}, clAqua);
    row("left wall starts its corner", tank, {0, 95}, clRed);
    // The corner radius of 5 rounds the wall away from (0, 99), so the white background shows
    // there, and likewise at (99, 99).
    row("outside the lower-left corner", tank, {0, 99}, clWhite);
    row("outside the lower-right corner", tank, {99, 99}, clWhite);
    row("hub", tank, {50, 70}, clBlack);
    // The hub's radius is 5, so x = 45 is its rim on the centre row 70. (44, 66) lies 7.2 from the
    // centre and off every spoke, so it shows water.
    row("hub's rim", tank, {45, 70}, clBlack);
    row("beside the hub", tank, {44, 66}, clAqua);
    row("spoke to the right", tank, {60, 70}, clBlack);
    // The blades reach 25 out from x = 50, so x = 75 is still blade and x = 77 is water.
    row("blade's middle", tank, {75, 70}, clBlack);
    row("beyond the blade", tank, {77, 70}, clAqua);
    row("spoke up", tank, {50, 55}, clBlack);
    row("between spokes", tank, {60, 60}, clAqua);
    // A single blade turned by 90 degrees points up instead of right.
    const Settings one{{"BladeCount", 1}, {"Alpha", 90}};
    row("Alpha 90: spoke up", one, {50, 55}, clBlack);
    row("Alpha 90: none to the right", one, {60, 70}, clAqua);
    // Without blades the hub is still drawn, and no spoke leaves it.
    row("no blades: the hub", {{"BladeCount", 0}}, {50, 70}, clBlack);
    row("no blades: no spoke", {{"BladeCount", 0}}, {60, 70}, clAqua);
    row("RotorPen", {{"RotorPen.Color", clNavy}}, {50, 70}, clNavy);
    // Level 20 puts the surface on row 80, so row 79 is air and row 85 is water.
    row("level 20: air", {{"WaterLevel", 20.0}}, {30, 79}, clWhite);
    row("level 20: water", {{"WaterLevel", 20.0}}, {30, 85}, clAqua);
    row("level 0: empty", {{"WaterLevel", 0.0}}, {50, 99}, clWhite);
    row("level -10: empty", {{"WaterLevel", -10.0}}, {50, 99}, clWhite);
    // Levels above 100 fill the tank up to row 0, as 100 does.
    row("level 100: full", {{"WaterLevel", 100.0}}, {30, 0}, clAqua);
    row("level 250: full", {{"WaterLevel", 250.0}}, {30, 0}, clAqua);
    // A flood fill of the background would never end here.
    row("water of the background's colour", {{"WaterColor", clWhite}}, {30, 50}, clWhite);
    row("WaterColor", {{"WaterColor", clBlue}}, {30, 50}, clBlue);
    // A 3-pixel pen puts the walls on x = 1 and 99 and the bottom on 100.
    const Settings thick{{"Pen.Width", 3}};
    row("3-pixel walls: left", thick, {0, 50}, clRed);
    row("3-pixel walls: water beside the left", thick, {3, 50}, clAqua);
    row("3-pixel walls: right", thick, {98, 50}, clRed);
    row("3-pixel walls: water beside the right", thick, {97, 50}, clAqua);
    row("3-pixel walls: bottom", thick, {50, 99}, clRed);
    row("3-pixel walls: water on the bottom", thick, {30, 98}, clAqua);
    // The surface's 1-pixel line crosses the left wall.
    row("3-pixel walls: surface over the wall", thick, {1, 20}, clAqua);
    // The corners' radius of 30 centres the lower-left arc at (30, 70). (5, 95) lies 35.4 from
    // that centre, outside the arc; (15, 85) lies 21.2 away, inside.
    const Settings round{{"WallBottomR", 30.0}};
    row("wide corners: outside", round, {5, 95}, clWhite);
    row("wide corners: inside", round, {15, 85}, clAqua);
    row("wide corners: outside on the right", round, {95, 95}, clWhite);
    // The surface's line runs from wall to wall, past the corners.
    const Settings low{{"WallBottomR", 30.0}, {"WaterLevel", 12.5}};
    row("low in wide corners: surface", low, {2, 87}, clAqua);
    row("low in wide corners: water", low, {30, 95}, clAqua);
    row("low in wide corners: dry outside", low, {4, 95}, clWhite);
    // A radius of 0 gives square corners, so the wall reaches (0, 99).
    row("square corners", {{"WallBottomR", 0.0}}, {0, 99}, clRed);

    className = "TFan";
    const Settings fan;
    // (0, 0) lies outside the round housing, so the panel's navy shows there.
    row("outside the housing", fan, {0, 0}, clNavy);
    row("housing's outline, left", fan, {0, 50}, clYellow);
    row("housing's outline, top", fan, {50, 0}, clYellow);
    row("housing", fan, {30, 50}, clAqua);
    row("blade", fan, {70, 50}, clBlack);
    row("blade's upper edge", fan, {70, 45}, clBlack);
    row("above the blade", fan, {70, 44}, clAqua);
    row("blade's lower edge", fan, {70, 55}, clBlack);
    row("below the blade", fan, {70, 56}, clAqua);
    // The tip narrows from a half-width of 5 at x = 89 to 0 at x = 99. At x = 95 the half-width is
    // 2, covering rows 48 to 52, which is why (95, 47) shows the housing.
    row("tip", fan, {95, 50}, clBlack);
    row("beside the narrowing tip", fan, {95, 47}, clAqua);
    // The second blade points 120 degrees anticlockwise, up and to the left. (40, 32) lies on it,
    // and (40, 67) on the third, which points down and to the left.
    row("second blade, up left", fan, {40, 32}, clBlack);
    row("third blade, down left", fan, {40, 67}, clBlack);
    row("RotorAlpha 90: up", {{"RotorAlpha", 90}}, {50, 30}, clBlack);
    row("RotorAlpha 90: not right", {{"RotorAlpha", 90}}, {70, 50}, clAqua);
    row("RotorAlpha 180: left", {{"RotorAlpha", 180}}, {30, 50}, clBlack);
    row("4 blades: down", {{"BladeCount", 4}}, {50, 70}, clBlack);
    row("BladeCount 0: the housing alone", {{"BladeCount", 0}}, {70, 50}, clAqua);
    // Width 40 centred on row 50 covers rows 30 to 70.
    row("BladeWidth 40: rows 30 to 70", {{"BladeWidth", 40}}, {70, 35}, clBlack);
    row("BladeWidth 40: not above", {{"BladeWidth", 40}}, {70, 29}, clAqua);
    // BladeLength 50 draws a 25-pixel blade from x = 50, ending at 75, so x = 80 shows the
    // housing.
    row("BladeLength 50: ends at 75", {{"BladeLength", 50}}, {80, 50}, clAqua);
    // EdgeLength 90 starts the narrowing at 99 - 45 = 54. At x = 70 the half-width is about 3.2,
    // rows 47 to 53, which leaves row 45 as housing.
    row("EdgeLength 90: the tip narrows from 54", {{"EdgeLength", 90}}, {70, 45}, clAqua);
    row("RotorColor", {{"RotorColor", clRed}}, {70, 50}, clRed);
    row("CirclePen", {{"CirclePen.Color", clLime}}, {0, 50}, clLime);
    // A 5-wide CirclePen also thickens the blade's outline, so row 43, two rows above the blade's
    // edge, turns black.
    row("blade outline keeps CirclePen's width", {{"CirclePen.Width", 5}}, {70, 43}, clBlack);
    row("CircleBrush", {{"CircleBrush.Color", clWhite}}, {30, 50}, clWhite);
    // The panel's own Color fills the corners outside the housing.
    row("panel Color", {{"Color", clMaroon}}, {0, 0}, clMaroon);

    className = "TConusBox";
    // Water in the cone at 40: the surface from x = 22 to 77 on row 60.
    const Settings cone;
    row("water", cone, {50, 80}, clAqua);
    // The surface is a line in the pen's colour, not in the water's.
    row("surface", cone, {50, 60}, clRed);
    row("empty cone above", cone, {50, 50}, clGray);
    row("cylinder", cone, {50, 10}, clGray);
    row("beside the cone", cone, {10, 50}, clNavy);
    // DownW 10 makes the outlet span x = 45 to 55 on the bottom row, so x = 43 shows the
    // background.
    row("outlet", cone, {50, 99}, clRed);
    row("beside the outlet", cone, {43, 99}, clNavy);
    // The 1-pixel outline lies on x = 1 and x = 99, so column 0 shows the background.
    row("left wall", cone, {1, 10}, clRed);
    row("left of the wall", cone, {0, 10}, clNavy);
    row("right wall", cone, {99, 10}, clRed);
    // The top is left open: rows 0 and 1 show the background unless ShowTopLine draws a line
    // there.
    row("open top", cone, {50, 0}, clNavy);
    row("open top, second row", cone, {50, 1}, clNavy);
    row("below the open top", cone, {50, 2}, clGray);
    // The seam where the cone meets the cylinder, on row 20, is painted over unless ShowConusTop
    // draws it.
    row("seam covered", cone, {50, 20}, clGray);
    row("ShowConusTop", {{"ShowConusTop", true}}, {50, 20}, clRed);
    row("ShowTopLine", {{"ShowTopLine", true}}, {50, 0}, clRed);
    row("XFlip alone changes nothing", {{"XFlip", true}}, {50, 80}, clAqua);
    // Water above the cone at 90: the surface on row 10.
    const Settings high{{"WaterH", 90}};
    row("high: empty part", high, {50, 5}, clGray);
    row("high: surface", high, {50, 10}, clRed);
    row("high: cylinder's water", high, {50, 15}, clAqua);
    row("high: seam covered", high, {50, 20}, clAqua);
    row("high: cone full", high, {50, 50}, clAqua);
    row("high: beside the cone", high, {10, 50}, clNavy);
    row("high: open top", high, {50, 1}, clNavy);
    row("high: ShowConusTop", {{"WaterH", 90}, {"ShowConusTop", true}}, {50, 20}, clRed);
    row("full: water to the top", {{"WaterH", 100}}, {50, 5}, clAqua);
    row("full: open top", {{"WaterH", 100}}, {50, 1}, clNavy);
    // At the cone's top the water fills the cone and the cylinder is empty.
    const Settings brim{{"WaterH", 80}};
    row("brim: cylinder empty", brim, {50, 10}, clGray);
    row("brim: cone full", brim, {50, 25}, clAqua);
    row("brim: cone's corner", brim, {3, 22}, clAqua);
    // One slope down to the outlet from x = 90 to 99; the water's surface
    // from 45 on.
    const Settings half{{"HalfConus", true}};
    row("half: water by the outlet", half, {95, 80}, clAqua);
    row("half: water up the slope", half, {80, 70}, clAqua);
    row("half: beside the slope", half, {50, 80}, clNavy);
    row("half: empty above the water", half, {50, 50}, clGray);
    const Settings flipped{{"HalfConus", true}, {"XFlip", true}};
    // XFlip mirrors the one-sided slope, so the outlet lies at x = 0 to 9 on the left.
    row("half flipped: water by the outlet", flipped, {4, 80}, clAqua);
    row("half flipped: beside the slope", flipped, {50, 80}, clNavy);
    // A 50-wide outlet spans x = 25 to 75, widening the water so that it reaches (30, 90).
    row("DownW 50: wider water", {{"DownW", 50}}, {30, 90}, clAqua);
    row("WaterColor", {{"WaterColor", clBlue}}, {50, 80}, clBlue);
    // The open top grows with the pen: two rows at width 1, six at width 3, so row 5 is open and
    // row 8 is inside.
    row("3-pixel pen: six rows open", {{"Pen.Width", 3}}, {50, 5}, clNavy);
    row("3-pixel pen: inside", {{"Pen.Width", 3}}, {50, 8}, clGray);
}

void TestBladeWheelMixerFanConusBox::picture()
{
    QFETCH(QString, className);
    QFETCH(Settings, settings);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, color);
    DialogRecorder recorder;
    const auto element = Make(className);
    Apply(*element, settings);
    // Each row probes one pixel of a freshly made element; the beep count then shows that the
    // paint succeeded.
    QCOMPARE(Render(*element).pixel(pixel), Rgb(color));
    QCOMPARE(recorder.Beeps(), 0);
}

// With neither a cone nor water, the box must still paint without a beep, its inside grey, and
// with no aqua pixel anywhere.
void TestBladeWheelMixerFanConusBox::conusBoxNoWaterWithoutCone()
{
    DialogRecorder recorder;
    const auto box = Make("TConusBox");
    Apply(*box, {{"ConusH", 0}, {"WaterH", 0}});
    const QImage image = Render(*box);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) != Rgb(clAqua),
                     qPrintable(QStringLiteral("water at %1, %2").arg(x).arg(y)));
    }
    QCOMPARE(image.pixel(50, 50), Rgb(clGray));
    QCOMPARE(recorder.Beeps(), 0);
}

void TestBladeWheelMixerFanConusBox::repaintAndRedraw_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Repaint>("expect");
    QTest::addColumn<bool>("redraws");

    QString className;
    const auto row = [&](const char *tag, const char *path, const QVariant &value, Repaint expect,
                         bool redraws) {
        QTest::addRow("%s: %s", qPrintable(className), tag)
            << className << path << value << expect << redraws;
    };
    // Three rows for every class: a bare update() only copies the cached picture, a resize
    // rebuilds it once, and Tag is expected as Repaint::StoredOnly with no rebuild.
    for (const char *name : {"TBladeWheel", "TMixer", "TFan", "TConusBox"}) {
        className = name;
        row("a plain repaint copies", "update()", {}, Repaint::Always, false);
        row("new size", "size", QSize(90, 100), Repaint::Once, true);
        row("Tag stored only", "Tag", 5, Repaint::StoredOnly, false);
    }

    className = "TBladeWheel";
    row("BladeCount", "BladeCount", 6, Repaint::Once, true);
    // The unchanged rows write the value already held, either the default or what Make set, and
    // must cause no paint and no rebuild.
    row("BladeCount unchanged", "BladeCount", 10, Repaint::Same, false);
    row("Alpha", "Alpha", 1, Repaint::Once, true);
    row("Alpha unchanged", "Alpha", 0, Repaint::Same, false);
    row("CircleMode", "CircleMode", false, Repaint::Once, true);
    row("CircleMode unchanged", "CircleMode", true, Repaint::Same, false);
    row("BladePen.Color", "BladePen.Color", clLime, Repaint::Once, true);
    // clRed counts as unchanged because Make already set the blade pen to red; Pen.Color clRed for
    // the mixer and the cone follows the same rule.
    row("BladePen.Color unchanged", "BladePen.Color", clRed, Repaint::Same, false);
    row("Pen.Width", "Pen.Width", 2, Repaint::Once, true);
    row("Brush.Color", "Brush.Color", clNavy, Repaint::Once, true);
    row("Brush.Style", "Brush.Style", int(bsCross), Repaint::Once, true);
    row("panel Color", "Color", clNavy, Repaint::Once, true);

    className = "TMixer";
    row("Alpha", "Alpha", 1, Repaint::Once, true);
    row("Alpha unchanged", "Alpha", 0, Repaint::Same, false);
    row("WaterLevel", "WaterLevel", 60.0, Repaint::Once, true);
    row("WaterLevel unchanged", "WaterLevel", 80.0, Repaint::Same, false);
    row("WaterColor", "WaterColor", clBlue, Repaint::Once, true);
    row("WaterColor unchanged", "WaterColor", clAqua, Repaint::Same, false);
    row("RotorCenterTop", "RotorCenterTop", 40, Repaint::Once, true);
    row("RotorR1", "RotorR1", 6.0, Repaint::Once, true);
    row("RotorR2", "RotorR2", 20.0, Repaint::Once, true);
    row("Beta", "Beta", 45.0, Repaint::Once, true);
    row("Beta unchanged", "Beta", 30.0, Repaint::Same, false);
    row("WallBottomR", "WallBottomR", 8.0, Repaint::Once, true);
    row("BladeCount", "BladeCount", 3, Repaint::Once, true);
    row("BladeCount unchanged", "BladeCount", 4, Repaint::Same, false);
    row("Pen.Width", "Pen.Width", 2, Repaint::Once, true);
    row("Pen.Color unchanged", "Pen.Color", clRed, Repaint::Same, false);
    row("Brush.Color", "Brush.Color", clSilver, Repaint::Once, true);
    row("RotorPen.Color", "RotorPen.Color", clNavy, Repaint::Once, true);

    className = "TFan";
    row("RotorAlpha", "RotorAlpha", 1, Repaint::Once, true);
    row("RotorAlpha unchanged", "RotorAlpha", 0, Repaint::Same, false);
    row("RotorColor", "RotorColor", clRed, Repaint::Once, true);
    row("RotorColor unchanged", "RotorColor", clBlack, Repaint::Same, false);
    row("BladeCount", "BladeCount", 4, Repaint::Once, true);
    // -5 is held at 0, which differs from the default 3, so the write is a change and redraws.
    row("BladeCount -5 held at 0", "BladeCount", -5, Repaint::Once, true);
    row("BladeWidth", "BladeWidth", 20, Repaint::Once, true);
    row("BladeWidth unchanged", "BladeWidth", 10, Repaint::Same, false);
    row("BladeLength", "BladeLength", 50, Repaint::Once, true);
    row("EdgeLength", "EdgeLength", 30, Repaint::Once, true);
    row("CirclePen.Color", "CirclePen.Color", clLime, Repaint::Once, true);
    row("CirclePen.Color unchanged", "CirclePen.Color", clYellow, Repaint::Same, false);
    row("CircleBrush.Color", "CircleBrush.Color", clWhite, Repaint::Once, true);
    row("panel Color", "Color", clMaroon, Repaint::Once, true);

    className = "TConusBox";
    row("WaterH", "WaterH", 41, Repaint::Once, true);
    row("WaterH unchanged", "WaterH", 40, Repaint::Same, false);
    row("ConusH", "ConusH", 70, Repaint::Once, true);
    row("DownW", "DownW", 20, Repaint::Once, true);
    row("DownW unchanged", "DownW", 10, Repaint::Same, false);
    row("WaterColor", "WaterColor", clBlue, Repaint::Once, true);
    row("WaterColor unchanged", "WaterColor", clAqua, Repaint::Same, false);
    row("Color", "Color", clSilver, Repaint::Once, true);
    // Make set the cone's Color to grey, so grey is the held value. BackColor clBlack, though the
    // default, differs from Make's navy and so redraws.
    row("Color unchanged", "Color", clGray, Repaint::Same, false);
    row("BackColor", "BackColor", clBlack, Repaint::Once, true);
    row("ShowTopLine", "ShowTopLine", true, Repaint::Once, true);
    row("ShowConusTop", "ShowConusTop", true, Repaint::Once, true);
    row("HalfConus", "HalfConus", true, Repaint::Once, true);
    row("XFlip", "XFlip", true, Repaint::Once, true);
    row("XFlip unchanged", "XFlip", false, Repaint::Same, false);
    row("Pen.Width", "Pen.Width", 2, Repaint::Once, true);
    row("Pen.Color unchanged", "Pen.Color", clRed, Repaint::Same, false);
}

void TestBladeWheelMixerFanConusBox::repaintAndRedraw()
{
    QFETCH(QString, className);
    QFETCH(QString, path);
    QFETCH(QVariant, value);
    QFETCH(Repaint, expect);
    QFETCH(bool, redraws);
    const auto element = Make(className);
    // update() and size are not property paths, so only real properties go through
    // VerifyRowCanFail; the two special rows are handled in the change below.
    if (path != "update()" && path != "size")
        VerifyRowCanFail(element.get(), path.toLatin1(), value, expect);
    // A failure recorded above ends the row here, so that the paint count does not report a second
    // failure for the same cause.
    if (QTest::currentTestFailed())
        return;
    const auto change = [&] {
        // A mark that only a redraw of the picture removes.
        PictureAccess::Of(*element).SetPixel(50, 10, clLime);
        if (path == "update()")
            element->update();
        else if (path == "size")
            element->resize(value.toSize());
        else
            QVERIFY(WritePropertyPath(element.get(), path, value));
    };
    QCOMPARE(PaintsOnChange(*element, change), ExpectedPaints(expect));
    // The lime mark survives only when a paint copies the cache, and disappears when the picture
    // is rebuilt.
    QCOMPARE(PictureAccess::Of(*element).Pixel(50, 10) != clLime, redraws);
}

void TestBladeWheelMixerFanConusBox::paintErrors_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<Settings>("mend");

    const auto row = [](const char *className, const char *tag, const Settings &settings,
                        const Settings &mend) {
        // Each row gives settings that make every paint fail and a mend that must make the element
        // drawable again.
        QTest::addRow("%s: %s", className, tag) << className << settings << mend;
    };
    row("TBladeWheel", "drum without blades", {{"BladeCount", 0}}, {{"BladeCount", 10}});
    row("TBladeWheel", "lines without blades", {{"CircleMode", false}, {"BladeCount", 0}},
        {{"BladeCount", 4}});
    row("TBladeWheel", "transparent without blades", {{"Transparent", true}, {"BladeCount", 0}},
        {{"BladeCount", 10}});
    // One blade beyond MaxBladeCount fails, while MaxBladeCount itself draws.
    row("TBladeWheel", "more blades than pixels", {{"BladeCount", TBladeWheel::MaxBladeCount + 1}},
        {{"BladeCount", TBladeWheel::MaxBladeCount}});
    row("TBladeWheel", "the largest count, as lines",
        {{"CircleMode", false}, {"BladeCount", MaxInt}}, {{"BladeCount", 4}});

    // Each of these five mixer properties is tried with NaN and both infinities, and all but Beta
    // also with 1e300. The same 20.0 mends every one of them.
    for (const char *property : {"WaterLevel", "WallBottomR", "RotorR1", "RotorR2", "Beta"}) {
        const Settings mend{{property, 20.0}};
        QTest::addRow("TMixer: %s NaN", property) << "TMixer" << Settings{{property, NaN}} << mend;
        QTest::addRow("TMixer: %s infinite", property)
            << "TMixer" << Settings{{property, Inf}} << mend;
        QTest::addRow("TMixer: %s minus infinity", property)
            << "TMixer" << Settings{{property, -Inf}} << mend;
        // A huge Beta is only an angle.
        if (QByteArray(property) != "Beta")
            QTest::addRow("TMixer: %s beyond any pixel", property)
                << "TMixer" << Settings{{property, 1e300}} << mend;
    }
    row("TMixer", "RotorCenterTop beyond any pixel", {{"RotorCenterTop", MaxInt}},
        {{"RotorCenterTop", 30}});
    row("TMixer", "walls wider than any pixel", {{"Pen.Width", MaxInt}}, {{"Pen.Width", 2}});
    // The mend is 0 blades, which the mixer draws as a bare hub (see picture_data), unlike the
    // wheel, which fails with 0.
    row("TMixer", "more blades than a rotor shows", {{"BladeCount", TMixer::MaxBladeCount + 1}},
        {{"BladeCount", 0}});

    row("TConusBox", "pen wider than any pixel", {{"Pen.Width", MaxInt}}, {{"Pen.Width", 2}});
    // MinInt fails as a pen width, while 0 draws.
    row("TConusBox", "pen width far below zero", {{"Pen.Width", MinInt}}, {{"Pen.Width", 0}});
    row("TConusBox", "water far above", {{"WaterH", MaxInt}}, {{"WaterH", 100}});
    row("TConusBox", "water far below the cone", {{"WaterH", MinInt}}, {{"WaterH", 0}});
    row("TConusBox", "cone far below", {{"ConusH", MinInt}}, {{"ConusH", 0}});
    row("TConusBox", "cone far above", {{"ConusH", MaxInt}}, {{"ConusH", 100}});
    row("TConusBox", "outlet wider than any pixel", {{"DownW", MaxInt}}, {{"DownW", 100}});
    // A flipped one-sided box with DownW at MinInt fails, while -10 in the same configuration
    // draws.
    row("TConusBox", "one-sided outlet wider than any pixel",
        {{"HalfConus", true}, {"XFlip", true}, {"DownW", MinInt}}, {{"DownW", -10}});
}

void TestBladeWheelMixerFanConusBox::paintErrors()
{
    QFETCH(QString, className);
    QFETCH(Settings, settings);
    QFETCH(Settings, mend);
    DialogRecorder recorder;
    Parent parent;
    // The element sits inside a Parent, so a failed paint leaves the panel's green showing through
    // its whole area.
    const auto element = Make(className, &parent);
    Apply(*element, settings);
    const QImage background = FilledImage(element->size(), Rgb(ParentColor));
    // The whole area must equal the plain background: nothing of the element may show, not even
    // its outline.
    QCOMPARE(parent.Area(*element), background);
    QCOMPARE(recorder.Beeps(), 1);
    // Every paint of the faulty state fails alike, never showing a stale or
    // half-drawn picture.
    QCOMPARE(parent.Area(*element), background);
    // One more beep per failed paint, so the two renders give two beeps.
    QCOMPARE(recorder.Beeps(), 2);

    // Once the mend is applied, the element draws something other than the background and adds no
    // beep.
    Apply(*element, mend);
    QVERIFY(parent.Area(*element) != background);
    QCOMPARE(recorder.Beeps(), 2);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestBladeWheelMixerFanConusBox)
#include "tst_bladewheel.moc"
