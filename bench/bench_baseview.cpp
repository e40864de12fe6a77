// The database browse window loading a day of one sample a second (86,400
// rows of pu_data): the statement's round trip in the mariadb command-line
// client, the window's load from "Загрузить" until the first rows show and
// until the last are in its grid, the longest stall of the window's event
// loop meanwhile, and the memory the grid's rows take (the growth of the
// resident memory over the first load, and the bytes the grid's columns
// hold). Then a month at one sample a second (2,678,400 rows of December
// 2026) in one load after the day's: its time against the mariadb client's
// and the peak of the resident memory over it. Last, the month again,
// superseded by a day's load as soon as its first rows show: the time from
// the second "Загрузить" until the day's first rows and until its end. Needs
// a private server: run it through bench/run-baseview-bench.
#include "core/dbworker.h"
#include "reports/baseview.h"

#include "benchdb.h"
#include "stallmeter.h"

#include "platform/datetime.h"
#include "platform/sound.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr qint64 Rows = 86400;
constexpr int Runs = 7;

constexpr qint64 MonthRows = 31 * 86400;

// "Now" for the window: the pickers start on the whole of that day.
TDateTime NoonOfTheDay()
{
    return EncodeDate(2026, 12, 12) + 0.5;
}

// Loads the pickers' interval; false when the load failed.
bool LoadOnce(TFormBaseView &browse)
{
    QEventLoop loop;
    bool ok = false;
    const QMetaObject::Connection done =
        QObject::connect(&browse, &TFormBaseView::LoadFinished, &loop, [&](bool good) {
            ok = good;
            loop.quit();
        });
    browse.ButLoadClick();
    loop.exec();
    QObject::disconnect(done);
    return ok;
}
// pu_data holds only `rows` samples a second apart from `start`, each with
// `values` (PLS to RN, an expression of the sample's number `seq`).
bool FillSamples(QSqlDatabase setup, const QString &start, qint64 rows, const QString &values)
{
    return Exec(setup, QStringLiteral("truncate table pu_data")) &&
           Exec(setup, QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, "
                                      "URKS, VODA1, VODA2, VODA22, DSUS, NAGR, RAB, RN) "
                                      "select '%1' + interval seq second, %2 from seq_0_to_%3")
                           .arg(start, values)
                           .arg(rows - 1)) &&
           Exec(setup, QStringLiteral("analyze table pu_data"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetBeepHook([] {});
    const std::optional<TDbParams> server = BenchServer("bench/run-baseview-bench");
    if (!server)
        return 2;
    const TDbParams &params = *server;
    QSqlDatabase setup = OpenSetup(params);
    if (!setup.isValid())
        return 1;
    if (!FillSamples(setup, QStringLiteral("2026-12-12"), Rows,
                     QStringLiteral("1880 + seq % 40, 1900, 60, 50, 55, 20, 40, 45, 90, 320, 1, "
                                    "seq % 7 > 0")))
        return 1;

    TDbWorker worker(QStringLiteral("bench"), nullptr, TDbWorker::LoadReadTimeoutSeconds);
    worker.SetParams(params);
    TFormBaseView browse(worker, NoonOfTheDay);
    browse.resize(1280, 900);
    browse.show();
    const qint64 before = ResidentKb();

    std::vector<qint64> loads;
    std::vector<qint64> firsts;
    qint64 worstStall = 0;
    qint64 rowsKb = 0;
    for (int run = 0; run < Runs + 1; ++run) {
        StallMeter stalls;
        QEventLoop loop;
        bool ok = false;
        qint64 first = -1;
        QElapsedTimer timer;
        const QMetaObject::Connection shown =
            QObject::connect(&browse, &TFormBaseView::RowsArrived, &loop, [&](int) {
                if (first < 0)
                    first = timer.elapsed();
            });
        const QMetaObject::Connection done =
            QObject::connect(&browse, &TFormBaseView::LoadFinished, &loop, [&](bool good) {
                ok = good;
                loop.quit();
            });
        timer.start();
        browse.ButLoadClick();
        loop.exec();
        QObject::disconnect(shown);
        QObject::disconnect(done);
        const qint64 elapsed = timer.elapsed();
        if (!ok) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
        if (run == 0)
            rowsKb = ResidentKb() - before;
        // The first run warms the server's caches for both sides.
        if (run > 0) {
            loads.push_back(elapsed);
            firsts.push_back(first);
            worstStall = std::max(worstStall, stalls.Worst);
        }
    }

    const double dayBytes = double(browse.RowBytes());
    std::vector<qint64> client;
    for (int run = 0; run < Runs + 1; ++run) {
        const qint64 ms = ClientMs(
            params, TFormBaseView::BrowseStatement(EncodeDate(2026, 12, 12),
                                                   EncodeDate(2026, 12, 12) + 86399.0 / 86400));
        if (ms < 0)
            return 1;
        if (run > 0)
            client.push_back(ms);
    }

    std::printf("browse window, %lld samples of one day, median of %d, ms:\n",
                static_cast<long long>(Rows), Runs);
    std::printf("  the statement in the mariadb client (into /dev/null): %lld\n",
                static_cast<long long>(Median(client)));
    std::printf("  the window's load, until the first rows show:        %lld\n",
                static_cast<long long>(Median(firsts)));
    std::printf("  the window's load, until all rows are in the grid:   %lld\n",
                static_cast<long long>(Median(loads)));
    std::printf("longest event-loop stall during the loads: %lld ms\n",
                static_cast<long long>(worstStall));
    // The month: the samples of the whole of December, read once.
    if (!FillSamples(setup, QStringLiteral("2026-12-01"), MonthRows,
                     QStringLiteral("1880 + seq % 40 + (seq % 7) / 4, 1900, 60, 50, 55.5, 20, 40, "
                                    "45, 90.25, 320, 1, seq % 7 > 0")))
        return 1;
    browse.SetAskAboveRows(TFormBaseView::MaxRows);
    browse.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 12, 1));
    browse.findChild<QDateEdit *>(QStringLiteral("DateTimePicker3"))->setDate(QDate(2026, 12, 31));
    const long beforeMonth = StatusKb("VmRSS:");
    ResetPeak();
    QElapsedTimer monthTimer;
    monthTimer.start();
    if (!LoadOnce(browse) || browse.RowCount() != MonthRows) {
        std::fprintf(stderr, "the month's load failed\n");
        return 1;
    }
    const qint64 monthMs = monthTimer.elapsed();
    const long peak = StatusKb("VmHWM:");
    const double monthBytes = double(browse.RowBytes());
    const qint64 monthClientMs =
        ClientMs(params, TFormBaseView::BrowseStatement(
                             EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31) + 86399.0 / 86400));

    // The month superseded by a day once its first rows show.
    auto *from = browse.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"));
    auto *to = browse.findChild<QDateEdit *>(QStringLiteral("DateTimePicker3"));
    qint64 nextFirst = -1;
    qint64 nextEnd = -1;
    qint64 supersedeStall = 0;
    {
        StallMeter stalls;
        QEventLoop loop;
        QElapsedTimer sinceSecond;
        const QMetaObject::Connection shown =
            QObject::connect(&browse, &TFormBaseView::RowsArrived, &loop, [&](int) {
                if (!sinceSecond.isValid()) {
                    from->setDate(QDate(2026, 12, 12));
                    to->setDate(QDate(2026, 12, 12));
                    sinceSecond.start();
                    QMetaObject::invokeMethod(
                        &browse, [&browse] { browse.ButLoadClick(); }, Qt::QueuedConnection);
                } else if (nextFirst < 0) {
                    nextFirst = sinceSecond.elapsed();
                }
            });
        const QMetaObject::Connection done =
            QObject::connect(&browse, &TFormBaseView::LoadFinished, &loop, [&](bool good) {
                if (sinceSecond.isValid() && good) {
                    nextEnd = sinceSecond.elapsed();
                    loop.quit();
                }
            });
        from->setDate(QDate(2026, 12, 1));
        to->setDate(QDate(2026, 12, 31));
        browse.ButLoadClick();
        loop.exec();
        QObject::disconnect(shown);
        QObject::disconnect(done);
        supersedeStall = stalls.Worst;
    }

    std::printf("memory of the grid's rows per 100,000 rows: %.1f MB resident, %.1f MB held "
                "by the columns\n",
                rowsKb / 1024.0 * 100000.0 / double(Rows),
                dayBytes / 1048576.0 * 100000.0 / double(Rows));
    std::printf("a month, %lld samples in one load after the day's: %lld ms (the mariadb "
                "client %lld ms), the columns %.0f MB, resident %ld MB before and %ld MB at "
                "the peak\n",
                static_cast<long long>(MonthRows), static_cast<long long>(monthMs),
                static_cast<long long>(monthClientMs), monthBytes / 1048576.0, beforeMonth / 1024,
                peak / 1024);
    std::printf("the month superseded by a day as its first rows show: the day's first rows "
                "%lld ms and all of them %lld ms after the second click; longest stall %lld "
                "ms\n",
                static_cast<long long>(nextFirst), static_cast<long long>(nextEnd),
                static_cast<long long>(supersedeStall));
    return 0;
}
