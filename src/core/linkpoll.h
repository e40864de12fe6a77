#pragma once

#include "core/dbworker.h"

#include "platform/color.h"
#include "platform/datetime.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// The lamp colour for the moment of the controller state: green while it is
// at most 5 s old, yellow up to 10 s, red beyond (both edges strict).
// `linkOk` is false exactly when the lamp is red.
TColor LinkLampColor(TDateTime moment, TDateTime now, bool &linkOk);

// The program's current sample: a copy of the newest pu_data row as the
// last whole poll read it.
class TCurrentSample
{
public:
    // No poll has read the sample yet.
    bool IsEmpty() const { return m_columns.isEmpty(); }
    // A column as a real number. Nothing when the sample has no such column
    // or its value is not a number; a NULL reads 0, and so does every column
    // while pu_data has no row at all.
    std::optional<double> Value(QStringView column) const;
    // Takes the first row of the statement's answer.
    void Assign(const TDbRows &rows);

private:
    QStringList m_columns;
    QVariantList m_values;
};

// The once-a-second poll of the acquisition side, run on the live-link
// worker: the moment of the controller state colours the link lamp, the
// newest sample becomes the current sample. The three statements go out as
// one request; while it is out, ticks post nothing. Only an answer in which
// all three ran changes the lamp and the sample; a failed one beeps once.
// When no poll has run whole for more than StaleSeconds, the lamp turns red.
class TLinkPoll : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<TDateTime()>;

    static const QString StatementPUState;
    static const QString StatementMaxTime;
    static const QString StatementLastData;

    explicit TLinkPoll(TDbWorker &worker, Clock clock = Now, QObject *parent = nullptr);

    // One tick on an open connection: posts the poll unless one is still
    // out, and applies the stale rule. True when a poll was posted.
    bool Tick();
    bool InFlight() const { return m_requests.Pending(); }

    // clSilver until the first whole poll.
    TColor LampColor() const { return m_lamp; }
    bool LinkOk() const { return m_linkOk; }
    const TCurrentSample &CurrentSample() const { return m_sample; }

    static constexpr double StaleSeconds = 10;

Q_SIGNALS:
    // An answer was applied; `whole` when all three statements ran.
    void Answered(bool whole);

private:
    void Apply(const TDbResult &result);
    void CheckStale(TDateTime now);

    TDbRequests m_requests;
    Clock m_clock;
    TCurrentSample m_sample;
    TColor m_lamp = clSilver;
    bool m_linkOk = false;
    std::optional<TDateTime> m_lastWhole;
};
