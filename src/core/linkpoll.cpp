/*
 * Tick runs on each clock tick. It applies the stale rule first, then posts the three statements
 * as one request on the worker unless a request is still pending, and the answer reaches Apply.
 * Only a whole answer in Apply changes the lamp, the link flag, the sample and m_lastWhole; any
 * other answer beeps and applies the stale rule again. m_lastWhole is shared by both paths and is
 * seeded on the first tick.
 */
#include "core/linkpoll.h"

#include "platform/formatdatetime.h"
#include "platform/sound.h"

#include <QDateTime>

#include <cmath>

const QString TLinkPoll::StatementPUState = QStringLiteral("select * from last_state");
const QString TLinkPoll::StatementMaxTime =
    QStringLiteral("select max(RecMoment) MaxTime from pu_data");
const QString TLinkPoll::StatementLastData =
    QStringLiteral("select * from pu_data\r\nwhere RecMoment= :MaxTime");

TColor LinkLampColor(TDateTime moment, TDateTime now, bool &linkOk)
{
    // The age is in whole milliseconds. For example, 5000.4 ms rounds to 5000 and stays green,
    // while 5000.6 ms rounds to 5001 and turns yellow.
    const double ageMs = std::round((now - moment) * MSecsPerDay);
    linkOk = true;
    TColor color = clGreen;
    if (ageMs > 5000)
        color = clYellow;
    if (ageMs > 10000) {
        color = clRed;
        linkOk = false;
    }
    return color;
}

std::optional<double> TCurrentSample::Value(QStringView column) const
{
    qsizetype index = -1;
    // The loop stops at the first case-insensitive match, so of two columns that differ only in
    // case, the first is read.
    for (qsizetype i = 0; i < m_columns.size() && index < 0; ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return std::nullopt;
    if (m_values.isEmpty())
        return 0.0;
    const QVariant &value = m_values.at(index);
    // A NULL reads as 0, as the classic field does.
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void TCurrentSample::Assign(const TDbRows &rows)
{
    m_columns = rows.Columns;
    // Of two rows with the newest moment the first counts.
    m_values = rows.Rows.isEmpty() ? QVariantList() : rows.Rows.first();
}

namespace {

// A moment read from the database; a null (an empty table) is the zero
// date-time.
TDateTime MomentOf(const TDbRows &rows, QStringView column)
{
    const int index = rows.Column(column);
    if (index < 0 || rows.Rows.isEmpty())
        return 0.0;
    const QDateTime moment = rows.Rows.first().at(index).toDateTime();
    return moment.isValid() ? QDateTimeToDateTime(moment) : 0.0;
}

} // namespace

TLinkPoll::TLinkPoll(TDbWorker &worker, Clock clock, QObject *parent)
    : QObject(parent)
    , m_requests(worker)
    , m_clock(std::move(clock))
{
}

bool TLinkPoll::Tick()
{
    const TDateTime now = m_clock();
    // Seeding on the first tick lets a link that never answers turn red StaleSeconds later; left
    // empty, CheckStale would do nothing.
    if (!m_lastWhole)
        m_lastWhole = now;
    CheckStale(now);
    if (m_requests.Pending())
        return false;
    m_requests.Post(
        [](TDbSession &session) {
            if (!session.Exec(StatementPUState) || !session.Exec(StatementMaxTime))
                return;
            // The last set is the MaxTime answer; its moment is passed as the parameter of the
            // third statement.
            const TDateTime newest = MomentOf(session.Result().Sets.last(), u"MaxTime");
            session.Exec(StatementLastData, {DateTimeToSqlText(newest)});
        },
        [this](const TDbResult &result) { Apply(result); });
    return true;
}

void TLinkPoll::Apply(const TDbResult &result)
{
    const TDateTime now = m_clock();
    // Set 0 carries the moment of the controller state, and set 2 the sample rows.
    const bool whole = result.Ok && result.Sets.size() == 3;
    if (whole) {
        m_lamp = LinkLampColor(MomentOf(result.Sets.at(0), u"RecMoment"), now, m_linkOk);
        m_sample.Assign(result.Sets.at(2));
        m_lastWhole = now;
    } else {
        Beep();
        CheckStale(now);
    }
    Q_EMIT Answered(whole);
}

void TLinkPoll::CheckStale(TDateTime now)
{
    // Whole milliseconds, as the lamp's age: 10 s is not yet more than 10 s.
    if (m_lastWhole && std::round((now - *m_lastWhole) * MSecsPerDay) > StaleSeconds * 1000) {
        m_lamp = clRed;
        m_linkOk = false;
    }
}
