#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QSqlError;
class QThread;

// Where and as whom a worker opens its session.
struct TDbParams
{
    QString Host;
    int Port = 3306;
    QString Database;
    QString User;
    QString Password;

    bool operator==(const TDbParams &) const = default;
};

// What one statement gave: its columns and rows as plain values, or for an
// insert, update or delete the number of rows it matched.
struct TDbRows
{
    QStringList Columns;
    QList<QVariantList> Rows;
    qint64 RowsAffected = -1;

    // The position of a column by name (case-insensitive, as the server
    // compares names), -1 when there is none. Resolve once, read by index.
    int Column(QStringView name) const;
};

// The answer to one request.
struct TDbResult
{
    bool Ok = true;
    // The server did not answer in time, could not be reached or the link
    // broke: nothing can be said of what the server did.
    bool LinkLost = false;
    // Why it failed: the server's message, or the client's when the server
    // did not answer.
    QString Error;
    // The rows of each statement run, in order.
    QList<TDbRows> Sets;

    // Why it failed, in the operator's words: the server's message, or that
    // the server does not answer (with the client's reason).
    QString Reason() const;
};

// One row of a streamed select as the client library hands it over: each
// column as the text the server sent, or NULL. Valid only while the row
// handler runs.
class TDbRawRow
{
public:
    TDbRawRow(const char *const *fields, const unsigned long *lengths)
        : m_fields(fields)
        , m_lengths(lengths)
    {
    }

    bool IsNull(int column) const { return m_fields[column] == nullptr; }
    // Empty for NULL.
    std::string_view Text(int column) const
    {
        return m_fields[column] ? std::string_view(m_fields[column], m_lengths[column])
                                : std::string_view();
    }

private:
    const char *const *m_fields;
    const unsigned long *m_lengths;
};

// The column names of a streamed select, before its first row; false stops
// the read.
using TDbColumnsHandler = std::function<bool(const QStringList &columns)>;
// One row of a streamed select; false stops the read.
using TDbRowHandler = std::function<bool(const TDbRawRow &row)>;

// Who waits for a request's answer, as its job sees it on the worker's
// thread.
struct TDbRequestTag
{
    // The object whose thread gets the answers.
    QObject *Worker = nullptr;
    QPointer<QObject> Receiver;
    std::shared_ptr<const std::atomic<quint64>> Latest;
    quint64 Generation = 0;
    // A statement of the request that has gone stale may be ended on the
    // server (it only reads).
    bool Interruptible = false;
};

// A worker's database session as a request sees it, on the worker's thread.
class TDbSession
{
public:
    TDbSession(QSqlDatabase &database, std::map<QString, QSqlQuery> &prepared, TDbResult &result,
               TDbRequestTag tag = {});

    // Runs one statement and appends its rows to the result. Without values
    // the text is executed as it is; with values it is prepared once per
    // session and the values are bound in the order of the placeholders.
    // A failure marks the result failed with the first error; after a lost
    // link every further statement fails at once, and so does every one of
    // an interruptible request that has gone stale.
    bool Exec(const QString &text, const QVariantList &values = {});
    // Runs one statement and reads its rows as the server sends them, one at
    // a time, without keeping them: `columns` gets the names once, `row`
    // every row in order. For long results: nothing waits for the whole
    // answer, and nothing is converted that the handlers do not read. The
    // result gets the column names and no rows. A stop from a handler reads
    // the rest of the answer off the link and drops it. Failures as Exec.
    bool Stream(const QString &text, const TDbColumnsHandler &columns, const TDbRowHandler &row);
    // The request is still wanted: no newer one of its line was posted and
    // its receiver is there. A long job asks between rows.
    bool Wanted() const;
    // Runs `work` on the thread that posted the request while the job goes
    // on (part of a long answer), in order with the answer, unless the
    // request is no longer wanted by then.
    void Progress(std::function<void()> work);
    // Marks the result failed for a reason of the job's own (a column it
    // needs is missing); the first reason stays.
    void Fail(const QString &reason);
    // One transaction; Rollback after a failure keeps the first error.
    bool Transaction();
    bool Commit();
    void Rollback();

    TDbResult &Result() { return m_result; }

private:
    bool Failed(const QSqlError &error);
    // An interruptible request gone stale starts no further statement.
    bool Superseded();

    QSqlDatabase &m_database;
    std::map<QString, QSqlQuery> &m_prepared;
    TDbResult &m_result;
    TDbRequestTag m_tag;
};

// A request's work, run on the worker's thread.
using TDbJob = std::function<void(TDbSession &session)>;
// Where the answer goes, on the thread that posted the request.
using TDbHandler = std::function<void(const TDbResult &result)>;

class TDbCanceller;
class TDbSessionHost;

// A database worker: a thread of its own with its own session, opened with
// the parameters it was given. Requests are run one after the other in the
// order posted; their answers come back as queued calls on the thread that
// owns the worker, so that thread never waits on the network.
//
// Connect and write are bounded by TimeoutSeconds, the wait for an answer by
// the worker's read timeout (TimeoutSeconds unless given). A lost link (server
// gone, connection lost or refused, no answer in time) closes the session;
// the next request opens it again, with at most one attempt each
// ReconnectSpacingMs: a request that comes sooner waits on the worker's
// thread for its turn.
class TDbWorker : public QObject
{
    Q_OBJECT

public:
    explicit TDbWorker(const QString &name, QObject *parent = nullptr,
                       int readTimeoutSeconds = TimeoutSeconds);
    // Waits for the request in progress, which the timeouts bound.
    ~TDbWorker() override;

    // The session's parameters; a session open with others is closed first.
    void SetParams(const TDbParams &params);

    // Runs `job`; `handler` gets its answer unless `context` is gone by then.
    // When `latest` is given, the request is skipped and its answer dropped
    // once `latest` holds another generation than `generation`; an
    // `interruptible` one that is running then may be ended on the server
    // (see Interrupt).
    void Post(TDbJob job, QObject *context, TDbHandler handler,
              std::shared_ptr<const std::atomic<quint64>> latest = {}, quint64 generation = 0,
              bool interruptible = false);
    // When the request running now is an interruptible one of the line
    // `latest` and has gone stale, the server is asked to end its statement
    // ("kill query" with the session's id, from a short session of its own
    // on another thread), so that the worker is free for the next request
    // at once instead of reading the rest of a long answer. Returns at once.
    void Interrupt(std::shared_ptr<const std::atomic<quint64>> latest);

    static constexpr int TimeoutSeconds = 2;
    // The loads' wait for an answer: the month of the hours table at one
    // sample a second counts for about 3 s on a desktop server.
    static constexpr int LoadReadTimeoutSeconds = 60;
    static constexpr qint64 ReconnectSpacingMs = 1000;

    // Client errors of a link that is gone or does not answer.
    static bool IsLostLink(const QSqlError &error);
    // Points `database` at the server of `params`, with the timeouts above,
    // matched rows counted as affected and the client's own reconnect off.
    static void Configure(QSqlDatabase &database, const TDbParams &params,
                          int readTimeoutSeconds = TimeoutSeconds);

Q_SIGNALS:
    // A session was opened with the current parameters.
    void SessionOpened();

private:
    QThread *m_thread = nullptr;
    TDbSessionHost *m_host = nullptr;
    QThread *m_cancelThread = nullptr;
    TDbCanceller *m_canceller = nullptr;
};

// One window's line to a worker: each request posted makes the earlier ones
// stale. A stale request that has not started is not run, and the answer of
// one that has is dropped, so the handler sees only the newest answer.
class TDbRequests : public QObject
{
    Q_OBJECT

public:
    explicit TDbRequests(TDbWorker &worker, QObject *parent = nullptr);

    // The line's requests only read: a request made stale while its
    // statement runs has the statement ended on the server (a window's
    // loads). Off for a line that writes, whose statements always run to
    // their end.
    void SetInterruptible(bool interruptible) { m_interruptible = interruptible; }

    // Posts a job; returns its generation.
    quint64 Post(TDbJob job, TDbHandler handler);
    // Posts one statement with its bound values.
    quint64 PostStatement(const QString &text, const QVariantList &values, TDbHandler handler);
    // Makes every request out stale.
    void Cancel();
    // A request is out and its answer still wanted.
    bool Pending() const { return m_pending; }
    quint64 Generation() const { return m_generation; }

private:
    TDbWorker &m_worker;
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_generation = 0;
    bool m_pending = false;
    bool m_interruptible = false;
};
