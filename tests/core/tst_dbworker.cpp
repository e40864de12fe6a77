// The database workers against the private MariaDB server: rows by column,
// prepared statements, matched rows, refusals, stale answers and a server
// that cannot be reached.
#include "core/connection.h"
#include "core/dbworker.h"

#include "testdatabase.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

class TestDbWorker : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    std::optional<TestServer> m_server;

    TDbParams Params() const
    {
        return {m_server->Host, m_server->Port, m_db.Name(), m_server->User, m_server->Password};
    }

    // Runs one job and waits for its answer.
    static TDbResult Answer(TDbWorker &worker, TDbJob job)
    {
        std::optional<TDbResult> answer;
        QObject context;
        worker.Post(std::move(job), &context, [&answer](const TDbResult &r) { answer = r; });
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000))
            return {false, false, QStringLiteral("no answer"), {}};
        return *answer;
    }

    int Count(const QString &table)
    {
        QSqlQuery query(m_db.Connection());
        query.exec(QStringLiteral("select count(*) from ") + table);
        return query.next() ? query.value(0).toInt() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        m_server = server;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
    }

    void init()
    {
        QSqlQuery query(m_db.Connection());
        QVERIFY(query.exec(QStringLiteral("delete from setup")));
        QVERIFY(query.exec(QStringLiteral("delete from control_log")));
    }

    void rowsAreReadByColumnIndex()
    {
        TDbWorker worker(QStringLiteral("rows"));
        worker.SetParams(Params());
        const TDbResult result = Answer(worker, [](TDbSession &session) {
            session.Exec(QStringLiteral("insert into setup (ConstName, ConstVal, Comment) values "
                                        "('K1', 1.5, 'первая'), ('K2', NULL, 'вторая')"));
            session.Exec(QStringLiteral("select ConstName, ConstVal, Comment from setup "
                                        "order by ConstName"));
        });
        QVERIFY2(result.Ok, qPrintable(result.Error));
        QCOMPARE(result.Sets.size(), 2);
        QCOMPARE(result.Sets.at(0).RowsAffected, 2);
        const TDbRows &rows = result.Sets.at(1);
        QCOMPARE(rows.Column(u"constval"), 1);
        QCOMPARE(rows.Column(u"Comment"), 2);
        QCOMPARE(rows.Column(u"NoSuch"), -1);
        QCOMPARE(rows.Rows.size(), 2);
        QCOMPARE(rows.Rows.at(0).at(0).toString(), QStringLiteral("K1"));
        QCOMPARE(rows.Rows.at(0).at(1).toDouble(), 1.5);
        QCOMPARE(rows.Rows.at(0).at(2).toString(), QStringLiteral("первая"));
        QVERIFY(rows.Rows.at(1).at(1).isNull());
    }

    // A statement with values is prepared once per session and bound anew;
    // an update that finds its row counts it even when nothing changes.
    void preparedOnceAndMatchedRows()
    {
        TDbWorker worker(QStringLiteral("prepared"));
        worker.SetParams(Params());
        const QString update = QStringLiteral("update setup set ConstVal = ? where ConstName = ?");
        const QString prepares = QStringLiteral("show session status like 'Com_stmt_prepare'");
        QVERIFY(Answer(worker, [](TDbSession &session) {
                    session.Exec(
                        QStringLiteral("insert into setup (ConstName, ConstVal) values ('K1', 7)"));
                }).Ok);
        QList<qint64> affected;
        QList<qint64> prepared;
        for (double value : {7.0, 7.0, 8.0, 8.0}) {
            const TDbResult result = Answer(worker, [&](TDbSession &session) {
                session.Exec(update, {value, QStringLiteral("K1")});
                session.Exec(prepares);
            });
            QVERIFY2(result.Ok, qPrintable(result.Error));
            affected.append(result.Sets.at(0).RowsAffected);
            prepared.append(result.Sets.at(1).Rows.first().at(1).toLongLong());
        }
        QCOMPARE(affected, QList<qint64>({1, 1, 1, 1}));
        QCOMPARE(prepared, QList<qint64>(4, prepared.first()));
        const TDbResult missing = Answer(worker, [&](TDbSession &session) {
            session.Exec(update, {1.0, QStringLiteral("NoSuch")});
        });
        QCOMPARE(missing.Sets.at(0).RowsAffected, 0);
    }

    // The server refuses a statement: its message comes back, the later
    // statements of the request still run, and the session stays.
    void refusalKeepsTheSession()
    {
        TDbWorker worker(QStringLiteral("refusal"));
        worker.SetParams(Params());
        const TDbResult result = Answer(worker, [](TDbSession &session) {
            session.Exec(QStringLiteral("select * from no_such_table"));
            session.Exec(QStringLiteral("select 1"));
        });
        QVERIFY(!result.Ok);
        QVERIFY(!result.LinkLost);
        QVERIFY2(result.Error.contains(QStringLiteral("no_such_table")), qPrintable(result.Error));
        QCOMPARE(result.Sets.size(), 1);
        QVERIFY(Answer(worker, [](TDbSession &session) {
                    session.Exec(QStringLiteral("select 1"));
                }).Ok);
    }

    // A statement that takes longer than the live link may wait: the link's
    // worker gives up on it as a lost link, a loads worker waits for it.
    void readTimeout_data()
    {
        QTest::addColumn<int>("readTimeout");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the link's 2 s") << int(TDbWorker::TimeoutSeconds) << false;
        QTest::newRow("the loads' wait") << int(TDbWorker::LoadReadTimeoutSeconds) << true;
    }

    void readTimeout()
    {
        QFETCH(int, readTimeout);
        QFETCH(bool, answered);
        TDbWorker worker(QStringLiteral("slow"), nullptr, readTimeout);
        worker.SetParams(Params());
        const TDbResult result = Answer(
            worker, [](TDbSession &session) { session.Exec(QStringLiteral("select sleep(2.5)")); });
        QCOMPARE(result.Ok, answered);
        QCOMPARE(result.LinkLost, !answered);
    }

    // Only the newest request of a line is answered: an older one still
    // waiting is not run at all, one already running has its answer dropped.
    void staleRequestsAreDropped()
    {
        TDbWorker worker(QStringLiteral("stale"));
        worker.SetParams(Params());
        TDbRequests requests(worker);
        QStringList answered;
        const auto note = [&answered](const char *name) {
            return [&answered, name](const TDbResult &) { answered.append(QLatin1String(name)); };
        };
        requests.PostStatement(QStringLiteral("select sleep(0.3)"), {}, note("running"));
        requests.PostStatement(
            QStringLiteral("insert into control_log (RecMoment, MessageText) values (NOW(), ?)"),
            {QStringLiteral("waiting")}, note("waiting"));
        const quint64 newest =
            requests.PostStatement(QStringLiteral("select 3"), {}, note("newest"));
        QCOMPARE(requests.Generation(), newest);
        QVERIFY(requests.Pending());
        QTRY_VERIFY_WITH_TIMEOUT(!requests.Pending(), 5000);
        QCOMPARE(answered, QStringList({QStringLiteral("newest")}));
        QCOMPARE(Count(QStringLiteral("control_log")), 0);

        // Cancelled while out: no answer at all.
        requests.PostStatement(QStringLiteral("select sleep(0.2)"), {}, note("cancelled"));
        requests.Cancel();
        QVERIFY(!requests.Pending());
        QTest::qWait(500);
        QCOMPARE(answered.size(), 1);

        // An answer whose window is gone reaches nobody.
        bool reached = false;
        auto context = std::make_unique<QObject>();
        worker.Post([](TDbSession &session) { session.Exec(QStringLiteral("select sleep(0.2)")); },
                    context.get(), [&reached](const TDbResult &) { reached = true; });
        context.reset();
        QTest::qWait(500);
        QVERIFY(!reached);
    }

    // A request of a line that only reads, made stale while its statement
    // runs, has the statement ended on the server: the next request is
    // answered at once, not after the rest of the old one, and the stale
    // job starts no further statement. A line that writes runs its
    // statements to the end.
    void supersededStatement_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<bool>("interruptible");
        QTest::addColumn<bool>("ended");
        QTest::newRow("a long statement of a load") << "select sleep(30)" << false << true << true;
        QTest::newRow("a long answer of a load, streamed")
            << "select seq, repeat('x', 200) from seq_1_to_100000000" << true << true << true;
        QTest::newRow("a line that writes") << "select sleep(1.5)" << false << false << false;
    }

    void supersededStatement()
    {
        QFETCH(QString, statement);
        QFETCH(bool, streamed);
        QFETCH(bool, interruptible);
        QFETCH(bool, ended);
        TDbWorker worker(QStringLiteral("superseded"), nullptr, TDbWorker::LoadReadTimeoutSeconds);
        worker.SetParams(Params());
        TDbRequests requests(worker);
        requests.SetInterruptible(interruptible);
        // 1: the statement ran to its end; 0: it was ended; -1: not yet.
        auto outcome = std::make_shared<std::atomic<int>>(-1);
        auto started = std::make_shared<std::atomic<bool>>(false);
        bool oldAnswered = false;
        requests.Post(
            [statement, streamed, outcome, started](TDbSession &session) {
                started->store(true);
                const bool ok = streamed ? session.Stream(
                                               statement, [](const QStringList &) { return true; },
                                               [](const TDbRawRow &) { return true; })
                                         : session.Exec(statement);
                outcome->store(ok ? 1 : 0);
                session.Exec(QStringLiteral(
                    "insert into control_log (RecMoment, MessageText) values (NOW(), 'next')"));
            },
            [&oldAnswered](const TDbResult &) { oldAnswered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(started->load(), 5000);
        // Under way on the server.
        QTest::qWait(300);
        std::optional<TDbResult> next;
        requests.PostStatement(QStringLiteral("select 42"), {},
                               [&next](const TDbResult &result) { next = result; });
        QTRY_VERIFY_WITH_TIMEOUT(next.has_value(), 10000);
        QVERIFY2(next->Ok, qPrintable(next->Error));
        QCOMPARE(next->Sets.constLast().Rows.constFirst().constFirst().toInt(), 42);
        QCOMPARE(outcome->load(), ended ? 0 : 1);
        QCOMPARE(Count(QStringLiteral("control_log")), ended ? 0 : 1);
        QVERIFY(!oldAnswered);
    }

    // A refused login is the server's answer in its own words, not a lost
    // link.
    void refusedLogin()
    {
        TDbWorker worker(QStringLiteral("login"));
        TDbParams params = Params();
        params.Password += QStringLiteral("x");
        worker.SetParams(params);
        const TDbResult result =
            Answer(worker, [](TDbSession &session) { session.Exec(QStringLiteral("select 1")); });
        QVERIFY(!result.Ok);
        QVERIFY(!result.LinkLost);
        QVERIFY2(result.Error.contains(QStringLiteral("Access denied")), qPrintable(result.Error));
    }

    // Nothing listens: the request fails in words and as a lost link, and the
    // next attempt waits for its second.
    void unreachableServer()
    {
        TDbWorker worker(QStringLiteral("unreachable"));
        TDbParams params = Params();
        params.Port = 1;
        worker.SetParams(params);
        QSignalSpy opened(&worker, &TDbWorker::SessionOpened);
        const TDbResult first =
            Answer(worker, [](TDbSession &session) { session.Exec(QStringLiteral("select 1")); });
        QVERIFY(!first.Ok);
        QVERIFY(first.LinkLost);
        QVERIFY(!first.Error.trimmed().isEmpty());
        QElapsedTimer spaced;
        spaced.start();
        const TDbResult second =
            Answer(worker, [](TDbSession &session) { session.Exec(QStringLiteral("select 1")); });
        QVERIFY2(spaced.elapsed() >= 900, qPrintable(QString::number(spaced.elapsed())));
        QVERIFY(second.LinkLost);
        QCOMPARE(second.Error, first.Error);
        QCOMPARE(opened.size(), 0);

        // The right port: the session opens, and a connection that failed at
        // start is open for the program from then on.
        TSQLConnection connection(QStringLiteral("late"));
        connect(&worker, &TDbWorker::SessionOpened, &connection, &TSQLConnection::SessionOpened);
        QVERIFY(!connection.Connected());
        worker.SetParams(Params());
        QVERIFY(Answer(worker, [](TDbSession &session) {
                    session.Exec(QStringLiteral("select 1"));
                }).Ok);
        QTRY_VERIFY(connection.Connected());
        QCOMPARE(opened.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDbWorker)
#include "tst_dbworker.moc"
