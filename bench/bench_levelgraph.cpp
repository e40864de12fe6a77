// The trend chart against QCustomPlot 2.1, on the same machine, in one run:
// a full repaint of a 1900 × 420 chart into a QImage (1440 slots × 2 series
// and 3000 slots × 16 series of a day, 1- and 3-pixel pens, no
// antialiasing), a paint that only copies the picture, and one added sample
// with the repaint that follows. QCustomPlot draws the same data, once from
// the slots' lowest and highest values (two points a slot, in the order our
// chart strokes them) and once from the raw samples (86,400 a series, one a
// second). Every figure is the median wall time of one call; the ratio is
// ours / QCustomPlot. Without QCustomPlot (library or header missing at
// build time) only our figures are printed.
//
// bench_levelgraph [--images DIR] [--filter TEXT] [--ours-only]: --images
// saves the first picture of every full repaint into DIR as PNG, to look at
// what was timed; --filter runs only the rows whose case contains TEXT;
// --ours-only leaves QCustomPlot out (for a profile of our chart).
#include "charts/levelgraph.h"
#include "platform/color.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#ifdef VASTREL_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int Width = 1900;
constexpr int Height = 420;
constexpr int DaySeconds = 86400;
// 1 January 2024, midnight.
constexpr TDateTime Day = 45292;
// The live rows: the day is filled up to 23:00, new samples follow.
constexpr int LiveFrom = 23 * 3600;

constexpr std::array<TColor, TLevelGraph::MaxGraphs> SeriesColors = {
    clBlue,    clRed,   clGreen, clNavy,   clMaroon, clPurple, clTeal,   clOlive,
    clFuchsia, clBlack, clGray,  0x0080FF, 0x808040, 0x4080FF, 0xFF8000, 0x008040};

// One sample a second of each series: a random walk between 2 and 98 with
// sensor noise, so that nearly every slot holds a spread of values.
using TSignals = std::vector<std::vector<double>>;

TSignals DaySignals(int series)
{
    std::mt19937 random(20240101);
    std::normal_distribution<double> walk(0.0, 0.35);
    std::normal_distribution<double> noise(0.0, 0.25);
    std::uniform_real_distribution<double> start(20.0, 80.0);
    TSignals result(series);
    for (std::vector<double> &samples : result) {
        samples.resize(DaySeconds);
        double level = start(random);
        for (double &sample : samples) {
            level += walk(random);
            if (level > 98)
                level = 196 - level;
            if (level < 2)
                level = 4 - level;
            sample = level + noise(random);
        }
    }
    return result;
}

// Median wall time of one call in milliseconds: two calls to warm up, then
// calls until a second and a half has passed (at least 10, at most 400).
double MedianMs(const std::function<void()> &work)
{
    work();
    work();
    std::vector<qint64> times;
    QElapsedTimer total;
    total.start();
    while (times.size() < 10 || (times.size() < 400 && total.elapsed() < 1500)) {
        QElapsedTimer one;
        one.start();
        work();
        times.push_back(one.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return double(times[times.size() / 2]) / 1e6;
}

struct TCase
{
    const char *Name;
    int Slots;
    int Series;
};

constexpr std::array<TCase, 2> Cases = {{{"1440x2", 1440, 2}, {"3000x16", 3000, 16}}};

// Our chart over the day, scaled 0..100, samples 0 .. `samples`-1 of every
// series added.
std::unique_ptr<TLevelGraph> MakeChart(const TCase &c, const TSignals &values, int samples)
{
    auto chart = std::make_unique<TLevelGraph>();
    chart->resize(Width, Height);
    chart->SetGraphCount(c.Series);
    chart->SetYMin(0);
    chart->SetYMax(100);
    chart->SetYLabelStep(10);
    chart->SetScaleYFormat(QStringLiteral("0"));
    chart->SetXLabelStep(1.0 / 24);
    chart->SetStartTime(Day);
    chart->SetStopTime(Day + 1);
    chart->SetSecondStep(double(DaySeconds) / c.Slots);
    for (int i = 0; i < c.Series; ++i)
        chart->GetGraphPen(i)->SetColor(SeriesColors[size_t(i)]);
    // The slot count comes from the geometry.
    chart->ExportImage(Width, Height, false);
    if (chart->IntervalPointCount() != c.Slots)
        std::printf("warning: %d slots instead of %d\n", chart->IntervalPointCount(), c.Slots);
    for (int i = 0; i < c.Series; ++i)
        for (int s = 0; s < samples; ++s)
            chart->AddPoint(i, Day + s / double(DaySeconds), values[size_t(i)][size_t(s)], false);
    return chart;
}

void SetPenWidth(TLevelGraph &chart, int width)
{
    for (int i = 0; i < chart.GraphCount(); ++i)
        chart.GetGraphPen(i)->SetWidth(width);
}

// What to run, from the command line, and the figures so far.
struct TRun
{
    // Save the first picture of every full repaint here, as PNG.
    QString ImageDir;
    // Run only the rows whose case contains this text.
    std::string Filter;
    // Time our chart only (for a profile).
    bool OursOnly = false;

    struct TRow
    {
        std::string Case;
        double Ours;
        std::optional<double> Theirs;
    };
    std::vector<TRow> Rows;

    bool Wanted(const std::string &row) const { return row.find(Filter) != std::string::npos; }

    // Times the row when wanted and gives our time; rows that share our
    // side pass the time of the earlier row as `oursKnown`.
    std::optional<double> Add(const std::string &row, const std::function<void()> &ours,
                              const std::function<void()> &theirs,
                              std::optional<double> oursKnown = std::nullopt)
    {
        if (!Wanted(row))
            return std::nullopt;
        const double oursMs = oursKnown ? *oursKnown : MedianMs(ours);
        std::optional<double> theirsMs;
        if (theirs && !OursOnly)
            theirsMs = MedianMs(theirs);
        Rows.push_back({row, oursMs, theirsMs});
        return oursMs;
    }

    void Print() const
    {
        std::printf("%-52s %9s %12s %9s\n", "case: slots x series, pen (median ms a call)", "ours",
                    "QCustomPlot", "ours/QCP");
        for (const TRow &row : Rows) {
            if (row.Theirs)
                std::printf("%-52s %9.3f %12.3f %9.2f\n", row.Case.c_str(), row.Ours, *row.Theirs,
                            row.Ours / *row.Theirs);
            else
                std::printf("%-52s %9.3f %12s %9s\n", row.Case.c_str(), row.Ours, "-", "-");
        }
    }
};

#ifdef VASTREL_HAVE_QCUSTOMPLOT

// QCustomPlot set up like our chart: the day on a time axis labelled
// hh:mm, 0..100 with ten grid steps, solid black grid lines, the same series
// colours and pens, no antialiasing anywhere.
class TQcpChart
{
public:
    explicit TQcpChart(int series)
    {
        m_plot.resize(Width, Height);
        m_plot.setNotAntialiasedElements(QCP::aeAll);
        auto time = QSharedPointer<QCPAxisTickerTime>::create();
        time->setTimeFormat(QStringLiteral("%h:%m"));
        time->setTickCount(24);
        m_plot.xAxis->setTicker(time);
        m_plot.xAxis->setRange(0, DaySeconds);
        m_plot.yAxis->ticker()->setTickCount(10);
        m_plot.yAxis->setRange(0, 100);
        m_plot.xAxis->grid()->setPen(QPen(Qt::black, 1));
        m_plot.yAxis->grid()->setPen(QPen(Qt::black, 1));
        for (int i = 0; i < series; ++i)
            m_plot.addGraph();
    }

    QCustomPlot &Plot() { return m_plot; }

    void SetPenWidth(int width)
    {
        for (int i = 0; i < m_plot.graphCount(); ++i) {
            // As our pens draw: flat caps at 1 pixel, round caps and joins wider.
            QPen pen(ColorToQColor(SeriesColors[size_t(i)]), width);
            pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
            pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
            m_plot.graph(i)->setPen(pen);
        }
    }

    // Two points a slot at the slot's start, lowest and highest, entered at
    // the one nearer the previous point, as our chart strokes them.
    void SetSlotData(const TLevelGraph &chart)
    {
        const double secondsPerSlot = chart.SecondStep();
        for (int i = 0; i < m_plot.graphCount(); ++i) {
            QVector<double> keys;
            QVector<double> values;
            double end = 0;
            for (int j = 0; j < chart.IntervalPointCount(); ++j) {
                const PointSlot *slot = chart.Slot(i, j);
                if (!slot || !slot->Present)
                    continue;
                double first = slot->Low;
                double last = slot->Low;
                if (slot->HasHigh) {
                    // A run starts at its first slot's highest value.
                    const bool lowFirst =
                        keys.isEmpty() || std::abs(end - slot->Low) < std::abs(end - slot->High);
                    first = lowFirst ? slot->Low : slot->High;
                    last = lowFirst ? slot->High : slot->Low;
                }
                keys << j * secondsPerSlot << j * secondsPerSlot;
                values << first << last;
                end = last;
            }
            m_plot.graph(i)->setData(keys, values, true);
        }
    }

    // Samples 0 .. `samples`-1 of every series, one a second.
    void SetRawData(const TSignals &values, int samples)
    {
        QVector<double> keys(samples);
        for (int s = 0; s < samples; ++s)
            keys[s] = s;
        for (int i = 0; i < m_plot.graphCount(); ++i) {
            const std::vector<double> &series = values[size_t(i)];
            m_plot.graph(i)->setData(
                keys, QVector<double>(series.begin(), series.begin() + samples), true);
        }
    }

    // The whole chart into a new image, as an export draws it.
    QImage Export()
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        QCPPainter painter(&image);
        m_plot.toPainter(&painter, Width, Height);
        return image;
    }

private:
    QCustomPlot m_plot;
};

#endif

void SaveImage(const TRun &run, const QString &name, const std::function<QImage()> &paint)
{
    if (!run.ImageDir.isEmpty())
        paint().save(QDir(run.ImageDir).filePath(name + QStringLiteral(".png")));
}

std::string CaseName(const char *what, const TCase &c, int pen, const char *theirs)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s %s, %d px%s%s", what, c.Name, pen,
                  theirs[0] ? ", QCP " : "", theirs);
    return text;
}

void FullRepaints(const TCase &c, const TSignals &values, TRun &run)
{
    std::unique_ptr<TLevelGraph> chart = MakeChart(c, values, DaySeconds);
#ifdef VASTREL_HAVE_QCUSTOMPLOT
    TQcpChart minMax(c.Series);
    minMax.SetSlotData(*chart);
    TQcpChart raw(c.Series);
    raw.SetRawData(values, DaySeconds);
#endif
    for (int pen : {1, 3}) {
        SetPenWidth(*chart, pen);
        const QString tag = QStringLiteral("%1x%2-%3px").arg(c.Slots).arg(c.Series).arg(pen);
        SaveImage(run, QStringLiteral("ours-") + tag,
                  [&] { return chart->ExportImage(Width, Height, false); });
        const auto ours = [&] { chart->ExportImage(Width, Height, false); };
#ifdef VASTREL_HAVE_QCUSTOMPLOT
        minMax.SetPenWidth(pen);
        raw.SetPenWidth(pen);
        SaveImage(run, QStringLiteral("qcp-minmax-") + tag, [&] { return minMax.Export(); });
        SaveImage(run, QStringLiteral("qcp-raw-") + tag, [&] { return raw.Export(); });
        const std::optional<double> oursMs = run.Add(
            CaseName("full repaint", c, pen, "slot min/max"), ours, [&] { minMax.Export(); });
        run.Add(
            CaseName("full repaint", c, pen, "raw samples"), ours, [&] { raw.Export(); }, oursMs);
#else
        run.Add(CaseName("full repaint", c, pen, ""), ours, nullptr);
#endif
    }
}

// A shown chart painted again without a change: the picture is copied.
// Then the live case: one new sample, then the repaint of the shown chart.
void WidgetPaints(const TCase &c, const TSignals &values, TRun &run)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    std::unique_ptr<TLevelGraph> chart = MakeChart(c, values, LiveFrom);
    chart->show();
    QApplication::processEvents();
    chart->render(&image);
    if (chart->NeedsRepaint())
        std::printf("warning: the chart still needs a repaint after a paint\n");
    const auto oursCopy = [&] { chart->render(&image); };
    int oursNext = LiveFrom;
    const auto oursAdd = [&] {
        const int series = oursNext % c.Series;
        chart->AddPoint(series, Day + oursNext / double(DaySeconds),
                        values[size_t(series)][size_t(oursNext)], false);
        ++oursNext;
        chart->UpdateChanges();
        chart->render(&image);
    };
#ifdef VASTREL_HAVE_QCUSTOMPLOT
    TQcpChart qcp(c.Series);
    qcp.SetPenWidth(1);
    qcp.SetRawData(values, LiveFrom);
    qcp.Plot().show();
    qcp.Plot().replot();
    QApplication::processEvents();
    const auto theirsCopy = [&] { qcp.Plot().render(&image); };
    int theirsNext = LiveFrom;
    const auto theirsAdd = [&] {
        const int series = theirsNext % c.Series;
        qcp.Plot().graph(series)->addData(theirsNext, values[size_t(series)][size_t(theirsNext)]);
        ++theirsNext;
        qcp.Plot().replot(QCustomPlot::rpQueuedRefresh);
        qcp.Plot().render(&image);
    };
    run.Add(CaseName("copy-only paint", c, 1, "widget"), oursCopy, theirsCopy);
    run.Add(CaseName("new sample + repaint", c, 1, "raw samples"), oursAdd, theirsAdd);
#else
    run.Add(CaseName("copy-only paint", c, 1, ""), oursCopy, nullptr);
    run.Add(CaseName("new sample + repaint", c, 1, ""), oursAdd, nullptr);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TRun run;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--images" && i + 1 < arguments.size())
            run.ImageDir = arguments[++i];
        else if (arguments[i] == u"--filter" && i + 1 < arguments.size())
            run.Filter = arguments[++i].toStdString();
        else if (arguments[i] == u"--ours-only")
            run.OursOnly = true;
        else {
            std::printf("usage: bench_levelgraph [--images DIR] [--filter TEXT] [--ours-only]\n");
            return 2;
        }
    }
    if (!run.ImageDir.isEmpty())
        QDir().mkpath(run.ImageDir);

    std::printf(
        "trend chart %d x %d into a QImage, no antialiasing, a day of samples at one a second\n",
        Width, Height);
#ifndef VASTREL_HAVE_QCUSTOMPLOT
    std::printf("QCustomPlot rows skipped: built without QCustomPlot 2.1 (Debian's "
                "libqcustomplot2.1-qt6 and the header of libqcustomplot-dev were not found)\n");
#endif
    const TSignals values = DaySignals(TLevelGraph::MaxGraphs);
    for (const TCase &c : Cases)
        FullRepaints(c, values, run);
    for (const TCase &c : Cases)
        WidgetPaints(c, values, run);
    run.Print();
    return 0;
}
