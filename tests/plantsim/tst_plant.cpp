// The simulated process: repeatable, sensible values, commands taking effect.
#include "plant.h"

#include <QtTest>

#include <cmath>

namespace {

// Compares the listed fields with exact ==. Two plants therefore agree only if each step gave
// bit-identical numbers. MIN_UKS and _PLSZ are not among the fields compared.
bool Same(const TPlantSample &a, const TPlantSample &b)
{
    return a.PLS == b.PLS && a.PLSZ == b.PLSZ && a.URNS == b.URNS && a.URNS2 == b.URNS2 &&
           a.URKS == b.URKS && a.VODA1 == b.VODA1 && a.VODA2 == b.VODA2 && a.VODA22 == b.VODA22 &&
           a.DSUS == b.DSUS && a.NAGR == b.NAGR && a.RAB == b.RAB && a.RN == b.RN &&
           a.MAX_UKS == b.MAX_UKS && a.MIN_UNS == b.MIN_UNS;
}

// Every test passes this one moment to Sample, so samples can differ only through the plant's
// state and not through the time given.
const QDateTime Moment(QDate(2024, 5, 1), QTime(7, 0));

} // namespace

// Registers TPlantConstants with the meta-type system so that it can serve as a QTest data column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(TPlantConstants)

class TestPlant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seedMakesTheRunRepeatable()
    {
        // a and b share seed 42 and c uses 43. After each 60-second step, a and b must give equal
        // samples and equal journal lines, while c need differ from a only once in 2000 steps.
        TPlant a(42), b(42), c(43);
        bool differs = false;
        for (int i = 0; i < 2000; ++i) {
            a.Step(60);
            b.Step(60);
            c.Step(60);
            // The failure message carries the step index, so a divergence reports the step where
            // it first appeared.
            QVERIFY2(Same(a.Sample(Moment), b.Sample(Moment)), qPrintable(QString::number(i)));
            QCOMPARE(a.TakeMessages(), b.TakeMessages());
            // differs latches at true, so a single diverging step is enough.
            differs = differs || !Same(a.Sample(Moment), c.Sample(Moment));
        }
        QVERIFY(differs);
    }

    // A month of history: every value in its range, flags that agree with
    // the levels, and the section running, idling and standing in
    // believable shares, with a journal line for each change.
    void monthOfHistoryIsConsistent()
    {
        // With the seed fixed, the month is the same run every time. A change to how the plant
        // draws its random values can still move the shares below past a bound.
        TPlant plant(7);
        const TPlantConstants limits;
        int loaded = 0, idle = 0, stopped = 0, starts = 0, stops = 0, alarms = 0;
        TPlant::TMode mode = plant.Mode();
        // 30 days of 1440 one-minute steps gives 43200 samples.
        const int minutes = 30 * 1440;
        for (int i = 0; i < minutes; ++i) {
            plant.Step(60);
            const TPlantSample s = plant.Sample(Moment);
            for (double level : {s.URKS, s.URNS, s.URNS2, s.VODA1, s.VODA2, s.VODA22, s.DSUS})
                QVERIFY(level >= 0 && level <= 100);
            QVERIFY(s.NAGR >= 0);
            QVERIFY(s.PLS > 1000 && s.PLS < 2000);
            // RN implies RAB, so loaded is a substate of running.
            QVERIFY(!s.RN || s.RAB);
            QVERIFY(!(s.MAX_UKS && s.MIN_UKS));
            // A high alarm may stay set while URKS has fallen back by less than AlarmHysteresis,
            // so the check allows that margin. MIN_UNS mirrors it above LevelLowNS.
            QVERIFY(!s.MAX_UKS || s.URKS > limits.LevelHighKS - TPlant::AlarmHysteresis);
            QVERIFY(!s.MIN_UNS || s.URNS < limits.LevelLowNS + TPlant::AlarmHysteresis);
            // While stopped, VODA1 must be exactly zero, not merely small.
            if (!s.RAB)
                QCOMPARE(s.VODA1, 0.0);
            // Because RN implies RAB, each sample counts in exactly one of loaded, idle or
            // stopped.
            loaded += s.RN;
            idle += s.RAB && !s.RN;
            stopped += !s.RAB;

            const QStringList messages = plant.TakeMessages();
            // count matches whole entries, so only the exact start and stop lines are counted. The
            // alarm count takes every line with the collector-level prefix, which includes lines
            // for both raising and clearing.
            starts += messages.count(QStringLiteral("Пуск тяжелосредного гидроциклона"));
            stops += messages.count(QStringLiteral("Останов тяжелосредного гидроциклона"));
            for (const QString &message : messages)
                alarms += message.startsWith(QStringLiteral("Уровень в сборнике"));
            // On leaving Stopped, the start line must open that step's batch; on entering Stopped,
            // the stop line must close it. Both checks also require a mode change to produce a
            // non-empty batch.
            if (mode == TPlant::TMode::Stopped && plant.Mode() != mode)
                QCOMPARE(messages.first(), QStringLiteral("Пуск тяжелосредного гидроциклона"));
            if (mode != plant.Mode() && plant.Mode() == TPlant::TMode::Stopped)
                QCOMPARE(messages.last(), QStringLiteral("Останов тяжелосредного гидроциклона"));
            mode = plant.Mode();
        }
        // Of the 43200 samples, loaded must lie strictly between 21600 and 41040. Idle and stopped
        // each need more than 432.
        QVERIFY2(loaded > minutes / 2 && loaded < minutes * 95 / 100,
                 qPrintable(QString::number(loaded)));
        QVERIFY(idle > minutes / 100);
        QVERIFY(stopped > minutes / 100);
        QVERIFY(starts > 10);
        // Starts and stops may differ by one, since the month can end in the middle of a run.
        QVERIFY(std::abs(starts - stops) <= 1);
        QVERIFY(alarms > 0);
    }

    // _PLSZ takes a command at once, PLSZ after the controller's delay,
    // and the density then moves toward it.
    void densityCommand()
    {
        TPlant plant(3);
        // Ten minutes of one-second steps with seed 3 must leave the plant out of Stopped, which
        // is checked next.
        for (int i = 0; i < 600; ++i)
            plant.Step(1);
        // Drains the journal so that the comparison below sees only the command's own line.
        plant.TakeMessages();
        QVERIFY(plant.Mode() != TPlant::TMode::Stopped);
        const double before = plant.Sample(Moment).PLSZ;

        plant.CommandDensity(1920.5, QStringLiteral("root@localhost"));
        QCOMPARE(plant.TakeMessages(),
                 QStringList{"Новое задание плотности суспензии: 1920.5 кг/м3 (root@localhost)"});
        // _PLSZ shows the command at once. With one-second steps, PLSZ keeps the old value after
        // the first step and takes the command after the second.
        TPlantSample s = plant.Sample(Moment);
        QCOMPARE(s._PLSZ, 1920.5);
        QCOMPARE(s.PLSZ, before);
        plant.Step(1);
        QCOMPARE(plant.Sample(Moment).PLSZ, before);
        plant.Step(1);
        QCOMPARE(plant.Sample(Moment).PLSZ, 1920.5);

        // After ten more minutes the section must be running, with PLS within 35 kg/m3 of the new
        // set-point.
        for (int i = 0; i < 600; ++i)
            plant.Step(1);
        s = plant.Sample(Moment);
        QVERIFY(s.RAB);
        QVERIFY2(std::abs(s.PLS - 1920.5) < 35, qPrintable(QString::number(s.PLS)));
    }

    // A set-point beyond the range of table setup is taken at the nearest
    // end of it, and the journal says so.
    void densityCommandIsHeldInTheRange_data()
    {
        // An empty refusal means one journal line, the acceptance. Otherwise the refusal follows
        // it as a second, last line.
        QTest::addColumn<double>("command");
        QTest::addColumn<double>("held");
        QTest::addColumn<QString>("refusal");
        const QString none;
        QTest::newRow("inside") << 1920.5 << 1920.5 << none;
        // The upper end itself is accepted without a refusal, so the range is closed at both ends.
        QTest::newRow("at the upper end") << 2200.0 << 2200.0 << none;
        QTest::newRow("above")
            << 2400.0 << 2200.0
            << "Задание плотности суспензии вне пределов 1700–2200 кг/м3, принято 2200 кг/м3";
        QTest::newRow("below")
            << 1000.0 << 1700.0
            << "Задание плотности суспензии вне пределов 1700–2200 кг/м3, принято 1700 кг/м3";
    }

    void densityCommandIsHeldInTheRange()
    {
        QFETCH(double, command);
        QFETCH(double, held);
        QFETCH(QString, refusal);
        TPlant plant(3);
        plant.CommandDensity(command, QStringLiteral("op"));
        const QStringList messages = plant.TakeMessages();
        QCOMPARE(messages.size(), refusal.isEmpty() ? 1 : 2);
        if (!refusal.isEmpty())
            QCOMPARE(messages.last(), refusal);
        // One step of CommandDelaySeconds is enough for PLSZ to take the command. _PLSZ keeps the
        // raw command even when PLSZ is clamped, for example 2400 against 2200.
        plant.Step(TPlant::CommandDelaySeconds);
        QCOMPARE(plant.Sample(Moment)._PLSZ, command);
        QCOMPARE(plant.Sample(Moment).PLSZ, held);
    }

    void narrowerRangeMovesTheHeldSetPoint()
    {
        TPlant plant(3);
        TPlantConstants constants;
        // Raising DensityMin to 2000 clamps the held set-point to the new lower end immediately,
        // with no Step needed.
        constants.DensityMin = 2000;
        QVERIFY(plant.SetConstants(constants));
        QCOMPARE(plant.Sample(Moment).PLSZ, 2000.0);
    }

    // A set of constants is taken whole or not at all.
    void constantsAreCheckedWhole_data()
    {
        QTest::addColumn<TPlantConstants>("constants");
        QTest::addColumn<bool>("taken");
        // Starts from the defaults and applies one change, so each row differs from the defaults
        // only in the fields it names.
        const auto with = [](auto change) {
            TPlantConstants c;
            change(c);
            return c;
        };
        QTest::newRow("narrower limits")
            << with([](auto &c) { c.LevelHighKS = 70, c.LevelLowKS = 30, c.LevelNS2Set = 65; })
            << true;
        // Limits of exactly 0 and 100 are taken, while equal high and low limits are refused.
        // Validity therefore needs low strictly below high, with both inside 0..100.
        QTest::newRow("limits at 0 and 100")
            << with([](auto &c) { c.LevelHighNS = 100, c.LevelLowNS = 0; }) << true;
        QTest::newRow("crossed limits")
            << with([](auto &c) { c.LevelLowKS = 90, c.LevelNS2Set = 65; }) << false;
        QTest::newRow("equal limits")
            << with([](auto &c) { c.LevelHighNS = c.LevelLowNS = 50; }) << false;
        QTest::newRow("limit above 100") << with([](auto &c) { c.LevelHighNS2 = 120; }) << false;
        QTest::newRow("negative limit") << with([](auto &c) { c.LevelLowNS2 = -1; }) << false;
        // A NaN limit must be refused even though no range comparison can rank it.
        QTest::newRow("no number") << with([](auto &c) { c.LevelHighKS = std::nan(""); }) << false;
        QTest::newRow("density range reversed")
            << with([](auto &c) { c.DensityMin = 1700, c.DensityMax = 1400; }) << false;
        // A DensityMin of zero is refused even though it lies below DensityMax.
        QTest::newRow("density of nothing") << with([](auto &c) { c.DensityMin = 0; }) << false;
        QTest::newRow("НС2 set-point above 100")
            << with([](auto &c) { c.LevelNS2Set = 101; }) << false;
    }

    void constantsAreCheckedWhole()
    {
        QFETCH(TPlantConstants, constants);
        QFETCH(bool, taken);
        TPlant plant(1);
        QCOMPARE(plant.SetConstants(constants), taken);
        // A refused set leaves Constants() equal to the defaults, so no field from it is applied
        // partially.
        QVERIFY(plant.Constants() == (taken ? constants : TPlantConstants{}));
    }

    // An alarm limit moved past the level raises the alarm on the next step;
    // moved back, it clears.
    void alarmFollowsItsLimit()
    {
        // Ten minutes with seed 7 must leave URKS above 30 and the high alarm off, which the next
        // check asserts before the limit is moved.
        TPlant plant(7);
        for (int i = 0; i < 10; ++i)
            plant.Step(60);
        plant.TakeMessages();
        const TPlantSample before = plant.Sample(Moment);
        QVERIFY(!before.MAX_UKS && before.URKS > 30);

        TPlantConstants constants;
        // Putting the limit 10 points under the current level raises MAX_UKS on the next
        // one-second step and journals the alarm.
        constants.LevelHighKS = before.URKS - 10;
        QVERIFY(plant.SetConstants(constants));
        plant.Step(1);
        QCOMPARE(plant.Sample(Moment).MAX_UKS, 1);
        QVERIFY(plant.TakeMessages().contains(
            QStringLiteral("Уровень в сборнике КС выше максимального")));

        // Empty braces restore the defaults. The alarm then clears on the next step with a journal
        // line saying the level is back to normal.
        QVERIFY(plant.SetConstants({}));
        plant.Step(1);
        QCOMPARE(plant.Sample(Moment).MAX_UKS, 0);
        QVERIFY(plant.TakeMessages().contains(QStringLiteral("Уровень в сборнике КС в норме")));
    }

    // НС follows the operator's command, НС2 the set-point of table setup.
    void levelSetPointsMoveTheCollectors()
    {
        // Starts in Idle with seed 5. The operator's NS command is journalled at once with its
        // percentage and user.
        TPlant plant(5, TPlant::TMode::Idle);
        plant.CommandLevelNS(75, QStringLiteral("op"));
        QCOMPARE(plant.TakeMessages(),
                 QStringList{"Новое задание уровня в сборнике НС: 75 % (op)"});
        TPlantConstants constants;
        constants.LevelNS2Set = 30;
        QVERIFY(plant.SetConstants(constants));
        // After twenty minutes URNS must be within 12 of 75 and URNS2 within 12 of 30, and the
        // section must not be stopped.
        for (int i = 0; i < 20; ++i)
            plant.Step(60);
        QVERIFY(plant.Mode() != TPlant::TMode::Stopped);
        QVERIFY(std::abs(plant.Sample(Moment).URNS - 75) < 12);
        QVERIFY(std::abs(plant.Sample(Moment).URNS2 - 30) < 12);
    }

    void emptyOrInvalidStepChangesNothing()
    {
        // Only a receives the zero, negative and NaN steps. Any state change from them would show
        // after the 60-second step that both plants share.
        TPlant a(9), b(9);
        a.Step(0);
        a.Step(-5);
        a.Step(std::nan(""));
        a.Step(60);
        b.Step(60);
        QVERIFY(Same(a.Sample(Moment), b.Sample(Moment)));
    }
};

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestPlant)
#include "tst_plant.moc"
