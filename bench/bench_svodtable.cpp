// The hours table's reload against a month of samples at one a second
// (2,592,000 rows of November 2026, covering index in place), the month row
// being the heaviest statement of the program: the window's whole reload
// (the four counts on the loads worker, tick to figures in the table)
// against the same statement texts run by the mariadb command-line client,
// and the longest stall of the window's event loop meanwhile. Needs a
// private server: run it through bench/run-svodtable-bench.
#include "core/connection.h"
#include "core/dbworker.h"
#include "reports/svodtable.h"

#include "benchdb.h"
#include "stallmeter.h"

#include "platform/datetime.h"
#include "platform/sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr qint64 Rows = 30LL * 86400;
constexpr int Runs = 7;

// November 2026 at one sample a second: running four hours in five, under
// load two thirds of that, generated on the server in chunks.
bool Fill(QSqlDatabase db)
{
    if (!Exec(db, QStringLiteral("truncate table pu_data")))
        return false;
    constexpr qint64 Chunk = 500000;
    for (qint64 first = 0; first < Rows; first += Chunk) {
        const qint64 last = std::min(Rows, first + Chunk) - 1;
        if (!Exec(db, QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, "
                                     "URKS, VODA1, VODA2, VODA22, DSUS, NAGR, RAB, RN) "
                                     "select '2026-11-01' + interval seq second, 1900, 1900, 50, "
                                     "50, 50, 10, 20, 30, 40, 100, seq div 3600 % 5 > 0, "
                                     "seq div 600 % 3 > 0 from seq_%1_to_%2")
                          .arg(first)
                          .arg(last)))
            return false;
    }
    return Exec(db, QStringLiteral("analyze table pu_data"));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetBeepHook([] {});
    const std::optional<TDbParams> server = BenchServer("bench/run-svodtable-bench");
    if (!server)
        return 2;
    const TDbParams &params = *server;
    QSqlDatabase setup = OpenSetup(params);
    if (!setup.isValid())
        return 1;
    QElapsedTimer fill;
    fill.start();
    if (!Fill(setup))
        return 1;
    std::printf("hours table, %lld samples of November 2026 at one a second (filled in %.0f s)\n",
                static_cast<long long>(Rows), fill.elapsed() / 1000.0);

    TDbWorker worker(QStringLiteral("bench"), nullptr, TDbWorker::LoadReadTimeoutSeconds);
    worker.SetParams(params);
    TSQLConnection connection(QStringLiteral("bench"));
    connection.SessionOpened();
    // The last day of the month: the month row counts all of it.
    TFormSvodTable table(worker, connection, [] { return EncodeDate(2026, 11, 30) + 0.5; });
    table.resize(1280, 900);
    table.show();

    std::vector<qint64> reloads;
    qint64 worstStall = 0;
    for (int run = 0; run < Runs + 1; ++run) {
        StallMeter stalls;
        QEventLoop loop;
        QObject::connect(&table, &TFormSvodTable::TableLoaded, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        table.ButReloadClick();
        loop.exec();
        const qint64 elapsed = timer.elapsed();
        if (!table.StatusText().isEmpty()) {
            std::fprintf(stderr, "reload failed: %s\n", qPrintable(table.StatusText()));
            return 1;
        }
        // The first run warms the server's caches for both sides.
        if (run > 0) {
            reloads.push_back(elapsed);
            worstStall = std::max(worstStall, stalls.Worst);
        }
    }

    // The same four statements, one client run each time.
    const QString statements = table.PostedStatements().join(QStringLiteral(";\n"));
    std::vector<qint64> client;
    for (int run = 0; run < Runs + 1; ++run) {
        const qint64 ms = ClientMs(params, statements);
        if (ms < 0)
            return 1;
        if (run > 0)
            client.push_back(ms);
    }

    const qint64 ours = Median(reloads);
    const qint64 theirs = Median(client);
    std::printf("median of %d, ms:\n", Runs);
    std::printf("  reload of the window (four counts, tick to figures): %lld\n",
                static_cast<long long>(ours));
    std::printf("  the same statements in the mariadb client:           %lld\n",
                static_cast<long long>(theirs));
    std::printf("  ratio window / client: %.2f\n", double(ours) / double(theirs));
    std::printf("longest event-loop stall during the reloads: %lld ms\n",
                static_cast<long long>(worstStall));
    return 0;
}
