/*
 * Each Poll checks the link, reads the moment of the controller state to colour the lamp, reads
 * the newest moment in pu_data and then fetches the row stamped with it into the current sample.
 * The three queries are built on the connection's database at the first poll and built again
 * whenever the connection signals Reopened. A failed statement is passed to the connection. Any
 * failure beeps, and after StaleSeconds without a state read it forces the lamp red.
 */
#include "app/linkpoll.h"

#include "app/connection.h"

#include "platform/formatdatetime.h"
#include "platform/sound.h"

#include <QSqlError>

#include <cmath>

const QString TLinkPoll::StatementPUState = QStringLiteral("select * from last_state");
const QString TLinkPoll::StatementMaxTime =
    QStringLiteral("select max(RecMoment) MaxTime from pu_data");
const QString TLinkPoll::StatementLastData =
    QStringLiteral("select * from pu_data\r\nwhere RecMoment= :MaxTime");

TColor LinkLampColor(TDateTime moment, TDateTime now, bool &linkOk)
{
    // The moment is a fraction of a day, so the difference times milliseconds per day gives the
    // age; e.g. a state 0.00007 day old is about 6048 ms, so the lamp is yellow and linkOk stays
    // true.
    const double ageMs = std::round((now - moment) * MSecsPerDay);
    linkOk = true;
    TColor color = clGreen;
    // Checked in this order so that red overrides yellow; exactly 5000 ms stays green and exactly
    // 10000 ms stays yellow.
    if (ageMs > 5000)
        color = clYellow;
    if (ageMs > 10000) {
        color = clRed;
        linkOk = false;
    }
    return color;
}

double TCurrentSample::Value(const QString &column) const
{
    return m_record.value(column).toDouble();
}

namespace {

// A moment read from the database; a null (an empty table) is the zero
// date-time.
TDateTime MomentOf(const QVariant &value)
{
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? QDateTimeToDateTime(moment) : 0.0;
}

} // namespace

TLinkPoll::TLinkPoll(TSQLConnection &connection, Clock clock, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_clock(std::move(clock))
{
    // Without this the queries would stay bound to the database of the closed connection.
    connect(&m_connection, &TSQLConnection::Reopened, this, &TLinkPoll::Prepare);
}

void TLinkPoll::Prepare()
{
    const QSqlDatabase db = m_connection.Database();
    m_puState.emplace(db);
    m_maxTime.emplace(db);
    m_lastData.emplace(db);
    // The result is kept so that Poll can prepare again later instead of running an unprepared
    // statement.
    m_lastDataPrepared = m_lastData->prepare(StatementLastData);
}

bool TLinkPoll::Exec(QSqlQuery &query, const QString *statement)
{
    const bool ok = statement ? query.exec(*statement) : query.exec();
    if (!ok)
        m_connection.StatementFailed(query.lastError());
    return ok;
}

bool TLinkPoll::Poll()
{
    const TDateTime now = m_clock();
    // The stale clock starts at the first tick, so a link that never answers turns the lamp red
    // StaleSeconds after the first poll, not at once.
    if (!m_lastStateRead)
        m_lastStateRead = now;
    bool ok = m_connection.EnsureLink();
    if (ok) {
        if (!m_puState)
            Prepare();
        ok = Exec(*m_puState, &StatementPUState);
        if (ok) {
            // An empty last_state gives the zero date-time, which is far older than 10 s, so the
            // lamp turns red.
            const TDateTime moment =
                m_puState->next() ? MomentOf(m_puState->value(QStringLiteral("RecMoment"))) : 0.0;
            m_lamp = LinkLampColor(moment, now, m_linkOk);
            m_lastStateRead = now;
            ok = Exec(*m_maxTime, &StatementMaxTime);
        }
        if (ok) {
            const TDateTime newest =
                m_maxTime->next() ? MomentOf(m_maxTime->value(QStringLiteral("MaxTime"))) : 0.0;
            // A statement that could not be prepared (a table missing at the
            // time) is prepared again once the rest works.
            if (!m_lastDataPrepared)
                m_lastDataPrepared = m_lastData->prepare(StatementLastData);
            m_lastData->bindValue(QStringLiteral(":MaxTime"), DateTimeToSqlText(newest));
            ok = m_lastDataPrepared && Exec(*m_lastData, nullptr);
            // A failed run clears the flag, so the next poll prepares the statement again before
            // it binds.
            m_lastDataPrepared = ok;
        }
        if (ok) {
            // Of two rows with the newest moment the first counts.
            m_sample.Assign(m_lastData->next() ? m_lastData->record() : QSqlRecord());
            return true;
        }
    }
    Beep();
    // Only failed ticks age the lamp: if the last good state read was 12 s before a failed tick,
    // the lamp goes red at that tick.
    if ((now - *m_lastStateRead) * SecsPerDay > StaleSeconds) {
        m_lamp = clRed;
        m_linkOk = false;
    }
    return false;
}
