// Cost of one live poll tick against a small and a large sample table, and
// the longest stall of a tick while the server is down. Needs a private
// server: run it through bench/run-poll-bench.
#include "app/connection.h"
#include "app/linkpoll.h"

#include "platform/sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool Exec(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

// Fills pu_data with `rows` samples a minute apart, ending now, generated on
// the server in chunks that stay within the connection's read timeout.
bool Fill(QSqlDatabase db, qint64 rows)
{
    if (!Exec(db, QStringLiteral("truncate table pu_data")))
        return false;
    constexpr qint64 Chunk = 200000;
    for (qint64 first = 0; first < rows; first += Chunk) {
        const qint64 last = std::min(rows, first + Chunk) - 1;
        if (!Exec(db, QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, "
                                     "URKS, VODA1, VODA2, VODA22, DSUS, NAGR, RAB, RN) "
                                     "select now() - interval seq minute, 1400 + seq % 300, "
                                     "1500, 50, 50, 50, 10, 20, 30, 40, 100, seq % 3 > 0, "
                                     "seq % 2 from seq_%1_to_%2")
                          .arg(first)
                          .arg(last)))
            return false;
    }
    return Exec(db, QStringLiteral("replace into last_state (RecMoment) values (now())")) &&
           Exec(db, QStringLiteral("analyze table pu_data"));
}

// Median and worst of `ticks` polls, in microseconds.
std::pair<qint64, qint64> TimePolls(TLinkPoll &poll, int ticks)
{
    std::vector<qint64> times;
    for (int i = 0; i < ticks; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!poll.Poll())
            std::fprintf(stderr, "poll failed\n");
        times.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SetBeepHook([] {});
    const QString port = qEnvironmentVariable("VASTREL_DB_PORT");
    const QString dataDir = qEnvironmentVariable("VASTREL_DB_DIR");
    if (port.isEmpty() || dataDir.isEmpty()) {
        std::fprintf(stderr, "run through bench/run-poll-bench\n");
        return 2;
    }
    TSQLConnection connection(QStringLiteral("bench"));
    SetConnectionParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"), connection);
    SetConnectionParam(QStringLiteral("Password"), QStringLiteral("60829"), connection);
    connection.Port = port.toInt();
    if (!connection.Open()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.LastError()));
        return 1;
    }
    TLinkPoll poll(connection);

    std::printf("poll tick (three statements), median and worst of 200 ticks:\n");
    qint64 small = 0;
    for (const qint64 rows : {qint64(5000), qint64(5000000)}) {
        QElapsedTimer fill;
        fill.start();
        if (!Fill(connection.Database(), rows))
            return 1;
        TimePolls(poll, 10); // warm up
        const auto [median, worst] = TimePolls(poll, 200);
        std::printf("  %8lld rows: median %6lld us, worst %6lld us (filled in %.1f s)\n",
                    static_cast<long long>(rows), static_cast<long long>(median),
                    static_cast<long long>(worst), fill.elapsed() / 1000.0);
        if (small == 0)
            small = median;
        else
            std::printf("  ratio large/small: %.2f\n", double(median) / double(small));
    }

    // The server goes away: every tick fails; none may hold the window long.
    QProcess::execute(QStringLiteral(VASTREL_SOURCE_DIR "/scripts/db-stop"), {dataDir});
    const auto [median, worst] = TimePolls(poll, 30);
    std::printf("server down: median tick %lld us, longest stall %lld us over 30 ticks\n",
                static_cast<long long>(median), static_cast<long long>(worst));
    return 0;
}
