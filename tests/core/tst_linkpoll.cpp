// The live poll on its worker: link lamp, current sample, a poll that fails
// in part, and a frozen or restarted server while the event loop keeps
// answering.
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/linkpoll.h"

#include "privateserver.h"
#include "stallmeter.h"
#include "testdatabase.h"

#include "platform/dialogrecorder.h"
#include "platform/formatdatetime.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

const TDateTime StateMoment = EncodeDate(2024, 5, 1) + EncodeTime(7, 0, 0, 0);

// A session on the main thread of the test for setting up rows; bounded so
// that a frozen server cannot hang the test.
QSqlDatabase SetupSession(const TestServer &server, int port, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(server.Host);
    db.setPort(port);
    db.setUserName(server.User);
    db.setPassword(server.Password);
    db.setDatabaseName(QStringLiteral("vastrel"));
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=2;MYSQL_OPT_READ_TIMEOUT=2"));
    db.open();
    return db;
}

} // namespace

class TestLinkPoll : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    std::optional<TestServer> m_server;
    TDateTime m_now = StateMoment;

    void Run(const QString &statement)
    {
        QSqlQuery query(m_db.Connection());
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    TDbParams Params(int port, const QString &database) const
    {
        return {m_server->Host, port, database, m_server->User, m_server->Password};
    }

    TLinkPoll::Clock Clock()
    {
        return [this] { return m_now; };
    }

    // One tick and its answer; true when all three statements ran.
    static bool PollOnce(TLinkPoll &poll)
    {
        QSignalSpy answered(&poll, &TLinkPoll::Answered);
        return poll.Tick() && answered.wait(10000) && answered.first().first().toBool();
    }

    // Loses the server and restores it while the poll ticks once a second,
    // as the main window's timer does; the event loop never stands still
    // for 100 ms meanwhile.
    void FrozenOrStopped(const std::function<bool(PrivateServer &)> &lose,
                         const std::function<bool(PrivateServer &)> &restore)
    {
        PrivateServer server;
        QString error;
        QVERIFY2(server.Start(m_server->Password, &error), qPrintable(error));
        const QString setupName = QStringLiteral("setup-%1").arg(QTest::currentTestFunction());
        const auto dropSetup = qScopeGuard([&] { QSqlDatabase::removeDatabase(setupName); });
        StallMeter stalls;
        const auto freshState = [&] {
            return stalls.Uncounted([&] {
                QSqlDatabase::removeDatabase(setupName);
                const QSqlDatabase db = SetupSession(*m_server, server.Port(), setupName);
                QSqlQuery query(db);
                return query.exec(QStringLiteral("replace into last_state values (1, NOW())"));
            });
        };
        QVERIFY(freshState());

        TDbWorker worker(QStringLiteral("link"));
        worker.SetParams(Params(server.Port(), QStringLiteral("vastrel")));
        TLinkPoll poll(worker);
        QTimer ticks;
        ticks.callOnTimeout(&poll, [&poll] { poll.Tick(); });
        ticks.start(1000);
        DialogRecorder sounds;
        poll.Tick();
        QTRY_COMPARE_WITH_TIMEOUT(poll.LampColor(), clGreen, 5000);

        QElapsedTimer lost;
        lost.start();
        QVERIFY(stalls.Uncounted([&] { return lose(server); }));
        QTRY_COMPARE_WITH_TIMEOUT(poll.LampColor(), clRed, 15000);
        // The last whole poll came at most a tick before the server went.
        QVERIFY2(lost.elapsed() >= 9000, qPrintable(QString::number(lost.elapsed())));
        QVERIFY(!poll.LinkOk());
        QVERIFY(sounds.Beeps() >= 1);
        QTest::qWait(2000);
        QCOMPARE(poll.LampColor(), clRed);

        QVERIFY(stalls.Uncounted([&] { return restore(server); }));
        QVERIFY(freshState());
        QElapsedTimer back;
        back.start();
        QTRY_COMPARE_WITH_TIMEOUT(poll.LampColor(), clGreen, 5000);
        QVERIFY2(back.elapsed() < 3000, qPrintable(QString::number(back.elapsed())));
        QVERIFY(poll.LinkOk());
        // A window thread that waited on the lost server would stand still
        // for a whole 2 s connect or read timeout; the bound leaves room for
        // a busy machine's scheduling, which is no fault of the client.
        QVERIFY2(stalls.Worst < 1000, qPrintable(QString::number(stalls.Worst)));
    }

private Q_SLOTS:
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
        bool linkOk = colour == clRed;
        QCOMPARE(LinkLampColor(StateMoment, StateMoment + ageSeconds / SecsPerDay, linkOk), colour);
        QCOMPARE(linkOk, colour != clRed);
    }

    void sampleValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("real") << QVariant(1450.5) << "PLS" << true << 1450.5;
        QTest::newRow("flag") << QVariant(1) << "RAB" << true << 1.0;
        QTest::newRow("null reads 0") << QVariant() << "URNS" << true << 0.0;
        QTest::newRow("name in another case") << QVariant(40.0) << "urks" << true << 40.0;
        QTest::newRow("no such column") << QVariant(1.0) << "NoSuch" << false << 0.0;
        QTest::newRow("a date is not a number")
            << QVariant(QDateTime(QDate(2024, 5, 1), QTime(7, 0))) << "RecMoment" << false << 0.0;
        QTest::newRow("text is not a number") << QVariant("abc") << "NAGR" << false << 0.0;
        QTest::newRow("infinity is not a number") << QVariant(qInf()) << "DSUS" << false << 0.0;
    }

    void sampleValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, column);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const QStringList columns = {"RecMoment", "PLS", "RAB", "URNS", "URKS", "NAGR", "DSUS"};
        TDbRows rows;
        rows.Columns = columns;
        QVariantList row(columns.size(), QVariant(0.0));
        const int at = int(columns.indexOf(QRegularExpression(
            QStringLiteral("^%1$").arg(column), QRegularExpression::CaseInsensitiveOption)));
        if (at >= 0)
            row[at] = stored;
        rows.Rows = {row};

        TCurrentSample sample;
        QVERIFY(sample.IsEmpty());
        QVERIFY(!sample.Value(u"PLS").has_value());
        sample.Assign(rows);
        QVERIFY(!sample.IsEmpty());
        const std::optional<double> read = sample.Value(column);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);

        // An empty table: every column reads 0, an unknown one nothing.
        rows.Rows.clear();
        sample.Assign(rows);
        QCOMPARE(sample.Value(u"PLS"), std::optional<double>(0.0));
        QVERIFY(!sample.Value(u"NoSuch").has_value());
    }

    void initTestCase()
    {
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
        const QByteArray name = QTest::currentTestFunction();
        if (!m_server && name != "lampColour" && name != "sampleValue")
            QSKIP("no test database server (VASTREL_DB_HOST) given");
        if (m_server) {
            Run(QStringLiteral("delete from pu_data"));
            Run(QStringLiteral("delete from last_state"));
        }
        m_now = StateMoment;
    }

    // The age of the controller state against the injected clock, through
    // the real statements.
    void lampThroughTheServer_data() { lampColour_data(); }

    void lampThroughTheServer()
    {
        QFETCH(double, ageSeconds);
        QFETCH(TColor, colour);
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        TDbWorker worker(QStringLiteral("lamp"));
        worker.SetParams(Params(m_server->Port, m_db.Name()));
        TLinkPoll poll(worker, Clock());
        QCOMPARE(poll.LampColor(), clSilver);
        m_now = StateMoment + ageSeconds / SecsPerDay;
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.LampColor(), colour);
        QCOMPARE(poll.LinkOk(), colour != clRed);
    }

    void emptyTablesGiveRedLampAndZeros()
    {
        TDbWorker worker(QStringLiteral("empty"));
        worker.SetParams(Params(m_server->Port, m_db.Name()));
        TLinkPoll poll(worker, Clock());
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.LampColor(), clRed);
        QVERIFY(!poll.LinkOk());
        QVERIFY(!poll.CurrentSample().IsEmpty());
        QCOMPARE(poll.CurrentSample().Value(u"PLS"), std::optional<double>(0.0));
    }

    void currentSampleFollowsTheNewestRow()
    {
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        Run(QStringLiteral("insert into pu_data (RecMoment, PLS, URKS, RAB) values "
                           "('2024-05-01 06:59:00', 1400, 40, 1)"));
        TDbWorker worker(QStringLiteral("sample"));
        worker.SetParams(Params(m_server->Port, m_db.Name()));
        TLinkPoll poll(worker, Clock());
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.CurrentSample().Value(u"PLS"), std::optional<double>(1400));
        QCOMPARE(poll.CurrentSample().Value(u"RAB"), std::optional<double>(1));
        QCOMPARE(poll.CurrentSample().Value(u"URNS"), std::optional<double>(0)); // null

        // A newer moment with two rows: the next tick takes the first.
        Run(QStringLiteral(
            "insert into pu_data (RecMoment, PLS, URKS) values "
            "('2024-05-01 07:00:00', 1450.5, 41), ('2024-05-01 07:00:00', 1460, 42)"));
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.CurrentSample().Value(u"PLS"), std::optional<double>(1450.5));
        QCOMPARE(poll.CurrentSample().Value(u"URKS"), std::optional<double>(41));
    }

    // The controller state still reads but the sample table is gone: each
    // poll beeps, the sample stays, and once no poll has run whole for more
    // than 10 s the lamp is red although last_state is fresh.
    void partialPollTurnsTheLampRed()
    {
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        Run(QStringLiteral(
            "insert into pu_data (RecMoment, PLS) values ('2024-05-01 07:00:00', 1500)"));
        TDbWorker worker(QStringLiteral("partial"));
        worker.SetParams(Params(m_server->Port, m_db.Name()));
        TLinkPoll poll(worker, Clock());
        m_now = StateMoment + 2 / SecsPerDay;
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.LampColor(), clGreen);

        Run(QStringLiteral("rename table pu_data to pu_data_away"));
        const auto back = qScopeGuard([this] {
            QSqlQuery(m_db.Connection())
                .exec(QStringLiteral("rename table pu_data_away to pu_data"));
        });
        DialogRecorder sounds;
        for (int second = 3; second <= 12; ++second) {
            m_now = StateMoment + second / SecsPerDay;
            QVERIFY(!PollOnce(poll));
            QCOMPARE(sounds.Beeps(), second - 2);
            QCOMPARE(poll.CurrentSample().Value(u"PLS"), std::optional<double>(1500));
            QCOMPARE(poll.LampColor(), clGreen);
        }
        m_now = StateMoment + 12.5 / SecsPerDay;
        QVERIFY(!PollOnce(poll));
        QCOMPARE(poll.LampColor(), clRed);
        QVERIFY(!poll.LinkOk());

        // Whole again: the lamp goes by the age of the state once more.
        QSqlQuery(m_db.Connection()).exec(QStringLiteral("rename table pu_data_away to pu_data"));
        Run(QStringLiteral("update last_state set RecMoment = '2024-05-01 07:00:10'"));
        QVERIFY(PollOnce(poll));
        QCOMPARE(poll.LampColor(), clGreen);
        QVERIFY(poll.LinkOk());
    }

    // A tick while the last poll is out posts nothing: polls never queue up
    // behind a slow server.
    void tickSkipsWhileAPollIsOut()
    {
        Run(QStringLiteral("insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"));
        TDbWorker worker(QStringLiteral("skip"));
        worker.SetParams(Params(m_server->Port, m_db.Name()));
        TLinkPoll poll(worker, Clock());
        QVERIFY(PollOnce(poll)); // the session is open

        // A lock held by another session keeps the poll waiting.
        QSqlDatabase locker = m_db.Connection();
        QSqlQuery lock(locker);
        QVERIFY(lock.exec(QStringLiteral("lock tables last_state write")));
        QSignalSpy answered(&poll, &TLinkPoll::Answered);
        QVERIFY(poll.Tick());
        QVERIFY(poll.InFlight());
        for (int tick = 0; tick < 3; ++tick)
            QVERIFY(!poll.Tick());
        QVERIFY(lock.exec(QStringLiteral("unlock tables")));
        QVERIFY(answered.wait(5000));
        QCOMPARE(answered.size(), 1);
        QVERIFY(!poll.InFlight());
        QVERIFY(PollOnce(poll));
    }

    // The server process stops (SIGSTOP): connections are accepted and never
    // answered. The event loop keeps going, the lamp turns red after 10 s
    // without a whole poll and green within 3 s after the server goes on.
    void frozenServer()
    {
        FrozenOrStopped([](PrivateServer &server) { return server.Freeze(); },
                        [](PrivateServer &server) { return server.Thaw(); });
    }

    // The server ends and starts again on the same port.
    void restartedServer()
    {
        FrozenOrStopped([](PrivateServer &server) { return server.Stop(); },
                        [](PrivateServer &server) { return server.Restart(nullptr); });
    }
};

QTEST_GUILESS_MAIN(TestLinkPoll)
#include "tst_linkpoll.moc"
