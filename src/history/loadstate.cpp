/*
 * Tracks one outstanding load through tickets: Begin numbers a new load and marks it Out, and
 * Succeeded or Failed take effect only for the latest ticket while it is Out, so a late result
 * from an earlier load is dropped. A failure leaves a reload owed and reports a fault. Separately,
 * Confirm records the shown production day, and RollOver moves it to today when it was following
 * today. Listeners learn of changes through WaitingChanged and FaultChanged.
 */
#include "history/loadstate.h"

#include "core/eventlog.h"
#include "core/global.h"

#include <cmath>
#include <exception>
#include <utility>

TLoadState::TLoadState(TClock clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : TClock(::Now))
{
}

TLoadState::TTicket TLoadState::Begin()
{
    ++m_ticket;
    // The load that goes out pays the reload owed; one asked for while it
    // is out stays owed.
    m_reloadDue = false;
    SetPhase(TPhase::Out);
    return m_ticket;
}

bool TLoadState::IsCurrent(TTicket ticket) const
{
    return m_phase == TPhase::Out && ticket == m_ticket;
}

bool TLoadState::Succeeded(TTicket ticket)
{
    if (!IsCurrent(ticket))
        return false;
    m_loadedOnce = true;
    ClearFault();
    SetPhase(TPhase::Done);
    return true;
}

bool TLoadState::Failed(TTicket ticket, const QString &ringText, const QString &words)
{
    if (!IsCurrent(ticket))
        return false;
    m_reloadDue = true;
    Fault(ringText, words);
    SetPhase(TPhase::Failed);
    return true;
}

void TLoadState::Abandon()
{
    // Only an outstanding load is dropped, and the owed reload and any fault are left as they are.
    if (m_phase == TPhase::Out)
        SetPhase(m_loadedOnce ? TPhase::Done : TPhase::None);
}

void TLoadState::SetPhase(TPhase phase)
{
    const bool wasOut = m_phase == TPhase::Out;
    m_phase = phase;
    // Emits when the Out state flips, and also on every entry to Out, so a Begin while already Out
    // signals true again.
    if (wasOut != (phase == TPhase::Out) || phase == TPhase::Out)
        Q_EMIT WaitingChanged(phase == TPhase::Out);
}

void TLoadState::Fault(const QString &ringText, const QString &words)
{
    m_faultWords = words;
    Q_EMIT FaultChanged(words);
    const QString fault = ringText + QLatin1Char('\n') + words;
    // A repeat of the same fault still emits FaultChanged but logs the event only once, until
    // ClearFault empties m_lastFault.
    if (fault == m_lastFault)
        return;
    m_lastFault = fault;
    ReportEvent(ringText, 0);
}

void TLoadState::ClearFault()
{
    m_lastFault.clear();
    if (m_faultWords.isEmpty())
        return;
    m_faultWords.clear();
    Q_EMIT FaultChanged(QString());
}

bool TLoadState::FirstLoadWanted(bool connected) const
{
    return m_shown && connected && !m_loadedOnce && m_phase != TPhase::Out;
}

void TLoadState::Confirm(TDateTime day)
{
    m_confirmedDay = day;
    try {
        m_followsToday = day == ProductionDay(m_clock());
    } catch (const std::exception &) {
        // A shift start that is no hour: the load says so.
        m_followsToday = false;
    }
}

std::optional<TDateTime> TLoadState::RollOver(TDateTime pickerDay, bool evenWhenPicked)
{
    // Nothing rolls over unless the day follows today, nor while the picker shows another day than
    // the confirmed one, unless evenWhenPicked.
    if (!m_followsToday || (!evenWhenPicked && pickerDay != m_confirmedDay))
        return std::nullopt;
    TDateTime today = 0;
    try {
        today = ProductionDay(m_clock());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (today == m_confirmedDay)
        return std::nullopt;
    m_confirmedDay = today;
    m_reloadDue = true;
    return today;
}

TDateTime TLoadState::Today() const
{
    const TDateTime now = m_clock();
    try {
        return ProductionDay(now);
    } catch (const std::exception &) {
        // When ProductionDay throws, the clock value with its fractional part dropped is used
        // instead.
        return std::trunc(now);
    }
}
