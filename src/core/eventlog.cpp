/*
 * Keeps diagnostic reports in memory and echoes each to standard error. ReportEvent stamps the
 * text, prints it and pushes it into the program's ring, made on first use; nothing removes
 * entries, so once the ring fills every further report is refused with a beep.
 */
#include "core/eventlog.h"

#include "platform/formatdatetime.h"
#include "platform/sound.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Seconds since the system started, suspended time included.
quint32 TickSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const qint64 milliseconds = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return quint32(milliseconds / 1000);
}

} // namespace

// m_capacity is declared before m_entries, so the clamped value already sizes the vector.
TEventFIFO::TEventFIFO(int capacity)
    : m_capacity(std::max(capacity, 10))
    , m_entries(m_capacity)
{
}

bool TEventFIFO::Push(const QString &text, qint32 code)
{
    // The count never drops, so after 400 pushes to the program's ring each one fails.
    if (m_count >= m_capacity)
        return false;
    m_entries[m_writeIndex] = {text, Now(), TickSeconds(), code};
    if (++m_writeIndex >= m_capacity)
        m_writeIndex = 0;
    ++m_count;
    return true;
}

const TEventEntry &TEventFIFO::Entry(int i) const
{
    Q_ASSERT(i >= 0 && i < Count());
    // Nothing is taken out and writing starts at slot 0, so slot i holds the i-th entry.
    return m_entries[i];
}

TEventFIFO &ProgramEventRing()
{
    static TEventFIFO ring(400);
    return ring;
}

bool ReportEvent(const QString &text, qint32 code)
{
    if (text.isEmpty())
        return false;
    const QString line = DateTimeToSqlText(Now()) + QLatin1Char(' ') + text;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    const bool stored = ProgramEventRing().Push(text, code);
    if (!stored)
        Beep();
    return stored;
}
