#pragma once

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

// The longest lateness of a 10 ms timer while it runs: how long the event
// loop stood still at most.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.callOnTimeout(&m_timer, [this] {
            const qint64 late = m_since.restart() - 10;
            if (!m_suspended)
                Worst = qMax(Worst, late);
        });
        m_since.start();
        m_timer.start(10);
    }

    qint64 Worst = 0;

    // Runs what the caller itself waits on (starting or stopping a server)
    // without counting it.
    template <typename F>
    auto Uncounted(F &&work)
    {
        m_suspended = true;
        const auto resume = qScopeGuard([this] {
            m_since.restart();
            m_suspended = false;
        });
        return work();
    }

private:
    bool m_suspended = false;
    QTimer m_timer;
    QElapsedTimer m_since;
};
