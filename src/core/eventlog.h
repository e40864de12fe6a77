#pragma once

#include "platform/datetime.h"

#include <QString>

#include <atomic>
#include <vector>

// One diagnostic event.
struct TEventEntry
{
    QString Text;
    TDateTime Time = 0;      // local time when it was put in
    quint32 TickSeconds = 0; // seconds since the system started
    qint32 Code = 0;         // the caller's code
};

// An in-memory ring of diagnostic events. Nothing takes entries out, so once
// it is full every further event is refused.
class TEventFIFO
{
public:
    // A capacity below 10 becomes 10.
    explicit TEventFIFO(int capacity);

    // Puts one entry in; false when the ring is full.
    bool Push(const QString &text, qint32 code);

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    int WriteIndex() const { return m_writeIndex; }
    int ReadIndex() const { return m_readIndex; }
    // The i-th entry put in, 0 <= i < Count().
    const TEventEntry &Entry(int i) const;

private:
    int m_capacity;
    std::vector<TEventEntry> m_entries;
    std::atomic<int> m_count = 0;
    std::atomic<int> m_writeIndex = 0;
    int m_readIndex = 0;
};

// The ring of the program, 400 entries.
TEventFIFO &ProgramEventRing();

// Puts a report into the program's ring and writes it as a line
// "yyyy-mm-dd hh:nn:ss text" to standard error. Returns false without a sound
// for an empty text, and false with one beep when the ring is full.
bool ReportEvent(const QString &text, qint32 code);
