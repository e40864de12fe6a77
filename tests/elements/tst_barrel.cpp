/*
 * Tests a widget that fills its rectangle with a background colour, paints liquid from the bottom
 * up to WaterLevel in one-row stripes graded from DownColor to UpColor, draws walls with its pen,
 * repaints only on real property changes and keeps its colours and pen in an INI file. Most tests
 * use the Barrel helper, whose size and colours make each stripe one pixel and each colour step
 * exact. Render paints over magenta, so any pixel the barrel leaves alone shows. LiquidRows then
 * reads the fill height off the middle column.
 */
#include "elements/barrel.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "degeneratetable.h"
#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <QTest>

#include <limits>

namespace {

// emptyScaleShowsBackground expects no magenta at all, so the barrel must cover its whole
// rectangle.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the barrel painted
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A background and stripe colours whose channels step by exact amounts:
// red +2, green -1.5 and blue +0.25 a stripe.
const TColor Background = RGBColor(250, 250, 250);
// Bottom and Top differ by 200, -150 and 25 over 100 stripes, giving the steps above; stripe 3,
// for example, is 16, 250.5 and 0.75, truncated to 16, 250, 0.
const TColor Bottom = RGBColor(10, 255, 0);
const TColor Top = RGBColor(210, 105, 25);

// A 20 x 100 barrel on the test colours, levels 0 to 10 at 3.5.
class Barrel : public TBarrel
{
public:
    // At a height of 100 rows, each hundredth of the level scale is one row, so level 3.5 of 0..10
    // fills 35 rows.
    Barrel()
    {
        resize(20, 100);
        SetColor(Background);
        SetDownColor(Bottom);
        SetUpColor(Top);
    }
    using TBarrel::Paint;
};

QImage Render(TBarrel &barrel)
{
    return RenderOver(barrel, Magenta);
}

// Rows of the middle column holding liquid, counted up from the bottom.
int LiquidRows(const QImage &image)
{
    // The middle column, x = 10 at width 20, keeps the walls out of the count.
    const int x = image.width() / 2;
    int rows = 0;
    // Stops at the first background pixel or at the top, so a full barrel gives the image height
    // and an empty one gives 0.
    while (rows < image.height() && image.pixel(x, image.height() - 1 - rows) != Rgb(Background))
        ++rows;
    return rows;
}

// An unreadable file gives an empty array, which fails the exact comparison in configRoundTrip.
QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBarrel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void stripeColours_data();
    void stripeColours();
    void liquidHeight_data();
    void liquidHeight();
    void emptyScaleShowsBackground_data();
    void emptyScaleShowsBackground();
    void walls_data();
    void walls();
    void nonFiniteLevelsBeepOnce_data();
    void nonFiniteLevelsBeepOnce();
    void degenerateSizesDrawNothing_data();
    void degenerateSizesDrawNothing();
    void propertiesRepaintOnChange_data();
    void propertiesRepaintOnChange();
    void configRoundTrip();
    void configHandEditedAndFailures();
};

void TestBarrel::defaults()
{
    // A plain TBarrel, not the helper, so these are the widget's own defaults.
    TBarrel barrel;
    QCOMPARE(barrel.UpColor(), clBlue);
    QCOMPARE(barrel.DownColor(), clNavy);
    QCOMPARE(barrel.MaxLevel(), 10.0);
    QCOMPARE(barrel.MinLevel(), 0.0);
    QCOMPARE(barrel.WaterLevel(), 3.5);
    QCOMPARE(barrel.Pen()->Color(), clBlack);
    QCOMPARE(barrel.Pen()->Width(), 1);
    QCOMPARE(barrel.Brush()->Color(), clWhite);
    QCOMPARE(barrel.ConfigName(), QStringLiteral(".\\Colors.INI"));
}

void TestBarrel::stripeColours_data()
{
    QTest::addColumn<TColor>("down");
    QTest::addColumn<TColor>("up");
    QTest::addColumn<int>("stripe"); // counted from the bottom
    QTest::addColumn<TColor>("expected");

    QTest::newRow("lowest in DownColor") << Bottom << Top << 0 << Bottom;
    QTest::newRow("next a hundredth closer, truncated")
        << Bottom << Top << 1 << RGBColor(12, 253, 0);
    QTest::newRow("quarters truncated") << Bottom << Top << 3 << RGBColor(16, 250, 0);
    QTest::newRow("quarters add up") << Bottom << Top << 4 << RGBColor(18, 249, 1);
    QTest::newRow("topmost of 35") << Bottom << Top << 34 << RGBColor(78, 204, 8);
    // With both ends equal, every stripe keeps the value the colour is stored as, split into
    // channels, rather than a resolved system colour.
    QTest::newRow("system colours split as stored")
        << clBtnFace << clBtnFace << 10 << RGBColor(0x0F, 0, 0);
}

void TestBarrel::stripeColours()
{
    QFETCH(TColor, down);
    QFETCH(TColor, up);
    QFETCH(int, stripe);
    QFETCH(TColor, expected);
    Barrel barrel;
    barrel.SetDownColor(down);
    barrel.SetUpColor(up);
    const QImage image = Render(barrel);
    // Stripes are counted from the bottom row, y = 99, upwards.
    QCOMPARE(image.pixel(10, 99 - stripe), Rgb(expected));
}

void TestBarrel::liquidHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("minLevel");
    QTest::addColumn<double>("maxLevel");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("rows");

    QTest::newRow("3.5 of 0..10") << 100 << 0.0 << 10.0 << 3.5 << 35;
    QTest::newRow("above the top fills all") << 100 << 0.0 << 10.0 << 12.0 << 100;
    QTest::newRow("at the top") << 100 << 0.0 << 10.0 << 10.0 << 100;
    QTest::newRow("below the bottom fills nothing") << 100 << 0.0 << 10.0 << -1.0 << 0;
    // (7 - 2) / (12 - 2) = 0.5 of 100 rows, so 50.
    QTest::newRow("scale not from zero") << 100 << 2.0 << 12.0 << 7.0 << 50;
    // (-13 - -20) / (-10 - -20) = 0.7 of 100 rows, so 70.
    QTest::newRow("negative scale") << 100 << -20.0 << -10.0 << -13.0 << 70;
    // 34.9 rows are truncated to 34, so a stripe counts only once the level reaches its boundary.
    QTest::newRow("stripe boundary not yet reached") << 100 << 0.0 << 10.0 << 3.49 << 34;
    QTest::newRow("2-pixel stripes") << 200 << 0.0 << 10.0 << 3.5 << 70;
    // 17.5 rows at height 50 are truncated to 17.
    QTest::newRow("half-pixel stripes") << 50 << 0.0 << 10.0 << 3.5 << 17;
}

void TestBarrel::liquidHeight()
{
    QFETCH(int, height);
    QFETCH(double, minLevel);
    QFETCH(double, maxLevel);
    QFETCH(double, level);
    QFETCH(int, rows);
    Barrel barrel;
    barrel.resize(20, height);
    barrel.SetMinLevel(minLevel);
    barrel.SetMaxLevel(maxLevel);
    barrel.SetWaterLevel(level);
    QCOMPARE(LiquidRows(Render(barrel)), rows);
}

void TestBarrel::emptyScaleShowsBackground_data()
{
    QTest::addColumn<double>("minLevel");
    QTest::addColumn<double>("maxLevel");

    // An empty or inverted scale draws no liquid at all, and unlike the rows in
    // nonFiniteLevelsBeepOnce it does not beep.
    QTest::newRow("max = min") << 5.0 << 5.0;
    QTest::newRow("max below min") << 10.0 << 0.0;
    QTest::newRow("max minus infinity") << 0.0 << -Inf;
}

void TestBarrel::emptyScaleShowsBackground()
{
    QFETCH(double, minLevel);
    QFETCH(double, maxLevel);
    DialogRecorder recorder;
    Barrel barrel;
    barrel.SetMinLevel(minLevel);
    barrel.SetMaxLevel(maxLevel);
    // Only background is expected: the barrel draws no liquid and no magenta is left.
    QImage expected(barrel.size(), QImage::Format_RGB32);
    expected.fill(Rgb(Background));
    QCOMPARE(Render(barrel), expected);
    QCOMPARE(recorder.Beeps(), 0);
}

void TestBarrel::walls_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("wall");

    // A 1-pixel pen draws at x = 0 and at the far edges, which lie just
    // outside the picture: only the left wall shows.
    QTest::newRow("1 px: left wall") << 1 << QPoint(0, 50) << true;
    QTest::newRow("1 px: left wall to the bottom") << 1 << QPoint(0, 99) << true;
    QTest::newRow("1 px: no bottom") << 1 << QPoint(10, 99) << false;
    QTest::newRow("1 px: no right wall") << 1 << QPoint(19, 50) << false;
    // A 3-pixel pen reaches into the picture at the right and bottom edges too, while the top
    // stays open.
    QTest::newRow("3 px: left wall") << 3 << QPoint(2, 50) << true;
    QTest::newRow("3 px: bottom") << 3 << QPoint(10, 98) << true;
    QTest::newRow("3 px: right wall") << 3 << QPoint(19, 50) << true;
    QTest::newRow("3 px: inside") << 3 << QPoint(10, 50) << false;
    QTest::newRow("3 px: open top") << 3 << QPoint(10, 0) << false;
}

void TestBarrel::walls()
{
    QFETCH(int, penWidth);
    QFETCH(QPoint, pixel);
    QFETCH(bool, wall);
    Barrel barrel;
    barrel.Pen()->SetColor(clRed);
    barrel.Pen()->SetWidth(penWidth);
    QCOMPARE(Render(barrel).pixel(pixel) == Rgb(clRed), wall);
}

void TestBarrel::nonFiniteLevelsBeepOnce_data()
{
    const auto levels = [](double min, double max, double level) {
        return QVariantMap{{"MinLevel", min}, {"MaxLevel", max}, {"WaterLevel", level}};
    };
    // In "range beyond a double", each end is finite but 1e308 - (-1e308) overflows to infinity.
    AddDegenerateRows({
        {"level NaN", levels(0, 10, NaN)},
        {"level infinite", levels(0, 10, Inf)},
        {"max NaN", levels(0, NaN, 3.5)},
        {"max infinite", levels(0, Inf, 3.5)},
        {"min minus infinite", levels(-Inf, 10, 3.5)},
        {"range beyond a double", levels(-1e308, 1e308, 0)},
        {"fill beyond a double", levels(0, 1e308, 9e307)},
    });
}

void TestBarrel::nonFiniteLevelsBeepOnce()
{
    // The navy parent lets the check tell the parent's colour apart from the barrel's own
    // background.
    TPanel parent;
    parent.SetColor(clNavy);
    // Owned by the panel through its Qt parent and deleted along with it.
    auto *barrel = new Barrel;
    barrel->setParent(&parent);
    CheckShowsBackgroundWithOneBeep(*barrel, Rgb(clNavy));
}

void TestBarrel::degenerateSizesDrawNothing_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("no width") << QSize(0, 100);
    QTest::newRow("no height") << QSize(20, 0);
}

void TestBarrel::degenerateSizesDrawNothing()
{
    QFETCH(QSize, size);
    Barrel barrel;
    barrel.resize(size);
    // The picture is smaller than the barrel, so any drawing at all would change some magenta
    // pixel.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Magenta);
    TCanvas canvas(&image);
    barrel.Paint(canvas);
    // The image is compared only after the canvas is finished with it.
    canvas.Finish();
    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(Magenta);
    QCOMPARE(image, untouched);
}

void TestBarrel::propertiesRepaintOnChange_data()
{
    // The unchanged rows use Top and Bottom because the helper sets those colours, not the TBarrel
    // defaults.
    AddRepaintRows({
        {"UpColor", "UpColor", clRed, Repaint::Once},
        {"UpColor unchanged", "UpColor", Top, Repaint::Same},
        {"DownColor", "DownColor", clRed, Repaint::Once},
        {"DownColor unchanged", "DownColor", Bottom, Repaint::Same},
        {"MaxLevel", "MaxLevel", 20.0, Repaint::Once},
        {"MaxLevel unchanged", "MaxLevel", 10.0, Repaint::Same},
        {"MinLevel", "MinLevel", 1.0, Repaint::Once},
        {"MinLevel unchanged", "MinLevel", 0.0, Repaint::Same},
        {"WaterLevel", "WaterLevel", 4.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 3.5, Repaint::Same},
        {"panel Color", "Color", clRed, Repaint::Once},
    });
}

void TestBarrel::propertiesRepaintOnChange()
{
    Barrel barrel;
    CheckRepaintRow(barrel, ReadBack::Same);
}

void TestBarrel::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    TBarrel saved;
    saved.setObjectName("Barrel1");
    saved.SetConfigName(path);
    saved.SetUpColor(clAqua);
    saved.SetDownColor(clTeal);
    saved.Brush()->SetColor(clSilver);
    saved.Pen()->SetWidth(4);
    saved.Pen()->SetColor(clMaroon);
    saved.Pen()->SetStyle(psInsideFrame);
    QVERIFY(saved.SaveConfig());
    // Each value is written as a decimal under a section named after the object, and the pen style
    // is written as its number.
    QCOMPARE(FileContent(path),
             QByteArray("[Barrel1]\r\nUpColor=16776960\r\nDownColor=8421376\r\n"
                        "BackColor=12632256\r\nPenWidth=4\r\nPenColor=128\r\nPenStyle=6\r\n"));

    TBarrel loaded;
    loaded.setObjectName("Barrel1");
    loaded.SetConfigName(path);
    // An empty section name makes the load use the object's own name, Barrel1.
    QVERIFY(loaded.LoadConfig(QString()));
    QCOMPARE(loaded.UpColor(), clAqua);
    QCOMPARE(loaded.DownColor(), clTeal);
    QCOMPARE(loaded.Brush()->Color(), clSilver);
    QCOMPARE(loaded.Pen()->Width(), 4);
    QCOMPARE(loaded.Pen()->Color(), clMaroon);
    QCOMPARE(loaded.Pen()->Style(), psInsideFrame);
}

void TestBarrel::configHandEditedAndFailures()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Hand-written hex values are read as numbers, and the missing DownColor keeps its default,
    // clNavy.
    file.write("[Barrel2]\r\nUpColor=0xFF\r\nBackColor=0xFF\r\n");
    file.close();

    TBarrel barrel;
    barrel.SetConfigName(path);
    // This barrel has no object name, so the section is passed explicitly.
    QVERIFY(barrel.LoadConfig("Barrel2"));
    QCOMPARE(barrel.UpColor(), clRed);
    QCOMPARE(barrel.Brush()->Color(), clRed);
    QCOMPARE(barrel.DownColor(), clNavy);

    // Loading never fails; saving does when the file cannot be written.
    barrel.SetConfigName(dir.filePath("Colors.INI/Colors.INI"));
    QVERIFY(barrel.LoadConfig("Barrel2"));
    QCOMPARE(barrel.UpColor(), clRed);
    barrel.setObjectName("Barrel2");
    QVERIFY(!barrel.SaveConfig());
    // An empty ConfigName also makes saving fail.
    barrel.SetConfigName(QString());
    QVERIFY(!barrel.SaveConfig());
}

QTEST_MAIN(TestBarrel)
#include "tst_barrel.moc"
