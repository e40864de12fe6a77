// The live poll: link lamp, current sample, failures and recovery.
#include "app/connection.h"
#include "app/linkpoll.h"

#include "testdatabase.h"

#include "platform/dialogrecorder.h"
#include "platform/formatdatetime.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const TDateTime StateMoment = EncodeDate(2024, 5, 1) + EncodeTime(7, 0, 0, 0);

QString Script(const char *name)
{
    // Joins VASTREL_SOURCE_DIR, a string literal, with the scripts folder at compile time, then
    // appends the script name at run time.
    return QStringLiteral(VASTREL_SOURCE_DIR "/scripts/") + QLatin1String(name);
}

} // namespace

class TestLinkPoll : public QObject
{
    Q_OBJECT

private:
    // A scratch database shared by every database test. It is created once in initTestCase and its
    // two tables are emptied in init.
    TestDatabase m_db;
    // Empty when the environment names no server. Then only lampColour runs and every other test
    // is skipped in init.
    std::optional<TestServer> m_server;
    // The time the poll sees through Clock(). Tests move it to age the controller state without
    // waiting, and init puts it back to StateMoment.
    TDateTime m_now = StateMoment;

    // Executes on the scratch database's own connection, not on the connection under test. On
    // failure QVERIFY2 records the server's error text and returns from this helper.
    void Run(const QString &statement)
    {
        QSqlQuery query(m_db.Connection());
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    // Takes the account from the test server but the port and database from the caller. The same
    // helper therefore serves both the shared database and the private server in
    // serverRestartRecovers. Every test calls it before Open().
    void PointAt(TSQLConnection &connection, int port, const QString &database)
    {
        SetConnectionParam(QStringLiteral("HostName"), m_server->Host, connection);
        SetConnectionParam(QStringLiteral("User_Name"), m_server->User, connection);
        SetConnectionParam(QStringLiteral("Password"), m_server->Password, connection);
        SetConnectionParam(QStringLiteral("Database"), database, connection);
        connection.Port = port;
    }

    // The lambda captures this and reads m_now on each call, so a change to m_now after the poll
    // is built shows up on its next Poll(). The poll must not outlive the test object.
    TLinkPoll::Clock Clock()
    {
        return [this] { return m_now; };
    }

private Q_SLOTS:
    // Ages are in seconds around two thresholds. Up to and including 5 s is green, up to and
    // including 10 s is yellow, and anything beyond is red. A negative age, where the client clock
    // is behind the state moment, gives green.
    void lampColour_data()
    {
        QTest::addColumn<double>("ageSeconds");
        QTest::addColumn<TColor>("colour");
        QTest::newRow("4 s") << 4.0 << clGreen;
        QTest::newRow("exactly 5 s") << 5.0 << clGreen;
        QTest::newRow("5.001 s") << 5.001 << clYellow;
        QTest::newRow("7 s") << 7.0 << clYellow;
        QTest::newRow("exactly 10 s") << 10.0 << clYellow;
        QTest::newRow("10.001 s") << 10.001 << clRed;
        QTest::newRow("11 s") << 11.0 << clRed;
        QTest::newRow("a day") << 86400.0 << clRed;
        QTest::newRow("client clock behind") << -30.0 << clGreen;
    }

    void lampColour()
    {
        QFETCH(double, ageSeconds);
        QFETCH(TColor, colour);
        // Starts linkOk at the opposite of the expected result, so the next check passes only if
        // LinkLampColor actually writes the flag.
        bool linkOk = colour == clRed;
        // TDateTime counts days, so seconds are divided by SecsPerDay. For example, 7 s adds
        // 7/86400, about 0.000081 of a day, to the moment.
        QCOMPARE(LinkLampColor(StateMoment, StateMoment + ageSeconds / SecsPerDay, linkOk), colour);
        QCOMPARE(linkOk, colour != clRed);
    }

    void initTestCase()
    {
        // Without a server the suite still runs lampColour. It fails only when
        // TestServer::Required() insists on a server.
        m_server = TestServer::FromEnvironment();
        if (!m_server) {
            if (TestServer::Required())
                QFAIL("VASTREL_DB_HOST is not set but the test server is required");
            return;
        }
        QString error;
        QVERIFY2(m_db.Create(*m_server, &error), qPrintable(error));
    }

    void init()
    {
        // Only lampColour works without a server, so every other test function, data rows
        // included, is skipped before it touches m_server.
        if (!m_server && QByteArray(QTest::currentTestFunction()) != "lampColour")
            QSKIP("no test database server (VASTREL_DB_HOST) given");
        if (m_server) {
            // Both tables are emptied before each test so rows left by one test never become the
            // newest rows another test reads.
            Run(QStringLiteral("delete from pu_data"));
            Run(QStringLiteral("delete from last_state"));
        }
        m_now = StateMoment;
    }

    // The age of the controller state against the injected clock, through
    // the real statements.
    void lampThroughTheServer_data() { lampColour_data(); }

    // The state row stays fixed at StateMoment and only the clock moves. The cases from
    // lampColour_data must therefore give the same colours through the poll's real statements.
    void lampThroughTheServer()
    {
        QFETCH(double, ageSeconds);
        QFETCH(TColor, colour);
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        TSQLConnection connection(QStringLiteral("lamp"));
        PointAt(connection, m_server->Port, m_db.Name());
        QVERIFY(connection.Open());
        TLinkPoll poll(connection, Clock());
        // Before the first Poll the lamp is silver, a colour none of the age cases produce.
        QCOMPARE(poll.LampColor(), clSilver);
        m_now = StateMoment + ageSeconds / SecsPerDay;
        QVERIFY(poll.Poll());
        QCOMPARE(poll.LampColor(), colour);
        QCOMPARE(poll.LinkOk(), colour != clRed);
    }

    // With both tables empty there is no state moment to age. Poll still reports success, and the
    // lamp is red with LinkOk false. An empty sample reads 0 for any field.
    void emptyTablesGiveRedLampAndZeros()
    {
        TSQLConnection connection(QStringLiteral("empty"));
        PointAt(connection, m_server->Port, m_db.Name());
        QVERIFY(connection.Open());
        TLinkPoll poll(connection, Clock());
        QVERIFY(poll.Poll());
        QCOMPARE(poll.LampColor(), clRed);
        QVERIFY(!poll.LinkOk());
        QVERIFY(poll.CurrentSample().IsEmpty());
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("PLS")), 0.0);
    }

    void currentSampleFollowsTheNewestRow()
    {
        // The state row is only there so the poll has a controller state. The checks below concern
        // pu_data alone.
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        Run(QStringLiteral("insert into pu_data (RecMoment, PLS, URKS, RAB) values "
                           "('2024-05-01 06:59:00', 1400, 40, 1)"));
        TSQLConnection connection(QStringLiteral("sample"));
        PointAt(connection, m_server->Port, m_db.Name());
        QVERIFY(connection.Open());
        TLinkPoll poll(connection, Clock());
        QVERIFY(poll.Poll());
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("PLS")), 1400.0);
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("RAB")), 1.0);
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("URNS")), 0.0); // null

        // A newer moment with two rows: the next tick takes the first.
        Run(QStringLiteral(
            "insert into pu_data (RecMoment, PLS, URKS) values "
            "('2024-05-01 07:00:00', 1450.5, 41), ('2024-05-01 07:00:00', 1460, 42)"));
        QVERIFY(poll.Poll());
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("PLS")), 1450.5);
        QCOMPARE(poll.CurrentSample().Value(QStringLiteral("URKS")), 41.0);
    }

    // A private copy of the database is used because the test drops its pu_data table, which would
    // break later tests if done to the shared one.
    void failedPollBeepsAndKeepsTheSample()
    {
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        Run(QStringLiteral(
            "insert into pu_data (RecMoment, PLS) values ('2024-05-01 07:00:00', 1500)"));
        TestDatabase own;
        QString error;
        QVERIFY2(own.Create(*m_server, &error), qPrintable(error));
        QSqlQuery copy(own.Connection());
        // The table is qualified with the shared database's name, so the rows cross databases on
        // the same server and the copy starts with the same state and sample.
        QVERIFY(copy.exec(QStringLiteral("insert into last_state select * from `%1`.last_state")
                              .arg(m_db.Name())));
        QVERIFY(copy.exec(
            QStringLiteral("insert into pu_data select * from `%1`.pu_data").arg(m_db.Name())));

        TSQLConnection connection(QStringLiteral("failing"));
        PointAt(connection, m_server->Port, own.Name());
        QVERIFY(connection.Open());
        TLinkPoll poll(connection, Clock());
        // Two seconds past the state moment, well inside the green range.
        m_now = StateMoment + 2 / SecsPerDay;
        QVERIFY(poll.Poll());
        QCOMPARE(poll.LampColor(), clGreen);

        // The sample table goes: the controller state still reads, the rest fails.
        QVERIFY(copy.exec(QStringLiteral("drop table pu_data")));
        // Created after the good poll, so the beep count starts at zero and each failed tick must
        // add exactly one.
        DialogRecorder sounds;
        for (int tick = 1; tick <= 3; ++tick) {
            QVERIFY(!poll.Poll());
            QCOMPARE(sounds.Beeps(), tick);
            // The failed tick keeps the last good sample. With the clock still 2 s past the state,
            // the lamp stays green.
            QCOMPARE(poll.CurrentSample().Value(QStringLiteral("PLS")), 1500.0);
            QCOMPARE(poll.LampColor(), clGreen);
        }
        // Failing statements on a reachable server must not mark the link as lost.
        QVERIFY(!connection.LinkLost());
    }

    // The server stops during a run and comes back: one beep a tick, the sample
    // kept, the lamp red once nothing has been read for more than 10 s, and the
    // poll recovering by itself.
    void serverRestartRecovers()
    {
        QTemporaryDir dir;
        QProcess start;
        // A private server in a temporary directory can be stopped and restarted without touching
        // the shared one. The script's standard output is read as the port it listens on.
        start.start(Script("db-start"), {dir.path(), m_server->Password});
        QVERIFY(start.waitForFinished(60000));
        QCOMPARE(start.exitCode(), 0);
        const int port = start.readAllStandardOutput().trimmed().toInt();
        // Runs db-stop whenever the test returns, including through a failed QVERIFY, so the
        // private server never outlives the test.
        const auto stop =
            qScopeGuard([&dir] { QProcess::execute(Script("db-stop"), {dir.path()}); });

        TSQLConnection connection(QStringLiteral("restart"));
        PointAt(connection, port, QStringLiteral("vastrel"));
        QVERIFY2(connection.Open(), qPrintable(connection.LastError()));
        QSqlQuery setup(connection.Database());
        const QString moment = DateTimeToSqlText(StateMoment);
        QVERIFY(setup.exec(
            QStringLiteral("insert into last_state (RecMoment) values ('%1')").arg(moment)));
        QVERIFY(
            setup.exec(QStringLiteral("insert into pu_data (RecMoment, PLS) values ('%1', 1480)")
                           .arg(moment)));
        // Releases the setup query's result before the poll uses the same connection.
        setup.finish();
        TLinkPoll poll(connection, Clock());
        // One second past the state moment, so the first read gives green.
        m_now = StateMoment + 1 / SecsPerDay;
        QVERIFY(poll.Poll());
        QCOMPARE(poll.LampColor(), clGreen);

        // Stops the server under the still-open connection, so every poll after this must fail.
        QCOMPARE(QProcess::execute(Script("db-stop"), {dir.path()}), 0);
        DialogRecorder sounds;
        QElapsedTimer stall;
        // Each tick adds one second. After four ticks the clock is 5 s past the last good read,
        // still inside green.
        for (int tick = 1; tick <= 4; ++tick) {
            m_now += 1 / SecsPerDay;
            stall.start();
            QVERIFY(!poll.Poll());
            // Each failing poll must return within 3 s, so it cannot sit in a long connect or read
            // timeout.
            QVERIFY2(stall.elapsed() < 3000, "a poll of a stopped server must not hang");
            QCOMPARE(sounds.Beeps(), tick);
            QCOMPARE(poll.CurrentSample().Value(QStringLiteral("PLS")), 1480.0);
            QCOMPARE(poll.LampColor(), clGreen);
        }
        // The connection object keeps its open state while it marks the link as lost.
        QVERIFY(connection.Connected());
        QVERIFY(connection.LinkLost());
        // More than 10 s without a read of the controller state.
        m_now = StateMoment + 11.5 / SecsPerDay;
        QVERIFY(!poll.Poll());
        QCOMPARE(poll.LampColor(), clRed);
        QVERIFY(!poll.LinkOk());

        QProcess restart;
        restart.start(Script("db-start"), {dir.path(), m_server->Password});
        QVERIFY(restart.waitForFinished(60000));
        // The restarted server must listen on the same port, because the connection still points
        // at it.
        QCOMPARE(restart.readAllStandardOutput().trimmed().toInt(), port);
        QElapsedTimer back;
        back.start();
        // Three seconds past the state moment, so a successful read gives green again.
        m_now = StateMoment + 3 / SecsPerDay;
        bool recovered = false;
        // Polls every 200 ms for up to 10 s so a stuck recovery cannot hang the run. The check
        // below still demands recovery within 3 s.
        while (!recovered && back.elapsed() < 10000) {
            recovered = poll.Poll();
            if (!recovered)
                QTest::qWait(200);
        }
        QVERIFY(recovered);
        QVERIFY2(back.elapsed() < 3000, qPrintable(QString::number(back.elapsed())));
        QCOMPARE(poll.LampColor(), clGreen);
        QVERIFY(poll.LinkOk());
        // A successful poll clears the lost-link mark.
        QVERIFY(!connection.LinkLost());
    }
};

QTEST_GUILESS_MAIN(TestLinkPoll)
#include "tst_linkpoll.moc"
