/*
 * Reads the test server from the environment, then gives each test a database of its own. That
 * database is reached through a uniquely named Qt connection to the server, and the schema's
 * statements run under a unique database name. On destruction the database is dropped and the
 * connection removed. Every statement goes through the named connection, which Connection looks up
 * again on each call.
 */
#include "testdatabase.h"

#include "schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

std::optional<TestServer> TestServer::FromEnvironment()
{
    const QString host = qEnvironmentVariable("VASTREL_DB_HOST");
    if (host.isEmpty())
        return std::nullopt;
    TestServer server;
    server.Host = host;
    bool ok = false;
    // A missing or non-numeric port keeps the default of 3306.
    const int port = qEnvironmentVariableIntValue("VASTREL_DB_PORT", &ok);
    if (ok)
        server.Port = port;
    server.User = qEnvironmentVariable("VASTREL_DB_USER", QStringLiteral("root"));
    server.Password = qEnvironmentVariable("VASTREL_DB_PASSWORD");
    return server;
}

bool TestServer::Required()
{
    return qEnvironmentVariableIntValue("VASTREL_REQUIRE_DB") != 0;
}

namespace {

bool Exec(QSqlDatabase db, const QString &statement, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = statement + QStringLiteral(": ") + query.lastError().text();
    return false;
}

} // namespace

TestDatabase::~TestDatabase()
{
    // There is nothing to undo when Create was never called.
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = Connection();
        if (db.isOpen())
            Exec(db, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name), nullptr);
        db.close();
    }
    // The QSqlDatabase handle in the block above goes out of scope first, because Qt warns when it
    // removes a connection that is still held.
    QSqlDatabase::removeDatabase(m_connection);
}

bool TestDatabase::Create(const TestServer &server, QString *error)
{
    // Twelve hex digits of a fresh UUID name both the database and the connection, so parallel
    // tests do not collide.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_name = QStringLiteral("vastrel_t_") + unique;
    m_connection = QStringLiteral("test-") + unique;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connection);
    db.setHostName(server.Host);
    db.setPort(server.Port);
    db.setUserName(server.User);
    db.setPassword(server.Password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return LoadSchema(error);
}

bool TestDatabase::LoadSchema(QString *error)
{
    // The schema names its database; a test loads it under its own name.
    const QStringList statements = SchemaStatementsFor(m_name);
    if (statements.isEmpty()) {
        if (error)
            *error = QStringLiteral("the compiled-in schema is missing");
        return false;
    }
    for (const QString &statement : statements) {
        // Stops at the first failing statement, leaving the statements before it applied.
        if (!Exec(Connection(), statement, error))
            return false;
    }
    return true;
}

QSqlQuery TestDatabase::Run(const QString &statement) const
{
    QSqlQuery query(Connection());
    if (!query.exec(statement))
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return query;
}
