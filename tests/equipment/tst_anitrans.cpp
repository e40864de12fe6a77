#include "equipment/anitrans.h"

#include "elements/factory.h"
#include "elements/layout.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "degeneratetable.h"
#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include "tickrepaint.h"

#include <QImage>
#include <QPolygon>
#include <QTest>

#include <algorithm>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The test conveyor's belt: runs of 60 and half turns of 10·pi.
constexpr double HalfTurn = 10 * Pi;
constexpr double BeltLength = 2 * (60 + HalfTurn);
constexpr double Pulley2 = 60;              // where the turn around pulley 2 starts
constexpr double Run2 = Pulley2 + HalfTurn; // where run 2 starts
constexpr double Pulley1 = Run2 + 60;       // where the turn around pulley 1 starts

// The Position that puts scoop 0 at the given distance along the belt.
double At(double distance)
{
    return 100 * distance / BeltLength;
}

// A 100 x 60 conveyor at one pixel per virtual unit (the scale counts the
// control's size plus one): pulleys of radius 10 centred on (20, 30) and
// (80, 30), so run 1 lies on row 20 from x 20 to 80 and run 2 on row 40.
// One scoop, no spokes, a white background and a colour for every part.
class Conveyor : public TAniTrans
{
public:
    explicit Conveyor(QWidget *parent = nullptr)
        : TAniTrans(parent)
    {
        resize(100, 60);
        SetVirtW(101);
        SetVirtH(61);
        SetX1(20);
        SetY1(30);
        SetX2(80);
        SetY2(30);
        SetR(10);
        SetIntR(4);
        SetRk(5);
        SetScoopLH(3);
        SetScoopCount(1);
        SetBackColor(clWhite);
        IntBrush()->SetColor(clLime);
        BladePen()->SetColor(clFuchsia);
    }
};

QImage Render(QWidget &widget)
{
    return RenderOver(widget, qRgb(255, 0, 255),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

int Count(const QImage &image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

// Top to bottom, then left to right.
bool TopLeftFirst(const QRect &a, const QRect &b)
{
    return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
}

// The bounding rectangles of the connected areas of one colour.
QList<QRect> Blobs(const QImage &image, QRgb color)
{
    QList<QRect> blobs;
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != color || seen.pixelIndex(x, y))
                continue;
            QRect blob;
            QList<QPoint> open{QPoint(x, y)};
            seen.setPixel(x, y, 1);
            while (!open.isEmpty()) {
                const QPoint p = open.takeLast();
                blob |= QRect(p, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = p + step;
                    if (image.valid(next) && !seen.pixelIndex(next) && image.pixel(next) == color) {
                        seen.setPixel(next, 1);
                        open.append(next);
                    }
                }
            }
            blobs.append(blob);
        }
    }
    std::sort(blobs.begin(), blobs.end(), TopLeftFirst);
    return blobs;
}

// A scoop mark is a 6-pixel circle round the belt point (bx - 3 .. bx + 2);
// the brush shows in its 4 x 4 middle.
QRect MarkInside(const QPoint &belt)
{
    return QRect(belt - QPoint(2, 2), QSize(4, 4));
}

} // namespace

class TestAniTrans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void scoopMarks_data();
    void scoopMarks();
    void tiesRoundToEven_data();
    void tiesRoundToEven();
    void fullLoopRepeats_data();
    void fullLoopRepeats();
    void farPositionWraps();
    void coalHeaps_data();
    void coalHeaps();
    void scoopOutlines_data();
    void scoopOutlines();
    void marksTakeTheCanvasBrush();
    void coalBitmap_data();
    void coalBitmap();
    void spokes_data();
    void spokes();
    void spokesRepeat_data();
    void spokesRepeat();
    void degenerateGeometryBeepsOnce_data();
    void degenerateGeometryBeepsOnce();
    void countsAtTheirCapsPaint();
    void zeroRadiusWithoutSpokes();
    void zeroScaleCollapses_data();
    void zeroScaleCollapses();
    void failedPaintKeepsTheLastBelt();
    void tickRepaints_data();
    void tickRepaints();
    void changesRepaint_data();
    void changesRepaint();
    void diagramLayout();
};

void TestAniTrans::defaults()
{
    TAniTrans conveyor;
    QCOMPARE(conveyor.size(), QSize(100, 100));
    QCOMPARE(conveyor.Brush()->Color(), clYellow);
    QCOMPARE(conveyor.Brush()->Style(), bsSolid);
    QCOMPARE(conveyor.Pen()->Color(), clRed);
    QCOMPARE(conveyor.IntPen()->Color(), clBlue);
    QCOMPARE(conveyor.IntBrush()->Color(), clCream);
    QCOMPARE(conveyor.IntBrush()->Style(), bsSolid);
    QCOMPARE(conveyor.VirtH(), 60.0);
    QCOMPARE(conveyor.VirtW(), 50.0);
    QCOMPARE(QPointF(conveyor.X1(), conveyor.Y1()), QPointF(15, 15));
    QCOMPARE(QPointF(conveyor.X2(), conveyor.Y2()), QPointF(35, 45));
    QCOMPARE(conveyor.R(), 5.0);
    QCOMPARE(conveyor.IntR(), 3.0);
    QCOMPARE(conveyor.Rk(), 3.0);
    QCOMPARE(conveyor.ScoopCount(), 6);
    QCOMPARE(conveyor.ScoopLH(), 2.0);
    QCOMPARE(conveyor.Position(), 0.0);
    QCOMPARE(conveyor.ScoopPen()->Color(), clSilver);
    QCOMPARE(conveyor.BackColor(), clBlack);
    QVERIFY(!conveyor.ShowScoops());
    QVERIFY(!conveyor.ShowCoal());
    QCOMPARE(conveyor.CoalBitmap()->Width(), 0);
    QCOMPARE(conveyor.CoalColor(), clTeal);
    QCOMPARE(conveyor.BladeCount(), 0);
    QCOMPARE(conveyor.BladePen()->Color(), clSilver);
    QCOMPARE(conveyor.CoalMin(), 0.0);
    QCOMPARE(conveyor.CoalMax(), 0.5);
    QVERIFY(!conveyor.XFlip());

    // Layouts and editors list the properties in this order.
    const QMetaObject *meta = conveyor.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QLatin1String(meta->property(i).name());
    QCOMPARE(names, QStringList({"Brush",      "Pen",       "IntPen",     "IntBrush",   "VirtH",
                                 "VirtW",      "X1",        "Y1",         "X2",         "Y2",
                                 "R",          "IntR",      "Rk",         "ScoopCount", "ScoopLH",
                                 "Position",   "ScoopPen",  "BackColor",  "ShowScoops", "ShowCoal",
                                 "CoalBitmap", "CoalColor", "BladeCount", "BladePen",   "CoalMin",
                                 "CoalMax",    "XFlip"}));
}

void TestAniTrans::scoopMarks_data()
{
    QTest::addColumn<int>("scoops");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPolygon>("belt"); // the belt points of the marks

    // Five scoops 36.57 apart: two on run 1, one a third of the way round
    // pulley 2, two on run 2.
    const QPolygon five{{20, 20}, {57, 20}, {90, 27}, {62, 40}, {25, 40}};
    QTest::newRow("five at 0") << 5 << 0.0 << false << five;
    QTest::newRow("five at 100 as at 0") << 5 << 100.0 << false << five;
    QTest::newRow("five at 300 as at 0") << 5 << 300.0 << false << five;
    QTest::newRow("five mirrored")
        << 5 << 0.0 << true << QPolygon{{80, 20}, {43, 20}, {10, 27}, {38, 40}, {75, 40}};
    QTest::newRow("run 1") << 1 << At(30) << false << QPolygon{{50, 20}};
    QTest::newRow("around pulley 2")
        << 1 << At(Pulley2 + HalfTurn / 2) << false << QPolygon{{90, 30}};
    QTest::newRow("run 2") << 1 << At(Run2 + 20) << false << QPolygon{{60, 40}};
    QTest::newRow("around pulley 1")
        << 1 << At(Pulley1 + HalfTurn / 2) << false << QPolygon{{10, 30}};
    QTest::newRow("behind the start") << 1 << -10.0 << false << QPolygon();
    QTest::newRow("two, one behind the start") << 2 << -10.0 << false << QPolygon{{90, 27}};
    QTest::newRow("no scoops") << 0 << 0.0 << false << QPolygon();
    QTest::newRow("negative count") << -3 << 0.0 << false << QPolygon();
}

void TestAniTrans::scoopMarks()
{
    QFETCH(int, scoops);
    QFETCH(double, position);
    QFETCH(bool, flip);
    QFETCH(QPolygon, belt);
    Conveyor conveyor;
    conveyor.SetIntR(0); // no hubs: lime only inside the marks
    conveyor.SetScoopCount(scoops);
    conveyor.SetPosition(position);
    conveyor.SetXFlip(flip);
    QList<QRect> expected;
    for (const QPoint &point : belt)
        expected << MarkInside(point);
    std::sort(expected.begin(), expected.end(), TopLeftFirst);
    const QImage image = Render(conveyor);
    QCOMPARE(Blobs(image, Rgb(clLime)), expected);
    // Pulleys and belt are there whatever the scoops.
    QCOMPARE(image.pixel(70, 40), Rgb(clRed));
    QCOMPARE(image.pixel(flip ? 85 : 15, 30), Rgb(clYellow));
}

void TestAniTrans::tiesRoundToEven_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y"); // of both pulleys
    QTest::addColumn<QPoint>("belt");

    // The scoop at Position 0 sits R = 10 above pulley 1's centre, at
    // screen y = 60 - (y + 10).
    QTest::newRow("20.5 and 20.5 down") << 20.5 << 29.5 << QPoint(20, 20);
    QTest::newRow("21.5 and 19.5 up") << 21.5 << 30.5 << QPoint(22, 20);
}

void TestAniTrans::tiesRoundToEven()
{
    QFETCH(double, x1);
    QFETCH(double, y);
    QFETCH(QPoint, belt);
    Conveyor conveyor;
    conveyor.SetIntR(0);
    conveyor.SetX1(x1);
    conveyor.SetY1(y);
    conveyor.SetY2(y);
    QCOMPARE(Blobs(Render(conveyor), Rgb(clLime)), QList<QRect>{MarkInside(belt)});
}

void TestAniTrans::fullLoopRepeats_data()
{
    QTest::addColumn<double>("position");

    QTest::newRow("0") << 0.0;
    QTest::newRow("12.5") << 12.5;
    QTest::newRow("37") << 37.0;
}

void TestAniTrans::fullLoopRepeats()
{
    QFETCH(double, position);
    Conveyor conveyor;
    conveyor.SetScoopCount(5);
    conveyor.SetShowScoops(true);
    conveyor.SetShowCoal(true);
    conveyor.SetPosition(position);
    const QImage first = Render(conveyor);
    conveyor.SetPosition(position + 100);
    QCOMPARE(Render(conveyor), first);
}

void TestAniTrans::farPositionWraps()
{
    // Far beyond where subtracting one belt length changes the value at
    // all: the scoop still lands somewhere on the belt.
    DialogRecorder recorder;
    Conveyor conveyor;
    conveyor.SetIntR(0);
    conveyor.SetPosition(1e300);
    QCOMPARE(Blobs(Render(conveyor), Rgb(clLime)).size(), 1);
    QCOMPARE(recorder.Beeps(), 0);
}

void TestAniTrans::coalHeaps_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("rk");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPolygon>("heap"); // its corners; empty for no coal

    // On the belt point (bx, by) with k = round(Rk · scale) pixels:
    // (bx - k, by - 1), (bx - k/2, by - 0.66 k), (bx, by - 1.2 k), ...
    // truncated.
    const auto heap = [](int bx, int by, int k) {
        return QPolygon{{bx - k, by - 1},
                        {int(bx - k / 2.0), int(by - 0.66 * k)},
                        {bx, int(by - 1.2 * k)},
                        {int(bx + k / 2.0), int(by - 0.66 * k)},
                        {bx + k, by - 1}};
    };
    QTest::newRow("run 1 start, corners truncated")
        << 0.0 << 5.0 << false << QPolygon{{15, 19}, {17, 16}, {20, 14}, {22, 16}, {25, 19}};
    QTest::newRow("run 1 end") << 59.0 << 5.0 << false << heap(79, 20, 5);
    QTest::newRow("k rounds to even") << 0.0 << 2.5 << false << heap(20, 20, 2);
    QTest::newRow("pulley 2, a sixth round")
        << Pulley2 + HalfTurn / 6 << 5.0 << false << heap(85, 21, 5);
    QTest::newRow("pulley 2, 0.3 round")
        << Pulley2 + 0.3 * HalfTurn << 5.0 << false << heap(88, 24, 5);
    QTest::newRow("pulley 2, 0.36 round")
        << Pulley2 + 0.36 * HalfTurn << 5.0 << false << QPolygon();
    QTest::newRow("pulley 2, half round") << Pulley2 + HalfTurn / 2 << 5.0 << false << QPolygon();
    QTest::newRow("run 2") << Run2 + 20 << 5.0 << false << QPolygon();
    QTest::newRow("pulley 1") << Pulley1 + HalfTurn / 2 << 5.0 << false << QPolygon();
    QTest::newRow("run 1 mirrored") << 0.0 << 5.0 << true << heap(80, 20, 5);
}

void TestAniTrans::coalHeaps()
{
    QFETCH(double, distance);
    QFETCH(double, rk);
    QFETCH(bool, flip);
    QFETCH(QPolygon, heap);
    Conveyor conveyor;
    conveyor.SetShowCoal(true);
    conveyor.SetPosition(At(distance));
    conveyor.SetRk(rk);
    conveyor.SetXFlip(flip);
    const QImage image = Render(conveyor);
    // No marks and no outlines: the coal alone shows where the scoops are.
    QCOMPARE(Count(image, Rgb(clSilver)), 0);
    QCOMPARE(Count(image, Rgb(clTeal)) > 0, !heap.isEmpty());
    QCOMPARE(Count(image, Rgb(clBlack)) > 0, !heap.isEmpty());
    for (const QPoint &corner : heap)
        QVERIFY2(image.pixel(corner) == Rgb(clBlack),
                 qPrintable(QStringLiteral("corner %1, %2").arg(corner.x()).arg(corner.y())));
    // Filled between the top and the base.
    if (!heap.isEmpty())
        QCOMPARE(image.pixel(heap.at(2).x(), (heap.at(2).y() + heap.at(0).y()) / 2), Rgb(clTeal));
}

void TestAniTrans::scoopOutlines_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPoint>("belt");
    QTest::addColumn<QPoint>("cupBottom"); // a pixel between the cup's two lowest points

    // Upright on run 1: leg and cup trail to the left, the cup below the
    // rim. Hanging on run 2: leg down, cup to the right. Half way round
    // pulley 2 the scoop has turned by 3/8 of a circle, half way round
    // pulley 1 by 7/8.
    QTest::newRow("run 1") << 0.0 << false << QPoint(20, 20) << QPoint(12, 25);
    QTest::newRow("run 1 mirrored") << 0.0 << true << QPoint(80, 20) << QPoint(88, 25);
    QTest::newRow("run 2") << Run2 + 20 << false << QPoint(60, 40) << QPoint(65, 48);
    QTest::newRow("pulley 2, half round")
        << Pulley2 + HalfTurn / 2 << false << QPoint(90, 30) << QPoint(92, 21);
    QTest::newRow("pulley 1, half round")
        << Pulley1 + HalfTurn / 2 << false << QPoint(10, 30) << QPoint(8, 39);
}

void TestAniTrans::scoopOutlines()
{
    QFETCH(double, distance);
    QFETCH(bool, flip);
    QFETCH(QPoint, belt);
    QFETCH(QPoint, cupBottom);
    Conveyor conveyor;
    conveyor.SetShowScoops(true);
    conveyor.SetPosition(At(distance));
    conveyor.SetXFlip(flip);
    const QImage image = Render(conveyor);
    QCOMPARE(image.pixel(cupBottom), Rgb(clSilver));
    // The mark on the belt stays under the outline.
    QCOMPARE(image.pixel(belt + QPoint(flip ? -2 : 1, -2)), Rgb(clLime));
}

void TestAniTrans::marksTakeTheCanvasBrush()
{
    // Four scoops: two upright on run 1, two hanging on run 2. The first
    // mark gets the hubs' brush, every later one the coal of the heap
    // drawn before it; the outline is the scoop pen again, not the heap's
    // black.
    Conveyor conveyor;
    conveyor.SetScoopCount(4);
    conveyor.SetShowScoops(true);
    conveyor.SetShowCoal(true);
    conveyor.SetPosition(1);
    Render(conveyor);
    // The next paint starts with the same brushes again.
    const QImage image = Render(conveyor);
    QCOMPARE(image.pixel(22 + 1, 20 + 1), Rgb(clLime));
    QCOMPARE(image.pixel(68 + 1, 20 + 1), Rgb(clTeal));
    QCOMPARE(image.pixel(68 - 3, 20 - 1), Rgb(clSilver));
    QCOMPARE(image.pixel(32 + 1, 40 + 1), Rgb(clTeal));
}

void TestAniTrans::coalBitmap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pattern");

    QTest::newRow("none") << QSize(0, 0) << false;
    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    QTest::newRow("2 x 1") << QSize(2, 1) << false;
    QTest::newRow("1 x 2") << QSize(1, 2) << false;
    QTest::newRow("2 x 2") << QSize(2, 2) << true;
    QTest::newRow("8 x 3") << QSize(8, 3) << true;
}

void TestAniTrans::coalBitmap()
{
    QFETCH(QSize, size);
    QFETCH(bool, pattern);
    TBitmap bitmap(size.width(), size.height());
    bitmap.Canvas()->Brush().SetColor(clPurple);
    bitmap.Canvas()->FillRect(QRect(QPoint(0, 0), size));
    Conveyor conveyor;
    conveyor.SetShowCoal(true);
    conveyor.SetCoalBitmap(bitmap);
    QCOMPARE(conveyor.CoalBitmap()->Width(), size.width());
    // Inside the heap on the start of run 1.
    QCOMPARE(Render(conveyor).pixel(20, 16), Rgb(pattern ? clPurple : clTeal));
}

void TestAniTrans::spokes_data()
{
    QTest::addColumn<int>("blades");
    QTest::addColumn<double>("turn");  // of pulley 1, in full turns
    QTest::addColumn<QPoint>("pixel"); // on pulley 1; pulley 2 is 60 to the right
    QTest::addColumn<bool>("spoke");

    // A spoke runs from the hub (radius 4) to the rim (radius 10) and turns
    // clockwise as the belt advances.
    QTest::newRow("start: to the right") << 1 << 0.0 << QPoint(27, 30) << true;
    QTest::newRow("quarter turn: down") << 1 << 0.25 << QPoint(20, 37) << true;
    QTest::newRow("half turn: to the left") << 1 << 0.5 << QPoint(13, 30) << true;
    QTest::newRow("three quarters: up") << 1 << 0.75 << QPoint(20, 23) << true;
    QTest::newRow("quarter turn: not right") << 1 << 0.25 << QPoint(27, 30) << false;
    QTest::newRow("four: right") << 4 << 0.0 << QPoint(27, 30) << true;
    QTest::newRow("four: up") << 4 << 0.0 << QPoint(20, 23) << true;
    QTest::newRow("four: not diagonal") << 4 << 0.0 << QPoint(25, 25) << false;
    QTest::newRow("no spokes") << 0 << 0.0 << QPoint(27, 30) << false;
    QTest::newRow("negative count") << -2 << 0.0 << QPoint(27, 30) << false;
}

void TestAniTrans::spokes()
{
    QFETCH(int, blades);
    QFETCH(double, turn);
    QFETCH(QPoint, pixel);
    QFETCH(bool, spoke);
    Conveyor conveyor;
    conveyor.SetScoopCount(0);
    conveyor.SetBladeCount(blades);
    // One turn of a pulley is 2·pi·R of belt.
    conveyor.SetPosition(At(turn * 2 * Pi * 10));
    const QImage image = Render(conveyor);
    QCOMPARE(image.pixel(pixel) == Rgb(clFuchsia), spoke);
    QCOMPARE(image.pixel(pixel + QPoint(60, 0)) == Rgb(clFuchsia), spoke);
    if (!spoke)
        QCOMPARE(Count(image, Rgb(clFuchsia)) > 0, blades > 0);
}

void TestAniTrans::spokesRepeat_data()
{
    QTest::addColumn<int>("blades");
    QTest::addColumn<double>("turn");
    QTest::addColumn<bool>("same");

    QTest::newRow("four, a quarter turn") << 4 << 0.25 << true;
    QTest::newRow("four, an eighth") << 4 << 0.125 << false;
    QTest::newRow("three, a third") << 3 << 1 / 3.0 << true;
    QTest::newRow("three, a quarter") << 3 << 0.25 << false;
}

void TestAniTrans::spokesRepeat()
{
    QFETCH(int, blades);
    QFETCH(double, turn);
    QFETCH(bool, same);
    Conveyor conveyor;
    conveyor.SetScoopCount(0);
    conveyor.SetBladeCount(blades);
    conveyor.SetPosition(3);
    const QImage before = Render(conveyor);
    conveyor.SetPosition(3 + At(turn * 2 * Pi * 10));
    QCOMPARE(Render(conveyor) == before, same);
}

void TestAniTrans::degenerateGeometryBeepsOnce_data()
{
    AddDegenerateRows({
        {"coinciding pulleys", QVariantMap{{"X2", 20.0}, {"Y2", 30.0}}},
        {"VirtW 0", QVariantMap{{"VirtW", 0.0}}},
        {"VirtH 0", QVariantMap{{"VirtH", 0.0}}},
        {"VirtW too small to scale", QVariantMap{{"VirtW", 1e-310}}},
        {"VirtH NaN", QVariantMap{{"VirtH", NaN}}},
        {"VirtW infinite", QVariantMap{{"VirtW", Inf}}},
        {"R 0 under spokes", QVariantMap{{"R", 0.0}, {"BladeCount", 4}}},
        {"R NaN", QVariantMap{{"R", NaN}}},
        {"R infinite", QVariantMap{{"R", Inf}}},
        {"X1 NaN", QVariantMap{{"X1", NaN}}},
        {"Y2 minus infinite", QVariantMap{{"Y2", -Inf}}},
        {"pulleys beyond a double's reach", QVariantMap{{"X1", -1e308}, {"X2", 1e308}}},
        {"Position NaN", QVariantMap{{"Position", NaN}}},
        {"Position infinite", QVariantMap{{"Position", Inf}}},
        {"belt shift beyond a double's reach", QVariantMap{{"Position", 1e308}}},
        {"IntR NaN", QVariantMap{{"IntR", NaN}}},
        {"Rk NaN under coal", QVariantMap{{"Rk", NaN}, {"ShowCoal", true}}},
        {"ScoopLH infinite under outlines", QVariantMap{{"ScoopLH", Inf}, {"ShowScoops", true}}},
        {"more scoops than a belt can show",
         QVariantMap{{"ScoopCount", TAniTrans::MaxScoopCount + 1}}},
        {"more spokes than a pulley can show",
         QVariantMap{{"BladeCount", TAniTrans::MaxBladeCount + 1}}},
    });
}

void TestAniTrans::degenerateGeometryBeepsOnce()
{
    TPanel host;
    host.SetColor(clNavy);
    Conveyor conveyor(&host);
    CheckShowsBackgroundWithOneBeep(conveyor, Rgb(clNavy), {},
                                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void TestAniTrans::countsAtTheirCapsPaint()
{
    DialogRecorder recorder;
    Conveyor conveyor;
    conveyor.SetScoopCount(TAniTrans::MaxScoopCount);
    conveyor.SetBladeCount(TAniTrans::MaxBladeCount);
    const QImage image = Render(conveyor);
    QCOMPARE(recorder.Beeps(), 0);
    QCOMPARE(image.pixel(27, 30), Rgb(clFuchsia));
    QVERIFY(Count(image, Rgb(clSilver)) > 0); // the scoop marks
}

void TestAniTrans::zeroRadiusWithoutSpokes()
{
    // Without spokes nothing divides by the radius: the belt runs along the
    // line of centres and the scoops ride on it.
    DialogRecorder recorder;
    Conveyor conveyor;
    conveyor.SetR(0);
    conveyor.SetIntR(0);
    const QImage image = Render(conveyor);
    QCOMPARE(recorder.Beeps(), 0);
    QCOMPARE(image.pixel(50, 30), Rgb(clRed));
    QCOMPARE(Blobs(image, Rgb(clLime)), QList<QRect>{MarkInside(QPoint(20, 30))});
}

void TestAniTrans::zeroScaleCollapses_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("virtW");
    QTest::addColumn<double>("virtH");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<bool>("paintedBefore");

    QTest::newRow("narrower than 10") << QSize(9, 60) << 101.0 << 61.0 << false << true;
    QTest::newRow("lower than 10") << QSize(100, 9) << 101.0 << 61.0 << false << true;
    QTest::newRow("VirtW negative") << QSize(100, 60) << -101.0 << 61.0 << false << true;
    QTest::newRow("VirtH negative") << QSize(100, 60) << 101.0 << -61.0 << false << true;
    QTest::newRow("mirrored") << QSize(100, 60) << -101.0 << 61.0 << true << true;
    QTest::newRow("first paint") << QSize(9, 60) << 101.0 << 61.0 << false << false;
}

void TestAniTrans::zeroScaleCollapses()
{
    QFETCH(QSize, size);
    QFETCH(double, virtW);
    QFETCH(double, virtH);
    QFETCH(bool, flip);
    QFETCH(bool, paintedBefore);
    DialogRecorder recorder;
    Conveyor conveyor;
    conveyor.SetBladeCount(3);
    conveyor.SetXFlip(flip);
    if (paintedBefore)
        Render(conveyor);
    conveyor.resize(size);
    conveyor.SetVirtW(virtW);
    conveyor.SetVirtH(virtH);
    const QImage image = Render(conveyor);
    QCOMPARE(recorder.Beeps(), 0);

    // Everything lands on the corner point just outside the bottom-left (or
    // bottom-right) pixel: only the scoop's mark of the belt last painted
    // reaches into the picture, by three pixels.
    const QRect corner(flip ? size.width() - 3 : 0, size.height() - 3, 3, 3);
    int marked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == Rgb(clWhite))
                continue;
            QVERIFY2(corner.contains(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            ++marked;
        }
    }
    QCOMPARE(marked > 0, paintedBefore);
}

void TestAniTrans::failedPaintKeepsTheLastBelt()
{
    DialogRecorder recorder;
    Conveyor failed;
    failed.SetScoopCount(3);
    Render(failed);
    failed.SetX1(NaN);
    Render(failed);
    QCOMPARE(recorder.Beeps(), 1);
    failed.SetVirtW(-1);

    Conveyor clean;
    clean.SetScoopCount(3);
    Render(clean);
    clean.SetVirtW(-1);
    QCOMPARE(Render(failed), Render(clean));
    QCOMPARE(recorder.Beeps(), 1);
}

void TestAniTrans::changesRepaint_data()
{
    RepaintColumns();

    const struct
    {
        const char *Name;
        QVariant Changed;
        QVariant Same;
    } scalars[] = {
        {"VirtH", 40.0, 61.0},
        {"VirtW", 40.0, 101.0},
        {"X1", 1.0, 20.0},
        {"Y1", 1.0, 30.0},
        {"X2", 1.0, 80.0},
        {"Y2", 1.0, 30.0},
        {"R", 1.0, 10.0},
        {"IntR", 1.0, 4.0},
        {"Rk", 1.0, 5.0},
        {"ScoopCount", 2, 1},
        {"ScoopLH", 1.0, 3.0},
        {"Position", 1.0, 0.0},
        {"BackColor", clRed, clWhite},
        {"ShowScoops", true, false},
        {"ShowCoal", true, false},
        {"CoalColor", clRed, clTeal},
        {"BladeCount", 2, 0},
        {"CoalMin", 1.0, 0.0},
        {"CoalMax", 1.0, 0.5},
        {"XFlip", true, false},
    };
    for (const auto &scalar : scalars) {
        QTest::addRow("%s changed", scalar.Name)
            << QByteArray(scalar.Name) << scalar.Changed << Repaint::Once;
        QTest::addRow("%s unchanged", scalar.Name)
            << QByteArray(scalar.Name) << scalar.Same << Repaint::Same;
    }
    QTest::newRow("Position NaN again") << QByteArray("Position") << QVariant(NaN) << Repaint::Same;
    for (const char *pen : {"Pen", "IntPen", "ScoopPen", "BladePen"}) {
        QTest::addRow("%s.Width", pen)
            << QByteArray(pen) + ".Width" << QVariant(2) << Repaint::Once;
        QTest::addRow("%s.Width unchanged", pen)
            << QByteArray(pen) + ".Width" << QVariant(1) << Repaint::Same;
    }
    for (const char *brush : {"Brush", "IntBrush"})
        QTest::addRow("%s.Style", brush)
            << QByteArray(brush) + ".Style" << QVariant(int(bsCross)) << Repaint::Once;
    // Setting the bitmap repaints without comparing.
    QTest::newRow("CoalBitmap") << QByteArray("CoalBitmap") << QVariant() << Repaint::Always;
}

void TestAniTrans::changesRepaint()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    Conveyor conveyor;
    if (property == "Position" && std::isnan(value.toDouble()))
        conveyor.SetPosition(NaN);
    if (property == "CoalBitmap") {
        // Published read-only; a layout reaches it through its setter. The
        // held bitmap is empty too, so only the setter can repaint.
        QCOMPARE(conveyor.CoalBitmap()->Width(), 0);
        QCOMPARE(PaintsOnChange(conveyor, [&] { conveyor.SetCoalBitmap(TBitmap()); }), 1);
        return;
    }
    CheckRepaintRow(conveyor);
}

void TestAniTrans::diagramLayout()
{
    // The diagram's conveyor as its layout gives it, at the step of its
    // animation where the first two scoops carry coal on the top run.
    RegisterElementClass("TAniTrans", [](QWidget *parent) { return new TAniTrans(parent); });
    QStringList errors;
    const QList<TLayoutElement> layout = ParseLayout(QStringLiteral(R"(
TAniTrans AniTrans1
    Bounds = 0, 0, 150, 50
    VirtW = 150
    VirtH = 50
    X1 = 12
    Y1 = 25
    X2 = 128
    Y2 = 25
    R = 8
    IntR = 3
    Rk = 7
    ScoopCount = 10
    ScoopLH = 5
    Brush.Color = clYellow
    Pen.Color = clRed
    IntPen.Color = clBlue
    IntBrush.Color = clCream
    ScoopPen.Color = clSilver
    BladePen.Color = clSilver
    CoalColor = clTeal
    ShowCoal = True
    ShowScoops = False
    Position = 2.5
)"),
                                                     errors);
    QWidget window;
    const QList<QWidget *> built = BuildLayout(layout, &window, {}, errors);
    QCOMPARE(errors, QStringList());
    QCOMPARE(built.size(), 1);
    auto *conveyor = qobject_cast<TAniTrans *>(built.first());
    QVERIFY(conveyor);
    QCOMPARE(conveyor->ScoopCount(), 10);
    QCOMPARE(conveyor->IntBrush()->Color(), clCream);
    QVERIFY(conveyor->ShowCoal());

    DialogRecorder recorder;
    const QImage image = Render(*conveyor);
    QCOMPARE(recorder.Beeps(), 0);
    QCOMPARE(image.pixel(0, 0), Rgb(clBlack));
    // Scoops 28 apart: four heaps on run 1 and one just round pulley 2,
    // side by side.
    int heaps = 0;
    bool inHeap = false;
    for (int x = 0; x < image.width(); ++x) {
        bool coal = false;
        for (int y = 0; y < image.height(); ++y)
            coal = coal || image.pixel(x, y) == Rgb(clTeal);
        heaps += coal && !inHeap ? 1 : 0;
        inHeap = coal;
    }
    QCOMPARE(heaps, 5);
}

void TestAniTrans::tickRepaints_data()
{
    QTest::addColumn<int>("blades");
    QTest::addColumn<bool>("showCoal");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("changes");

    QTest::newRow("a step: the scoop's pixels") << 0 << false << 10.0 << 11.0 << true;
    QTest::newRow("a step with spokes") << 4 << false << 10.0 << 11.0 << true;
    QTest::newRow("a step with coal") << 0 << true << 10.0 << 9.0 << true;
    QTest::newRow("a step too small to move a pixel") << 4 << true << 10.0 << 10.001 << false;
}

void TestAniTrans::tickRepaints()
{
    QFETCH(int, blades);
    QFETCH(bool, showCoal);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, changes);
    Conveyor conveyor;
    conveyor.resize(200, 120);
    conveyor.SetBladeCount(blades);
    conveyor.SetShowCoal(showCoal);
    conveyor.SetPosition(from);
    CheckTickRepaint(
        conveyor, [&] { conveyor.SetPosition(to); }, [&] { conveyor.StyleChanged(); }, changes);
}

QTEST_MAIN(TestAniTrans)
#include "tst_anitrans.moc"
