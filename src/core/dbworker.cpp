#include "core/dbworker.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <mysql.h>

#include <mutex>

int TDbRows::Column(QStringView name) const
{
    for (qsizetype i = 0; i < Columns.size(); ++i) {
        if (Columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString TDbResult::Reason() const
{
    const QString error = Error.trimmed();
    if (LinkLost)
        return QStringLiteral("сервер базы данных не отвечает или связь с ним потеряна") +
               (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')'));
    return error.isEmpty() ? QStringLiteral("сервер не выдал данные") : error;
}

TDbSession::TDbSession(QSqlDatabase &database, std::map<QString, QSqlQuery> &prepared,
                       TDbResult &result, TDbRequestTag tag)
    : m_database(database)
    , m_prepared(prepared)
    , m_result(result)
    , m_tag(std::move(tag))
{
}

namespace {

// The client library's connection under the QMYSQL driver of `database`.
MYSQL *MySqlHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The driver declares the type as MYSQL*, which the type system names
    // after the struct.
    if (qstrcmp(handle.typeName(), "st_mysql*") != 0 && qstrcmp(handle.typeName(), "MYSQL*") != 0)
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

// The last error of the connection as the driver would report it.
QSqlError MySqlError(MYSQL *mysql)
{
    return QSqlError(QStringLiteral("Unable to read the answer"),
                     QString::fromUtf8(mysql_error(mysql)), QSqlError::StatementError,
                     QString::number(mysql_errno(mysql)));
}

} // namespace

bool TDbSession::Failed(const QSqlError &error)
{
    if (m_result.Ok) {
        m_result.Ok = false;
        m_result.Error = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    }
    // The session is closed once the request is done with it.
    if (TDbWorker::IsLostLink(error))
        m_result.LinkLost = true;
    return false;
}

bool TDbSession::Superseded()
{
    if (!m_tag.Interruptible || Wanted())
        return false;
    Fail(QStringLiteral("запрос заменён более новым"));
    return true;
}

bool TDbSession::Exec(const QString &text, const QVariantList &values)
{
    if (m_result.LinkLost || !m_database.isOpen() || Superseded())
        return false;
    QSqlQuery transient(m_database);
    QSqlQuery *query = &transient;
    if (!values.isEmpty()) {
        auto found = m_prepared.find(text);
        if (found == m_prepared.end()) {
            QSqlQuery prepared(m_database);
            if (!prepared.prepare(text))
                return Failed(prepared.lastError());
            found = m_prepared.emplace(text, std::move(prepared)).first;
        }
        query = &found->second;
        for (qsizetype i = 0; i < values.size(); ++i)
            query->bindValue(int(i), values.at(i));
    }
    query->setForwardOnly(true);
    const bool ok = values.isEmpty() ? query->exec(text) : query->exec();
    if (!ok) {
        const QSqlError error = query->lastError();
        // A statement that failed may fail differently once prepared again.
        m_prepared.erase(text);
        return Failed(error);
    }
    TDbRows rows;
    if (query->isSelect()) {
        const QSqlRecord record = query->record();
        const int count = record.count();
        for (int i = 0; i < count; ++i)
            rows.Columns.append(record.fieldName(i));
        while (query->next()) {
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row.append(query->value(i));
            rows.Rows.append(std::move(row));
        }
        // Reading the rows may be where the link breaks.
        if (query->lastError().isValid())
            return Failed(query->lastError());
    } else {
        rows.RowsAffected = query->numRowsAffected();
    }
    query->finish();
    m_result.Sets.append(std::move(rows));
    return true;
}

bool TDbSession::Stream(const QString &text, const TDbColumnsHandler &columns,
                        const TDbRowHandler &row)
{
    if (m_result.LinkLost || !m_database.isOpen() || Superseded())
        return false;
    MYSQL *mysql = MySqlHandle(m_database);
    if (!mysql) {
        Fail(QStringLiteral("драйвер базы данных не MySQL"));
        return false;
    }
    // The statement goes to the driver's connection directly: the driver
    // itself would take the whole answer into memory first and convert
    // every value it is asked for through a QString.
    const QByteArray statement = text.toUtf8();
    if (mysql_real_query(mysql, statement.constData(),
                         static_cast<unsigned long>(statement.size())) != 0)
        return Failed(MySqlError(mysql));
    TDbRows rows;
    MYSQL_RES *answer = mysql_use_result(mysql);
    if (!answer) {
        if (mysql_errno(mysql) != 0)
            return Failed(MySqlError(mysql));
        rows.RowsAffected = qint64(mysql_affected_rows(mysql));
        m_result.Sets.append(std::move(rows));
        return true;
    }
    {
        // Freeing an answer read in part reads the rest off the link.
        const auto release = qScopeGuard([answer] { mysql_free_result(answer); });
        const unsigned int count = mysql_num_fields(answer);
        for (unsigned int i = 0; i < count; ++i)
            rows.Columns.append(QString::fromUtf8(mysql_fetch_field_direct(answer, i)->name));
        if (columns(rows.Columns)) {
            while (MYSQL_ROW fields = mysql_fetch_row(answer)) {
                if (!row(TDbRawRow(fields, mysql_fetch_lengths(answer))))
                    break;
            }
        }
    }
    // The end of the rows, or a link that broke while they were read.
    if (mysql_errno(mysql) != 0)
        return Failed(MySqlError(mysql));
    m_result.Sets.append(std::move(rows));
    return true;
}

bool TDbSession::Wanted() const
{
    if (m_tag.Worker && !m_tag.Receiver)
        return false;
    return !m_tag.Latest || m_tag.Latest->load() == m_tag.Generation;
}

void TDbSession::Progress(std::function<void()> work)
{
    if (!m_tag.Worker || !Wanted())
        return;
    QMetaObject::invokeMethod(
        m_tag.Worker,
        [receiver = m_tag.Receiver, latest = m_tag.Latest, generation = m_tag.Generation,
         work = std::move(work)] {
            if (!receiver || (latest && latest->load() != generation))
                return;
            work();
        },
        Qt::QueuedConnection);
}

void TDbSession::Fail(const QString &reason)
{
    if (m_result.Ok) {
        m_result.Ok = false;
        m_result.Error = reason;
    }
}

bool TDbSession::Transaction()
{
    if (m_result.LinkLost || !m_database.isOpen())
        return false;
    return m_database.transaction() || Failed(m_database.lastError());
}

bool TDbSession::Commit()
{
    if (m_result.LinkLost || !m_database.isOpen())
        return false;
    return m_database.commit() || Failed(m_database.lastError());
}

void TDbSession::Rollback()
{
    if (!m_result.LinkLost && m_database.isOpen() && !m_database.rollback())
        Failed(m_database.lastError());
}

// The worker's side on its own thread: the session and the statements
// prepared on it.
class TDbSessionHost : public QObject
{
public:
    // The request whose job runs on the session now, and the session's id
    // on the server while it is interruptible; read by the canceller's
    // thread under RunningLock, which also holds a job back from starting
    // while a statement is being ended.
    struct TRunning
    {
        std::shared_ptr<const std::atomic<quint64>> Latest;
        quint64 Generation = 0;
        unsigned long SessionId = 0;
    };
    std::mutex &RunningLock() { return m_runningLock; }
    const TRunning &Running() const { return m_running; }

    TDbSessionHost(const QString &name, TDbWorker &worker, int readTimeoutSeconds)
        : m_name(name)
        , m_worker(worker)
        , m_readTimeoutSeconds(readTimeoutSeconds)
    {
    }

    // Runs on the worker's thread as it ends.
    void Close()
    {
        m_prepared.clear();
        if (m_database.isValid()) {
            m_database.close();
            m_database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }

    void SetParams(const TDbParams &params)
    {
        if (params == m_params)
            return;
        m_params = params;
        m_prepared.clear();
        if (m_database.isValid())
            m_database.close();
        m_sinceAttempt.invalidate();
    }

    TDbResult Run(const TDbJob &job, TDbRequestTag tag)
    {
        TDbResult result;
        if (!EnsureOpen(result))
            return result;
        MYSQL *mysql = MySqlHandle(m_database);
        {
            const std::lock_guard lock(m_runningLock);
            m_running = {tag.Latest, tag.Generation,
                         tag.Interruptible && mysql ? mysql_thread_id(mysql) : 0};
        }
        TDbSession session(m_database, m_prepared, result, std::move(tag));
        job(session);
        {
            const std::lock_guard lock(m_runningLock);
            m_running = {};
        }
        if (result.LinkLost) {
            m_lastError = result.Error;
            m_prepared.clear();
            m_database.close();
        }
        return result;
    }

private:
    bool EnsureOpen(TDbResult &result)
    {
        if (!m_database.isValid())
            m_database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (m_database.isOpen())
            return true;
        // One attempt a second at most: a request that comes sooner waits on
        // this thread for its turn, and a server that does not answer costs
        // this thread a connect timeout per attempt, never the window.
        if (m_sinceAttempt.isValid() && m_sinceAttempt.elapsed() < TDbWorker::ReconnectSpacingMs)
            QThread::msleep(static_cast<unsigned long>(TDbWorker::ReconnectSpacingMs -
                                                       m_sinceAttempt.elapsed()));
        m_sinceAttempt.start();
        TDbWorker::Configure(m_database, m_params, m_readTimeoutSeconds);
        if (m_database.open()) {
            QMetaObject::invokeMethod(&m_worker, &TDbWorker::SessionOpened, Qt::QueuedConnection);
            return true;
        }
        const QSqlError error = m_database.lastError();
        // A failed attempt never blanks the reason already known.
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (!text.trimmed().isEmpty())
            m_lastError = text;
        result.Ok = false;
        // A refused login is the server's answer, not a lost link.
        result.LinkLost = text.trimmed().isEmpty() || TDbWorker::IsLostLink(error);
        result.Error =
            m_lastError.isEmpty() ? QStringLiteral("no answer from ") + m_params.Host : m_lastError;
        return false;
    }

    QString m_name;
    TDbWorker &m_worker;
    TDbParams m_params;
    QSqlDatabase m_database;
    int m_readTimeoutSeconds;
    std::map<QString, QSqlQuery> m_prepared;
    QElapsedTimer m_sinceAttempt;
    QString m_lastError;
    std::mutex m_runningLock;
    TRunning m_running;
};

// Ends statements of stale requests on the server, from a session of its
// own on a thread of its own, so that neither the window's thread nor the
// worker waits for it.
class TDbCanceller : public QObject
{
public:
    explicit TDbCanceller(const QString &name)
        : m_name(name)
    {
    }

    void SetParams(const TDbParams &params)
    {
        m_params = params;
        if (m_database.isValid())
            m_database.close();
    }

    void Interrupt(TDbSessionHost &host, const std::shared_ptr<const std::atomic<quint64>> &latest)
    {
        // Held while the statement is ended: the worker cannot start the
        // next request meanwhile, so the kill can only reach the stale one.
        const std::lock_guard lock(host.RunningLock());
        const TDbSessionHost::TRunning &running = host.Running();
        if (running.SessionId == 0 || running.Latest != latest ||
            latest->load() == running.Generation)
            return;
        if (!m_database.isValid())
            m_database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (!m_database.isOpen()) {
            TDbWorker::Configure(m_database, m_params);
            // Without a session the stale answer is read to its end, as
            // before: slower, never wrong.
            if (!m_database.open())
                return;
        }
        QSqlQuery kill(m_database);
        if (!kill.exec(QStringLiteral("kill query %1").arg(running.SessionId)) &&
            TDbWorker::IsLostLink(kill.lastError()))
            m_database.close();
    }

    // Runs on the canceller's thread as it ends.
    void Close()
    {
        if (m_database.isValid()) {
            m_database.close();
            m_database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }

private:
    QString m_name;
    TDbParams m_params;
    QSqlDatabase m_database;
};

TDbWorker::TDbWorker(const QString &name, QObject *parent, int readTimeoutSeconds)
    : QObject(parent)
    , m_thread(new QThread(this))
{
    setObjectName(name);
    m_thread->setObjectName(name);
    const QString sessionName = name + QStringLiteral("-%1").arg(quintptr(this), 0, 16);
    m_host = new TDbSessionHost(sessionName, *this, readTimeoutSeconds);
    m_host->moveToThread(m_thread);
    // The session is closed and the host deleted on the worker's own thread.
    connect(
        m_thread, &QThread::finished, m_host, [host = m_host] { host->Close(); },
        Qt::DirectConnection);
    connect(m_thread, &QThread::finished, m_host, &QObject::deleteLater);
    m_thread->start();

    m_cancelThread = new QThread(this);
    m_cancelThread->setObjectName(name + QStringLiteral("Cancel"));
    m_canceller = new TDbCanceller(sessionName + QStringLiteral("-cancel"));
    m_canceller->moveToThread(m_cancelThread);
    connect(
        m_cancelThread, &QThread::finished, m_canceller,
        [canceller = m_canceller] { canceller->Close(); }, Qt::DirectConnection);
    connect(m_cancelThread, &QThread::finished, m_canceller, &QObject::deleteLater);
    m_cancelThread->start();
}

TDbWorker::~TDbWorker()
{
    // The canceller first: it reaches into the session host.
    m_cancelThread->quit();
    m_cancelThread->wait();
    m_thread->quit();
    m_thread->wait();
}

void TDbWorker::SetParams(const TDbParams &params)
{
    QMetaObject::invokeMethod(
        m_host, [host = m_host, params] { host->SetParams(params); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        m_canceller, [canceller = m_canceller, params] { canceller->SetParams(params); },
        Qt::QueuedConnection);
}

void TDbWorker::Interrupt(std::shared_ptr<const std::atomic<quint64>> latest)
{
    QMetaObject::invokeMethod(
        m_canceller,
        [canceller = m_canceller, host = m_host, latest = std::move(latest)] {
            canceller->Interrupt(*host, latest);
        },
        Qt::QueuedConnection);
}

void TDbWorker::Post(TDbJob job, QObject *context, TDbHandler handler,
                     std::shared_ptr<const std::atomic<quint64>> latest, quint64 generation,
                     bool interruptible)
{
    QPointer<QObject> receiver(context);
    auto run = [this, host = m_host, job = std::move(job), receiver, handler = std::move(handler),
                latest, generation, interruptible]() mutable {
        if (latest && latest->load() != generation)
            return;
        TDbResult result =
            host->Run(job, {this, receiver, latest, generation, interruptible && latest});
        QMetaObject::invokeMethod(
            this,
            [receiver, handler = std::move(handler), latest, generation,
             result = std::move(result)] {
                if (!receiver || (latest && latest->load() != generation))
                    return;
                handler(result);
            },
            Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(m_host, std::move(run), Qt::QueuedConnection);
}

void TDbWorker::Configure(QSqlDatabase &database, const TDbParams &params, int readTimeoutSeconds)
{
    database.setHostName(params.Host);
    database.setPort(params.Port);
    database.setDatabaseName(params.Database);
    database.setUserName(params.User);
    database.setPassword(params.Password);
    // Matched rows, not changed rows, count as affected: an update that
    // writes the values the row already holds still finds it. The client
    // library's own reconnect stays off: it would lose the session silently.
    const QString timeout = QString::number(TimeoutSeconds);
    database.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=") + timeout +
                               QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=") +
                               QString::number(readTimeoutSeconds) +
                               QStringLiteral(";MYSQL_OPT_WRITE_TIMEOUT=") + timeout +
                               QStringLiteral(";CLIENT_FOUND_ROWS"));
}

bool TDbWorker::IsLostLink(const QSqlError &error)
{
    // Cannot connect (2002, 2003), unknown host (2005), server has gone away
    // (2006), lost connection or no answer in time (2013, 2055), server
    // shutting down (1053), connection killed (1927).
    static const QStringList codes = {QStringLiteral("2002"), QStringLiteral("2003"),
                                      QStringLiteral("2005"), QStringLiteral("2006"),
                                      QStringLiteral("2013"), QStringLiteral("2055"),
                                      QStringLiteral("1053"), QStringLiteral("1927")};
    if (codes.contains(error.nativeErrorCode()))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("gone away"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Lost connection"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Broken pipe"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("timed out"), Qt::CaseInsensitive);
}

TDbRequests::TDbRequests(TDbWorker &worker, QObject *parent)
    : QObject(parent)
    , m_worker(worker)
{
}

quint64 TDbRequests::Post(TDbJob job, TDbHandler handler)
{
    const quint64 generation = ++m_generation;
    m_latest->store(generation);
    m_pending = true;
    m_worker.Post(
        std::move(job), this,
        [this, handler = std::move(handler)](const TDbResult &result) {
            m_pending = false;
            handler(result);
        },
        m_latest, generation, m_interruptible);
    if (m_interruptible)
        m_worker.Interrupt(m_latest);
    return generation;
}

quint64 TDbRequests::PostStatement(const QString &text, const QVariantList &values,
                                   TDbHandler handler)
{
    return Post([text, values](TDbSession &session) { session.Exec(text, values); },
                std::move(handler));
}

void TDbRequests::Cancel()
{
    m_latest->store(++m_generation);
    m_pending = false;
    if (m_interruptible)
        m_worker.Interrupt(m_latest);
}
