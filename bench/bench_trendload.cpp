// The trend windows' data path against the mariadb command-line client: a
// shift and a day of samples at one a minute and at one a second, each
// loaded on a loads worker and filled into two charts as the process window
// has them (density and set-point above, the dilution valve below, 3-pixel
// pens, 60-second slots), from the statement posted to the last picture
// painted; the client runs the same statement text into /dev/null. Also the
// peak resident memory of each case (VmHWM, reset before it) and the longest
// stall of the event loop while the loads run. Needs a private server: run
// it through bench/run-trendload-bench.
#include "charts/levelgraph.h"
#include "charts/trendfill.h"
#include "charts/trendloader.h"
#include "core/dbworker.h"

#include "benchdb.h"
#include "stallmeter.h"

#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int Runs = 7;

// 1 November 2026 from 07:00 at one sample a minute, 3 November from 07:00 at
// one a second: density swinging about 2000 with noise, the set-point
// stepping every two hours, the valve following. Written through the loads
// worker itself.
bool Fill(TDbWorker &worker)
{
    const QString insert = QStringLiteral(
        "insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, URKS, VODA1, VODA2, VODA22, "
        "DSUS, NAGR, RAB, RN, _PLSZ, MAX_UKS, MIN_UKS, MAX_UNS, MIN_UNS, MAX_UNS2, MIN_UNS2) "
        "select '%1' + interval seq * %2 second, 2000 + 250 * sin(seq * %2 / 5000) + 20 * rand(), "
        "1900 + 100 * (seq * %2 div 7200 % 3), 40 + 30 * rand(), 50, 60, "
        "50 + 40 * sin(seq * %2 / 3000), 20, 30, 40, 100, 1, 1, 1900, 0, 0, 0, 0, 0, 0 "
        "from seq_0_to_%3");
    const QStringList statements = {
        QStringLiteral("truncate table pu_data"),
        insert.arg(QStringLiteral("2026-11-01 07:00:00")).arg(60).arg(1439),
        insert.arg(QStringLiteral("2026-11-03 07:00:00")).arg(1).arg(86399),
        QStringLiteral("analyze table pu_data")};
    std::optional<TDbResult> answer;
    QEventLoop loop;
    worker.Post(
        [&statements](TDbSession &session) {
            for (const QString &statement : statements) {
                if (!session.Exec(statement))
                    return;
            }
        },
        &loop,
        [&](const TDbResult &result) {
            answer = result;
            loop.quit();
        });
    loop.exec();
    if (!answer->Ok)
        std::fprintf(stderr, "filling pu_data: %s\n", qPrintable(answer->Reason()));
    return answer->Ok;
}

void SetUpChart(TLevelGraph &chart, int series, double yMin, double yMax, double yStep)
{
    chart.SetBackColor(clMoneyGreen);
    chart.SetGraphBackColor(clWhite);
    chart.BorderPen()->SetWidth(2);
    chart.SetGraphTop(20);
    chart.SetGraphLeft(50);
    chart.SetGraphSubWidth(80);
    chart.SetGraphSubHeight(10);
    chart.SetEnablePresentArray(true);
    chart.SetShowScaleX(true);
    chart.SetShowScaleY(true);
    chart.SetShowCursor(true);
    chart.SetShowBorder(true);
    chart.SetMinXLabel(true);
    chart.SetMaxXLabel(true);
    chart.SetScaleXFormat(QStringLiteral("hh:mm"));
    chart.SetScaleYFormat(QStringLiteral("###0"));
    chart.SetGraphCount(series);
    chart.SetYMin(yMin);
    chart.SetYMax(yMax);
    chart.SetYLabelStep(yStep);
    chart.SetSecondStep(60);
    const TColor colors[] = {clRed, clBlue};
    for (int i = 0; i < series; ++i) {
        chart.GetGraphPen(i)->SetColor(colors[i]);
        chart.GetGraphPen(i)->SetWidth(3);
    }
}

struct TCase
{
    const char *Name;
    TDateTime Start;
    TDateTime Stop;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetBeepHook([] {});
    const std::optional<TDbParams> server = BenchServer("bench/run-trendload-bench");
    if (!server)
        return 2;
    const TDbParams &params = *server;
    TDbWorker worker(QStringLiteral("bench"), nullptr, TDbWorker::LoadReadTimeoutSeconds);
    worker.SetParams(params);
    if (!Fill(worker))
        return 1;

    // The process window's two charts, shown.
    QWidget window;
    window.resize(1280, 900);
    auto *layout = new QVBoxLayout(&window);
    auto *upper = new TLevelGraph(&window);
    auto *lower = new TLevelGraph(&window);
    upper->setMinimumHeight(300);
    layout->addWidget(upper);
    layout->addWidget(lower, 1);
    SetUpChart(*upper, 2, 1700, 2501, 100);
    SetUpChart(*lower, 1, 0, 101, 20);
    window.show();
    QApplication::processEvents();

    TTrendLoader loader(worker,
                        {QStringLiteral("PLS"), QStringLiteral("PLSZ"), QStringLiteral("VODA1")});
    TTrendFill fill({{upper, 0, 0}, {upper, 1, 1}, {lower, 0, 2}});
    QObject::connect(&loader, &TTrendLoader::Rows, &loader,
                     [&fill](const TTrendRows &rows) { fill.Add(rows); });

    const TDateTime nov1 = EncodeDate(2026, 11, 1) + EncodeTime(7, 0, 0, 0);
    const TDateTime nov3 = EncodeDate(2026, 11, 3) + EncodeTime(7, 0, 0, 0);
    const TDateTime shift = EncodeTime(11, 59, 59, 0);
    const TDateTime day = EncodeTime(23, 59, 59, 0);
    const TCase cases[] = {{"shift, one a minute", nov1, nov1 + shift},
                           {"day, one a minute", nov1, nov1 + day},
                           {"shift, one a second", nov3, nov3 + shift},
                           {"day, one a second", nov3, nov3 + day}};

    std::printf("median of %d, ms; peak memory in MB (VmHWM; %ld MB resident before)\n", Runs,
                StatusKb("VmRSS:") / 1024);
    std::printf("%-22s %8s %8s %9s %7s %8s %8s\n", "case", "rows", "window", "mariadb", "ratio",
                "stall", "peak");
    qint64 worstStall = 0;
    for (const TCase &c : cases) {
        ResetPeak();
        std::vector<qint64> loads;
        qint64 stall = 0;
        qint64 rowCount = 0;
        for (int run = 0; run < Runs + 1; ++run) {
            const bool wholeDay = c.Stop - c.Start > 0.6;
            for (TLevelGraph *chart : {upper, lower}) {
                chart->SetXLabelStep((wholeDay ? 2 : 1) / 24.0);
                chart->SetNewIntervalAccepted(false);
                chart->SetNewStartTime(c.Start);
                chart->SetNewStopTime(c.Stop);
                chart->SetNewCursorTime((c.Start + c.Stop) / 2);
                chart->SetNewIntervalAccepted(true);
                chart->ResetData();
                chart->CalcRegion();
            }
            fill.Start();
            QApplication::processEvents();
            StallMeter stalls;
            QEventLoop loop;
            QString error;
            const auto done = QObject::connect(&loader, &TTrendLoader::Finished, &loop,
                                               [&](const QString &reason, qint64 count) {
                                                   error = reason;
                                                   rowCount = count;
                                                   // The last picture, painted now.
                                                   upper->repaint();
                                                   lower->repaint();
                                                   loop.quit();
                                               });
            QElapsedTimer timer;
            timer.start();
            loader.Load(c.Start, c.Stop);
            loop.exec();
            const qint64 elapsed = timer.elapsed();
            QObject::disconnect(done);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
                return 1;
            }
            // The first run warms the server's caches for both sides.
            if (run > 0) {
                loads.push_back(elapsed);
                stall = std::max(stall, stalls.Worst);
            }
        }
        const long peak = StatusKb("VmHWM:");
        worstStall = std::max(worstStall, stall);

        std::vector<qint64> client;
        for (int run = 0; run < Runs + 1; ++run) {
            const qint64 elapsed = ClientMs(params, loader.Statement());
            if (elapsed < 0)
                return 1;
            if (run > 0)
                client.push_back(elapsed);
        }
        const qint64 ours = Median(loads);
        const qint64 theirs = Median(client);
        std::printf("%-22s %8lld %8lld %9lld %7.2f %8lld %8.0f\n", c.Name,
                    static_cast<long long>(rowCount), static_cast<long long>(ours),
                    static_cast<long long>(theirs), double(ours) / double(theirs),
                    static_cast<long long>(stall), peak / 1024.0);
        std::fflush(stdout);
    }
    std::printf("longest event-loop stall during the loads: %lld ms\n",
                static_cast<long long>(worstStall));
    return 0;
}
