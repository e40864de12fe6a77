// chartshot: shows a trend chart in a window as the trend windows set it up
// (a day of density samples every 10 s against a stepped set-point, with an
// hour missing from the record, alarms above 2050, both value scales,
// legends at the time lines, the cursor and both limit lines) and saves
// what the window shows, and the chart's printing picture, as PNG files in
// the given folder.
#include "charts/levelgraph.h"

#include "platform/random.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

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
    const bool printed = chart.ExportImage(1000, 500, true).save(
        dir.filePath(QStringLiteral("chart-print.png")));
    return shown && printed ? 0 : 1;
}
