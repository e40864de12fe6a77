/*
 * Shared helpers for the database benches: they find the private server from the environment, open
 * a setup connection, run setup statements, time statements in the mariadb command-line client,
 * take medians and read this process's memory figures from /proc/self/status. Failures print to
 * stderr and return nullopt, an invalid connection, false or -1.
 */
#include "benchdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

std::optional<TDbParams> BenchServer(const char *script)
{
    const QString port = qEnvironmentVariable("VASTREL_DB_PORT");
    // An unset port means the run script did not start this program; the script name only goes
    // into the message.
    if (port.isEmpty()) {
        std::fprintf(stderr, "run through %s\n", script);
        return std::nullopt;
    }
    return TDbParams{QStringLiteral("127.0.0.1"), port.toInt(), QStringLiteral("vastrel"),
                     QStringLiteral("root"), QStringLiteral("60829")};
}

QSqlDatabase OpenSetup(const TDbParams &params)
{
    QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    setup.setHostName(params.Host);
    setup.setPort(params.Port);
    setup.setDatabaseName(params.Database);
    setup.setUserName(params.User);
    setup.setPassword(params.Password);
    // A default QSqlDatabase is invalid, so callers test isValid().
    if (!setup.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(setup.lastError().text()));
        return QSqlDatabase();
    }
    return setup;
}

bool Exec(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

qint64 ClientMs(const TDbParams &params, const QString &statement)
{
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // The timer starts before the launch, so the figure includes starting the client and
    // connecting.
    timer.start();
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--host=") + params.Host,
                  QStringLiteral("--port=") + QString::number(params.Port),
                  QStringLiteral("--user=") + params.User,
                  QStringLiteral("--password=") + params.Password, params.Database,
                  QStringLiteral("-e"), statement});
    // A timeout after ten minutes, a failed start or a nonzero exit all give -1.
    if (client.waitForFinished(600000) && client.exitCode() == 0)
        return timer.elapsed();
    std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    return -1;
}

qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    // Index size/2 picks the upper middle: 7 runs give index 3, the fourth smallest; an empty
    // vector makes at() throw.
    return values.at(values.size() / 2);
}

long StatusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

qint64 ResidentKb()
{
    // A missing figure (-1) counts as 0.
    return std::max<qint64>(StatusKb("VmRSS:"), 0);
}

void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
