// The schema against the private MariaDB server that the test script starts.
#include "testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

class TestDatabaseSchema : public QObject
{
    Q_OBJECT

private:
    // One TestDatabase is shared by every test function; initTestCase creates it once and init
    // empties its tables before each test, so no test sees another's rows.
    TestDatabase m_db;

private Q_SLOTS:
    void initTestCase()
    {
        // The macro provides the `server` that is dereferenced on the next line.
        VASTREL_REQUIRE_TEST_SERVER(server);
        QString error;
        // If the database cannot be created, the whole test case stops and the returned error text
        // becomes the failure message.
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
    }

    void init()
    {
        // These five tables are the ones tablesAreUtf8mb4 counts. Tests such as
        // lastStateHoldsOneRow and constantNamesAreUnique rely on starting empty. A table added to
        // the schema must be listed here as well.
        for (const char *table :
             {"pu_data", "last_state", "control_vector", "control_log", "setup"})
            QVERIFY(m_db.Run(QStringLiteral("delete from ") + QLatin1String(table)).isActive());
    }

    // Each row below runs columnTypes once, named "table.column", e.g. "pu_data.PLS".
    void columnTypes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("nullable");
        QTest::newRow("pu_data.RecMoment") << "pu_data"
                                           << "RecMoment"
                                           << "datetime" << false;
        // Eleven measured pu_data columns are nullable doubles, so a sample may leave any of them
        // unset, as currentSampleRoundTrip does with URNS.
        for (const char *real : {"PLS", "PLSZ", "URNS", "URNS2", "URKS", "VODA1", "VODA2", "VODA22",
                                 "DSUS", "NAGR", "_PLSZ"})
            QTest::addRow("pu_data.%s", real) << "pu_data" << real << "double" << true;
        // Eight pu_data flag columns are nullable smallints.
        for (const char *flag :
             {"RAB", "RN", "MAX_UKS", "MIN_UKS", "MAX_UNS", "MIN_UNS", "MAX_UNS2", "MIN_UNS2"})
            QTest::addRow("pu_data.%s", flag) << "pu_data" << flag << "smallint" << true;
        QTest::newRow("last_state.RecMoment") << "last_state"
                                              << "RecMoment"
                                              << "datetime" << false;
        QTest::newRow("control_vector._PLSZ") << "control_vector"
                                              << "_PLSZ"
                                              << "double" << true;
        QTest::newRow("control_vector._URNSZ") << "control_vector"
                                               << "_URNSZ"
                                               << "double" << true;
        QTest::newRow("control_log.MessageText") << "control_log"
                                                 << "MessageText"
                                                 << "text" << true;
        // ConstName is the only non-nullable setup column; constantNamesAreUnique checks that it
        // is also unique.
        QTest::newRow("setup.ConstName") << "setup"
                                         << "ConstName"
                                         << "varchar" << false;
        QTest::newRow("setup.ConstVal") << "setup"
                                        << "ConstVal"
                                        << "double" << true;
        QTest::newRow("setup.Comment") << "setup"
                                       << "Comment"
                                       << "varchar" << true;
    }

    void columnTypes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, nullable);
        QSqlQuery query(m_db.Connection());
        // Filtering on TABLE_SCHEMA keeps same-named tables in other databases on the server from
        // matching. DATA_TYPE holds the bare type without length, so "varchar" matches whatever
        // size is declared.
        query.prepare(
            QStringLiteral("select DATA_TYPE, IS_NULLABLE from information_schema.COLUMNS "
                           "where TABLE_SCHEMA = ? and TABLE_NAME = ? and COLUMN_NAME = ?"));
        query.addBindValue(m_db.Name());
        query.addBindValue(table);
        query.addBindValue(column);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        // No row here means the column does not exist at all, as opposed to having the wrong type.
        QVERIFY2(query.next(), "column missing");
        QCOMPARE(query.value(0).toString(), type);
        // IS_NULLABLE holds "YES" or "NO", so only "YES" counts as nullable.
        QCOMPARE(query.value(1).toString() == QLatin1String("YES"), nullable);
    }

    void tablesAreUtf8mb4()
    {
        QSqlQuery query(m_db.Connection());
        query.prepare(
            QStringLiteral("select TABLE_NAME, TABLE_COLLATION from information_schema.TABLES "
                           "where TABLE_SCHEMA = ?"));
        query.addBindValue(m_db.Name());
        QVERIFY(query.exec());
        int tables = 0;
        while (query.next()) {
            ++tables;
            // The collation name begins with its character set, so any utf8mb4 collation passes; a
            // failure names the offending table.
            QVERIFY2(query.value(1).toString().startsWith(QLatin1String("utf8mb4")),
                     qPrintable(query.value(0).toString()));
        }
        // The schema must have exactly the five tables init clears, no more and no fewer.
        QCOMPARE(tables, 5);
    }

    // LoadSchema run on a database that already holds rows must keep them; the setup row 'K1' =
    // 1.5 written first must still read back afterwards.
    void loadingTwiceKeepsData()
    {
        QVERIFY(
            m_db.Run(QStringLiteral("insert into setup (ConstName, ConstVal) values ('K1', 1.5)"))
                .isActive());
        QString error;
        QVERIFY2(m_db.LoadSchema(&error), qPrintable(error));
        QSqlQuery query =
            m_db.Run(QStringLiteral("select ConstVal from setup where ConstName = 'K1'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toDouble(), 1.5);
    }

    void currentSampleRoundTrip()
    {
        // Two of the three rows share the second 07:00:01, so one moment can span several rows.
        QVERIFY(
            m_db
                .Run(QStringLiteral(
                    "insert into pu_data (RecMoment, PLS, PLSZ, URKS, RAB, RN, MIN_UNS2) values "
                    "('2024-05-01 07:00:00', 1450.5, 1500, 42.25, 1, 0, 1),"
                    "('2024-05-01 07:00:01', 1451, 1500, 42.5, 1, 1, 0),"
                    "('2024-05-01 07:00:01', 1452, 1500, 42.75, 1, 1, 0)"))
                .isActive());
        // The alias MaxTime lets the column be read by name; max picks 07:00:01 over 07:00:00.
        QSqlQuery newest = m_db.Run(QStringLiteral("select max(RecMoment) MaxTime from pu_data"));
        QVERIFY(newest.next());
        QCOMPARE(newest.value(QStringLiteral("MaxTime")).toDateTime(),
                 QDateTime(QDate(2024, 5, 1), QTime(7, 0, 1)));

        // The moment travels as text, as the live poll binds it.
        QSqlQuery sample(m_db.Connection());
        QVERIFY(
            sample.prepare(QStringLiteral("select * from pu_data\r\nwhere RecMoment= :MaxTime")));
        // A string is bound instead of a QDateTime, so the server has to convert it when comparing
        // against the datetime column.
        sample.bindValue(QStringLiteral(":MaxTime"), QStringLiteral("2024-05-01 07:00:01"));
        QVERIFY2(sample.exec(), qPrintable(sample.lastError().text()));
        int rows = 0;
        // Only the two 07:00:01 rows match, both with RN 1. URNS was never inserted and must come
        // back NULL rather than zero.
        while (sample.next()) {
            ++rows;
            QCOMPARE(sample.value(QStringLiteral("RN")).toDouble(), 1.0);
            QCOMPARE(sample.value(QStringLiteral("PLSZ")).toDouble(), 1500.0);
            QVERIFY(sample.value(QStringLiteral("URNS")).isNull());
        }
        QCOMPARE(rows, 2);
    }

    void journalTextKeepsCyrillic()
    {
        // The message mixes Cyrillic letters, ё and guillemets, none of which fit in a single
        // byte.
        const QString text =
            QStringLiteral("Насос НС2: уровень в сборнике КС выше 95 %, ёмкость «Ё»");
        QSqlQuery insert(m_db.Connection());
        QVERIFY(insert.prepare(
            QStringLiteral("insert into control_log (RecMoment, MessageText) values (?, ?)")));
        insert.addBindValue(QDateTime(QDate(2024, 5, 1), QTime(8, 15, 0)));
        insert.addBindValue(text);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        // The window 07:00:00–18:59:59 includes the 08:15 row just written.
        QSqlQuery query = m_db.Run(QStringLiteral(
            "select * from control_log\r\n where RecMoment >= '2024-05-01 07:00:00' and "
            "RecMoment <= '2024-05-01 18:59:59' order by RecMoment"));
        QVERIFY(query.next());
        QCOMPARE(query.value(QStringLiteral("MessageText")).toString(), text);
        // NPP is never supplied, so a positive value shows the server assigned it.
        QVERIFY(query.value(QStringLiteral("NPP")).toInt() > 0);
    }

    // The three inserts run back to back and will usually share the same Now() second. All three
    // rows must survive, so RecMoment cannot be a unique key here.
    void commandsInOneSecondAreBothKept()
    {
        const QString density = QStringLiteral("insert into control_vector\r\n( RecMoment, "
                                               "UserName, _PLSZ )\r\nVALUES ( Now(), USER(), ");
        QVERIFY(m_db.Run(density + QStringLiteral("1450.5 ) ")).isActive());
        QVERIFY(m_db.Run(density + QStringLiteral("1500 ) ")).isActive());
        QVERIFY(
            m_db.Run(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _URNSZ "
                                    ")\r\nVALUES ( Now(), USER(), -3 ) "))
                .isActive());
        QSqlQuery query = m_db.Run(
            QStringLiteral("select UserName, _PLSZ, _URNSZ from control_vector order by NPP"));
        QList<double> values;
        while (query.next()) {
            // UserName comes from USER(), so it must be filled for every row.
            QVERIFY(!query.value(0).toString().isEmpty());
            // Each command sets only one of _PLSZ and _URNSZ. For example, the third row has _PLSZ
            // null and yields _URNSZ -3.
            values << (query.value(1).isNull() ? query.value(2) : query.value(1)).toDouble();
        }
        QCOMPARE(values, (QList<double>{1450.5, 1500, -3}));
    }

    void lastStateHoldsOneRow()
    {
        QVERIFY(m_db.Run(QStringLiteral(
                             "insert into last_state (RecMoment) values ('2024-05-01 07:00:00')"))
                    .isActive());
        QSqlQuery second(m_db.Connection());
        // A second row with Id 2 is rejected, so the table cannot grow by using a new Id.
        QVERIFY(!second.exec(QStringLiteral(
            "insert into last_state (Id, RecMoment) values (2, '2024-05-01 07:00:01')")));
        // Replace without an Id hits the same default key as the first insert, so it overwrites
        // that row instead of adding one; 07:00:05 wins.
        QVERIFY(m_db.Run(QStringLiteral(
                             "replace into last_state (RecMoment) values ('2024-05-01 07:00:05')"))
                    .isActive());
        QSqlQuery query = m_db.Run(QStringLiteral("select * from last_state"));
        QVERIFY(query.next());
        QCOMPARE(query.value(QStringLiteral("RecMoment")).toDateTime(),
                 QDateTime(QDate(2024, 5, 1), QTime(7, 0, 5)));
        QVERIFY(!query.next());
    }

    void constantNamesAreUnique()
    {
        // The insert has no column list, so it relies on the column order ConstName, ConstVal,
        // Comment.
        QVERIFY(m_db.Run(QStringLiteral("insert into setup values ('RHO', 1500, 'плотность')"))
                    .isActive());
        QSqlQuery duplicate(m_db.Connection());
        // Reusing 'RHO' must fail whatever the other values are.
        QVERIFY(!duplicate.exec(QStringLiteral("insert into setup values ('RHO', 1, '')")));
    }

    // The hours table counts running and loaded samples of a period; with the
    // covering index the server answers from the index without reading rows.
    void hoursCountReadsOnlyTheIndex()
    {
        QSqlDatabase db = m_db.Connection();
        // All 4320 rows (3 × 1440 minutes, 1–3 May) go in under one commit instead of one per
        // insert.
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral(
            "insert into pu_data (RecMoment, PLS, URKS, RAB, RN) values (?, 1450, 50, ?, ?)")));
        const QDateTime start(QDate(2024, 5, 1), QTime(0, 0));
        for (int minute = 0; minute < 3 * 1440; ++minute) {
            insert.addBindValue(start.addSecs(60 * minute));
            // RAB is 0 on minutes divisible by 3 and 1 otherwise: two running minutes in every
            // three.
            insert.addBindValue(minute % 3 ? 1 : 0);
            // RN alternates 0 and 1 by minute.
            insert.addBindValue(minute % 2);
            QVERIFY(insert.exec());
        }
        QVERIFY(db.commit());
        // Refreshing statistics on the freshly filled table steers the planner to the index; the
        // result is not checked.
        m_db.Run(QStringLiteral("analyze table pu_data"));
        // `s` opens a subquery and stops before its final condition. Each use below appends an RN
        // test or nothing, then closes with ") as Cn".
        const QString s = QStringLiteral("(select count(*)/60 from pu_data\r\nwhere RecMoment >= "
                                         "'2024-05-02 07:00:00' and RecMoment <= '2024-05-02 "
                                         "18:59:59' and RAB > 0 ");
        QSqlQuery plan =
            m_db.Run(QStringLiteral("explain select count(*) from pu_data where RecMoment >= "
                                    "'2024-05-02 07:00:00' and RecMoment <= '2024-05-02 "
                                    "18:59:59' and RAB > 0 and RN > 0"));
        QVERIFY(plan.next());
        // The plan must choose idx_pu_data_hours, and "Using index" in Extra shows it is covering.
        QCOMPARE(plan.value(QStringLiteral("key")).toString(), QStringLiteral("idx_pu_data_hours"));
        QVERIFY2(
            plan.value(QStringLiteral("Extra")).toString().contains(QLatin1String("Using index")),
            qPrintable(plan.value(QStringLiteral("Extra")).toString()));
        // The three scalar subqueries give loaded (C1), unloaded (C2) and all running (C3) hours
        // in a single row.
        QSqlQuery hours = m_db.Run(
            QStringLiteral("select \r\n") + s + QStringLiteral(" and RN > 0 ) as C1,\r\n") + s +
            QStringLiteral(" and RN <= 0 ) as C2,\r\n") + s + QStringLiteral(" ) as C3"));
        QVERIFY(hours.next());
        // 720 minutes of the shift: two in three running, half of those loaded.
        QCOMPARE(hours.value(QStringLiteral("C3")).toDouble(), 480 / 60.0);
        // The shift spans minutes 1860 to 2579 of the loop. Since 1860 is divisible by 3 and 720
        // is a multiple of 3, exactly 480 minutes run. RN > 0 and RN <= 0 split those rows with no
        // overlap, so C1 plus C2 equals C3.
        QCOMPARE(hours.value(QStringLiteral("C1")).toDouble() +
                     hours.value(QStringLiteral("C2")).toDouble(),
                 480 / 60.0);
    }
};

// Slots run in declaration order, with initTestCase once first and init before each test.
QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "tst_database.moc"
