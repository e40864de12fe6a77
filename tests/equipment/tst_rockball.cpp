/*
 * Checks TRockBallList, a list of at most MaxCount balls that stores copies. Add rejects null and
 * a full list. Delete removes a ball by index while keeping the order, and ignores indices outside
 * 0..Count-1. StepEach visits each ball once in order and drops at once any ball whose callback
 * returns false; balls added during a walk are kept but not visited.
 */
#include "equipment/rockball.h"

#include <QList>
#include <QTest>

namespace {

// Builds a default ball that differs only in X, which the tests use as the ball's identity and, in
// stepEach, as the instruction for its step.
TRockBall Ball(double x)
{
    TRockBall ball;
    ball.X = x;
    return ball;
}

QList<double> Xs(const TRockBallList &balls)
{
    QList<double> xs;
    for (int i = 0; i < balls.Count(); ++i)
        xs << balls[i].X;
    return xs;
}

} // namespace

class TestRockBall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addKeepsACopy();
    void deleteKeepsTheOrder_data();
    void deleteKeepsTheOrder();
    void fullListTakesNoMore();
    void stepEach_data();
    void stepEach();
};

void TestRockBall::addKeepsACopy()
{
    TRockBallList balls;
    QVERIFY(!balls.Add(nullptr));
    QCOMPARE(balls.Count(), 0);

    // The initialiser fills X, Y, Layer, Radius, Kind, VX, VY, OwnVX and OwnVY in that order, each
    // with a distinct value so that a swapped field would show.
    TRockBall ball{1, 2, 6, 3, rbRock, 4, 5, 7, 8};
    QVERIFY(balls.Add(&ball));
    // Changing the original after Add must not reach the list, which shows that Add kept a copy.
    ball.X = 100;
    const TRockBall &kept = balls[0];
    QCOMPARE(kept.X, 1.0);
    QCOMPARE(kept.Y, 2.0);
    QCOMPARE(kept.Layer, 6.0);
    QCOMPARE(kept.Radius, 3.0);
    QCOMPARE(kept.Kind, int(rbRock));
    QCOMPARE(kept.VX, 4.0);
    QCOMPARE(kept.VY, 5.0);
    QCOMPARE(kept.OwnVX, 7.0);
    QCOMPARE(kept.OwnVY, 8.0);
}

void TestRockBall::deleteKeepsTheOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QList<double>>("left");

    QTest::newRow("first") << 0 << true << QList<double>{2, 3};
    QTest::newRow("middle") << 1 << true << QList<double>{1, 3};
    QTest::newRow("last") << 2 << true << QList<double>{1, 2};
    // Both -1 and Count lie just outside the valid range, so Delete returns false and leaves all
    // three balls.
    QTest::newRow("-1: nothing") << -1 << false << QList<double>{1, 2, 3};
    QTest::newRow("count: nothing") << 3 << false << QList<double>{1, 2, 3};
}

void TestRockBall::deleteKeepsTheOrder()
{
    QFETCH(int, index);
    QFETCH(bool, deleted);
    QFETCH(QList<double>, left);
    TRockBallList balls;
    for (double x : {1, 2, 3}) {
        const TRockBall ball = Ball(x);
        QVERIFY(balls.Add(&ball));
    }
    QCOMPARE(balls.Delete(index), deleted);
    QCOMPARE(Xs(balls), left);
}

void TestRockBall::fullListTakesNoMore()
{
    TRockBallList balls;
    const TRockBall ball = Ball(1);
    for (int i = 0; i < TRockBallList::MaxCount; ++i)
        QVERIFY(balls.Add(&ball));
    // The add after MaxCount fails without changing the count.
    QVERIFY(!balls.Add(&ball));
    QCOMPARE(balls.Count(), TRockBallList::MaxCount);
    // A ball that leaves makes room for one more.
    QVERIFY(balls.Delete(0));
    QVERIFY(balls.Add(&ball));
    QCOMPARE(balls.Count(), TRockBallList::MaxCount);
}

void TestRockBall::stepEach_data()
{
    QTest::addColumn<QList<double>>("balls"); // by X; a negative X leaves, X 0 adds X 99
    QTest::addColumn<QList<int>>("counts");   // the list's size at each step
    QTest::addColumn<QList<double>>("left");

    // Every ball is stepped once, in order; one that left is gone at once.
    QTest::newRow("none leaves") << QList<double>{1, 2, 3} << QList<int>{3, 3, 3}
                                 << QList<double>{1, 2, 3};
    // In "two in a row leave", the walk sees 4 at ball 1 and at -2, then 3 at -3 because -2 is
    // already gone, and finally 2 at ball 4.
    QTest::newRow("first leaves") << QList<double>{-1, 2, 3} << QList<int>{3, 2, 2}
                                  << QList<double>{2, 3};
    QTest::newRow("two in a row leave")
        << QList<double>{1, -2, -3, 4} << QList<int>{4, 4, 3, 2} << QList<double>{1, 4};
    QTest::newRow("last leaves") << QList<double>{1, 2, -3} << QList<int>{3, 3, 3}
                                 << QList<double>{1, 2};
    QTest::newRow("all leave") << QList<double>{-1, -2} << QList<int>{2, 1} << QList<double>{};
    QTest::newRow("empty") << QList<double>{} << QList<int>{} << QList<double>{};
    // A ball a step adds waits for the next walk.
    QTest::newRow("a step adds one") << QList<double>{1, 0, 2} << QList<int>{3, 3, 4}
                                     << QList<double>{1, 0, 2, 99};
}

void TestRockBall::stepEach()
{
    QFETCH(QList<double>, balls);
    QFETCH(QList<int>, counts);
    QFETCH(QList<double>, left);
    TRockBallList list;
    for (double x : balls) {
        const TRockBall ball = Ball(x);
        QVERIFY(list.Add(&ball));
    }
    QList<double> stepped;
    QList<int> seen;
    // The callback records each ball and the list's size at that moment, makes a ball with X 0 add
    // ball 99 mid-walk, and keeps only balls with a non-negative X.
    list.StepEach([&](TRockBall &ball) {
        stepped << ball.X;
        seen << list.Count();
        const bool stays = ball.X >= 0;
        if (ball.X == 0) {
            const TRockBall added = Ball(99);
            list.Add(&added);
        }
        return stays;
    });
    // Stepped matching the input shows that each original ball was visited once, in order, and
    // that the added 99 was not visited.
    QCOMPARE(stepped, balls);
    QCOMPARE(seen, counts);
    QCOMPARE(Xs(list), left);
}

QTEST_MAIN(TestRockBall)
#include "tst_rockball.moc"
