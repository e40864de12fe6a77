// The diagram's tick against a fixed sample, stopped and running: the CPU
// time of the binding and animation, and of the repaint that follows, and
// how many elements repaint per tick and how many pixels, in all and per
// element.
#include "equipment/equipmentelements.h"
#include "mnemo/mnemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMap>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A current sample that never changes.
class TFixedSample : public TMnemoShell
{
public:
    explicit TFixedSample(bool running)
        : m_running(running)
    {
    }
    bool SampleOpen() const override { return true; }
    std::optional<double> SampleValue(const QString &column) const override
    {
        if (column == u"RAB" || column == u"RN")
            return m_running ? 1 : 0;
        if (column.startsWith(QLatin1String("PLS")))
            return 1450;
        return 40;
    }
    bool LampRed() const override { return false; }
    TColorSet OnColors() const override { return DefaultColorSet(); }
    TColorSet OffColors() const override { return DefaultColorSet(); }
    void RunDensityCommand() override {}
    void RunLevelCommand() override {}
    void ReportFault(const QString &) override {}

private:
    bool m_running;
};

// Counts the paint events of every element and the pixels they cover, in
// all and per element.
class TPaintCount : public QObject
{
public:
    struct TShare
    {
        long Paints = 0;
        qint64 Pixels = 0;
    };
    long Paints = 0;
    qint64 Pixels = 0;
    QMap<QString, TShare> ByElement;

    void Reset()
    {
        Paints = 0;
        Pixels = 0;
        ByElement.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        qint64 pixels = 0;
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            pixels += qint64(rect.width()) * rect.height();
        ++Paints;
        Pixels += pixels;
        const auto *widget = static_cast<QWidget *>(watched);
        TShare &share = ByElement[widget->objectName() + u' ' +
                                  QLatin1String(widget->metaObject()->className())];
        ++share.Paints;
        share.Pixels += pixels;
        return false;
    }
};

void Run(const char *state, bool running, int ticks)
{
    TFixedSample sample(running);
    TFormMnemo form(&sample);
    form.resize(TFormMnemo::DesignedWidth, TFormMnemo::DesignedHeight);
    form.show();
    TPaintCount count;
    // Every widget of the window: an element that is not opaque has its
    // parent paint beneath it.
    form.installEventFilter(&count);
    for (QWidget *widget : form.findChildren<QWidget *>())
        widget->installEventFilter(&count);
    // The first ticks apply the colours and settle the values.
    for (int i = 0; i < 20; ++i)
        form.Timer1Timer();
    QApplication::processEvents();
    count.Reset();

    qint64 tickNs = 0;
    qint64 paintNs = 0;
    for (int i = 0; i < ticks; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.Timer1Timer();
        tickNs += timer.nsecsElapsed();
        timer.restart();
        QApplication::processEvents();
        paintNs += timer.nsecsElapsed();
    }
    std::printf("%-8s tick %7.1f us, repaint %7.1f us, %5.1f elements painted per tick, "
                "%8.0f pixels per tick\n",
                state, tickNs / 1000.0 / ticks, paintNs / 1000.0 / ticks,
                double(count.Paints) / ticks, double(count.Pixels) / ticks);
    for (auto share = count.ByElement.cbegin(); share != count.ByElement.cend(); ++share)
        std::printf("    %-32s %5.2f paints, %8.0f pixels per tick\n", qPrintable(share.key()),
                    double(share->Paints) / ticks, double(share->Pixels) / ticks);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterEquipmentElements();
    // More ticks for a profiler: bench_mnemo 10000
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    std::printf("diagram, %d ticks against a fixed sample:\n", ticks);
    Run("stopped", false, ticks);
    Run("running", true, ticks);
    return 0;
}
