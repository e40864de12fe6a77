/*
 * Plays the acquisition side of a plant against MySQL through one named connection. Connect must
 * run first: it creates the schema, sets the database name on the connection, seeds and reads
 * table setup. Backfill then writes minute samples in a single transaction, and Tick, driven each
 * second by the timer, takes new commands, rereads the constants each minute, steps the plant,
 * refreshes last_state, writes samples and messages. Any failed statement marks the connection
 * broken, and later ticks only try Reopen until it succeeds.
 */
#include "simulator.h"

#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>
#include <QVariant>

namespace {

// Text form of every moment written to pu_data, control_log and last_state.
const QString Moment = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Fifteen significant digits keep stored values close to the doubles, for instance 1900 prints as
// "1900" and 0.1 as "0.1".
QString Number(double value)
{
    return QString::number(value, 'g', 15);
}

// Drops milliseconds, so a timer firing at 12:00:00.987 yields 12:00:00 and compares evenly with
// m_nextSample.
QDateTime WholeSecond(const QDateTime &moment)
{
    QDateTime whole = moment;
    whole.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return whole;
}

void Report(const QString &text)
{
    QTextStream(stderr) << "plantsim: " << text << '\n';
}

// The rows of table setup the simulated controller works with.
struct TConstantRow
{
    const char *Name;
    // A member pointer lets one table drive seeding, with the default values, and reading, with
    // the stored ones.
    double TPlantConstants::*Value;
    const char *Comment;
};

constexpr TConstantRow ConstantRows[] = {
    {"URKS_MAX", &TPlantConstants::LevelHighKS,
     "Уровень в сборнике КС, выше которого сигнал «выше максимального», %"},
    {"URKS_MIN", &TPlantConstants::LevelLowKS,
     "Уровень в сборнике КС, ниже которого сигнал «ниже минимального», %"},
    {"URNS_MAX", &TPlantConstants::LevelHighNS,
     "Уровень в сборнике НС, выше которого сигнал «выше максимального», %"},
    {"URNS_MIN", &TPlantConstants::LevelLowNS,
     "Уровень в сборнике НС, ниже которого сигнал «ниже минимального», %"},
    {"URNS2_MAX", &TPlantConstants::LevelHighNS2,
     "Уровень в сборнике НС2, выше которого сигнал «выше максимального», %"},
    {"URNS2_MIN", &TPlantConstants::LevelLowNS2,
     "Уровень в сборнике НС2, ниже которого сигнал «ниже минимального», %"},
    {"PLSZ_MIN", &TPlantConstants::DensityMin,
     "Наименьшее задание плотности суспензии, которое принимает регулятор, кг/м3"},
    {"PLSZ_MAX", &TPlantConstants::DensityMax,
     "Наибольшее задание плотности суспензии, которое принимает регулятор, кг/м3"},
    {"URNS2Z", &TPlantConstants::LevelNS2Set,
     "Заданный уровень в сборнике НС2, который держит его регулирующий клапан, %"},
};

} // namespace

// A unique connection name keeps two simulators in one process from sharing a Qt connection.
TSimulator::TSimulator(const TSimulatorOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_connectionName(QStringLiteral("plantsim-") + QUuid::createUuid().toString(QUuid::Id128))
    , m_plant(options.Seed)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { Tick(WholeSecond(QDateTime::currentDateTime())); });
}

TSimulator::~TSimulator()
{
    // Passing false fetches the connection without opening it; it is closed before its name is
    // removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TSimulator::Exec(const QString &statement, QString *error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

bool TSimulator::Connect(QString *error)
{
    // The first open has no database name, since the database may not exist until the schema
    // statements run.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setHostName(m_options.Host);
    db.setPort(m_options.Port);
    db.setUserName(m_options.User);
    db.setPassword(m_options.Password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=30"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    const QStringList statements = SchemaStatementsFor(m_options.Database);
    if (statements.isEmpty()) {
        if (error)
            *error = QStringLiteral("the compiled-in schema is missing");
        return false;
    }
    for (const QString &statement : statements) {
        if (!Exec(statement, error))
            return false;
    }
    // From here on every reopening lands in the database by itself.
    db.close();
    db.setDatabaseName(m_options.Database);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Commands given before the start are history, not orders.
    QSqlQuery query(db);
    // Coalesce yields 0 for an empty table, so every later row, with NPP above 0, counts as new.
    if (!query.exec(QStringLiteral("select coalesce(max(NPP), 0) from control_vector")) ||
        !query.next()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    m_lastCommand = query.value(0).toLongLong();
    // Constants are read only after seeding succeeded.
    return SeedConstants(error) && ReadConstants(error);
}

bool TSimulator::SeedConstants(QString *error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select count(*) from setup")) || !query.next()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    // Any row at all leaves the table as it is; missing names are not filled in and keep their
    // defaults when read.
    if (query.value(0).toLongLong() > 0)
        return true;
    // "ignore": a second simulator starting at the same moment seeds too.
    query.prepare(QStringLiteral("insert ignore into setup (ConstName, ConstVal, Comment) "
                                 "values (?, ?, ?)"));
    const TPlantConstants defaults;
    for (const TConstantRow &row : ConstantRows) {
        query.addBindValue(QString::fromLatin1(row.Name));
        // Binds the default of the member the row points at, for example 85 for URKS_MAX.
        query.addBindValue(defaults.*row.Value);
        query.addBindValue(QString::fromUtf8(row.Comment));
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool TSimulator::ReadConstants(QString *error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select ConstName, ConstVal from setup"))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    // A row that is missing or has no value keeps its default.
    TPlantConstants constants;
    while (query.next()) {
        if (query.value(1).isNull())
            continue;
        const QString name = query.value(0).toString().trimmed();
        // Unknown names are ignored; when two rows differ only in case, the one read later wins.
        for (const TConstantRow &row : ConstantRows) {
            if (name.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0)
                constants.*row.Value = query.value(1).toDouble();
        }
    }
    // A refused set is reported only when it differs from the last refused one, so the minute
    // rereads do not repeat the message; acceptance clears it, so a later refusal is reported
    // again. Refusal still returns true, as only a failed query is an error.
    if (m_plant.SetConstants(constants))
        m_refused = {};
    else if (!(constants == m_refused)) {
        m_refused = constants;
        Report(QStringLiteral("the constants of table setup are not consistent (a limit "
                              "crossed or out of range); the previous ones stay in force"));
    }
    return true;
}

// Builds one multi-row insert; callers pass at least one sample, as an empty vector leaves nothing
// after "values".
QString TSimulator::InsertSamplesStatement(const std::vector<TPlantSample> &samples)
{
    QString text = QStringLiteral(
        "insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, URKS, VODA1, VODA2, VODA22, "
        "DSUS, NAGR, RAB, RN, _PLSZ, MAX_UKS, MIN_UKS, MAX_UNS, MIN_UNS, MAX_UNS2, MIN_UNS2) "
        "values ");
    bool first = true;
    for (const TPlantSample &s : samples) {
        if (!first)
            text += QLatin1Char(',');
        first = false;
        // Order must match the column list after RecMoment; the int fields are widened so Number
        // prints them, 1 as "1".
        const QList<double> values{s.PLS,
                                   s.PLSZ,
                                   s.URNS,
                                   s.URNS2,
                                   s.URKS,
                                   s.VODA1,
                                   s.VODA2,
                                   s.VODA22,
                                   s.DSUS,
                                   s.NAGR,
                                   double(s.RAB),
                                   double(s.RN),
                                   s._PLSZ,
                                   double(s.MAX_UKS),
                                   double(s.MIN_UKS),
                                   double(s.MAX_UNS),
                                   double(s.MIN_UNS),
                                   double(s.MAX_UNS2),
                                   double(s.MIN_UNS2)};
        text += QStringLiteral("('") + s.RecMoment.toString(Moment) + QLatin1Char('\'');
        for (double value : values)
            text += QLatin1Char(',') + Number(value);
        text += QLatin1Char(')');
    }
    return text;
}

bool TSimulator::WriteMessages(const QDateTime &moment, QString *error)
{
    const QStringList messages = m_plant.TakeMessages();
    for (const QString &message : messages) {
        // Every message of one call is stored with the same moment.
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        query.prepare(
            QStringLiteral("insert into control_log (RecMoment, MessageText) values (?, ?)"));
        query.addBindValue(moment.toString(Moment));
        query.addBindValue(message);
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool TSimulator::Backfill(const QDateTime &until, QString *error)
{
    // Example: BackfillDays 2 starts two days before `until`; if the newest stored sample is one
    // hour before `until`, start moves to a minute after it, so a rerun does not duplicate rows.
    QDateTime start = WholeSecond(until).addDays(-m_options.BackfillDays);
    QSqlQuery newest(QSqlDatabase::database(m_connectionName, false));
    if (!newest.exec(QStringLiteral("select max(RecMoment) from pu_data")) || !newest.next()) {
        if (error)
            *error = newest.lastError().text();
        return false;
    }
    // Max over an empty table is NULL, giving an invalid moment, and the full back-fill range
    // stays.
    const QDateTime stored = QDateTime::fromString(newest.value(0).toString(), Qt::ISODate);
    if (stored.isValid() && stored.addSecs(60) > start)
        start = stored.addSecs(60);

    // Rows go out a thousand per statement to bound its size; one back-filled day is 1440 rows,
    // one batch of 1000 and a final one of 440.
    constexpr int batch = 1000;
    std::vector<TPlantSample> samples;
    samples.reserve(batch);
    if (!Exec(QStringLiteral("start transaction"), error))
        return false;
    // Each minute steps the plant by 60 seconds before sampling; `until` itself is left to the
    // live run.
    for (QDateTime moment = start; moment < until; moment = moment.addSecs(60)) {
        m_plant.Step(60);
        samples.push_back(m_plant.Sample(moment));
        if (!WriteMessages(moment, error))
            return false;
        if (samples.size() == batch) {
            if (!Exec(InsertSamplesStatement(samples), error))
                return false;
            samples.clear();
        }
    }
    if (!samples.empty() && !Exec(InsertSamplesStatement(samples), error))
        return false;
    return Exec(QStringLiteral("commit"), error);
}

bool TSimulator::TakeCommands(QString *error)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral(
        "select NPP, UserName, _PLSZ, _URNSZ from control_vector where NPP > ? order by NPP"));
    query.addBindValue(m_lastCommand);
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        // The mark advances row by row, so rows already applied are not taken again if a later
        // step fails.
        m_lastCommand = query.value(0).toLongLong();
        const QString user = query.value(1).toString();
        // A row may carry either command, both or neither; NULL columns are skipped.
        if (!query.value(2).isNull())
            m_plant.CommandDensity(query.value(2).toDouble(), user);
        if (!query.value(3).isNull())
            m_plant.CommandLevelNS(query.value(3).toDouble(), user);
    }
    return true;
}

bool TSimulator::Reopen()
{
    // A lost server is tried again every five seconds.
    const QDateTime now = QDateTime::currentDateTime();
    // The attempt time is set before opening, so failed attempts also wait five seconds.
    if (m_lastReopen.isValid() && m_lastReopen.secsTo(now) < 5)
        return false;
    m_lastReopen = now;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Reopens the same connection, which since Connect carries the database name.
    db.close();
    if (!db.open()) {
        Report(db.lastError().text());
        return false;
    }
    Report(QStringLiteral("connected again"));
    m_broken = false;
    return true;
}

bool TSimulator::Tick(const QDateTime &now)
{
    // While broken nothing else happens, not even a plant step; m_lastTick stays, so the first
    // good tick after a 12-second outage steps 12 seconds.
    if (m_broken && !Reopen())
        return false;
    // The first live tick writes a sample at once.
    if (!m_liveStart.isValid()) {
        m_liveStart = now;
        m_nextSample = now;
    }
    // The first tick counts as one second; two ticks in the same whole second give 0.
    const double seconds = m_lastTick.isValid() ? m_lastTick.secsTo(now) : 1;
    m_lastTick = now;

    QString error;
    bool ok = TakeCommands(&error);
    // qAbs makes a clock set back by a minute also trigger a reread; the time is set even when the
    // read failed, so the next try waits a minute.
    if (ok && (!m_constantsRead.isValid() || qAbs(m_constantsRead.secsTo(now)) >= 60)) {
        ok = ReadConstants(&error);
        m_constantsRead = now;
    }
    // The plant steps even after a failed read; only the writes below are skipped.
    m_plant.Step(seconds);
    // Once stalled, samples and messages go on while last_state stays still; StallAfterSeconds 0
    // stalls from the first tick.
    const bool stalled =
        m_options.StallAfterSeconds >= 0 && m_liveStart.secsTo(now) >= m_options.StallAfterSeconds;
    if (ok && !stalled)
        ok = Exec(QStringLiteral("insert into last_state (Id, RecMoment) values (1, '") +
                      now.toString(Moment) +
                      QStringLiteral("') on duplicate key update RecMoment = values(RecMoment)"),
                  &error);
    if (ok && now >= m_nextSample) {
        ok = Exec(InsertSamplesStatement({m_plant.Sample(now)}), &error);
        // Missed slots are skipped, not written: with 60 seconds and ticks lost from T until
        // T+130, one sample is written at T+130 and the next falls at T+180. An interval below 1
        // is taken as 1.
        while (m_nextSample <= now)
            m_nextSample = m_nextSample.addSecs(std::max(1, m_options.IntervalSeconds));
    }
    if (ok)
        ok = WriteMessages(now, &error);
    if (!ok) {
        Report(error);
        // The next tick goes through Reopen before anything else.
        m_broken = true;
    }
    return ok;
}

void TSimulator::Start()
{
    // Only starts the timer; Connect must already have opened the connection.
    m_timer.start();
}
