#pragma once

#include "platform/datetime.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What a history window knows of its loads, apart from what it loads: the
// load out and the ones it superseded, whether the rows shown are those of a
// load that ended well, the fault said last, the retry the timer owes, the
// first load when the window is first shown, and the day the operator
// confirmed against the day the picker shows.
//
// A load is a ticket: a newer one supersedes the one out, whose answer,
// arriving late or early, is then dropped. A failed load leaves the rows
// shown, says why and makes a reload due, which the window's timer pays. A
// fault goes into the event ring once until a load succeeds (the status
// line says it every time).
//
// No widget and no database: the window shows what this says (the wait
// panel follows Waiting, the status line the fault), and posts the loads.
class TLoadState : public QObject
{
    Q_OBJECT

public:
    using TTicket = quint64;
    using TClock = std::function<TDateTime()>;

    enum class TPhase
    {
        // Nothing has gone out yet.
        None,
        Out,
        Failed,
        Done
    };

    explicit TLoadState(TClock clock, QObject *parent = nullptr);

    // A load goes out; the one out, if any, is superseded. It pays the
    // reload owed; a reload asked for while it is out stays owed.
    TTicket Begin();
    // The answer of `ticket` is the one awaited.
    bool IsCurrent(TTicket ticket) const;
    // The load of `ticket` ended well: false (and nothing changes) when it
    // was superseded. The fault is cleared.
    bool Succeeded(TTicket ticket);
    // The load of `ticket` failed: false when it was superseded. Otherwise
    // the fault is said, and the next tick reloads.
    bool Failed(TTicket ticket, const QString &ringText, const QString &words);
    // The load out is given up without an answer to wait for.
    void Abandon();

    TPhase Phase() const { return m_phase; }
    bool Out() const { return m_phase == TPhase::Out; }
    // A load has ended well since the window was made.
    bool LoadedOnce() const { return m_loadedOnce; }

    // The timer reloads at its next tick: after a failure, or when asked.
    bool ReloadDue() const { return m_reloadDue; }
    void SetReloadDue(bool due = true) { m_reloadDue = due; }

    // Says `words` and puts `ringText` into the event ring, unless it is the
    // fault put there last with no load succeeding since.
    void Fault(const QString &ringText, const QString &words);
    // Nothing wrong to say any more; a fault that comes back is reported
    // anew.
    void ClearFault();
    const QString &FaultWords() const { return m_faultWords; }

    // The window was shown, or the connection came: true when its first
    // load should go now (shown before, connected, nothing loaded and
    // nothing out).
    bool FirstLoadWanted(bool connected) const;
    void SetShown() { m_shown = true; }

    // The operator confirmed `day` (Enter, ◀ ▶): the window follows the
    // production day as it rolls over while `day` is the running one.
    void Confirm(TDateTime day);
    TDateTime ConfirmedDay() const { return m_confirmedDay; }
    bool FollowsToday() const { return m_followsToday; }
    // The production day that holds now has moved past the confirmed one,
    // which was the running day: the new day becomes the confirmed one, a
    // reload is due, and it is returned for the picker. Nothing while the
    // picker shows a day other than the confirmed one, which is the
    // operator's to confirm, unless `evenWhenPicked` (the picker then keeps
    // his day).
    std::optional<TDateTime> RollOver(TDateTime pickerDay, bool evenWhenPicked = false);
    // The production day of now; the truncated date when the shift start is
    // no hour (the load that follows says so).
    TDateTime Today() const;
    TDateTime Now() const { return m_clock(); }

Q_SIGNALS:
    // A load went out (true) or none is out any more (false).
    void WaitingChanged(bool waiting);
    // A fault was said (every time, also the same again), or cleared
    // (empty).
    void FaultChanged(const QString &words);

private:
    void SetPhase(TPhase phase);

    TClock m_clock;
    TPhase m_phase = TPhase::None;
    TTicket m_ticket = 0;
    bool m_loadedOnce = false;
    bool m_reloadDue = false;
    bool m_shown = false;
    TDateTime m_confirmedDay = 0;
    bool m_followsToday = false;
    QString m_faultWords;
    QString m_lastFault;
};
