// chartshot: shows a trend chart in a window as the trend windows set it up
// (a day of density samples every 10 s against a stepped set-point, with an
// hour missing from the record, alarms above 2050, both value scales,
// legends at the time lines, the cursor and both limit lines) and saves
// what the window shows, and the chart's printing picture, as PNG files in
// the given folder; then the three trend windows as the operator sees them
// (a day of made-up samples, no database) with their printed pictures.
#include "charts/graphdsus.h"
#include "charts/graphhardparams.h"
#include "charts/graphsusplevel.h"
#include "charts/levelgraph.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/global.h"

#include "platform/random.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace {

// A trend window of the day with every series a slow wave, shown at the
// size given with all its charts (as the main window brings it forward),
// saved as NAME.png, and printed: its pictures as NAME-printK.png.
bool ShootWindow(std::unique_ptr<TTrendWindow> window, const QDir &dir, const QString &name,
                 QSize size)
{
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->resize(size);
    window->show();
    window->ShowAll();
    QApplication::processEvents();
    for (int k = 0; k < window->ChartCount(); ++k) {
        TLevelGraph *chart = window->Chart(k);
        const double low = chart->YMin();
        const double span = chart->YMax() - chart->YMin();
        for (int s = 0; s < chart->GraphCount(); ++s) {
            for (int minute = 0; minute < 1440; ++minute) {
                const double phase = minute / 240.0 + s * 1.3 + k;
                chart->AddPoint(s, chart->StartTime() + minute / 1440.0,
                                low + span * (0.45 + 0.3 * std::sin(phase)), false);
            }
        }
        chart->UpdateChanges();
    }
    QApplication::processEvents();
    bool ok = window->grab().save(dir.filePath(name + QStringLiteral(".png")));
    QStringList pictures;
    ok = window->Print([&](const QString &, const QStringList *names, const QStringList *values) {
        for (qsizetype i = 0; i < names->size(); ++i) {
            if (names->at(i).startsWith(QStringLiteral("pic")))
                pictures << values->at(i);
        }
        return true;
    }) && ok;
    for (qsizetype k = 0; k < pictures.size(); ++k)
        ok = QImage(pictures.at(k))
                 .save(dir.filePath(name + QStringLiteral("-print%1.png").arg(k))) &&
             ok;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: chartshot DIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;

    QWidget window;
    window.resize(1000, 440);
    TLevelGraph chart(&window);
    chart.setObjectName(QStringLiteral("LevelGraphPLS"));
    chart.setGeometry(0, 0, 1000, 440);
    chart.SetGraphLeft(60);
    chart.SetGraphSubWidth(60);
    chart.SetGraphSubHeight(30);
    chart.SetShowBorder(true);
    chart.SetBackColor(clSkyBlue);

    const TDateTime day = EncodeDate(2026, 12, 12);
    chart.SetStartTime(day);
    chart.SetStopTime(day + 1);
    chart.SetSecondStep(60);
    chart.SetXLabelStep(2.0 / 24);
    chart.SetScaleXFormat(QStringLiteral("hh:mm"));
    chart.SetMinXLabel(true);
    chart.SetMaxXLabel(true);

    chart.SetYMax(2100);
    chart.SetYMin(1700);
    chart.SetYLabelStep(50);
    chart.SetScaleYFormat(QStringLiteral("###0"));
    chart.SetShowRightScale(true);
    chart.SetRightYMin(0);
    chart.SetRightScaleStep(12.5);

    chart.SetGraphCount(2);
    chart.GetGraphPen(0)->SetColor(clRed);
    chart.GetGraphPen(0)->SetWidth(2);
    chart.GetGraphPen(1)->SetColor(clBlue);
    chart.SetShowLegend(true);
    chart.LegendStrings()->Assign(QStringList{QStringLiteral("ПЛС"), QStringLiteral("ПЛСЗ")});
    chart.LegendFont()->SetColor(clNavy);

    chart.SetShowCursor(true);
    chart.CursorPen()->SetColor(clFuchsia);
    chart.SetCursorTime(day + 0.5);
    chart.WinLimitsPen()->SetColor(clGreen);
    chart.SetWinLeftLimit(day + 7.0 / 24);
    chart.SetWinRightLimit(day + 19.0 / 24);
    chart.SetWinLeftLimitOK(true);
    chart.SetWinRightLimitOK(true);

    window.show();
    // The slots in use are known once the chart has its geometry.
    chart.ExportImage(chart.width(), chart.height(), false);
    RandomSeed(12);
    double density = 1900;
    for (int second = 0; second < 86400; second += 10) {
        const TDateTime time = day + second / 86400.0;
        if (second >= 3 * 3600 && second < 4 * 3600)
            continue;
        density += RandomNormal(0.02 * (1900 - density), 4);
        chart.AddPoint(0, time, density, density > 2050);
        chart.AddPoint(1, time, second < 14 * 3600 ? 1900 : 1950, false);
    }
    chart.UpdateChanges();
    QApplication::processEvents();

    const bool shown = window.grab().save(dir.filePath(QStringLiteral("chart.png")));
    const bool printed =
        chart.ExportImage(1000, 500, true).save(dir.filePath(QStringLiteral("chart-print.png")));
    if (!shown || !printed)
        return 1;

    // The windows write their settings and pens files where they run.
    QDir::setCurrent(dir.path());
    TempDir = dir.path();
    TDbWorker worker(QStringLiteral("ChartshotWorker"));
    const TSQLConnection connection(QStringLiteral("ChartshotConnection"));
    TTrendWindow::TLinks links;
    links.Worker = &worker;
    links.Connection = &connection;
    links.ConfigDir = dir.filePath(QStringLiteral("config"));
    bool ok = true;
    // The main window's client area on a small and on a wide screen.
    for (const QSize size : {QSize(1280, 900), QSize(1920, 1000)}) {
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        ok = ShootWindow(std::make_unique<TFormGraphHardParams>(links), dir,
                         QStringLiteral("hardparams") + suffix, size) &&
             ok;
        ok = ShootWindow(std::make_unique<TFormGraphSuspLevel>(links), dir,
                         QStringLiteral("susplevel") + suffix, size) &&
             ok;
        ok = ShootWindow(std::make_unique<TFormGraphDSUS>(links), dir,
                         QStringLiteral("dsus") + suffix, size) &&
             ok;
    }
    return ok ? 0 : 1;
}
