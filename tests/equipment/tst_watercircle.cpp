/*
 * Checks the spray control: its defaults, its whole picture against a reference drawn straight
 * onto a canvas, background pixels when transparent or opaque, radii that must beep once, and
 * which property writes repaint. outline turns each row's expected drop rectangle and three rays
 * into a reference image with Draw and compares it with the rendered control, listing differing
 * pixels on failure.
 */
#include "equipment/watercircle.h"

#include "paintcounter.h"
#include "picture.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "repainttable.h"

#include <QImage>
#include <QLine>
#include <QTest>

#include <limits>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF; // what the parent shows
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Every render goes over the same magenta parent that Draw fills the reference with, so pixels the
// spray leaves unpainted compare equal.
QImage Render(TWaterCircle &spray)
{
    return RenderOver(spray, Magenta);
}

// A spray as integer coordinates: the drop's corners (right and bottom
// excluded, as the canvas takes them) and the rays from start to end.
struct Spray
{
    QRect Drop;
    QList<QLine> Rays;
};

// The reference picture: the spray drawn straight onto a canvas in blue
// with a 2-pixel pen.
QImage Draw(const Spray &spray, QSize size)
{
    QImage image = FilledImage(size, Magenta);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clBlue);
    canvas.Pen().SetWidth(2);
    canvas.Brush().SetColor(clBlue);
    // The rays are drawn after the drop, each as its own MoveTo and LineTo pair, so they are not
    // joined to one another.
    canvas.Ellipse(spray.Drop);
    for (const QLine &ray : spray.Rays) {
        canvas.MoveTo(ray.x1(), ray.y1());
        canvas.LineTo(ray.x2(), ray.y2());
    }
    canvas.Finish();
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Spray)

class TestWaterCircle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void outline_data();
    void outline();
    void background_data();
    void background();
    void degenerateBeepsOnce_data();
    void degenerateBeepsOnce();
    void changesRepaint_data();
    void changesRepaint();
};

void TestWaterCircle::defaults()
{
    TWaterCircle spray;
    QCOMPARE(spray.size(), QSize(50, 50));
    QCOMPARE(spray.R1(), 6.0);
    QCOMPARE(spray.R2(), 8.0);
    QCOMPARE(spray.R3(), 16.0);
    QCOMPARE(spray.Color(), clBlack);
    QCOMPARE(spray.RayWidth(), 2);
    QCOMPARE(spray.WaterColor(), clBlue);
    QCOMPARE(spray.Transparent(), true);
}

void TestWaterCircle::outline_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<Spray>("expected");

    // k = 25 / 16 = 1.5625. Straight down, cos 270° is not quite zero in
    // double: 25 + cos·k·R lands just below 25 and truncates to 24, except
    // for the diagram's R2 of 6, where the sum rounds back to 25.
    QTest::newRow("created: drop 9.375, rays 12.5 to 25")
        << QSize(50, 50) << 6.0 << 8.0
        << Spray{Rect(15, 15, 34, 34), {{14, 31, 3, 37}, {24, 37, 24, 50}, {35, 31, 46, 37}}};
    // R1 4 and R2 6 scale to 6.25 and 9.375: the drop spans 18.75 and 31.25, truncated to 18 and
    // 31, and only the straight-down ray starts at x 25 while its end truncates to 24.
    QTest::newRow("diagram: drop 6.25, rays 9.375 to 25")
        << QSize(50, 50) << 4.0 << 6.0
        << Spray{Rect(18, 18, 31, 31), {{16, 29, 3, 37}, {25, 34, 24, 50}, {33, 29, 46, 37}}};
    // The smaller side sets the scale (k = 1.25); the centre is (30, 20).
    QTest::newRow("60 x 40: scaled by the height")
        << QSize(60, 40) << 6.0 << 8.0
        << Spray{Rect(22, 12, 37, 27), {{21, 24, 12, 29}, {29, 30, 29, 40}, {38, 25, 47, 30}}};
    // Odd sizes: the centre is the integer half, (12, 12).
    QTest::newRow("25 x 25: integer centre")
        << QSize(25, 25) << 6.0 << 8.0
        << Spray{Rect(7, 7, 16, 16), {{6, 15, 1, 18}, {11, 18, 11, 24}, {17, 15, 22, 18}}};
}

void TestWaterCircle::outline()
{
    QFETCH(QSize, size);
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(Spray, expected);
    TWaterCircle spray;
    spray.resize(size);
    spray.SetR1(r1);
    spray.SetR2(r2);
    const QImage actual = Render(spray);
    const QImage reference = Draw(expected, size);
    // PixelDifferences lists where the two images differ, for the failure message.
    QVERIFY2(actual == reference, PixelDifferences(actual, reference).constData());
}

void TestWaterCircle::background_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("transparent: corner shows the parent") << true << QPoint(0, 0) << Magenta;
    QTest::newRow("transparent: beside the drop") << true << QPoint(25, 10) << Magenta;
    QTest::newRow("transparent: drop") << true << QPoint(25, 25) << Rgb(clAqua);
    // Opaque, the whole control is filled with Color, here navy, corners included.
    QTest::newRow("opaque: corner in Color") << false << QPoint(0, 0) << Rgb(clNavy);
    QTest::newRow("opaque: far corner in Color") << false << QPoint(49, 49) << Rgb(clNavy);
    QTest::newRow("opaque: drop") << false << QPoint(25, 25) << Rgb(clAqua);
    // (24, 45) lies on the straight-down ray, whose x truncates to 24 as in outline's rows.
    QTest::newRow("opaque: straight-down ray") << false << QPoint(24, 45) << Rgb(clAqua);
}

void TestWaterCircle::background()
{
    QFETCH(bool, transparent);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TWaterCircle spray;
    // Color and WaterColor are set away from their defaults so the background, the water and the
    // magenta parent can all be told apart.
    spray.SetColor(clNavy);
    spray.SetWaterColor(clAqua);
    spray.SetTransparent(transparent);
    QCOMPARE(Render(spray).pixel(pixel), color);
}

void TestWaterCircle::degenerateBeepsOnce_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");

    // Each row breaks one radius; -0.0 is listed apart from 0.0 so a signed zero must beep too.
    QTest::newRow("R3 zero") << 6.0 << 8.0 << 0.0;
    QTest::newRow("R3 minus zero") << 6.0 << 8.0 << -0.0;
    QTest::newRow("R3 NaN") << 6.0 << 8.0 << NaN;
    QTest::newRow("R3 infinite") << 6.0 << 8.0 << Inf;
    QTest::newRow("R1 infinite") << Inf << 8.0 << 16.0;
    QTest::newRow("R2 NaN") << 6.0 << NaN << 16.0;
    // 1e300 is finite but scales beyond any pixel, and still beeps once.
    QTest::newRow("R1 beyond any pixel") << 1e300 << 8.0 << 16.0;
}

void TestWaterCircle::degenerateBeepsOnce()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, r3);
    DialogRecorder recorder;
    TWaterCircle spray;
    spray.SetR1(r1);
    spray.SetR2(r2);
    spray.SetR3(r3);
    // The picture itself is not inspected; only the single beep is counted.
    Render(spray);
    QCOMPARE(recorder.Beeps(), 1);
}

void TestWaterCircle::changesRepaint_data()
{
    // Each property gets a changed row and an unchanged row that writes the default checked in
    // defaults.
    AddRepaintRows({
        {"R1", "R1", 4.0, Repaint::Once},
        {"R1 unchanged", "R1", 6.0, Repaint::Same},
        {"R2", "R2", 6.0, Repaint::Once},
        {"R2 unchanged", "R2", 8.0, Repaint::Same},
        {"R3", "R3", 20.0, Repaint::Once},
        {"R3 unchanged", "R3", 16.0, Repaint::Same},
        {"Color", "Color", clNavy, Repaint::Once},
        {"Color unchanged", "Color", clBlack, Repaint::Same},
        {"RayWidth", "RayWidth", 3, Repaint::Once},
        {"RayWidth unchanged", "RayWidth", 2, Repaint::Same},
        {"WaterColor", "WaterColor", clAqua, Repaint::Once},
        {"WaterColor unchanged", "WaterColor", clBlue, Repaint::Same},
        {"Transparent", "Transparent", false, Repaint::Once},
        {"Transparent unchanged", "Transparent", true, Repaint::Same},
    });
}

void TestWaterCircle::changesRepaint()
{
    TWaterCircle spray;
    // The spray is a fresh default one, so each unchanged row writes the value it already holds.
    CheckRepaintRow(spray, ReadBack::Same);
}

QTEST_MAIN(TestWaterCircle)
#include "tst_watercircle.moc"
