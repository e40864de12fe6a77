/*
 * Folds samples into a fixed heap grid of series by time slots, each slot holding the lowest and
 * highest value seen and a sticky alarm flag. Add writes slots, Value, Slot, Series and Extremes
 * read them, and the Clear and Reset calls zero them; the grid is never reallocated, so slot
 * pointers stay valid. TimeToIndex and SlotOf map a time to the slot a sample belongs in.
 */
#include "charts/pointstore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400;

bool InStore(int series, int index)
{
    return series >= 0 && series < TPointStore::MaxSeries && index >= 0 &&
           index < TPointStore::MaxSlots;
}

} // namespace

TPointStore::TPointStore()
    : m_slots(std::make_unique<std::array<TSeries, MaxSeries>>())
{
}

void TPointStore::Add(int series, int index, double value, bool alarm)
{
    if (!InStore(series, index) || !std::isfinite(value))
        return;
    PointSlot &slot = (*m_slots)[series][index];
    slot.Alarm = slot.Alarm || alarm;
    // Example: samples 5, then 3, then 8 give Low 5; then High 5 and Low 3; then High 8. A repeat
    // of Low changes nothing.
    if (!slot.Present) {
        slot.Present = 1;
        slot.Low = value;
    } else if (slot.HasHigh) {
        if (value < slot.Low)
            slot.Low = value;
        if (value > slot.High)
            slot.High = value;
    } else if (value < slot.Low) {
        slot.High = slot.Low;
        slot.Low = value;
        slot.HasHigh = 1;
    } else if (value > slot.Low) {
        slot.High = value;
        slot.HasHigh = 1;
    }
}

std::optional<double> TPointStore::Value(int series, int index) const
{
    const PointSlot *slot = Slot(series, index);
    if (!slot)
        return std::nullopt;
    if (slot->Present)
        return slot->Low;
    if (slot->HasHigh)
        return slot->High;
    return std::nullopt;
}

const PointSlot *TPointStore::Slot(int series, int index) const
{
    return InStore(series, index) ? &(*m_slots)[series][index] : nullptr;
}

void TPointStore::Clear(int series, int index)
{
    if (InStore(series, index))
        (*m_slots)[series][index] = PointSlot();
}

void TPointStore::ResetSeries(int series)
{
    if (series >= 0 && series < MaxSeries)
        (*m_slots)[series].fill(PointSlot());
}

void TPointStore::Reset()
{
    for (TSeries &series : *m_slots)
        series.fill(PointSlot());
}

std::optional<TValueRange> TPointStore::Extremes(int seriesCount, int count, bool presentOnly) const
{
    std::optional<TValueRange> extremes;
    const auto widen = [&](double value) {
        if (!extremes) {
            extremes = TValueRange{value, value};
        } else {
            extremes->Low = std::min(extremes->Low, value);
            extremes->High = std::max(extremes->High, value);
        }
    };
    const int series = std::min(seriesCount, int(MaxSeries));
    const int slots = std::min(count, int(MaxSlots));
    for (int i = 0; i < series; ++i) {
        const TSeries &row = (*m_slots)[i];
        for (int j = 0; j < slots; ++j) {
            const PointSlot &slot = row[j];
            if (presentOnly && !slot.Present)
                continue;
            // With presentOnly false a cleared slot widens the range with its zero Low, so a
            // series spanning 2..7 yields 0..7.
            widen(slot.Low);
            if (slot.HasHigh)
                widen(slot.High);
        }
    }
    return extremes;
}

std::optional<double> TPointStore::TimeToIndex(TDateTime time, TDateTime start, TDateTime stop,
                                               double secondStep)
{
    if (time > stop)
        return MaxSlots;
    if (time < start)
        return 0;
    // Times are in days; e.g. 90 s after start with a 60 s step gives 90 / 86400 * 86400 / 60 =
    // 1.5.
    const double index = (time - start) * SecondsPerDay / (secondStep > 0 ? secondStep : 1);
    if (std::isnan(index))
        return std::nullopt;
    return std::clamp(index, 0.0, double(MaxSlots));
}

int TPointStore::SlotOf(double index)
{
    // The small bias absorbs rounding: an index of 2.9999999 from summed steps lands in slot 3,
    // while 1.5 lands in slot 1.
    return int(std::floor(index + 1e-6));
}
