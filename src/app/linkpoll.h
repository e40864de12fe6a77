#pragma once

#include "platform/color.h"
#include "platform/datetime.h"

#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>

class TSQLConnection;

// The lamp colour for the moment of the controller state: green while it is
// at most 5 s old, yellow up to 10 s, red beyond (both edges strict).
// `linkOk` is false exactly when the lamp is red.
TColor LinkLampColor(TDateTime moment, TDateTime now, bool &linkOk);

// The program's current sample: a copy of the newest pu_data row, read by
// column name as real numbers. Without a row every column reads 0.
class TCurrentSample
{
public:
    bool IsEmpty() const { return m_record.isEmpty(); }
    double Value(const QString &column) const;
    const QSqlRecord &Record() const { return m_record; }
    void Assign(const QSqlRecord &record) { m_record = record; }

private:
    QSqlRecord m_record;
};

// The once-a-second poll of the acquisition side: the moment of the
// controller state colours the link lamp, the newest sample becomes the
// current sample. A failed poll beeps once and changes nothing else; the
// sample is a copy, so a failed statement does not take it away.
class TLinkPoll : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<TDateTime()>;

    static const QString StatementPUState;
    static const QString StatementMaxTime;
    static const QString StatementLastData;

    explicit TLinkPoll(TSQLConnection &connection, Clock clock = Now, QObject *parent = nullptr);

    // One tick on an open connection; true when all three statements ran.
    bool Poll();

    // clSilver until the first successful read of the controller state.
    TColor LampColor() const { return m_lamp; }
    bool LinkOk() const { return m_linkOk; }
    const TCurrentSample &CurrentSample() const { return m_sample; }

    // With no successful read of the controller state for this long the
    // lamp turns red, as an old controller state would turn it.
    static constexpr double StaleSeconds = 10;

private:
    // Runs a statement (the prepared one without text) and passes a failure
    // to the connection, which tells a lost link.
    bool Exec(QSqlQuery &query, const QString *statement);
    void Prepare();

    TSQLConnection &m_connection;
    Clock m_clock;
    std::optional<QSqlQuery> m_puState;
    std::optional<QSqlQuery> m_maxTime;
    std::optional<QSqlQuery> m_lastData;
    bool m_lastDataPrepared = false;
    TCurrentSample m_sample;
    TColor m_lamp = clSilver;
    bool m_linkOk = false;
    std::optional<TDateTime> m_lastStateRead;
};
