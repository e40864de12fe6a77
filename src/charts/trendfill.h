#pragma once

#include "charts/trendloader.h"
#include "platform/datetime.h"

#include <QList>

class TLevelGraph;

// The charts' side of a fill: each sample fills the 10-second steps from the
// previous sample's last filled time up to its own time; samples more than
// 5 minutes apart are not bridged; the first sample of a fill stands at its
// own time only.
class TTrendFill
{
public:
    // Series `Series` of `Chart` takes column `Column` of the rows.
    struct TTarget
    {
        TLevelGraph *Chart;
        int Series;
        int Column;
    };

    explicit TTrendFill(QList<TTarget> targets);

    // A new fill (a reload or an update): the next row stands at its own
    // time.
    void Start();
    // Adds the rows' steps to the targets (NaN values are left out), then
    // repaints each chart once.
    void Add(const TTrendRows &rows);
    // The time of the last step filled (the update's starting point).
    TDateTime LastFillTime() const { return m_lastFillTime; }
    void SetLastFillTime(TDateTime time) { m_lastFillTime = time; }

private:
    QList<TTarget> m_targets;
    // Each chart of the targets once.
    QList<TLevelGraph *> m_charts;
    bool m_started = false;
    // The last step, in milliseconds since 1899-12-30: steps are counted in
    // whole milliseconds so that they never drift off the 10-second grid.
    qint64 m_prevMs = 0;
    TDateTime m_lastFillTime = 0;
};
