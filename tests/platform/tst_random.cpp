/*
 * Tests the shared generator behind RandomSeed, RandomUniform, RandomInt and RandomNormal.
 * Reseeding must repeat a sequence, and many draws must stay in range and match the expected mean
 * and spread. Every test seeds first, so no result depends on which test ran before it.
 */
#include "platform/random.h"

#include <QTest>

#include <cmath>

class TestRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameSeedRepeatsTheSequence();
    void uniformStaysInItsRange();
    void intStaysInItsRange_data();
    void intStaysInItsRange();
    void normalHasItsMeanAndDeviation();
};

void TestRandom::sameSeedRepeatsTheSequence()
{
    RandomSeed(12345);
    QList<double> first;
    for (int i = 0; i < 20; ++i)
        first.append(RandomNormal(0, 1));
    RandomSeed(12345);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(RandomNormal(0, 1), first.at(i));
    RandomSeed(54321);
    // A different seed must change at least the first draw.
    QVERIFY(RandomNormal(0, 1) != first.first());
}

void TestRandom::uniformStaysInItsRange()
{
    RandomSeed(1);
    double sum = 0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const double x = RandomUniform();
        QVERIFY(x >= 0.0 && x < 1.0);
        sum += x;
    }
    // Over 100000 draws, the mean of values in [0, 1) must lie within 0.01 of 0.5.
    QVERIFY(std::abs(sum / draws - 0.5) < 0.01);
}

void TestRandom::intStaysInItsRange_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("one value") << 1 << 0 << 0;
    QTest::newRow("die") << 6 << 0 << 5;
    // RandomInt returns 0 for any n that is not above zero, the same as for an n of 1.
    QTest::newRow("zero gives zero") << 0 << 0 << 0;
    QTest::newRow("negative gives zero") << -5 << 0 << 0;
}

void TestRandom::intStaysInItsRange()
{
    QFETCH(int, n);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    RandomSeed(7);
    // low starts at the top of the range and high at the bottom, so the final checks pass only
    // when both ends were actually drawn. A die gives about 1667 of each face in 10000 draws.
    int low = highest;
    int high = lowest;
    for (int i = 0; i < 10000; ++i) {
        const int x = RandomInt(n);
        QVERIFY(x >= lowest && x <= highest);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // Every end of the range is reached.
    QCOMPARE(low, lowest);
    QCOMPARE(high, highest);
}

void TestRandom::normalHasItsMeanAndDeviation()
{
    RandomSeed(2024);
    const int draws = 200000;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < draws; ++i) {
        const double x = RandomNormal(128, 43);
        QVERIFY(std::isfinite(x));
        sum += x;
        squares += x * x;
    }
    const double mean = sum / draws;
    // The population deviation is computed from running sums: the square root of the mean square
    // minus the squared mean.
    const double deviation = std::sqrt(squares / draws - mean * mean);
    QVERIFY2(std::abs(mean - 128) < 0.5, qPrintable(QString::number(mean)));
    QVERIFY2(std::abs(deviation - 43) < 0.5, qPrintable(QString::number(deviation)));
}

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
