#pragma once

#include "charts/autolimits.h"
#include "platform/datetime.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

// One time slot of a series: the lowest and the highest sample that fell
// into it. A cleared slot is all zero.
struct PointSlot
{
    double Low = 0;
    // Valid only with HasHigh.
    double High = 0;
    // At least one sample fell into the slot.
    quint8 Present = 0;
    // Two different values fell into the slot.
    quint8 HasHigh = 0;
    // A sample of the slot was added with the alarm flag.
    quint8 Alarm = 0;
};

// The samples of a trend chart: 16 series of 3000 time slots each, every
// slot keeping the lowest and the highest sample added to it. A series
// outside 0..15 or a slot outside 0..2999 is ignored by every operation.
class TPointStore
{
public:
    static constexpr int MaxSeries = 16;
    static constexpr int MaxSlots = 3000;
    using TSeries = std::array<PointSlot, MaxSlots>;

    // Every slot cleared, allocated once.
    TPointStore();

    // Adds one sample: the slot keeps its lowest value in Low and, once a
    // different one came, its highest in High; the alarm flag sticks. A
    // value that is not finite is refused.
    void Add(int series, int index, double value, bool alarm);
    // The slot's Low when Present, else its High when HasHigh, else none.
    std::optional<double> Value(int series, int index) const;
    // The slot itself; nullptr outside the store.
    const PointSlot *Slot(int series, int index) const;
    // The slots of a series 0..15, as the painter walks them.
    const TSeries &Series(int series) const { return (*m_slots)[series]; }
    // Clears one slot, one series, every series.
    void Clear(int series, int index);
    void ResetSeries(int series);
    void Reset();

    // The lowest and the highest value in slots 0..count-1 of series
    // 0..seriesCount-1; an empty slot counts as its zeros unless
    // presentOnly skips it. None when no slot counted.
    std::optional<TValueRange> Extremes(int seriesCount, int count, bool presentOnly) const;

    // The fractional slot of a time on an axis from start to stop with
    // secondStep seconds per slot (1 when not positive): MaxSlots after
    // stop, 0 before start, else clamped to 0..MaxSlots; none when the
    // computation gives no number.
    static std::optional<double> TimeToIndex(TDateTime time, TDateTime start, TDateTime stop,
                                             double secondStep);
    // The slot of a fractional index: floor(index + 1e-6), so that a time
    // stepped by whole slots lands in the slot it is drawn in.
    static int SlotOf(double index);

private:
    std::unique_ptr<std::array<TSeries, MaxSeries>> m_slots;
};
