/*
 * Checks the tank control: its defaults, single pixels of its picture over a magenta parent after
 * property changes, values that cannot be drawn and must beep once with nothing of the tank shown,
 * which writes repaint, and saving and loading its colours and pen through a config file. picture
 * writes each row's property map onto a freshly resized box with WriteProperties, renders it and
 * compares one pixel while a DialogRecorder confirms no beep. configRoundTrip saves one box,
 * checks the file's exact bytes, then loads them into a second box by section name.
 */
#include "equipment/waterbox.h"

#include "platform/dialogrecorder.h"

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

// The parent, where the tank does not draw: clFuchsia.
constexpr QRgb Magenta = 0xFFFF00FF;
// Quiet NaN and infinity feed the size, level and outlet rows that must end the paint with one
// beep.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

class TestWaterBox : public QObject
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

void TestWaterBox::defaults()
{
    TWaterBox box;
    QCOMPARE(box.size(), QSize(100, 100));
    QCOMPARE(box.BorderColor(), clYellow);
    QCOMPARE(box.WaterColor(), clAqua);
    QCOMPARE(box.BackColor(), clBlack);
    QCOMPARE(box.MainW(), 3.0);
    QCOMPARE(box.MainH(), 5.0);
    QCOMPARE(box.BoxH(), 6.0);
    QCOMPARE(box.BottomH(), 0.5);
    QCOMPARE(box.BottomW(), 1.0);
    QCOMPARE(box.WaterLevel(), 3.0);
    QCOMPARE(box.StepsCount(), 0);
    QCOMPARE(box.Pen()->Color(), clYellow);
    QCOMPARE(box.Pen()->Width(), 1);
    QCOMPARE(box.Transparent(), false);
    // The default config name is compared as a plain string, backslash and leading dot included.
    QCOMPARE(box.ConfigName(), QString(".\\Colors.INI"));
}

void TestWaterBox::picture_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    // 100 x 100 as created: ky = 16.67, kx = 33.33; the body down to 83, the
    // water's top at 33 and its fill from 31 (two pen widths up), the funnel
    // from 82 down to 91, the outlet from 33 to 66.
    const QSize square(100, 100);
    // row fills in the square size, so most rows give only the changed properties, the pixel and
    // its colour.
    const auto row = [&](const char *tag, const QVariantMap &changes, QPoint pixel,
                         TColor expected) {
        QTest::newRow(tag) << changes << square << pixel << expected;
    };
    row("above the water", {}, {50, 10}, clBlack);
    row("background above the top line", {}, {50, 0}, clBlack);
    row("top line", {}, {50, 1}, clYellow);
    row("left wall", {}, {1, 50}, clYellow);
    row("right wall", {}, {99, 50}, clYellow);
    row("water", {}, {50, 50}, clAqua);
    row("water next to the wall", {}, {2, 50}, clAqua);
    // With the 1-pixel pen the fill starts at 33 - 2 * 1 = 31, so row 31 is water and row 30 above
    // it is background.
    row("water's first row", {}, {50, 31}, clAqua);
    row("above it", {}, {50, 30}, clBlack);
    row("funnel's top", {}, {50, 82}, clYellow);
    row("funnel", {}, {50, 87}, clAqua);
    row("beside the funnel", {}, {10, 87}, clBlack);
    row("outlet", {}, {50, 95}, clAqua);
    // The outlet's sides sit at 33 and 65: the right side is one pixel inside 66, and 66 is
    // already background.
    row("outlet's left side", {}, {33, 95}, clYellow);
    row("outlet's right side", {}, {65, 95}, clYellow);
    row("left of the outlet", {}, {32, 95}, clBlack);
    row("right of the outlet", {}, {66, 95}, clBlack);
    // WaterLevel equal to MainH, 5, fills to the top, and the top line still draws over the water
    // at row 1.
    row("full: WaterLevel = MainH", {{"WaterLevel", 5.0}}, {50, 10}, clAqua);
    row("full: outlined", {{"WaterLevel", 5.0}}, {50, 1}, clYellow);
    // A level of 6, above MainH, shows the same water at row 10 as the full tank.
    row("over-full", {{"WaterLevel", 6.0}}, {50, 10}, clAqua);
    row("empty", {{"WaterLevel", 0.0}}, {50, 50}, clBlack);
    row("WaterColor", {{"WaterColor", clTeal}}, {50, 87}, clTeal);
    row("BackColor", {{"BackColor", clNavy}}, {50, 10}, clNavy);
    // BorderColor is stored and repaints, but the outline keeps the pen's colour: row 1 stays
    // yellow.
    row("BorderColor draws nothing", {{"BorderColor", clRed}}, {50, 1}, clYellow);
    row("Pen.Color", {{"Pen.Color", clRed}}, {1, 50}, clRed);
    // A 3-pixel pen moves the left wall in to x = 3, leaves x = 0 as background and leaves a
    // background gap at x = 5 before the water.
    row("3 px pen: walls moved in", {{"Pen.Width", 3}}, {3, 50}, clYellow);
    row("3 px pen: background outside", {{"Pen.Width", 3}}, {0, 50}, clBlack);
    row("3 px pen: gap to the water", {{"Pen.Width", 3}}, {5, 50}, clBlack);
    row("BottomW 2: wider outlet", {{"BottomW", 2.0}}, {20, 95}, clAqua);
    row("BottomH 1: longer funnel", {{"BottomH", 1.0}}, {50, 95}, clAqua);
    row("BottomH 1: the funnel down to the bottom", {{"BottomH", 1.0}}, {50, 99}, clAqua);
    // MainH drops to 4 with WaterLevel 1 so the level stays below the shorter body's top.
    row("MainH 4: shorter body", {{"MainH", 4.0}, {"WaterLevel", 1.0}}, {50, 60}, clAqua);
    // Transparent leaves both the surroundings and the tank's empty inside unpainted, so the
    // parent's colour shows; the water is still drawn.
    row("Transparent: no background", {{"Transparent", true}}, {10, 87}, clFuchsia);
    row("Transparent: inside the tank too", {{"Transparent", true}}, {50, 10}, clFuchsia);
    row("Transparent: the water drawn", {{"Transparent", true}}, {50, 50}, clAqua);
    // 200 x 120: ky = 20, kx = 66.67; body to 100, water's top 40, its
    // fill from 38, the outlet from 66 to 133 below 110.
    QTest::newRow("wide: water's first row")
        << QVariantMap{} << QSize(200, 120) << QPoint(100, 38) << clAqua;
    QTest::newRow("wide: above it")
        << QVariantMap{} << QSize(200, 120) << QPoint(100, 37) << clBlack;
    QTest::newRow("wide: outlet's left side")
        << QVariantMap{} << QSize(200, 120) << QPoint(66, 115) << clYellow;
    QTest::newRow("wide: outlet's right side")
        << QVariantMap{} << QSize(200, 120) << QPoint(132, 115) << clYellow;
}

void TestWaterBox::picture()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    DialogRecorder recorder;
    TWaterBox box;
    box.resize(size);
    WriteProperties(box, changes);
    QCOMPARE(RenderOver(box, Magenta).pixel(pixel), Rgb(expected));
    // Every picture row must paint without a single beep.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestWaterBox::degenerateValuesBeepOnce_data()
{
    // BoxH 0 appears alone, with MainH 0 and with Transparent, so a zero height beeps once in each
    // of those combinations.
    AddDegenerateRows({
        {"BoxH 0", QVariantMap{{"BoxH", 0.0}}},
        {"BoxH 0, MainH 0", QVariantMap{{"BoxH", 0.0}, {"MainH", 0.0}}},
        {"MainW 0", QVariantMap{{"MainW", 0.0}}},
        {"BoxH NaN", QVariantMap{{"BoxH", NaN}}},
        {"MainH infinite", QVariantMap{{"MainH", Inf}}},
        {"WaterLevel NaN", QVariantMap{{"WaterLevel", NaN}}},
        {"WaterLevel infinite, below", QVariantMap{{"WaterLevel", -Inf}}},
        {"BottomH NaN", QVariantMap{{"BottomH", NaN}}},
        {"BottomW infinite", QVariantMap{{"BottomW", Inf}}},
        {"transparent, BoxH 0", QVariantMap{{"Transparent", true}, {"BoxH", 0.0}}},
        // Twice this width wraps an int.
        {"pen wider than any pixel", QVariantMap{{"Pen.Width", std::numeric_limits<int>::max()}}},
    });
}

void TestWaterBox::degenerateValuesBeepOnce()
{
    TWaterBox box;
    // Nothing of the tank: the parent shows.
    CheckShowsBackgroundWithOneBeep(box, Backdrop);
}

void TestWaterBox::repaints_data()
{
    // Only StepsCount and ConfigName are expected to store without repainting; the unchanged rows
    // write the defaults checked in defaults: the yellow border, level 3 and the yellow pen.
    AddRepaintRows({
        {"BorderColor", "BorderColor", clRed, Repaint::Once},
        {"BorderColor unchanged", "BorderColor", clYellow, Repaint::Same},
        {"WaterColor", "WaterColor", clRed, Repaint::Once},
        {"BackColor", "BackColor", clRed, Repaint::Once},
        {"MainW", "MainW", 4.0, Repaint::Once},
        {"MainH", "MainH", 4.0, Repaint::Once},
        {"BoxH", "BoxH", 7.0, Repaint::Once},
        {"BottomH", "BottomH", 1.0, Repaint::Once},
        {"BottomW", "BottomW", 2.0, Repaint::Once},
        {"WaterLevel", "WaterLevel", 2.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 3.0, Repaint::Same},
        {"StepsCount stored only", "StepsCount", 5, Repaint::StoredOnly},
        {"Transparent", "Transparent", true, Repaint::Once},
        {"Pen.Width", "Pen.Width", 2, Repaint::Once},
        {"Pen.Color unchanged", "Pen.Color", clYellow, Repaint::Same},
        {"ConfigName stored only", "ConfigName", QString("x.INI"), Repaint::StoredOnly},
    });
}

void TestWaterBox::repaints()
{
    TWaterBox box;
    CheckRepaintRow(box);
}

void TestWaterBox::configRoundTrip()
{
    QTemporaryDir dir;
    // The file sits in a temporary directory removed when dir goes out of scope, so each run
    // starts without an old Colors.INI.
    const QString path = dir.filePath("Colors.INI");
    TWaterBox saved;
    // The object name becomes the section header, as the expected [WaterBox1] in the file shows.
    saved.setObjectName("WaterBox1");
    saved.SetConfigName(path);
    saved.Pen()->SetWidth(2);
    saved.Pen()->SetColor(clNavy);
    saved.SetBackColor(clGray);
    saved.SetBorderColor(clRed);
    saved.SetWaterColor(clTeal);
    QVERIFY(saved.SaveConfig());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected bytes fix the key order, the CRLF line ends and the section; colours are
    // written as decimal integers.
    QCOMPARE(file.readAll(),
             QByteArray("[WaterBox1]\r\nPenWidth=2\r\nPenColor=8388608\r\nPenStyle=0\r\n"
                        "BackColor=8421504\r\nBorderColor=255\r\nWaterColor=8421376\r\n"));

    TWaterBox loaded;
    // The loading box has its own name, so the argument to LoadConfig is what selects the
    // WaterBox1 section.
    loaded.setObjectName("WaterBox2");
    loaded.SetConfigName(path);
    QVERIFY(loaded.LoadConfig("WaterBox1"));
    QCOMPARE(loaded.Pen()->Width(), 2);
    QCOMPARE(loaded.Pen()->Color(), clNavy);
    QCOMPARE(loaded.BackColor(), clGray);
    QCOMPARE(loaded.BorderColor(), clRed);
    QCOMPARE(loaded.WaterColor(), clTeal);

    // Its own section is missing: nothing changes.
    TWaterBox untouched;
    untouched.setObjectName("WaterBox3");
    untouched.SetConfigName(path);
    // LoadConfig with an empty name still returns true and leaves the colours at their defaults,
    // since the file holds no WaterBox3 section.
    QVERIFY(untouched.LoadConfig(QString()));
    QCOMPARE(untouched.WaterColor(), clAqua);
    QCOMPARE(untouched.Pen()->Color(), clYellow);

    untouched.SetConfigName(QString());
    QVERIFY(!untouched.SaveConfig());
}

QTEST_MAIN(TestWaterBox)
#include "tst_waterbox.moc"
