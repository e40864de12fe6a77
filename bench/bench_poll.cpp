// The live poll on its worker: the round trip of one poll against a small
// and a large sample table, and the longest stall of the event loop (the
// lateness of a 10 ms timer) over 20 s of polling at 1 Hz with 5 million
// samples, of a hung server (SIGSTOP) and of a stopped server. Needs a
// private server: run it through bench/run-poll-bench.
#include "core/dbworker.h"
#include "core/linkpoll.h"

#include "stallmeter.h"

#include "platform/sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <signal.h>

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
// the server in chunks.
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

// One poll from the tick to its answer, in microseconds; -1 when it failed.
qint64 RoundTrip(TLinkPoll &poll)
{
    QEventLoop loop;
    bool whole = false;
    const QMetaObject::Connection answered =
        QObject::connect(&poll, &TLinkPoll::Answered, &loop, [&](bool ok) {
            whole = ok;
            loop.quit();
        });
    QElapsedTimer timer;
    timer.start();
    poll.Tick();
    loop.exec();
    QObject::disconnect(answered);
    return whole ? timer.nsecsElapsed() / 1000 : -1;
}

// The longest stall of the event loop over `seconds` while the poll ticks
// once a second, as the main window's timer drives it, in milliseconds.
qint64 Stalls(TLinkPoll &poll, int seconds)
{
    QTimer ticks;
    ticks.callOnTimeout(&poll, [&poll] { poll.Tick(); });
    ticks.start(1000);
    StallMeter stalls;
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return stalls.Worst;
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
    const TDbParams params{QStringLiteral("127.0.0.1"), port.toInt(), QStringLiteral("vastrel"),
                           QStringLiteral("root"), QStringLiteral("60829")};
    QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    setup.setHostName(params.Host);
    setup.setPort(params.Port);
    setup.setDatabaseName(params.Database);
    setup.setUserName(params.User);
    setup.setPassword(params.Password);
    if (!setup.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(setup.lastError().text()));
        return 1;
    }
    TDbWorker worker(QStringLiteral("bench"));
    worker.SetParams(params);
    TLinkPoll poll(worker);

    std::printf("poll round trip (three statements, tick to answer), median and worst of 200:\n");
    qint64 small = 0;
    for (const qint64 rows : {qint64(5000), qint64(5000000)}) {
        QElapsedTimer fill;
        fill.start();
        if (!Fill(setup, rows))
            return 1;
        for (int i = 0; i < 10; ++i)
            RoundTrip(poll); // warm up
        std::vector<qint64> times;
        for (int i = 0; i < 200; ++i) {
            const qint64 time = RoundTrip(poll);
            if (time < 0)
                std::fprintf(stderr, "poll failed\n");
            times.push_back(time);
        }
        std::sort(times.begin(), times.end());
        const qint64 median = times.at(times.size() / 2);
        std::printf("  %8lld rows: median %6lld us, worst %6lld us (filled in %.1f s)\n",
                    static_cast<long long>(rows), static_cast<long long>(median),
                    static_cast<long long>(times.back()), fill.elapsed() / 1000.0);
        if (small == 0)
            small = median;
        else
            std::printf("  ratio large/small: %.2f\n", double(median) / double(small));
    }

    std::printf("longest event-loop stall over 20 s, polling at 1 Hz:\n");
    std::printf("  normal polling, 5 million rows: %lld ms\n",
                static_cast<long long>(Stalls(poll, 20)));

    QFile pidFile(dataDir + QStringLiteral("/server.pid"));
    const pid_t server = pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().toInt()) : 0;
    if (server <= 0 || ::kill(server, SIGSTOP) != 0) {
        std::fprintf(stderr, "cannot stop the server process\n");
        return 1;
    }
    const qint64 hung = Stalls(poll, 20);
    ::kill(server, SIGCONT);
    std::printf("  hung server (SIGSTOP): %lld ms, lamp %s\n", static_cast<long long>(hung),
                poll.LampColor() == clRed ? "red" : "not red");

    setup.close();
    QProcess::execute(QStringLiteral(VASTREL_SOURCE_DIR "/scripts/db-stop"), {dataDir});
    const qint64 stopped = Stalls(poll, 20);
    std::printf("  stopped server: %lld ms, lamp %s\n", static_cast<long long>(stopped),
                poll.LampColor() == clRed ? "red" : "not red");
    return 0;
}
