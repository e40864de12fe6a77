/*
 * Checks TPointStore, a grid of 16 series by 3000 slots. Each slot keeps the lowest finite sample
 * added to it, the highest once a sample differs from it, and an alarm flag that stays set. The
 * add cases feed samples to one slot and compare its fields with Value, which reports the lowest
 * sample. The clear cases fill three slots and check which of them survive Clear, ResetSeries or
 * Reset. TimeToIndex and SlotOf are checked together: a time becomes a fractional slot clamped to
 * 0 and 3000, and SlotOf turns it into a whole slot. Extremes is checked over one fixed fill, for
 * how far the series and slot counts reach and how empty slots count.
 */
#include "charts/pointstore.h"

#include <QTest>

#include <limits>
#include <optional>

namespace {

// NaN and both infinities are refused by Add and leave a slot as it was, as the rows "non-finite
// refused" and "only non-finite" show; NaN as a time gives no index at all.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// TDateTime counts days, so a minute is 1/1440 of a day, and at 60 seconds per slot each Minute is
// one slot.
constexpr double Minute = 1.0 / 1440;
constexpr TDateTime Start = 45000; // midnight

using Samples = QList<double>;

// Samples added to one slot, with the alarm flag of each (missing flags are
// false); what the slot then holds. Present false: the slot stays empty or
// lies outside the store.
struct AddCase
{
    // Series 0 to 15 and Index 0 to 2999 address a slot; the rows also use -1, 16 and 3000 to
    // check that Add ignores places outside the grid.
    int Series, Index;
    Samples Values;
    QList<bool> Alarms;
    // Whether exactly one slot of the whole store ends up holding a sample.
    bool Present;
    // High is compared only when HasHigh is set, so rows whose samples are all equal leave it at
    // 0.
    double Low = 0, High = 0;
    bool HasHigh = false, Alarm = false;
};

// The samples in all slots of the store.
int PresentSlots(const TPointStore &store)
{
    // Counts slots with Present set, not samples: three samples in one slot still give 1, which
    // add() compares with 1 or 0.
    int n = 0;
    for (int i = 0; i < TPointStore::MaxSeries; ++i)
        for (const PointSlot &slot : store.Series(i))
            n += slot.Present;
    return n;
}

// A time on an axis from `start` to `stop` with `step` seconds per slot;
// its fractional slot (none: no number) and its slot.
struct TimeCase
{
    TDateTime Start, Stop;
    double Step;
    TDateTime Time;
    std::optional<double> Index;
    int Slot = 0;
};

enum TClearOp
{
    ClearSlot,
    ResetOne,
    ResetAll
};

} // namespace

Q_DECLARE_METATYPE(AddCase)
Q_DECLARE_METATYPE(TimeCase)
Q_DECLARE_METATYPE(TClearOp)
Q_DECLARE_METATYPE(std::optional<TValueRange>)

class TestPointStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void add_data();
    void add();
    void clear_data();
    void clear();
    void timeToSlot_data();
    void timeToSlot();
    void slotOf_data();
    void slotOf();
    void extremes_data();
    void extremes();
};

void TestPointStore::add_data()
{
    QTest::addColumn<AddCase>("c");
    // clang-format off
    QTest::newRow("one") << AddCase{3, 4, {5}, {}, true, 5};
    QTest::newRow("5, 2, 7") << AddCase{3, 4, {5, 2, 7}, {}, true, 2, 7, true};
    QTest::newRow("equal twice") << AddCase{3, 4, {4, 4}, {}, true, 4};
    QTest::newRow("rising") << AddCase{3, 4, {1, 3}, {}, true, 1, 3, true};
    QTest::newRow("falling") << AddCase{3, 4, {3, 1}, {}, true, 1, 3, true};
    QTest::newRow("inside the spread") << AddCase{3, 4, {1, 9, 5, 9, 1}, {}, true, 1, 9, true};
    QTest::newRow("non-finite refused") << AddCase{3, 4, {5, NaN, Inf, -Inf}, {}, true, 5};
    QTest::newRow("only non-finite") << AddCase{3, 4, {NaN}, {true}, false};
    QTest::newRow("alarm") << AddCase{0, 0, {10}, {true}, true, 10, 0, false, true};
    QTest::newRow("alarm sticks") << AddCase{0, 0, {10, 12}, {true, false}, true, 10, 12, true, true};
    QTest::newRow("alarm of a later sample") << AddCase{0, 0, {10, 12}, {false, true}, true, 10, 12, true, true};
    QTest::newRow("last slot") << AddCase{15, 2999, {7}, {}, true, 7};
    QTest::newRow("reset series -1") << AddCase{-1, 1, {10}, {}, false};
    QTest::newRow("series 16") << AddCase{16, 1, {10}, {}, false};
    QTest::newRow("clear slot -1") << AddCase{0, -1, {10}, {}, false};
    QTest::newRow("clear slot 3000") << AddCase{0, 3000, {10}, {}, false};
    // clang-format on
}

void TestPointStore::add()
{
    QFETCH(AddCase, c);
    TPointStore store;
    // Alarms may be shorter than Values; QList::value returns false past its end, so samples
    // without a listed flag carry no alarm.
    for (qsizetype k = 0; k < c.Values.size(); ++k)
        store.Add(c.Series, c.Index, c.Values[k], c.Alarms.value(k));
    QCOMPARE(PresentSlots(store), c.Present ? 1 : 0);
    const PointSlot *slot = store.Slot(c.Series, c.Index);
    // Slot gives a pointer only inside 16 series by 3000 slots and nullptr otherwise, while Value
    // gives nullopt both outside the grid and for an empty slot inside it.
    const bool inside = c.Series >= 0 && c.Series < 16 && c.Index >= 0 && c.Index < 3000;
    QCOMPARE(slot != nullptr, inside);
    if (!c.Present) {
        QCOMPARE(store.Value(c.Series, c.Index), std::nullopt);
        return;
    }
    // Low is the lowest finite sample: "5, 2, 7" ends with Low 2 and High 7, and "falling" (3,
    // then 1) still gives 1 and 3.
    QCOMPARE(slot->Low, c.Low);
    QCOMPARE(bool(slot->HasHigh), c.HasHigh);
    if (c.HasHigh)
        QCOMPARE(slot->High, c.High);
    QCOMPARE(bool(slot->Alarm), c.Alarm);
    // Value reports the lowest sample, not the last one added.
    QCOMPARE(store.Value(c.Series, c.Index), std::optional<double>(c.Low));
}

void TestPointStore::clear_data()
{
    // Slot 0 of series 0 holds 10 with an alarm, slot 2 of series 1 and 2
    // hold 1 and 2; what each holds after the operation.
    using Value = std::optional<double>;
    QTest::addColumn<TClearOp>("op");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("index");
    QTest::addColumn<Value>("slot0");
    QTest::addColumn<Value>("series1");
    QTest::addColumn<Value>("series2");
    const Value none;
    // clang-format off
    QTest::newRow("clear a slot") << ClearSlot << 0 << 0 << none << Value(1) << Value(2);
    // Slot 3 of series 1 holds nothing; clearing it must leave slot 2 of the same series with its
    // 1.
    QTest::newRow("clear an empty slot") << ClearSlot << 1 << 3 << Value(10) << Value(1) << Value(2);
    QTest::newRow("slot 3000") << ClearSlot << 0 << 3000 << Value(10) << Value(1) << Value(2);
    QTest::newRow("slot -1") << ClearSlot << 0 << -1 << Value(10) << Value(1) << Value(2);
    QTest::newRow("clear in series 16") << ClearSlot << 16 << 0 << Value(10) << Value(1) << Value(2);
    // ResetSeries empties the slots of one series and touches no other series.
    QTest::newRow("reset one series") << ResetOne << 1 << 0 << Value(10) << none << Value(2);
    QTest::newRow("series -1") << ResetOne << -1 << 0 << Value(10) << Value(1) << Value(2);
    QTest::newRow("reset series 16") << ResetOne << 16 << 0 << Value(10) << Value(1) << Value(2);
    QTest::newRow("reset all") << ResetAll << 0 << 0 << none << none << none;
    // clang-format on
}

void TestPointStore::clear()
{
    using Value = std::optional<double>;
    QFETCH(TClearOp, op);
    QFETCH(int, series);
    QFETCH(int, index);
    QFETCH(Value, slot0);
    QFETCH(Value, series1);
    QFETCH(Value, series2);
    TPointStore store;
    // Slot 0 of series 0 carries the alarm, so the check below can see that clearing the slot
    // drops the alarm as well.
    store.Add(0, 0, 10, true);
    store.Add(1, 2, 1, false);
    store.Add(2, 2, 2, false);
    switch (op) {
    case ClearSlot:
        store.Clear(series, index);
        break;
    case ResetOne:
        store.ResetSeries(series);
        break;
    case ResetAll:
        store.Reset();
        break;
    }
    QCOMPARE(store.Value(0, 0), slot0);
    QCOMPARE(store.Value(1, 2), series1);
    QCOMPARE(store.Value(2, 2), series2);
    // A cleared slot is all zero, its alarm too.
    if (!slot0)
        QVERIFY(!store.Slot(0, 0)->Alarm);
}

void TestPointStore::timeToSlot_data()
{
    QTest::addColumn<TimeCase>("c");
    const TDateTime stop = Start + 10 * Minute;
    const TDateTime second = 1.0 / 86400;
    // An interval that does not start at a whole day, stepped by slots.
    const TDateTime odd = Start + 0.3;
    // clang-format off
    QTest::newRow("at the start") << TimeCase{Start, stop, 60, Start, 0, 0};
    QTest::newRow("middle of slot 4") << TimeCase{Start, stop, 60, Start + 4.5 * Minute, 4.5, 4};
    QTest::newRow("at the stop") << TimeCase{Start, stop, 60, stop, 10, 10};
    QTest::newRow("before the start") << TimeCase{Start, stop, 60, Start - Minute, 0, 0};
    // Any time past the stop maps to 3000, one past the last slot, not to 11.
    QTest::newRow("after the stop") << TimeCase{Start, stop, 60, Start + 11 * Minute, 3000, 3000};
    // 30 seconds at a step of 1 second give index 30.
    QTest::newRow("step 0 counts as 1") << TimeCase{Start, stop, 0, Start + 30 * second, 30, 30};
    QTest::newRow("negative step counts as 1") << TimeCase{Start, stop, -5, Start + 30 * second, 30, 30};
    // Half a day at 1 second per slot is 43200 slots, beyond the store, so the index is clamped to
    // 3000.
    QTest::newRow("clamped to the end") << TimeCase{Start, Start + 1, 1, Start + 0.5, 3000, 3000};
    QTest::newRow("not a number") << TimeCase{Start, stop, 60, NaN, std::nullopt};
    // The index is measured from the odd start; the day fractions may leave it slightly off the
    // whole number, which the 1e-6 check below allows, and SlotOf must still give 1, 7 and 9.
    QTest::newRow("odd start, slot 1") << TimeCase{odd, odd + 10 * Minute, 60, odd + 60 * second, 1, 1};
    QTest::newRow("odd start, slot 7") << TimeCase{odd, odd + 10 * Minute, 60, odd + 7 * (60 * second), 7, 7};
    QTest::newRow("odd start, slot 9") << TimeCase{odd, odd + 10 * Minute, 60, odd + 9 * (60 * second), 9, 9};
    // clang-format on
}

void TestPointStore::timeToSlot()
{
    QFETCH(TimeCase, c);
    const std::optional<double> index = TPointStore::TimeToIndex(c.Time, c.Start, c.Stop, c.Step);
    QCOMPARE(index.has_value(), c.Index.has_value());
    if (!index)
        return;
    // Compared within 1e-6 because arithmetic on day fractions is inexact; a failure prints the
    // index with 17 digits.
    QVERIFY2(qAbs(*index - *c.Index) < 1e-6, qPrintable(QString::number(*index, 'g', 17)));
    QCOMPARE(TPointStore::SlotOf(*index), c.Slot);
}

void TestPointStore::slotOf_data()
{
    QTest::addColumn<double>("index");
    QTest::addColumn<int>("slot");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("whole") << 4.0 << 4;
    QTest::newRow("inside") << 4.5 << 4;
    QTest::newRow("just below the next") << 4.99999 << 4;
    // 5 - 5e-7 = 4.9999995 lies within 1e-6 of 5, so SlotOf gives 5; 4.99999 lies 1e-5 below 5 and
    // stays 4.
    QTest::newRow("within 1e-6 of the next") << 5 - 5e-7 << 5;
    QTest::newRow("after the end") << 3000.0 << 3000;
}

void TestPointStore::slotOf()
{
    QFETCH(double, index);
    QFETCH(int, slot);
    QCOMPARE(TPointStore::SlotOf(index), slot);
}

void TestPointStore::extremes_data()
{
    // Series 0: 5, {2, 9}, empty, 7; series 1: -4; series 2: 100 in slot 5.
    using Range = std::optional<TValueRange>;
    QTest::addColumn<int>("seriesCount");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("presentOnly");
    QTest::addColumn<Range>("expected");
    // clang-format off
    QTest::newRow("present slots") << 1 << 4 << true << Range(TValueRange{2, 9});
    // With presentOnly false the empty slot 2 adds 0, which lowers the range to 0.
    QTest::newRow("an empty slot counts as 0") << 1 << 4 << false << Range(TValueRange{0, 9});
    QTest::newRow("a second series") << 2 << 4 << true << Range(TValueRange{-4, 9});
    // Count 1 scans only slot 0, whose single sample 5 is both ends of the range.
    QTest::newRow("count ends the scan") << 1 << 1 << true << Range(TValueRange{5, 5});
    // Count 6 would reach the 100 in slot 5 of series 2, but a series count of 2 stops before
    // series 2, so 100 stays out.
    QTest::newRow("series count ends the scan") << 2 << 6 << true << Range(TValueRange{-4, 9});
    QTest::newRow("every slot") << 16 << 3000 << true << Range(TValueRange{-4, 100});
    // Counts beyond 16 series and 3000 slots give the same range as the whole store.
    QTest::newRow("beyond the store") << 17 << 3001 << true << Range(TValueRange{-4, 100});
    QTest::newRow("no series") << 0 << 3000 << true << Range();
    // Zero slots give no range, even when empty slots would count as 0.
    QTest::newRow("no slots") << 1 << 0 << false << Range();
    // clang-format on
}

void TestPointStore::extremes()
{
    using Range = std::optional<TValueRange>;
    QFETCH(int, seriesCount);
    QFETCH(int, count);
    QFETCH(bool, presentOnly);
    QFETCH(Range, expected);
    TPointStore store;
    // Adding 2 and then 9 to slot 1 gives it Low 2 and High 9, so Extremes must read both ends of
    // a slot.
    store.Add(0, 0, 5, false);
    store.Add(0, 1, 2, false);
    store.Add(0, 1, 9, false);
    store.Add(0, 3, 7, false);
    store.Add(1, 0, -4, false);
    store.Add(2, 5, 100, false);
    const Range range = store.Extremes(seriesCount, count, presentOnly);
    QCOMPARE(range.has_value(), expected.has_value());
    if (!range)
        return;
    QCOMPARE(range->Low, expected->Low);
    QCOMPARE(range->High, expected->High);
}

QTEST_GUILESS_MAIN(TestPointStore)
#include "tst_pointstore.moc"
