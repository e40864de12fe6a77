/*
 * Checks TShlamBox through its defaults, single rendered pixels, degenerate geometry, repaint
 * triggers and an INI round trip. Most tests use the local Box, whose fixed size and distinct
 * colours let one pixel tell background, outline and sludge apart. Each picture row writes a map
 * of property changes, renders over magenta and reads one pixel. configRoundTrip shows that
 * SaveConfig fails until SetConfigName is called, then loads the saved section into a second box
 * under another object name.
 */
#include "equipment/shlambox.h"

#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "degeneratetable.h"
#include "picture.h"
#include "propertywrites.h"
#include "repainttable.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// What was there before the box painted: clFuchsia.
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// 108 x 104, so that the inner width and the height above the bottom margin
// are 100: the partition at 30, the floor at 80 sloping to (104, 100), the
// sludge layer from 56 down to the floor. Background green, outline red,
// sludge olive.
class Box : public TShlamBox
{
public:
    explicit Box(QWidget *parent = nullptr)
        : TShlamBox(parent)
    {
        // Every pixel coordinate in picture_data assumes exactly this 108 x 104 size.
        resize(108, 104);
        SetColor(clGreen);
        Pen()->SetColor(clRed);
        Brush()->SetColor(clOlive);
    }
};

} // namespace

class TestShlamBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void picture_data();
    void picture();
    void degenerateValuesBeepOnce_data();
    void degenerateValuesBeepOnce();
    void repaints_data();
    void repaints();
    void configRoundTrip();
};

void TestShlamBox::defaults()
{
    // A plain TShlamBox rather than Box, so these are the component's own defaults and not the
    // test colours.
    TShlamBox box;
    QCOMPARE(box.Pen()->Color(), clBlack);
    QCOMPARE(box.Brush()->Color(), clWhite);
    QCOMPARE(box.Brush()->Style(), bsSolid);
    QCOMPARE(box.L1(), 30.0);
    QCOMPARE(box.SubHPercent(), 20.0);
    QCOMPARE(box.WPercent(), 30.0);
    QCOMPARE(box.Transparent(), false);
    QCOMPARE(box.ConfigName(), QString());
}

void TestShlamBox::picture_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    const auto row = [](const char *tag, const QVariantMap &changes, QPoint pixel,
                        TColor expected) { QTest::newRow(tag) << changes << pixel << expected; };
    row("sludge layer", {}, {50, 70}, clOlive);
    row("layer's top row", {}, {50, 56}, clOlive);
    row("above the layer", {}, {50, 55}, clGreen);
    row("margin", {}, {2, 50}, clGreen);
    row("open at the top", {}, {50, 4}, clGreen);
    row("left wall", {}, {4, 50}, clRed);
    row("right wall", {}, {104, 50}, clRed);
    row("partition", {}, {30, 20}, clRed);
    row("floor left of the partition", {}, {20, 80}, clRed);
    row("sludge on the slope", {}, {90, 85}, clOlive);
    row("under the slope", {}, {90, 99}, clGreen);
    row("right of the box", {}, {106, 50}, clGreen);
    row("L1 50", {{"L1", 50.0}}, {50, 20}, clRed);
    row("L1 50: no partition at 30", {{"L1", 50.0}}, {30, 20}, clGreen);
    // The layer's default top at 56 is 80 minus 30 % of 80. With SubHPercent 0 the floor drops to
    // 100 and the top to 100 - 30 = 70, so y = 75 is olive. With WPercent 50 the top rises to 80 -
    // 40 = 40, so y = 45 is olive.
    row("SubHPercent 0: floor at the bottom", {{"SubHPercent", 0.0}}, {50, 100}, clRed);
    row("SubHPercent 0: layer lower", {{"SubHPercent", 0.0}}, {50, 75}, clOlive);
    row("WPercent 50: thicker layer", {{"WPercent", 50.0}}, {50, 45}, clOlive);
    row("WPercent 0: no layer", {{"WPercent", 0.0}}, {50, 70}, clGreen);
    row("Brush.Color", {{"Brush.Color", clTeal}}, {50, 70}, clTeal);
    row("panel Color", {{"Color", clNavy}}, {50, 20}, clNavy);
    // Transparent skips the green fill, so the magenta drawn beforehand shows at (50, 20), while
    // the next row shows the sludge is still painted.
    row("Transparent: no background", {{"Transparent", true}}, {50, 20}, clFuchsia);
    row("Transparent: the sludge drawn", {{"Transparent", true}}, {50, 70}, clOlive);
}

void TestShlamBox::picture()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    DialogRecorder recorder;
    Box box;
    WriteProperties(box, changes);
    QCOMPARE(RenderOver(box, Magenta).pixel(pixel), Rgb(expected));
    // Every row also expects no beep, so none of the listed settings counts as degenerate.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestShlamBox::degenerateValuesBeepOnce_data()
{
    // The rows cover NaN, infinite, and finite but too large to map to any pixel.
    AddDegenerateRows({
        {"L1 NaN", QVariantMap{{"L1", NaN}}},
        {"SubHPercent infinite", QVariantMap{{"SubHPercent", Inf}}},
        {"WPercent NaN", QVariantMap{{"WPercent", NaN}}},
        {"L1 beyond any pixel", QVariantMap{{"L1", 1e12}}},
    });
}

void TestShlamBox::degenerateValuesBeepOnce()
{
    TPanel parent;
    parent.SetColor(clNavy);
    // Heap-allocated with the panel as its QObject parent, which deletes it. The expected colour
    // is the panel's navy, not the box's green, so a failed paint must leave the parent showing.
    Box *box = new Box(&parent);
    CheckShowsBackgroundWithOneBeep(*box, Rgb(clNavy));
}

void TestShlamBox::repaints_data()
{
    // The unchanged rows write values the Box already holds: L1's default 30, Transparent false
    // and the olive brush set in Box. That is why they expect Repaint::Same.
    AddRepaintRows({
        {"L1", "L1", 40.0, Repaint::Once},
        {"L1 unchanged", "L1", 30.0, Repaint::Same},
        {"SubHPercent", "SubHPercent", 10.0, Repaint::Once},
        {"WPercent", "WPercent", 10.0, Repaint::Once},
        {"Transparent", "Transparent", true, Repaint::Once},
        {"Transparent unchanged", "Transparent", false, Repaint::Same},
        {"Pen.Color", "Pen.Color", clBlue, Repaint::Once},
        {"Brush.Color", "Brush.Color", clBlue, Repaint::Once},
        {"Brush.Color unchanged", "Brush.Color", clOlive, Repaint::Same},
        {"panel Color", "Color", clBlue, Repaint::Once},
        {"ConfigName stored only", "ConfigName", QString("x.INI"), Repaint::StoredOnly},
    });
}

void TestShlamBox::repaints()
{
    Box box;
    CheckRepaintRow(box);
}

void TestShlamBox::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FormMnemo.INI");
    Box saved;
    saved.setObjectName("ShlamBox1");
    // Created without a file: nothing to save to.
    QVERIFY(!saved.SaveConfig());
    // SaveConfig only succeeds once a file name is set. The dash pen style makes the round trip
    // cover a non-default style.
    saved.SetConfigName(path);
    saved.Pen()->SetStyle(psDash);
    QVERIFY(saved.SaveConfig());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected text fixes the section name (taken from objectName), the key order and the CRLF
    // line endings. L1, SubHPercent and WPercent are not among the keys.
    QCOMPARE(file.readAll(), QByteArray("[ShlamBox1]\r\nColor=32768\r\nBrushColor=32896\r\n"
                                        "PenWidth=1\r\nPenColor=255\r\nPenStyle=1\r\n"));

    TShlamBox loaded;
    loaded.setObjectName("ShlamBox2");
    loaded.SetConfigName(path);
    // The section is named explicitly because loaded has a different objectName.
    QVERIFY(loaded.LoadConfig("ShlamBox1"));
    QCOMPARE(loaded.Color(), clGreen);
    QCOMPARE(loaded.Brush()->Color(), clOlive);
    QCOMPARE(loaded.Pen()->Color(), clRed);
    QCOMPARE(loaded.Pen()->Style(), psDash);
    // A repaint with the loaded look.
    loaded.resize(108, 104);
    // The box is resized to Box's 108 x 104, so (50, 70) lies in the sludge layer as it does in
    // picture_data.
    QCOMPARE(RenderOver(loaded, Magenta).pixel(50, 70), Rgb(clOlive));
}

QTEST_MAIN(TestShlamBox)
#include "tst_shlambox.moc"
