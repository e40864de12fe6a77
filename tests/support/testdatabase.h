#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>

// The private MariaDB server that scripts/test starts, as the environment
// gives it (VASTREL_DB_HOST, _PORT, _USER, _PASSWORD).
struct TestServer
{
    QString Host;
    int Port = 3306;
    QString User;
    QString Password;

    static std::optional<TestServer> FromEnvironment();
    // True when the test script demands the server: a test then fails
    // instead of skipping when it is not given.
    static bool Required();
};

// A database of its own for one test: the project's schema loaded under a
// unique name, dropped again when the object goes.
class TestDatabase
{
public:
    TestDatabase() = default;
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Connects, creates the database and loads db/schema.sql into it.
    bool Create(const TestServer &server, QString *error);
    // Runs every statement of the schema again (it must be harmless).
    bool LoadSchema(QString *error);

    const QString &Name() const { return m_name; }
    // Runs a statement on the test's own session; a failure is warned about
    // and left to the caller to check.
    QSqlQuery Run(const QString &statement) const;
    QSqlDatabase Connection() const { return QSqlDatabase::database(m_connection); }

private:
    QString m_name;
    QString m_connection;
};

// Skips the test when no server is given, or fails it when one is required.
#define VASTREL_REQUIRE_TEST_SERVER(server)                                                        \
    const std::optional<TestServer> server = TestServer::FromEnvironment();                        \
    if (!server) {                                                                                 \
        if (TestServer::Required())                                                                \
            QFAIL("VASTREL_DB_HOST is not set but the test server is required");                   \
        QSKIP("no test database server (VASTREL_DB_HOST) given");                                  \
    }
