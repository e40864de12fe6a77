// Shift calendar, SQL time filter and the wrapping animation counter.
#include "core/global.h"

#include "platform/errors.h"
#include "platform/formatdatetime.h"

#include <QtTest>

#include <cmath>

namespace {

// Restores the shift settings that a test changes.
struct ShiftSettings
{
    // Default member initializers run before the constructor body, so these capture the global
    // settings before they are overwritten.
    int first = FirstChangeStart;
    int increment = DateIncrement;
    ShiftSettings(int firstChangeStart, int dateIncrement)
    {
        FirstChangeStart = firstChangeStart;
        DateIncrement = dateIncrement;
    }
    // Restores on scope exit, which also happens when a failed QVERIFY returns early, so a failing
    // row cannot leak its settings into the next.
    ~ShiftSettings()
    {
        FirstChangeStart = first;
        DateIncrement = increment;
    }
};

// In this pattern mm is the month and nn the minutes, as the expected strings in the rows show.
QString Text(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

} // namespace

class TestGlobal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Mode 1 is the twelve hours from FirstChangeStart, mode 2 the twelve hours after that, and
    // mode 3 or any other value such as 0 or 7 the whole day; each period ends one second before
    // the next one begins.
    void shiftPeriod_data()
    {
        QTest::addColumn<int>("firstChangeStart");
        QTest::addColumn<int>("dateIncrement");
        QTest::addColumn<TDateTime>("date");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");

        const TDateTime may1 = EncodeDate(2024, 5, 1);
        const TDateTime may1Afternoon = may1 + EncodeTime(15, 30, 0, 0);
        // With a start of 7 on 1 May, shift 1 runs from 07:00:00 to 07:00 + 12 h - 1 s = 18:59:59.
        QTest::newRow("shift 1") << 7 << 0 << may1 << 1 << "01.05.2024 07:00:00"
                                 << "01.05.2024 18:59:59";
        QTest::newRow("shift 2 crosses midnight") << 7 << 0 << may1 << 2 << "01.05.2024 19:00:00"
                                                  << "02.05.2024 06:59:59";
        QTest::newRow("whole day") << 7 << 0 << may1 << 3 << "01.05.2024 07:00:00"
                                   << "02.05.2024 06:59:59";
        QTest::newRow("mode 0 is the whole day") << 7 << 0 << may1 << 0 << "01.05.2024 07:00:00"
                                                 << "02.05.2024 06:59:59";
        QTest::newRow("mode 7 is the whole day") << 7 << 0 << may1 << 7 << "01.05.2024 07:00:00"
                                                 << "02.05.2024 06:59:59";
        // A date carrying 15:30 gives the same shift, so only the date part of the input is used.
        QTest::newRow("time of day ignored")
            << 7 << 0 << may1Afternoon << 1 << "01.05.2024 07:00:00"
            << "01.05.2024 18:59:59";
        // An increment of 1 moves the whole period to the next day, 2 May.
        QTest::newRow("date increment") << 7 << 1 << may1 << 1 << "02.05.2024 07:00:00"
                                        << "02.05.2024 18:59:59";
        QTest::newRow("midnight shift 1") << 0 << 0 << may1 << 1 << "01.05.2024 00:00:00"
                                          << "01.05.2024 11:59:59";
        QTest::newRow("midnight shift 2") << 0 << 0 << may1 << 2 << "01.05.2024 12:00:00"
                                          << "01.05.2024 23:59:59";
        // 0x10007 is read as hour 7, so only the low 16 bits of FirstChangeStart count.
        QTest::newRow("low 16 bits of the hour")
            << 0x10007 << 0 << may1 << 1 << "01.05.2024 07:00:00"
            << "01.05.2024 18:59:59";
        // Start 23, shift 2 on 31 December: 23:00 + 12 h is 11:00 on 1 January 2025, ending at
        // 22:59:59, so the period can leave the given date and year entirely.
        QTest::newRow("year end") << 23 << 0 << EncodeDate(2024, 12, 31) << 2
                                  << "01.01.2025 11:00:00"
                                  << "01.01.2025 22:59:59";
    }

    void shiftPeriod()
    {
        QFETCH(int, firstChangeStart);
        QFETCH(int, dateIncrement);
        QFETCH(TDateTime, date);
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(QString, end);
        ShiftSettings settings(firstChangeStart, dateIncrement);
        TDateTime from = 0;
        TDateTime to = 0;
        // ShiftPeriod reports success through its return value and the period through the two
        // references, compared here to whole seconds through Text.
        QVERIFY(ShiftPeriod(date, mode, from, to));
        QCOMPARE(Text(from), start);
        QCOMPARE(Text(to), end);
    }

    // A half second after the last whole second of shift 1 lies in neither shift.
    void lastSecondIsNotCovered()
    {
        ShiftSettings settings(7, 0);
        TDateTime start1, end1, start2, end2;
        ShiftPeriod(EncodeDate(2024, 5, 1), 1, start1, end1);
        ShiftPeriod(EncodeDate(2024, 5, 1), 2, start2, end2);
        // end1 is 18:59:59 and start2 19:00:00; half a second is written as 0.5 / SecsPerDay
        // because TDateTime counts in days.
        const TDateTime between = end1 + 0.5 / SecsPerDay;
        QVERIFY(between > end1 && between < start2);
    }

    // Hours outside 0..23 raise EConvertError; 65535 fits in the low 16 bits yet is no hour, so
    // the range is checked after masking.
    void invalidHourRaises_data()
    {
        QTest::addColumn<int>("hour");
        QTest::newRow("24") << 24;
        QTest::newRow("-1") << -1;
        QTest::newRow("65535") << 65535;
    }

    void invalidHourRaises()
    {
        QFETCH(int, hour);
        ShiftSettings settings(hour, 0);
        TDateTime from = 0;
        TDateTime to = 0;
        QVERIFY_THROWS_EXCEPTION(EConvertError, ShiftPeriod(EncodeDate(2024, 5, 1), 1, from, to));
    }

    // The production day is the date whose first shift the moment falls in: moments before
    // FirstChangeStart belong to the day before, and DateIncrement moves the answer back a day,
    // the reverse of its effect in ShiftPeriod.
    void productionDay_data()
    {
        QTest::addColumn<int>("firstChangeStart");
        QTest::addColumn<int>("dateIncrement");
        QTest::addColumn<QString>("now"); // yyyy-MM-dd HH:mm:ss.zzz
        QTest::addColumn<QString>("day"); // empty: the setting raises EConvertError

        const auto row = [](const char *tag, int first, int increment, const char *now,
                            const char *day) {
            QTest::newRow(tag) << first << increment << QString(now) << QString(day);
        };
        row("before the first shift the night belongs to the day before", 7, 0,
            "2024-05-16 06:59:59.000", "15.05.2024");
        // 06:59:59.999 still gives the day before, so milliseconds are not rounded up into the
        // next shift.
        row("a millisecond before the first shift", 7, 0, "2024-05-16 06:59:59.999", "15.05.2024");
        row("exactly at the first shift's start", 7, 0, "2024-05-16 07:00:00.000", "16.05.2024");
        row("late evening", 7, 0, "2024-05-16 23:59:59.000", "16.05.2024");
        row("after midnight, still the night shift", 7, 0, "2024-05-17 00:30:00.000", "16.05.2024");
        row("shift start at midnight", 0, 0, "2024-05-16 00:00:00.000", "16.05.2024");
        row("shift start at 23, before it", 23, 0, "2024-05-16 22:59:59.000", "15.05.2024");
        row("shift start at 23, at it", 23, 0, "2024-05-16 23:00:00.000", "16.05.2024");
        row("date increment", 7, 1, "2024-05-16 12:00:00.000", "15.05.2024");
        // The night of 1 January 2025 before 07:00 belongs to 31 December 2024, across the year
        // boundary.
        row("the night of the new year", 7, 0, "2025-01-01 06:00:00.000", "31.12.2024");
        row("low 16 bits of the hour, as the shift period takes it", 0x10007, 0,
            "2024-05-16 06:59:59.000", "15.05.2024");
        // An empty day marks settings that must raise EConvertError, just as the shift period does
        // for the same hours.
        row("shift start 24 is no hour", 24, 0, "2024-05-16 12:00:00.000", "");
        row("shift start 25 is no hour", 25, 0, "2024-05-16 12:00:00.000", "");
        row("shift start -1 is no hour", -1, 0, "2024-05-16 12:00:00.000", "");
    }

    void productionDay()
    {
        QFETCH(int, firstChangeStart);
        QFETCH(int, dateIncrement);
        QFETCH(QString, now);
        QFETCH(QString, day);
        const ShiftSettings settings(firstChangeStart, dateIncrement);
        const QDateTime moment = QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss.zzz");
        QVERIFY(moment.isValid());
        const TDateTime value =
            EncodeDate(moment.date().year(), moment.date().month(), moment.date().day()) +
            EncodeTime(moment.time().hour(), moment.time().minute(), moment.time().second(),
                       moment.time().msec());
        if (day.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, ProductionDay(value));
            return;
        }
        const TDateTime result = ProductionDay(value);
        // ProductionDay returns a date with no time part, checked by comparing it with its own
        // truncation.
        QCOMPARE(result, std::trunc(result)); // a whole date
        QCOMPARE(FormatDateTime(QStringLiteral("dd.mm.yyyy"), result), day);
    }

    // BeforeProductionDay answers whether the given day lies before the production day of the
    // given moment.
    void beforeProductionDay_data()
    {
        QTest::addColumn<int>("firstChangeStart");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("before");
        QTest::newRow("yesterday") << 7 << "2024-05-14"
                                   << "2024-05-15 12:00" << true;
        QTest::newRow("the production day itself") << 7 << "2024-05-15"
                                                   << "2024-05-15 12:00" << false;
        // At 06:59 on 16 May the production day is still 15 May, so 15 May is not before it; from
        // 07:00 on it is.
        QTest::newRow("the night still belongs to it") << 7 << "2024-05-15"
                                                       << "2024-05-16 06:59" << false;
        QTest::newRow("the next day has begun") << 7 << "2024-05-15"
                                                << "2024-05-16 07:00" << true;
        QTest::newRow("a day ahead") << 7 << "2024-05-20"
                                     << "2024-05-16 07:00" << false;
        // With 25, which ProductionDay rejects, BeforeProductionDay answers true instead of
        // raising, even for a day four days ahead.
        QTest::newRow("a shift start that is no hour") << 25 << "2024-05-20"
                                                       << "2024-05-16 07:00" << true;
    }

    void beforeProductionDay()
    {
        QFETCH(int, firstChangeStart);
        QFETCH(QString, day);
        QFETCH(QString, now);
        QFETCH(bool, before);
        const ShiftSettings settings(firstChangeStart, 0);
        const QDateTime moment = QDateTime::fromString(now, "yyyy-MM-dd HH:mm");
        const QDate date = QDate::fromString(day, "yyyy-MM-dd");
        QCOMPARE(BeforeProductionDay(
                     EncodeDate(date.year(), date.month(), date.day()),
                     EncodeDate(moment.date().year(), moment.date().month(), moment.date().day()) +
                         EncodeTime(moment.time().hour(), moment.time().minute(), 0, 0)),
                 before);
    }

    // The filter is a where clause with a leading space, both bounds inclusive, each quoted as
    // yyyy-MM-dd HH:mm:ss.
    void recMomentFilter()
    {
        const TDateTime day = EncodeDate(2024, 5, 1);
        QCOMPARE(RecMomentFilter(day + EncodeTime(7, 0, 0, 0), day + EncodeTime(18, 59, 59, 0)),
                 QStringLiteral(" where RecMoment >= '2024-05-01 07:00:00' and RecMoment <= "
                                "'2024-05-01 18:59:59'"));
    }

    // A period computed by ShiftPeriod ends exactly on its last whole second in
    // the filter, although the sum of the doubles falls short of it.
    void filterOfComputedShift()
    {
        ShiftSettings settings(7, 0);
        TDateTime from = 0;
        TDateTime to = 0;
        ShiftPeriod(EncodeDate(2024, 5, 1), 1, from, to);
        // Cutting off the fraction of the computed end would print 18:59:58 here, so the filter
        // must not truncate it.
        QCOMPARE(RecMomentFilter(from, to),
                 QStringLiteral(" where RecMoment >= '2024-05-01 07:00:00' and RecMoment <= "
                                "'2024-05-01 18:59:59'"));
    }

    // CyclicStep takes its arguments as value, max, step, min; it adds step, wraps a result below
    // min to max and one above max to min, and keeps a result equal to either bound.
    void cyclicStep_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("next");
        // 0 - 1 = -1 is below min 0, so the result wraps to 359; likewise 100 + 1 = 101 is above
        // max and wraps to 0.
        QTest::newRow("down through zero wraps to max") << 0.0 << 359.0 << -1.0 << 0.0 << 359.0;
        QTest::newRow("down") << 5.0 << 100.0 << -1.0 << 0.0 << 4.0;
        QTest::newRow("down to min") << 1.0 << 100.0 << -1.0 << 0.0 << 0.0;
        QTest::newRow("up past max wraps to min") << 100.0 << 100.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("up to max") << 99.0 << 100.0 << 1.0 << 0.0 << 100.0;
        QTest::newRow("fractional step") << 0.25 << 1.0 << 0.5 << 0.0 << 0.75;
    }

    void cyclicStep()
    {
        QFETCH(double, value);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(double, min);
        QFETCH(double, next);
        QCOMPARE(CyclicStep(value, max, step, min), next);
    }
};

QTEST_GUILESS_MAIN(TestGlobal)
#include "tst_global.moc"
