/*
 * Checks TSkat, a chute outline whose corner and curve points are held in percent and mapped to
 * pixels when painted. The points and limits tests pin that percent geometry for given TopWidth
 * and DetLevel values, including clamping by the setters. The outline test compares a full render
 * pixel for pixel with a reference polygon drawn by TCanvas. The remaining tests cover an empty
 * outline, degenerate values with a single beep, and which property writes repaint.
 */
#include "equipment/skat.h"

#include "degeneratetable.h"
#include "elements/factory.h"
#include "paintcounter.h"
#include "picture.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "repainttable.h"

#include <QImage>
#include <QPolygon>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the chute painted
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Starting from magenta keeps the pixels the chute leaves untouched recognisable.
QImage Render(TSkat &chute)
{
    return RenderOver(chute, Magenta);
}

// The reference picture: black, with the outline drawn straight onto it in
// red and yellow.
QImage Draw(const QPolygon &outline, QSize size, int penWidth)
{
    // The black start matches the Color set by MakeDiagramChute. The red pen and yellow brush
    // match TSkat's defaults as checked in defaults().
    QImage image = FilledImage(size, Rgb(clBlack));
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clRed);
    canvas.Pen().SetWidth(penWidth);
    canvas.Brush().SetColor(clYellow);
    canvas.Polygon(outline);
    canvas.Finish();
    return image;
}

// The diagram's chute, with a 40 % opening on black.
void MakeDiagramChute(TSkat &chute)
{
    chute.SetColor(clBlack);
    // A 40 % opening gives w = 60, and with the default DetLevel 10, e = 6, as in the first points
    // row.
    chute.SetTopWidth(40);
}

void MakeFlippedChute(TSkat &chute)
{
    MakeDiagramChute(chute);
    chute.SetXFlip(true);
}

void MakeWidePenChute(TSkat &chute)
{
    MakeDiagramChute(chute);
    chute.Pen()->SetWidth(3);
}

using Setup = std::function<void(TSkat &)>;
using Points = QList<QPointF>;

} // namespace

// Registers the std::function type so QTest can use it as a data column.
Q_DECLARE_METATYPE(Setup)

class TestSkat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void points_data();
    void points();
    void limits_data();
    void limits();
    void outline_data();
    void outline();
    void noOutlineShowsColor_data();
    void noOutlineShowsColor();
    void noOutlineShowsColorOnParent();
    void degenerateBeepsOnce_data();
    void degenerateBeepsOnce();
    void changesRepaint_data();
    void changesRepaint();
};

void TestSkat::defaults()
{
    TSkat chute;
    QCOMPARE(chute.size(), QSize(100, 100));
    QCOMPARE(chute.Pen()->Color(), clRed);
    QCOMPARE(chute.Pen()->Width(), 1);
    QCOMPARE(chute.Brush()->Color(), clYellow);
    QCOMPARE(chute.Brush()->Style(), bsSolid);
    QCOMPARE(chute.Transparent(), false);
    QCOMPARE(chute.DetLevel(), 10);
    QCOMPARE(chute.K1(), 0.0);
    QCOMPARE(chute.K2(), 1.0);
    QCOMPARE(chute.K3(), 0.0);
    QCOMPARE(chute.ConfigName(), QStringLiteral(".\\Colors.INI"));
    QCOMPARE(chute.XFlip(), false);
    QCOMPARE(chute.TopWidth(), 70.0);
    // Computed on creation: w = 30, e = 3.
    QCOMPARE(chute.Points().size(), 13);
    // The 13 points are 4 corners plus 9 curve points. The last curve point is i = 9, giving x = 9
    // x 3 = 27 and y = 100 x (9/10)^2 = 81.
    QCOMPARE(chute.Points().last(), QPointF(27, 81));
}

void TestSkat::points_data()
{
    QTest::addColumn<double>("topWidth");
    QTest::addColumn<int>("detLevel");
    QTest::addColumn<Points>("expected");

    // The corners come first: (w, 100), (100, 100), (100, 0), (0, 0). Then come curve points for i
    // = 1 to DetLevel - 1, at x = i x e and y = 100 x (i / DetLevel)^2, where w = 100 - TopWidth
    // and e = w / DetLevel. Here i = 3 gives (18, 9).
    QTest::newRow("opening 40, 10 steps: w 60, e 6")
        << 40.0 << 10
        << Points{{60, 100}, {100, 100}, {100, 0}, {0, 0},   {6, 1},   {12, 4}, {18, 9},
                  {24, 16},  {30, 25},   {36, 36}, {42, 49}, {48, 64}, {54, 81}};
    // e = 60 / 3 = 20, and y is 100 x (1/3)^2 = 100/9, then 400/9, so the y values need not be
    // integers.
    QTest::newRow("3 steps: e 20")
        << 40.0 << 3
        << Points{{60, 100}, {100, 100}, {100, 0}, {0, 0}, {20, 100.0 / 9}, {40, 400.0 / 9}};
    // TopWidth 100 is stored as 99 (see limits), so w = 1 and e = 0.1.
    QTest::newRow("opening 100, held at 99: one percent wide")
        << 100.0 << 10
        << Points{{1, 100},  {100, 100}, {100, 0},  {0, 0},    {0.1, 1},  {0.2, 4}, {0.3, 9},
                  {0.4, 16}, {0.5, 25},  {0.6, 36}, {0.7, 49}, {0.8, 64}, {0.9, 81}};
    // w = 100 puts the first corner on the second; the duplicate is kept in the list.
    QTest::newRow("no opening: the curve spans the width")
        << 0.0 << 5
        << Points{{100, 100}, {100, 100}, {100, 0}, {0, 0}, {20, 4}, {40, 16}, {60, 36}, {80, 64}};
    // i would run from 1 to DetLevel - 1 = 0, so there are no curve points.
    QTest::newRow("1 step: corners alone")
        << 40.0 << 1 << Points{{60, 100}, {100, 100}, {100, 0}, {0, 0}};
    // Zero or negative DetLevel drops the corners too, leaving an empty list.
    QTest::newRow("0 steps: nothing") << 40.0 << 0 << Points{};
    QTest::newRow("negative steps: nothing") << 40.0 << -4 << Points{};
}

void TestSkat::points()
{
    QFETCH(double, topWidth);
    QFETCH(int, detLevel);
    QFETCH(Points, expected);
    TSkat chute;
    chute.SetTopWidth(topWidth);
    chute.SetDetLevel(detLevel);
    QCOMPARE(chute.Points(), expected);
}

void TestSkat::limits_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("pointCount");

    // 80 steps over w = 30: 4 corners and 79 curve points.
    QTest::newRow("DetLevel 200 held at 80")
        << QByteArray("DetLevel") << QVariant(200) << QVariant(80) << 83;
    QTest::newRow("DetLevel 80 kept")
        << QByteArray("DetLevel") << QVariant(80) << QVariant(80) << 83;
    // TopWidth above 99 is clamped to 99, leaving 4 + 9 points. A negative opening is not clamped
    // and widens w past 100.
    QTest::newRow("TopWidth 150 held at 99")
        << QByteArray("TopWidth") << QVariant(150.0) << QVariant(99.0) << 13;
    QTest::newRow("TopWidth 99 kept")
        << QByteArray("TopWidth") << QVariant(99.0) << QVariant(99.0) << 13;
    QTest::newRow("TopWidth negative kept: w 120")
        << QByteArray("TopWidth") << QVariant(-20.0) << QVariant(-20.0) << 13;
}

void TestSkat::limits()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(int, pointCount);
    TSkat chute;
    // setProperty returning true shows the name is a declared Qt property. Reading it back gives
    // the clamped value.
    QVERIFY(chute.setProperty(property.constData(), value));
    QCOMPARE(chute.property(property.constData()), stored);
    QCOMPARE(chute.Points().size(), pointCount);
}

void TestSkat::outline_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPolygon>("expected");

    // The right and bottom edges (x = 100 %, y = 0 %) fall on Width and
    // Height and move inside by the pen width; the curve's foot at y = 1 %
    // lies on 99 already.
    QTest::newRow("opening 40") << QSize(100, 100) << Setup(MakeDiagramChute) << 1
                                << QPolygon{{60, 0},  {99, 0},  {99, 99}, {0, 99},  {6, 99},
                                            {12, 96}, {18, 91}, {24, 84}, {30, 75}, {36, 64},
                                            {42, 51}, {48, 36}, {54, 19}};
    // Mirrored: x = 0 % falls on Width and moves inside.
    QTest::newRow("opening 40, flipped")
        << QSize(100, 100) << Setup(MakeFlippedChute) << 1
        << QPolygon{{40, 0},  {0, 0},   {0, 99},  {99, 99}, {94, 99}, {88, 96}, {82, 91},
                    {76, 84}, {70, 75}, {64, 64}, {58, 51}, {52, 36}, {46, 19}};
    // The curve's foot at y = 1 % stays on 99, while the right and bottom edges move to 97.
    QTest::newRow("3-pixel pen: edges 3 inside")
        << QSize(100, 100) << Setup(MakeWidePenChute) << 3
        << QPolygon{{60, 0},  {97, 0},  {97, 97}, {0, 97},  {6, 99},  {12, 96}, {18, 91},
                    {24, 84}, {30, 75}, {36, 64}, {42, 51}, {48, 36}, {54, 19}};
    // This row shows truncation. 60 % of 37 is 22.2, giving 22. Curve point (30, 25) maps to x =
    // 11.1, giving 11, and y = 35 - 8.75 = 26.25, giving 26.
    QTest::newRow("diagram, 37 x 35")
        << QSize(37, 35) << Setup(MakeDiagramChute) << 1
        << QPolygon{{22, 0}, {36, 0},  {36, 34}, {0, 34},  {2, 34},  {4, 33}, {6, 31},
                    {8, 29}, {11, 26}, {13, 22}, {15, 17}, {17, 12}, {19, 6}};
}

void TestSkat::outline()
{
    QFETCH(QSize, size);
    QFETCH(Setup, setup);
    QFETCH(int, penWidth);
    QFETCH(QPolygon, expected);
    TSkat chute;
    chute.resize(size);
    setup(chute);
    const QImage actual = Render(chute);
    const QImage reference = Draw(expected, size, penWidth);
    QVERIFY2(actual == reference, PixelDifferences(actual, reference).constData());
}

void TestSkat::noOutlineShowsColor_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("detLevel");

    // Setting DetLevel 0 after creation discards the 13 points built on creation, so only Color
    // remains.
    QTest::newRow("0 steps: the created outline is gone") << clNavy << 0;
    QTest::newRow("negative steps, the panel's colour on creation") << clBtnFace << -1;
}

// The platform's background fill stays in place: where the chute draws
// nothing, its Color shows rather than what lay beneath.
void TestSkat::noOutlineShowsColor()
{
    QFETCH(TColor, color);
    QFETCH(int, detLevel);
    DialogRecorder recorder;
    TSkat chute;
    chute.SetColor(color);
    chute.SetDetLevel(detLevel);
    // Render starts from magenta, so an image entirely in Color shows the background fill covers
    // the whole widget. An empty outline causes no beep.
    QCOMPARE(Render(chute), FilledImage(chute.size(), Rgb(color)));
    QCOMPARE(recorder.Beeps(), 0);
}

// As on the diagram: the chute's rectangle on its parent shows its Color.
void TestSkat::noOutlineShowsColorOnParent()
{
    QWidget sheet;
    sheet.resize(60, 60);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, QColor(Magenta));
    sheet.setPalette(palette);
    sheet.setAutoFillBackground(true);
    auto *chute = new TSkat(&sheet);
    // The geometry covers x 10 to 46 and y 10 to 44, so (46, 44) is navy and (47, 45) is the
    // sheet's magenta.
    chute->setGeometry(10, 10, 37, 35);
    chute->SetColor(clNavy);
    chute->SetDetLevel(0);
    const QImage image = sheet.grab().toImage();
    QCOMPARE(image.pixel(5, 5), Magenta);
    QCOMPARE(image.pixel(10, 10), Rgb(clNavy));
    QCOMPARE(image.pixel(46, 44), Rgb(clNavy));
    QCOMPARE(image.pixel(47, 45), Magenta);
}

void TestSkat::degenerateBeepsOnce_data()
{
    // The extra outlineKept column says whether the points list should survive the degenerate
    // value.
    DegenerateColumns();
    QTest::addColumn<bool>("outlineKept");

    QTest::newRow("TopWidth NaN") << QVariantMap{{"TopWidth", NaN}} << false;
    QTest::newRow("TopWidth minus infinity") << QVariantMap{{"TopWidth", -Inf}} << false;
    QTest::newRow("squares beyond a double") << QVariantMap{{"TopWidth", -1e200}} << false;
    // -1e9 gives w = 1e9 + 100, which is still finite, so the points are kept although no pixel
    // can show them. The other rows leave no points.
    QTest::newRow("outline beyond any pixel") << QVariantMap{{"TopWidth", -1e9}} << true;
}

void TestSkat::degenerateBeepsOnce()
{
    QFETCH(bool, outlineKept);
    TSkat chute;
    chute.SetColor(clNavy);
    CheckShowsBackgroundWithOneBeep(chute, Rgb(clNavy), [&] {
        // Checked inside the callback: kept points must all be finite.
        QCOMPARE(chute.Points().isEmpty(), !outlineKept);
        for (const QPointF &point : chute.Points())
            QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y()));
    });
}

void TestSkat::changesRepaint_data()
{
    // The unchanged rows repeat the defaults from defaults(): DetLevel 10, TopWidth 70, XFlip
    // false and Transparent false. K1, K2, K3 and ConfigName are expected not to change the
    // picture.
    AddRepaintRows({
        {"DetLevel", "DetLevel", 20, Repaint::Once},
        {"DetLevel unchanged", "DetLevel", 10, Repaint::Same},
        {"TopWidth", "TopWidth", 40.0, Repaint::Once},
        {"TopWidth unchanged", "TopWidth", 70.0, Repaint::Same},
        {"XFlip", "XFlip", true, Repaint::Once},
        {"XFlip unchanged", "XFlip", false, Repaint::Same},
        {"Transparent", "Transparent", true, Repaint::Once},
        {"Transparent unchanged", "Transparent", false, Repaint::Same},
        {"Pen.Color", "Pen.Color", clWhite, Repaint::Once},
        {"Brush.Color", "Brush.Color", clOlive, Repaint::Once},
        {"panel Color", "Color", clBlack, Repaint::Once},
        {"K1 stored only", "K1", 2.5, Repaint::StoredOnly},
        {"K2 stored only", "K2", 3.0, Repaint::StoredOnly},
        {"K3 stored only", "K3", -1.0, Repaint::StoredOnly},
        {"ConfigName stored only", "ConfigName", QStringLiteral(".\\config\\FormMnemo.INI"),
         Repaint::StoredOnly},
    });
}

void TestSkat::changesRepaint()
{
    TSkat chute;
    CheckRepaintRow(chute);
}

QTEST_MAIN(TestSkat)
#include "tst_skat.moc"
