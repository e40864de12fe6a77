#include "equipment/columnballs.h"

#include "platform/random.h"
#include "rockballs.h"

#include <QList>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
const double Root2 = std::sqrt(2.0);

using TColumn = TColumnBalls::TColumn;
using TMotion = TColumnBalls::TMotion;

// The diagram's mixer: water at 65, the column 30..80 from the cone's top at
// 30 up to its rim at 80, whose sloping wall runs along y = x up to the
// top-right corner.
constexpr TColumn DiagramColumn{65, 30, 80, 30, 80};

// The diagram's motion: the defaults but for a SpeedK of 0.25.
TColumnBalls DiagramBalls()
{
    TColumnBalls balls;
    balls.Motion().SpeedK = 0.25;
    return balls;
}

// The balls after one step from `start`.
TRockBallList Stepped(TColumnBalls balls, const TColumn &column, const QList<TRockBall> &start)
{
    for (const TRockBall &ball : start) {
        if (!balls.AddBall(&ball))
            qFatal("ball not taken");
    }
    balls.NextStep(column);
    return balls.Balls();
}

bool AllFinite(const TRockBall &ball)
{
    return std::isfinite(ball.X) && std::isfinite(ball.Y) && std::isfinite(ball.VX) &&
           std::isfinite(ball.VY);
}

using Setting = void (*)(TMotion &);

} // namespace

Q_DECLARE_METATYPE(Setting)

class TestColumnBalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void airOrWater_data();
    void airOrWater();
    void columnWalls_data();
    void columnWalls();
    void slopingWall_data();
    void slopingWall();
    void removalAtCone_data();
    void removalAtCone();
    void nonFiniteBallsLeave_data();
    void nonFiniteBallsLeave();
    void feedTicks_data();
    void feedTicks();
    void newBalls();
    void fedBallsPassThroughTheColumn();
};

void TestColumnBalls::airOrWater_data()
{
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");

    // From rest at x 55 with AirVX 0.4 and WaterVX -0.4; the level is 65.
    // Inside the column (below 80) the velocity is then damped by 0.7.
    QTest::newRow("above the water: air") << 70.0 << 55.1 << 69.5 << 0.28 << -1.4;
    QTest::newRow("at the level: water") << 65.0 << 54.9 << 64.75 << -0.28 << -0.7;
    QTest::newRow("crossing the surface: air, as before the move")
        << 65.2 << 55.1 << 64.7 << 0.28 << -1.4;
    QTest::newRow("below the water") << 50.0 << 54.9 << 49.75 << -0.28 << -0.7;
    QTest::newRow("above the rim: not damped") << 90.0 << 55.1 << 89.5 << 0.4 << -2.0;
}

void TestColumnBalls::airOrWater()
{
    QFETCH(double, y0);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, vx);
    QFETCH(double, vy);
    TColumnBalls balls = DiagramBalls();
    balls.Motion().AirVX = 0.4;
    balls.Motion().WaterVX = -0.4;
    const TRockBall moved = Stepped(balls, DiagramColumn, {Ball(55, y0, 2)})[0];
    QCOMPARE(moved.X, x);
    QCOMPARE(moved.Y, y);
    QCOMPARE(moved.VX, vx);
    QCOMPARE(moved.VY, vy);
}

void TestColumnBalls::columnWalls_data()
{
    QTest::addColumn<double>("conusRight");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("vx0");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("vx");

    // A ball of radius 4 in the column from 30 (below the water unless said).
    QTest::newRow("crosses the left wall") << 80.0 << 50.0 << 36.0 << -10.0 << 35.0 << 7.0;
    QTest::newRow("crosses the right wall") << 80.0 << 50.0 << 74.0 << 10.0 << 75.0 << -7.0;
    QTest::newRow("touching the wall is no crossing")
        << 80.0 << 50.0 << 36.0 << -8.0 << 34.0 << -5.6;
    QTest::newRow("narrower than the ball: back from both walls")
        << 36.0 << 50.0 << 33.0 << -1.0 << 31.0 << -0.7;
    QTest::newRow("above the rim: no column walls")
        << 80.0 << 85.0 << 31.0 << -10.0 << 28.5 << -10.0;
}

void TestColumnBalls::columnWalls()
{
    QFETCH(double, conusRight);
    QFETCH(double, y0);
    QFETCH(double, x0);
    QFETCH(double, vx0);
    QFETCH(double, x);
    QFETCH(double, vx);
    TColumn column = DiagramColumn;
    column.ConusRight = conusRight;
    const TRockBall moved = Stepped(DiagramBalls(), column, {Ball(x0, y0, 4, vx0)})[0];
    QCOMPARE(moved.X, x);
    QCOMPARE(moved.VX, vx);
}

void TestColumnBalls::slopingWall_data()
{
    QTest::addColumn<double>("conusRight");
    QTest::addColumn<double>("flakeTop");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("vx0");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");

    // A ball of radius 4 starting with vy 2, which the air's -2 cancels: it
    // moves by vx / 4 only, before it meets the wall.
    //
    // The diagram's wall runs from (80, 80) to (100, 100), along y = x.
    // Moved to (89, 93), the ball is 2√2 from the wall's foot (91, 91) and
    // leaves along the inward normal at its speed of 4, set back to touch.
    QTest::newRow("diagram: closer than its radius")
        << 80.0 << 80.0 << 90.0 << -4.0 << 93.0 << 91 - 2 * Root2 << 91 + 2 * Root2 << -2 * Root2
        << 2 * Root2;
    // Moved through the wall to (93, 90): set back to the vessel's side, the
    // velocity along the normal from the foot (91.5, 91.5) to the centre.
    QTest::newRow("diagram: through the wall")
        << 80.0 << 80.0 << 94.0 << -4.0 << 90.0 << 91.5 - 2 * Root2 << 91.5 + 2 * Root2 << 2 * Root2
        << -2 * Root2;
    QTest::newRow("diagram: farther than its radius")
        << 80.0 << 80.0 << 84.0 << 0.0 << 96.0 << 84.0 << 96.0 << 0.0 << 0.0;
    // No direction to leave by: the collision waits for the next step.
    QTest::newRow("diagram: centre on the wall")
        << 80.0 << 80.0 << 91.0 << -4.0 << 90.0 << 90.0 << 90.0 << -4.0 << 0.0;
    // The column's right edge at 100 or the rim at the top leave no wall.
    QTest::newRow("no wall: column reaches the right edge")
        << 100.0 << 80.0 << 100.0 << -4.0 << 90.0 << 99.0 << 90.0 << -4.0 << 0.0;
    QTest::newRow("no wall: rim at the top")
        << 80.0 << 100.0 << 90.0 << -4.0 << 100.5 << 89.0 << 100.5 << -4.0 << 0.0;
    // The slope overflows a double: no finite foot, no collision.
    QTest::newRow("wall too steep to compute")
        << 99.5 << -1.7e308 << 100.0 << -4.0 << 90.0 << 99.0 << 90.0 << -4.0 << 0.0;
}

void TestColumnBalls::slopingWall()
{
    QFETCH(double, conusRight);
    QFETCH(double, flakeTop);
    QFETCH(double, x0);
    QFETCH(double, vx0);
    QFETCH(double, y0);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, vx);
    QFETCH(double, vy);
    TColumn column = DiagramColumn;
    column.WaterLevel = 80;
    column.ConusRight = conusRight;
    column.FlakeTop = flakeTop;
    const TRockBallList moved = Stepped(DiagramBalls(), column, {Ball(x0, y0, 4, vx0, 2)});
    QCOMPARE(moved.Count(), 1);
    QVERIFY(AllFinite(moved[0]));
    QCOMPARE(moved[0].X, x);
    QCOMPARE(moved[0].Y, y);
    QCOMPARE(moved[0].VX, vx);
    QCOMPARE(moved[0].VY, vy);
}

void TestColumnBalls::removalAtCone_data()
{
    QTest::addColumn<QList<double>>("heights");   // of the balls, in list order
    QTest::addColumn<QList<double>>("survivors"); // their heights after one step

    // Radius 2, sinking by 0.25 in the water: from 32.1 the lower edge ends
    // below the cone's top at 30, from 32.25 on it.
    QTest::newRow("first two and the last reach the cone")
        << QList<double>{32.1, 32.1, 50, 32.1} << QList<double>{49.75};
    QTest::newRow("lower edge ending on the cone's top stays")
        << QList<double>{32.25, 32.1} << QList<double>{32.0};
    QTest::newRow("all reach the cone") << QList<double>{32.1, 32.1} << QList<double>{};
}

void TestColumnBalls::removalAtCone()
{
    QFETCH(QList<double>, heights);
    QFETCH(QList<double>, survivors);
    QList<TRockBall> start;
    for (double height : heights)
        start << Ball(55, height, 2);
    const TRockBallList moved = Stepped(DiagramBalls(), DiagramColumn, start);
    QList<double> left;
    for (int i = 0; i < moved.Count(); ++i)
        left << moved[i].Y;
    QCOMPARE(left, survivors);
}

void TestColumnBalls::nonFiniteBallsLeave_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("survivors");

    // A ball in the feed space and one sinking in the column; a setting that
    // leaves a ball with no finite place takes it out of the list.
    QTest::newRow("AirVX NaN: the ball in the air")
        << Setting([](TMotion &m) { m.AirVX = NaN; }) << 2.0 << 1;
    QTest::newRow("WaterSpeedK NaN: the ball in the column")
        << Setting([](TMotion &m) { m.WaterSpeedK = NaN; }) << 2.0 << 1;
    QTest::newRow("SpeedK infinite: both")
        << Setting([](TMotion &m) { m.SpeedK = Inf; }) << 2.0 << 0;
    QTest::newRow("radius NaN: both") << Setting([](TMotion &) {}) << NaN << 0;
}

void TestColumnBalls::nonFiniteBallsLeave()
{
    QFETCH(Setting, setting);
    QFETCH(double, radius);
    QFETCH(int, survivors);
    TColumnBalls balls = DiagramBalls();
    setting(balls.Motion());
    TColumn column = DiagramColumn;
    column.WaterLevel = 80;
    const TRockBallList moved =
        Stepped(balls, column, {Ball(88, 94, radius, -6, -2), Ball(55, 60, radius)});
    QCOMPARE(moved.Count(), survivors);
    for (int i = 0; i < moved.Count(); ++i)
        QVERIFY(AllFinite(moved[i]));
}

void TestColumnBalls::feedTicks_data()
{
    QTest::addColumn<qint64>("tick");
    QTest::addColumn<bool>("feeds");

    QTest::newRow("0") << qint64(0) << false;
    QTest::newRow("2") << qint64(2) << false;
    QTest::newRow("3: the first") << qint64(3) << true;
    QTest::newRow("4") << qint64(4) << false;
    QTest::newRow("9: the second") << qint64(9) << true;
    QTest::newRow("beyond an int") << qint64(6) * (qint64(1) << 40) + 3 << true;
}

void TestColumnBalls::feedTicks()
{
    QFETCH(qint64, tick);
    QFETCH(bool, feeds);
    QCOMPARE(TColumnBalls::FeedsOnTick(tick), feeds);
}

void TestColumnBalls::newBalls()
{
    RandomSeed(7);
    constexpr int count = 200;
    int coal = 0;
    double vx = 0;
    double vy = 0;
    for (int i = 0; i < count; ++i) {
        const TRockBall ball = TColumnBalls::NewBall();
        // At the top right, clear of the top edge by 2 and of the right one
        // by twice its radius.
        QCOMPARE(ball.X, 100 - 3 * ball.Radius);
        QCOMPARE(ball.Y, 100 - ball.Radius - 2);
        QVERIFY2(ball.Radius > 3 && ball.Radius < 5, qPrintable(QString::number(ball.Radius)));
        QVERIFY(ball.Kind == rbCoal || ball.Kind == rbRock);
        coal += ball.Kind == rbCoal ? 1 : 0;
        vx += ball.VX;
        vy += ball.VY;
    }
    // Coal and rock about even, thrown to the left and down.
    QVERIFY2(coal > count / 3 && coal < 2 * count / 3, qPrintable(QString::number(coal)));
    QVERIFY(std::abs(vx / count + 6) < 0.5);
    QVERIFY(std::abs(vy / count + 2) < 0.1);
}

void TestColumnBalls::fedBallsPassThroughTheColumn()
{
    // As the diagram runs the mixer: fed while coal arrives, then stopped.
    RandomSeed(7);
    TColumnBalls balls = DiagramBalls();
    TColumn column = DiagramColumn;
    column.WaterLevel = 80;
    int fed = 0;
    for (qint64 tick = 0; tick < 600; ++tick) {
        balls.NextStep(column);
        if (tick < 300 && TColumnBalls::FeedsOnTick(tick)) {
            const TRockBall ball = TColumnBalls::NewBall();
            QVERIFY(balls.AddBall(&ball));
            ++fed;
        }
        const TRockBallList &list = balls.Balls();
        for (int i = 0; i < list.Count(); ++i) {
            const TRockBall &ball = list[i];
            QVERIFY2(ball.X - ball.Radius >= 0 && ball.X + ball.Radius <= 100,
                     qPrintable(QStringLiteral("tick %1: x %2").arg(tick).arg(ball.X)));
            // Under the rim a ball is held between the column's walls.
            if (ball.Y < column.FlakeTop) {
                QVERIFY(ball.X - ball.Radius >= column.ConusLeft);
                QVERIFY(ball.X + ball.Radius <= column.ConusRight);
            }
        }
    }
    QCOMPARE(fed, 50);
    QCOMPARE(balls.Balls().Count(), 0);
}

QTEST_MAIN(TestColumnBalls)
#include "tst_columnballs.moc"
