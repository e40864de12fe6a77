#include "charts/trendfill.h"

#include "charts/levelgraph.h"

#include <cmath>
#include <utility>

namespace {

constexpr qint64 MSecsPerDayInt = 86400000;

// A moment in whole milliseconds since 1899-12-30 00:00 and back, for step
// arithmetic without rounding drift.
qint64 ToMSecs(TDateTime value)
{
    const double day = std::trunc(value);
    const qint64 msOfDay = std::llround(std::fabs(value - day) * MSecsPerDay);
    return qint64(day) * MSecsPerDayInt + msOfDay;
}

TDateTime FromMSecs(qint64 msecs)
{
    // Floor division: the date part of a moment before the zero date.
    qint64 days = msecs / MSecsPerDayInt;
    qint64 msOfDay = msecs % MSecsPerDayInt;
    if (msOfDay < 0) {
        msOfDay += MSecsPerDayInt;
        --days;
    }
    // Before the zero date the fraction counts forward from the date part.
    const double fraction = double(msOfDay) / MSecsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

TTrendFill::TTrendFill(QList<TTarget> targets)
    : m_targets(std::move(targets))
{
    for (const TTarget &target : std::as_const(m_targets)) {
        if (!m_charts.contains(target.Chart))
            m_charts.append(target.Chart);
    }
}

void TTrendFill::Start()
{
    m_started = false;
    m_prevMs = 0;
}

void TTrendFill::Add(const TTrendRows &rows)
{
    constexpr qint64 StepMs = 10 * 1000;
    constexpr qint64 GapMs = 5 * 60 * 1000;
    for (qsizetype i = 0; i < rows.Count(); ++i) {
        const TDateTime t = rows.Times.at(i);
        if (!std::isfinite(t))
            continue;
        const qint64 tMs = ToMSecs(t);
        // From the last step filled, unless this is the first row of the
        // fill or the samples lie more than 5 minutes apart.
        const qint64 fromMs = m_started && tMs - m_prevMs <= GapMs ? m_prevMs : tMs;
        m_started = true;
        qint64 k = 0;
        do {
            const qint64 sMs = fromMs + k * StepMs;
            const TDateTime s = FromMSecs(sMs);
            m_lastFillTime = s;
            for (const TTarget &target : std::as_const(m_targets))
                target.Chart->AddPoint(target.Series, s, rows.Value(i, target.Column), false);
            m_prevMs = sMs;
            ++k;
        } while (fromMs + k * StepMs < tMs);
    }
    if (rows.Count() > 0) {
        for (TLevelGraph *chart : std::as_const(m_charts))
            chart->UpdateChanges();
    }
}
