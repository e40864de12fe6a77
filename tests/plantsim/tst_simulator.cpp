// The simulator against the private server: schema, history, live ticks,
// commands and the stalled controller state.
#include "simulator.h"

#include "testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

namespace {

const QDateTime Start(QDate(2024, 5, 1), QTime(7, 0));

} // namespace

class TestSimulator : public QObject
{
    Q_OBJECT

private:
    std::optional<TestServer> m_server;
    TestDatabase m_db;

    TSimulatorOptions Options(const QString &database) const
    {
        TSimulatorOptions options;
        options.Host = m_server->Host;
        options.Port = m_server->Port;
        options.User = m_server->User;
        options.Password = m_server->Password;
        options.Database = database;
        options.Seed = 11;
        return options;
    }

    QVariant Value(const QString &statement)
    {
        QSqlQuery query(m_db.Connection());
        if (!query.exec(statement) || !query.next()) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.value(0);
    }

    void Run(const QString &statement)
    {
        QSqlQuery query(m_db.Connection());
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = TestServer::FromEnvironment();
        if (!m_server) {
            if (TestServer::Required())
                QFAIL("VASTREL_DB_HOST is not set but the test server is required");
            QSKIP("no test database server (VASTREL_DB_HOST) given");
        }
        QString error;
        QVERIFY2(m_db.Create(*m_server, &error), qPrintable(error));
    }

    void init()
    {
        for (const char *table : {"pu_data", "last_state", "control_log", "control_vector"})
            Run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    void createsAMissingDatabase()
    {
        const QString name =
            QStringLiteral("vastrel_s_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        {
            TSimulator simulator(Options(name));
            QString error;
            QVERIFY2(simulator.Connect(&error), qPrintable(error));
            QVERIFY(simulator.Tick(Start));
        }
        {
            // A second start finds everything in place and keeps it.
            TSimulator again(Options(name));
            QString error;
            QVERIFY2(again.Connect(&error), qPrintable(error));
        }
        QCOMPARE(Value(QStringLiteral("select count(*) from `%1`.pu_data").arg(name)).toInt(), 1);
        Run(QStringLiteral("drop database `%1`").arg(name));
    }

    void refusedLoginIsReported()
    {
        TSimulatorOptions options = Options(m_db.Name());
        options.Password = QStringLiteral("wrong");
        TSimulator simulator(options);
        QString error;
        QVERIFY(!simulator.Connect(&error));
        QVERIFY(error.contains(QStringLiteral("Access denied")));
    }

    // Minute samples over the days before the end, continued later without
    // a gap or a duplicate.
    void backfill()
    {
        TSimulatorOptions options = Options(m_db.Name());
        options.BackfillDays = 2;
        TSimulator simulator(options);
        QString error;
        QVERIFY2(simulator.Connect(&error), qPrintable(error));
        QVERIFY2(simulator.Backfill(Start, &error), qPrintable(error));
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2 * 1440);
        QCOMPARE(Value(QStringLiteral("select min(RecMoment) from pu_data")).toDateTime(),
                 Start.addDays(-2));
        QCOMPARE(Value(QStringLiteral("select max(RecMoment) from pu_data")).toDateTime(),
                 Start.addSecs(-60));
        QCOMPARE(Value(QStringLiteral("select count(distinct RecMoment) from pu_data")).toInt(),
                 2 * 1440);
        QVERIFY(Value(QStringLiteral("select count(*) from control_log")).toInt() > 0);
        QCOMPARE(Value(QStringLiteral("select max(RecMoment) from control_log where RecMoment >= "
                                      "'2024-05-01 07:00:00'"))
                     .toDateTime(),
                 QDateTime());

        QVERIFY2(simulator.Backfill(Start.addSecs(600), &error), qPrintable(error));
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2 * 1440 + 10);
        QCOMPARE(Value(QStringLiteral("select count(distinct RecMoment) from pu_data")).toInt(),
                 2 * 1440 + 10);
        // Cyrillic texts arrive unchanged.
        QVERIFY(Value(QStringLiteral("select count(*) from control_log where MessageText like "
                                     "'%гидроциклон%'"))
                    .toInt() > 0);
    }

    // The controller state every second, a sample every interval, a command
    // taken within a tick and answered in the samples.
    void liveTicksAndCommands()
    {
        Run(QStringLiteral("insert into control_vector (RecMoment, UserName, _PLSZ) "
                           "values (now(), 'old', 1300)"));
        TSimulatorOptions options = Options(m_db.Name());
        options.IntervalSeconds = 5;
        TSimulator simulator(options);
        QString error;
        QVERIFY2(simulator.Connect(&error), qPrintable(error));

        for (int s = 0; s < 10; ++s)
            QVERIFY(simulator.Tick(Start.addSecs(s)));
        QCOMPARE(Value(QStringLiteral("select RecMoment from last_state")).toDateTime(),
                 Start.addSecs(9));
        QCOMPARE(Value(QStringLiteral("select count(*) from last_state")).toInt(), 1);
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2);
        // A command given before the start is not carried out.
        QCOMPARE(Value(QStringLiteral("select max(_PLSZ) from pu_data")).toDouble(), 1450.0);

        Run(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\n"
                           "VALUES ( Now(), USER(), 1500.5 ) "));
        for (int s = 10; s < 16; ++s)
            QVERIFY(simulator.Tick(Start.addSecs(s)));
        QCOMPARE(Value(QStringLiteral("select _PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:10'"))
                     .toDouble(),
                 1500.5);
        QCOMPARE(Value(QStringLiteral("select PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:10'"))
                     .toDouble(),
                 1450.0);
        QCOMPARE(Value(QStringLiteral("select PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:15'"))
                     .toDouble(),
                 1500.5);
        QVERIFY(Value(QStringLiteral("select MessageText from control_log where MessageText like "
                                     "'Новое задание плотности%'"))
                    .toString()
                    .startsWith(QStringLiteral("Новое задание плотности суспензии: 1500.5 кг/м3 (")));
    }

    void stalledControllerState()
    {
        TSimulatorOptions options = Options(m_db.Name());
        options.StallAfterSeconds = 2;
        TSimulator simulator(options);
        QString error;
        QVERIFY2(simulator.Connect(&error), qPrintable(error));
        for (int s = 0; s < 6; ++s)
            QVERIFY(simulator.Tick(Start.addSecs(s)));
        QCOMPARE(Value(QStringLiteral("select RecMoment from last_state")).toDateTime(),
                 Start.addSecs(1));
        // The samples go on.
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 1);
        QVERIFY(simulator.Tick(Start.addSecs(60)));
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
