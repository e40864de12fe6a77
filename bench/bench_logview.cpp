// The event journal loading a day of one message a second (86,400 rows of
// control_log): the statement's round trip in the mariadb command-line
// client, the window's load from Enter until the rows are in its grid, their
// ratio, the longest stall of the window's event loop meanwhile, and the
// memory the grid's rows take. Needs a private server: run it through
// bench/run-logview-bench.
#include "core/connection.h"
#include "core/dbworker.h"
#include "reports/gridkit.h"
#include "reports/logview.h"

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

constexpr qint64 Rows = 86400;
constexpr int Runs = 7;
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetBeepHook([] {});
    const std::optional<TDbParams> server = BenchServer("bench/run-logview-bench");
    if (!server)
        return 2;
    const TDbParams &params = *server;
    QSqlDatabase setup = OpenSetup(params);
    if (!setup.isValid())
        return 1;
    // The production day of 12 December 2026, 07:00 to 06:59:59 next day.
    if (!Exec(setup, QStringLiteral("truncate table control_log")) ||
        !Exec(setup, QStringLiteral("insert into control_log (RecMoment, MessageText) "
                                    "select '2026-12-12 07:00:00' + interval seq second, "
                                    "concat('Сообщение системы управления № ', seq) "
                                    "from seq_0_to_%1")
                         .arg(Rows - 1)) ||
        !Exec(setup, QStringLiteral("analyze table control_log")))
        return 1;

    TDbWorker worker(QStringLiteral("bench"), nullptr, TDbWorker::LoadReadTimeoutSeconds);
    worker.SetParams(params);
    TSQLConnection connection(QStringLiteral("bench"));
    connection.SessionOpened();
    TFormLogView journal(worker, connection, [] { return EncodeDate(2026, 12, 13) + 0.25; });
    journal.resize(1280, 900);
    journal.show();
    const qint64 before = ResidentKb();
    qint64 rowsKb = 0;

    std::vector<qint64> loads;
    qint64 worstStall = 0;
    for (int run = 0; run < Runs + 1; ++run) {
        StallMeter stalls;
        QEventLoop loop;
        bool ok = false;
        const QMetaObject::Connection done =
            QObject::connect(&journal, &TFormLogView::JournalLoaded, &loop, [&](bool good) {
                ok = good;
                loop.quit();
            });
        QElapsedTimer timer;
        timer.start();
        journal.ReloadJournal();
        loop.exec();
        QObject::disconnect(done);
        const qint64 elapsed = timer.elapsed();
        if (!ok) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(journal.StatusText()));
            return 1;
        }
        if (run == 0)
            rowsKb = ResidentKb() - before;
        // The first run warms the server's caches for both sides.
        if (run > 0) {
            loads.push_back(elapsed);
            worstStall = std::max(worstStall, stalls.Worst);
        }
    }

    std::vector<qint64> client;
    for (int run = 0; run < Runs + 1; ++run) {
        const qint64 ms = ClientMs(params, journal.PostedStatement());
        if (ms < 0)
            return 1;
        if (run > 0)
            client.push_back(ms);
    }

    std::printf("journal, %lld messages of one production day, median of %d, ms:\n",
                static_cast<long long>(Rows), Runs);
    std::printf("  the statement in the mariadb client (into /dev/null): %lld\n",
                static_cast<long long>(Median(client)));
    std::printf("  the window's load, Enter to rows in the grid:        %lld\n",
                static_cast<long long>(Median(loads)));
    std::printf("  window / client: %.2f\n", double(Median(loads)) / double(Median(client)));
    std::printf("longest event-loop stall during the loads: %lld ms\n",
                static_cast<long long>(worstStall));
    const TGridModel *model =
        journal.findChild<TGridView *>(QStringLiteral("DBGrid1"))->GridModel();
    std::printf("memory of the grid's rows per 100,000 rows: %.1f MB resident, %.1f MB held "
                "by the columns\n",
                rowsKb / 1024.0 * 100000.0 / double(Rows),
                double(model->RowBytes()) / 1048576.0 * 100000.0 / double(model->rowCount()));
    return 0;
}
