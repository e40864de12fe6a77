// The simulator against the private server: schema, history, live ticks,
// commands and the stalled controller state.
#include "simulator.h"

#include "testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

namespace {

// Tick and backfill times are offsets from this moment, and several queries compare against its
// text form.
const QDateTime Start(QDate(2024, 5, 1), QTime(7, 0));

} // namespace

// Registers the type so it can serve as a data column in constantsReadEveryMinute.
Q_DECLARE_METATYPE(TPlantConstants)

class TestSimulator : public QObject
{
    Q_OBJECT

private:
    // Set in initTestCase. If it stays empty, the whole class is skipped or failed there, so the
    // test functions can dereference it.
    std::optional<TestServer> m_server;
    // One database shared by all tests; init empties its tables before each test function and data
    // row.
    TestDatabase m_db;

    // Fills in the server's credentials and the given database. Seed 11 makes each simulator
    // replay the same plant run.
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

    // Returns the first column of the first row, or logs and returns an invalid QVariant. That
    // converts to 0, an empty string or a null date, so a failed query surfaces as a mismatched
    // comparison.
    QVariant Value(const QString &statement)
    {
        QSqlQuery query(m_db.Connection());
        if (!query.exec(statement) || !query.next()) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.value(0);
    }

    // QVERIFY2 returns only from Run, so a failed statement marks the test failed but the caller
    // goes on.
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
            // When the environment demands the server, its absence fails the run instead of
            // skipping it.
            if (TestServer::Required())
                QFAIL("VASTREL_DB_HOST is not set but the test server is required");
            QSKIP("no test database server (VASTREL_DB_HOST) given");
        }
        QString error;
        QVERIFY2(m_db.Create(*m_server, &error), qPrintable(error));
    }

    void init()
    {
        // Rows left by one test would change the counts in the next, so every table is emptied
        // first.
        for (const char *table :
             {"pu_data", "last_state", "control_log", "control_vector", "setup"})
            Run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    void createsAMissingDatabase()
    {
        // A fresh random name ensures the database does not yet exist, so Connect must create it
        // together with its tables.
        const QString name =
            QStringLiteral("vastrel_s_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        {
            // The inner scope destroys each simulator before the next one connects.
            TSimulator simulator(Options(name));
            QString error;
            QVERIFY2(simulator.Connect(&error), qPrintable(error));
            // One tick at Start writes one sample. The count below shows the second Connect kept
            // that sample.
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
        // With a wrong password, Connect returns false and passes the server's refusal text
        // through error.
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
        // Two days end one minute before the given moment: 2880 samples from Start minus two days
        // to Start minus 60 s, each minute once.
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
        // The journal is written during backfill, but holds nothing at or after Start, so max over
        // an empty set yields a null date.
        QVERIFY(Value(QStringLiteral("select count(*) from control_log")).toInt() > 0);
        QCOMPARE(Value(QStringLiteral("select max(RecMoment) from control_log where RecMoment >= "
                                      "'2024-05-01 07:00:00'"))
                     .toDateTime(),
                 QDateTime());

        // The earlier run ended at Start minus 60 s, so backfilling to Start plus 600 s adds only
        // the ten minutes from Start to Start plus 540 s. That gives 2890 rows with no repeated
        // moment.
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
        // A command already in control_vector before Connect must be ignored. The samples' max
        // _PLSZ stays at 1900 to show it.
        Run(QStringLiteral("insert into control_vector (RecMoment, UserName, _PLSZ) "
                           "values (now(), 'old', 1700)"));
        TSimulatorOptions options = Options(m_db.Name());
        // With 5-second samples, ticks at 0 to 9 s give two pu_data rows, at Start and Start plus
        // 5 s.
        options.IntervalSeconds = 5;
        TSimulator simulator(options);
        QString error;
        QVERIFY2(simulator.Connect(&error), qPrintable(error));

        for (int s = 0; s < 10; ++s)
            QVERIFY(simulator.Tick(Start.addSecs(s)));
        // last_state keeps a single row, rewritten at each tick with the tick's moment.
        QCOMPARE(Value(QStringLiteral("select RecMoment from last_state")).toDateTime(),
                 Start.addSecs(9));
        QCOMPARE(Value(QStringLiteral("select count(*) from last_state")).toInt(), 1);
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2);
        // A command given before the start is not carried out.
        QCOMPARE(Value(QStringLiteral("select max(_PLSZ) from pu_data")).toDouble(), 1900.0);

        // Line breaks, spacing, letter case and USER() for the name vary from the first insert,
        // yet the command must still be picked up.
        Run(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\n"
                           "VALUES ( Now(), USER(), 1950.5 ) "));
        // The sample at 10 s already holds the new _PLSZ while PLSZ is still 1900. By the sample
        // at 15 s, PLSZ has taken the command within one interval.
        for (int s = 10; s < 16; ++s)
            QVERIFY(simulator.Tick(Start.addSecs(s)));
        QCOMPARE(Value(QStringLiteral("select _PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:10'"))
                     .toDouble(),
                 1950.5);
        QCOMPARE(Value(QStringLiteral("select PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:10'"))
                     .toDouble(),
                 1900.0);
        QCOMPARE(Value(QStringLiteral("select PLSZ from pu_data where RecMoment = "
                                      "'2024-05-01 07:00:15'"))
                     .toDouble(),
                 1950.5);
        // The journal line repeats the value and then the user in parentheses, as the plant's own
        // message does.
        QVERIFY(
            Value(QStringLiteral("select MessageText from control_log where MessageText like "
                                 "'Новое задание плотности%'"))
                .toString()
                .startsWith(QStringLiteral("Новое задание плотности суспензии: 1950.5 кг/м3 (")));
    }

    // An empty table setup gets the constants the simulated controller works
    // with, each explained in words; a table that holds rows is left alone.
    void constantsSeededIntoAnEmptyTable()
    {
        {
            // Connect fills setup because init left the table empty.
            TSimulator simulator(Options(m_db.Name()));
            QString error;
            QVERIFY2(simulator.Connect(&error), qPrintable(error));
        }
        // Nine constants, each with a non-empty comment. PLSZ_MAX holds the 2200 upper end of
        // density.
        QCOMPARE(Value(QStringLiteral("select count(*) from setup")).toInt(), 9);
        QCOMPARE(Value(QStringLiteral("select count(*) from setup where length(Comment) = 0 or "
                                      "Comment is null"))
                     .toInt(),
                 0);
        QCOMPARE(Value(QStringLiteral("select ConstVal from setup where ConstName = 'PLSZ_MAX'"))
                     .toDouble(),
                 2200.0);
        QCOMPARE(Value(QStringLiteral("select Comment from setup where ConstName = 'URKS_MAX'"))
                     .toString(),
                 QStringLiteral("Уровень в сборнике КС, выше которого сигнал «выше "
                                "максимального», %"));

        // With only URNS2Z left, at 70, the second Connect must not refill the table and must read
        // 70 into LevelNS2Set.
        Run(QStringLiteral("delete from setup where ConstName <> 'URNS2Z'"));
        Run(QStringLiteral("update setup set ConstVal = 70"));
        TSimulator again(Options(m_db.Name()));
        QString error;
        QVERIFY2(again.Connect(&error), qPrintable(error));
        QCOMPARE(Value(QStringLiteral("select count(*) from setup")).toInt(), 1);
        QCOMPARE(again.Plant().Constants().LevelNS2Set, 70.0);
    }

    // An engineer's edit of table setup reaches the plant within a minute.
    void constantsReadEveryMinute_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<TPlantConstants>("expected");
        const auto with = [](auto change) {
            TPlantConstants c;
            change(c);
            return c;
        };
        // The value is spliced in as raw SQL text, so "null" stores an SQL NULL.
        const auto set = [](const char *name, const char *value) {
            return QStringLiteral("update setup set ConstVal = %1 where ConstName = '%2'")
                .arg(QLatin1String(value), QLatin1String(name));
        };
        QTest::newRow("a set-point")
            << QStringList{set("URNS2Z", "70")} << with([](auto &c) { c.LevelNS2Set = 70; });
        QTest::newRow("alarm limits")
            << QStringList{set("URKS_MAX", "40"), set("URKS_MIN", "5"), set("URNS_MAX", "90")}
            << with([](auto &c) { c.LevelHighKS = 40, c.LevelLowKS = 5, c.LevelHighNS = 90; });
        QTest::newRow("density range")
            << QStringList{set("PLSZ_MIN", "1350"), set("PLSZ_MAX", "1600.5")}
            << with([](auto &c) { c.DensityMin = 1350, c.DensityMax = 1600.5; });
        // A NULL value keeps that constant's default while the other rows still apply.
        QTest::newRow("no value keeps the default")
            << QStringList{set("URNS2Z", "null"), set("URKS_MAX", "40")}
            << with([](auto &c) { c.LevelHighKS = 40; });
        // Constant names match regardless of letter case.
        QTest::newRow("name in other case")
            << QStringList{"update setup set ConstName = 'urns2z', ConstVal = 70 where ConstName "
                           "= 'URNS2Z'"}
            << with([](auto &c) { c.LevelNS2Set = 70; });
        // The crossed KS limits refuse the whole set, so the valid URNS2Z change is dropped too.
        QTest::newRow("crossed limits refuse the whole set")
            << QStringList{set("URNS2Z", "70"), set("URKS_MIN", "90")} << TPlantConstants{};
        // A row with an unknown name is ignored and leaves the defaults.
        QTest::newRow("an engineer's own row")
            << QStringList{"insert into setup values ('K_FLOW', 3.5, 'Своя константа')"}
            << TPlantConstants{};
    }

    void constantsReadEveryMinute()
    {
        QFETCH(QStringList, edits);
        QFETCH(TPlantConstants, expected);
        TSimulator simulator(Options(m_db.Name()));
        QString error;
        QVERIFY2(simulator.Connect(&error), qPrintable(error));
        // Constants are read at the tick at Start. Edits made after it must not apply at 59 s and
        // must apply at 60 s.
        QVERIFY(simulator.Tick(Start));
        for (const QString &edit : edits)
            Run(edit);
        QVERIFY(simulator.Tick(Start.addSecs(59)));
        QVERIFY(simulator.Plant().Constants() == TPlantConstants{});
        QVERIFY(simulator.Tick(Start.addSecs(60)));
        QVERIFY(simulator.Plant().Constants() == expected);
    }

    void stalledControllerState()
    {
        TSimulatorOptions options = Options(m_db.Name());
        // StallAfterSeconds of 2 stops last_state after the tick at 1 s, while ticks continue up
        // to 5 s.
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
        // Samples continue: the first six ticks give one sample, and the tick at Start plus 60 s
        // gives the second.
        QVERIFY(simulator.Tick(Start.addSecs(60)));
        QCOMPARE(Value(QStringLiteral("select count(*) from pu_data")).toInt(), 2);
    }
};

// Creates a QCoreApplication without a GUI; QSqlDatabase needs an application object to load its
// drivers.
QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
