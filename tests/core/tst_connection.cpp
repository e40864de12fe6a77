// The program's connection: parameter list, driver generations, opening.
#include "core/connection.h"

#include "testdatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

// Qt Test suite for the connection layer. The parameter and driver tests need no server;
// copyConnectionSettings and openFailures run against the server that VASTREL_REQUIRE_TEST_SERVER
// supplies.
class TestConnection : public QObject
{
    Q_OBJECT

private:
    // Opening must give up within seconds, never hang the window.
    static constexpr qint64 NoHangMs = 15000;

    // Points a connection at the test server through its parameter list. The port is a field of
    // the connection rather than a Params entry, so it is assigned directly.
    void PointAt(TSQLConnection &connection, const TestServer &server, const QString &database)
    {
        SetConnectionParam(QStringLiteral("HostName"), server.Host, connection);
        SetConnectionParam(QStringLiteral("User_Name"), server.User, connection);
        SetConnectionParam(QStringLiteral("Password"), server.Password, connection);
        SetConnectionParam(QStringLiteral("Database"), database, connection);
        connection.Port = server.Port;
    }

private Q_SLOTS:
    void setConnectionParam_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // Each row gives the starting Params, the name to set and the list expected after setting
        // it to "V". Here "HostName=x" at index 1 becomes "HostName=V" at the same index, so the
        // order is kept.
        QTest::newRow("changed in place")
            << QStringList{"DriverName=MySQL", "HostName=x", "Database=vastrel"} << "HostName"
            << QStringList{"DriverName=MySQL", "HostName=V", "Database=vastrel"};
        // An absent name is added as a new last line, after the existing entries.
        QTest::newRow("appended when absent")
            << QStringList{"DriverName=MySQL", "Database=vastrel"} << "HostName"
            << QStringList{"DriverName=MySQL", "Database=vastrel", "HostName=V"};
        // Only the first matching line is rewritten; the duplicate "HostName=b" stays as it was.
        QTest::newRow("first of two") << QStringList{"HostName=a", "HostName=b"} << "HostName"
                                      << QStringList{"HostName=V", "HostName=b"};
        // Matching uses only the text before "=", so values that contain the name are left alone.
        QTest::newRow("name inside a value is not the name")
            << QStringList{"User_Name=HostNameAdmin", "Password=HostName", "HostName=x"}
            << "HostName"
            << QStringList{"User_Name=HostNameAdmin", "Password=HostName", "HostName=V"};
        // The whole name must match: "HostNameAlias" is not a prefix match for "HostName", so a
        // new line is appended.
        QTest::newRow("longer name is another parameter")
            << QStringList{"HostNameAlias=a"} << "HostName"
            << QStringList{"HostNameAlias=a", "HostName=V"};
        // The match ignores case, and the rewritten line takes the spelling passed in, so
        // "hostname=x" becomes "HostName=V".
        QTest::newRow("names match in any case")
            << QStringList{"hostname=x"} << "HostName" << QStringList{"HostName=V"};
        // A line with no "=" still counts as that name and gains "=V".
        QTest::newRow("line without a value")
            << QStringList{"ErrorResourceFile"} << "ErrorResourceFile"
            << QStringList{"ErrorResourceFile=V"};
    }

    void setConnectionParam()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        TSQLConnection connection(QStringLiteral("params"));
        connection.Params = params;
        SetConnectionParam(name, QStringLiteral("V"), connection);
        QCOMPARE(connection.Params, expected);
    }

    void defaultParams()
    {
        TSQLConnection connection(QStringLiteral("defaults"));
        QCOMPARE(connection.Params,
                 (QStringList{"DriverName=MySQL", "HostName=127.0.0.1", "Database=vastrel",
                              "User_Name=root", "Password=60829", "BlobSize=-1",
                              "ErrorResourceFile=", "LocaleCode=0000"}));
        // An entry with an empty value and a name that is absent both read back as a null QString,
        // so Param alone cannot tell them apart.
        QCOMPARE(connection.Param(QStringLiteral("ErrorResourceFile")), QString());
        QCOMPARE(connection.Param(QStringLiteral("Missing")), QString());
    }

    void driverGeneration_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("vendor");
        // Only version 5 selects the MYSQL50 driver function, driver library and vendor library.
        QTest::newRow("5") << 5 << "getSQLDriverMYSQL50"
                           << "dbxopenmysql50.dll"
                           << "libmySQL5.dll";
        // Every other value, including 0, negatives, 6 and 50, falls back to the older driver set.
        for (int version : {4, 0, -5, 6, 50})
            QTest::addRow("%d", version) << version << "getSQLDriverMYSQL"
                                         << "dbexpmysql.dll"
                                         << "libmySQL4.dll";
    }

    void driverGeneration()
    {
        QFETCH(int, version);
        const TDriverGeneration generation = DriverGeneration(version);
        QTEST(generation.GetDriverFunc, "function");
        QTEST(generation.LibraryName, "library");
        QTEST(generation.VendorLib, "vendor");
    }

    void copyConnectionSettings()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        TestDatabase db;
        QString error;
        QVERIFY2(db.Create(*server, &error), qPrintable(error));

        TSQLConnection source(QStringLiteral("copy-source"));
        PointAt(source, *server, db.Name());
        source.ConnectionName = QStringLiteral("Other");
        source.GetDriverFunc = QStringLiteral("getSQLDriverMYSQL50");
        TSQLConnection target(QStringLiteral("copy-target"));
        // The source is opened before copying, so the final check shows that copying leaves it
        // connected.
        QVERIFY2(source.Open(), qPrintable(source.LastError()));
        // The target first fails against a bogus host, so the copy has to overwrite a connection
        // left in a failed state.
        target.Params = {QStringLiteral("HostName=elsewhere")};
        QVERIFY(!target.Open());

        // After the copy the target is still closed. Its Params, ConnectionName, GetDriverFunc and
        // Port all match the source, and it then opens on its own.
        CopyConnectionSettings(source, target);
        QVERIFY(!target.Connected());
        QCOMPARE(target.Params, source.Params);
        QCOMPARE(target.ConnectionName, QStringLiteral("Other"));
        QCOMPARE(target.GetDriverFunc, QStringLiteral("getSQLDriverMYSQL50"));
        QCOMPARE(target.Port, server->Port);
        QVERIFY2(target.Open(), qPrintable(target.LastError()));
        QVERIFY(source.Connected());
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<bool>("wrongPassword");
        // Each row breaks exactly one thing: the password, the port or the host.
        QTest::newRow("wrong password") << QString() << false << true;
        QTest::newRow("closed port") << QString() << true << false;
        QTest::newRow("unknown host") << "no-such-host.invalid" << false << false;
    }

    void openFailures()
    {
        QFETCH(QString, host);
        QFETCH(bool, closedPort);
        QFETCH(bool, wrongPassword);
        VASTREL_REQUIRE_TEST_SERVER(server);
        TSQLConnection connection(QStringLiteral("failing"));
        PointAt(connection, *server, QStringLiteral("vastrel"));
        if (!host.isEmpty())
            SetConnectionParam(QStringLiteral("HostName"), host, connection);
        if (wrongPassword)
            SetConnectionParam(QStringLiteral("Password"), server->Password + QStringLiteral("x"),
                               connection);
        if (closedPort)
            connection.Port = 1; // nothing listens on tcpmux
        // The spy is attached before Open so that it records the change signal emitted by the
        // failed attempt.
        QSignalSpy changes(&connection, &TSQLConnection::ConnectedChanged);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!connection.Open());
        // A failed open must return in under NoHangMs, which is 15000 ms.
        QVERIFY(timer.elapsed() < NoHangMs);
        QVERIFY(!connection.Connected());
        QVERIFY(!connection.LastError().isEmpty());
        // A failed open still emits exactly one change, carrying false, even though the connection
        // was never open.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
    }
};

// Runs without a GUI application object. The moc include supplies the meta-object code for the
// Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
