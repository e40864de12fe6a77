/*
 * Lays out an upper and a lower chart below an optional top panel, switches between one chart
 * filling the window and both stacked, keeps the charts' cursor times equal, and loads and saves
 * each chart's axis limits in an ini file. Layout state lives in m_align and m_maximized, and
 * every change to it is followed by Realign. The event filter on the window and both charts
 * repeats that placement on each resize.
 */
#include "charts/trendcharts.h"

#include "charts/levelgraph.h"
#include "core/eventlog.h"
#include "platform/errors.h"
#include "platform/inifile.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// One ini key of a chart's scale, with the member functions that read its current value and set a
// loaded one.
struct ScaleKey
{
    const char *name;
    double (TLevelGraph::*get)() const;
    void (TLevelGraph::*set)(double);
    // Set for keys of the right scale, which are read and written only while the chart shows that
    // scale.
    bool rightScale;
    // A scale step: only a positive one is taken from the file.
    bool step = false;
};

// In the order they are read and assigned.
constexpr ScaleKey ScaleKeys[] = {
    {"YMin", &TLevelGraph::YMin, &TLevelGraph::SetYMin, false},
    {"YMax", &TLevelGraph::YMax, &TLevelGraph::SetYMax, false},
    {"YLabelStep", &TLevelGraph::YLabelStep, &TLevelGraph::SetYLabelStep, false, true},
    {"RightYMin", &TLevelGraph::RightYMin, &TLevelGraph::SetRightYMin, true},
    {"RightYMax", &TLevelGraph::RightYMax, &TLevelGraph::SetRightYMax, true},
    {"RightScaleStep", &TLevelGraph::RightScaleStep, &TLevelGraph::SetRightScaleStep, true, true},
};

// A chart's section is its object name followed by Limits, so two charts with one name share a
// section.
QString ScaleSection(const TLevelGraph &chart)
{
    return chart.objectName() + QStringLiteral("Limits");
}

bool Kept(const ScaleKey &key, const TLevelGraph &chart)
{
    return !key.rightScale || chart.ShowRightScale();
}

// The speed button in a chart's top right corner.
constexpr int ZoomButtonWidth = 23;
constexpr int ZoomButtonHeight = 22;
// The button's left edge sits this gap plus its width from the chart's right edge: a 600 px chart
// puts it at x 561.
constexpr int ZoomButtonRightGap = 16;

// Bottom margins of a chart without and with its time labels.
constexpr int PlainSubHeight = 10;
constexpr int LabelledSubHeight = 30;

} // namespace

void LoadScaleSettings(const QString &iniPath, const QList<TLevelGraph *> &charts)
{
    const TIniFile ini(iniPath);
    for (TLevelGraph *chart : charts) {
        if (!chart)
            continue;
        const QString section = ScaleSection(*chart);
        for (const ScaleKey &key : ScaleKeys) {
            if (Kept(key, *chart)) {
                // The chart's current value is the default, so a missing key leaves that setting
                // as it is.
                const double value =
                    ini.ReadFloat(section, QString::fromLatin1(key.name), (chart->*key.get)());
                // A step of 0 or less (saved before the dialog refused one)
                // would leave the chart blank: the designed step stays.
                if (key.step && !(value > 0 && std::isfinite(value)))
                    continue;
                (chart->*key.set)(value);
            }
        }
    }
}

// Writes every kept key of each live chart and reports whether the file could be written.
bool SaveScaleSettings(const QString &iniPath, const QList<TLevelGraph *> &charts)
{
    TIniFile ini(iniPath);
    for (const TLevelGraph *chart : charts) {
        if (!chart)
            continue;
        const QString section = ScaleSection(*chart);
        for (const ScaleKey &key : ScaleKeys) {
            if (Kept(key, *chart))
                ini.WriteFloat(section, QString::fromLatin1(key.name), (chart->*key.get)());
        }
    }
    // Creates the directory on the way.
    return ini.UpdateFile();
}

TTrendCharts::TTrendCharts(QWidget *window, QWidget *topPanel, TLevelGraph *upper,
                           TLevelGraph *lower)
    : QObject(window)
    , m_window(window)
    , m_topPanel(topPanel)
    , m_charts{upper, lower}
{
    m_window->installEventFilter(this);
    for (int ix = 0; ix < ChartCount; ++ix) {
        TLevelGraph *chart = m_charts[ix];
        chart->installEventFilter(this);
        // The callback holds a guarded pointer, so a chart that outlives this object calls
        // nothing.
        chart->SetOnChange([self = QPointer<TTrendCharts>(this)](TLevelGraph *sender) {
            if (self)
                self->OnCursorMove(sender);
        });

        auto *button = new QToolButton(chart);
        button->setText(QStringLiteral("[]"));
        button->setToolTip(QStringLiteral("Развернуть график на весь экран"));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(ZoomButtonWidth, ZoomButtonHeight);
        // OnGraphZoomClick reads this index back to know which chart the button belongs to.
        button->setProperty("Tag", ix);
        connect(button, &QToolButton::clicked, this, [this, button] { OnGraphZoomClick(button); });
        m_zoomButtons[ix] = button;
    }
    Realign();
}

QList<TLevelGraph *> TTrendCharts::Charts() const
{
    QList<TLevelGraph *> charts;
    for (const auto &chart : m_charts) {
        if (chart)
            charts.append(chart);
    }
    return charts;
}

TLevelGraph *TTrendCharts::Chart(int ix) const
{
    return ix >= 0 && ix < ChartCount ? m_charts[ix].data() : nullptr;
}

QToolButton *TTrendCharts::ZoomButton(int ix) const
{
    return ix >= 0 && ix < ChartCount ? m_zoomButtons[ix].data() : nullptr;
}

bool TTrendCharts::Maximized(int ix) const
{
    return ix >= 0 && ix < ChartCount && m_maximized[ix];
}

void TTrendCharts::OnCursorMove(TLevelGraph *sender)
{
    if (!sender)
        return;
    for (const auto &chart : m_charts) {
        // Every other live chart takes the sender's cursor time, so both charts point at one
        // moment.
        if (chart && chart != sender)
            chart->SetCursorTime(sender->CursorTime());
    }
}

void TTrendCharts::OnGraphZoomClick(QObject *sender)
{
    if (sender)
        InverseZoom(sender->property("Tag").toInt());
}

void TTrendCharts::InverseZoom(int ix)
{
    if (ix < 0 || ix >= MaxCharts || !Chart(ix))
        return;
    try {
        if (m_maximized[ix])
            ShowAllSteps();
        else
            Maximize(ix);
    } catch (const std::exception &) {
        ReportError("InverseZoom( int ix )");
    }
    // The flag flips even when the layout change threw, so the next click tries the other layout.
    m_maximized[ix] = !m_maximized[ix];
}

void TTrendCharts::ShowAll()
{
    try {
        ShowAllSteps();
    } catch (const std::exception &) {
        ReportError("ShowAll()");
    }
}

void TTrendCharts::Maximize(int ix)
{
    for (int i = 0; i < ChartCount; ++i) {
        TLevelGraph *chart = m_charts[i];
        if (!chart)
            continue;
        // Only the chosen chart is set to fill the window and gets time labels; the others are
        // hidden with their alignment kept, which ShowAllSteps resets.
        const bool maximized = i == ix;
        if (maximized)
            m_align[i] = Align::Client;
        chart->setVisible(maximized);
        chart->SetShowScaleX(maximized);
        chart->SetGraphSubHeight(maximized ? LabelledSubHeight : PlainSubHeight);
    }
    Realign();
}

int TTrendCharts::ShowAllHeight() const
{
    const int topHeight = m_topPanel ? m_topPanel->height() : 0;
    // Example: a 620 px outer height and a 40 px panel give (620 - 40 - 20) / 2 = 280 px for the
    // upper chart.
    return (OuterHeight() - topHeight - 20) / 2;
}

void TTrendCharts::ShowAllSteps()
{
    const int h = ShowAllHeight();

    m_align[1] = Align::Bottom;
    // Both charts are hidden first so the next Realign places the upper one alone at the top with
    // its new height.
    LiveChart(1).hide();
    LiveChart(0).hide();

    TLevelGraph &upper = LiveChart(0);
    m_align[0] = Align::Top;
    upper.resize(upper.width(), h);
    upper.SetGraphSubHeight(PlainSubHeight);
    upper.SetShowScaleX(false);
    upper.show();
    Realign();

    // The lower chart fills the rest, whatever its own height.
    TLevelGraph &lower = LiveChart(1);
    lower.SetGraphSubHeight(LabelledSubHeight);
    lower.SetShowScaleX(true);
    m_align[1] = Align::Client;
    lower.show();
    Realign();
}

TLevelGraph &TTrendCharts::LiveChart(int ix) const
{
    TLevelGraph *chart = Chart(ix);
    // InverseZoom and ShowAll catch this exception and log the operation that failed.
    if (!chart)
        throw EVastrelError(QStringLiteral("chart %1 is gone").arg(ix));
    return *chart;
}

int TTrendCharts::OuterHeight() const
{
    // Inside an MDI subwindow the frame's height counts, title bar included; otherwise the
    // window's own frame geometry is used.
    if (const auto *frame = qobject_cast<const QMdiSubWindow *>(m_window->parentWidget()))
        return frame->height();
    return m_window->frameGeometry().height();
}

void TTrendCharts::Realign()
{
    // setGeometry sends resize events that come back through eventFilter into Realign; the flag
    // makes those nested calls return at once.
    if (m_realigning)
        return;
    m_realigning = true;
    const int width = m_window->width();
    int top = 0;
    int bottom = m_window->height();
    if (m_topPanel && !m_topPanel->isHidden()) {
        m_topPanel->setGeometry(0, 0, width, m_topPanel->height());
        top = m_topPanel->height();
    }
    for (int ix = 0; ix < ChartCount; ++ix) {
        TLevelGraph *chart = m_charts[ix];
        if (!chart || chart->isHidden())
            continue;
        // Example: a 500 px window, a 40 px panel and a 230 px Top chart put that chart at y 40
        // and leave y 270..500, 230 px, for the Client chart.
        if (m_align[ix] == Align::Top) {
            chart->setGeometry(0, top, width, chart->height());
            top += chart->height();
        } else if (m_align[ix] == Align::Bottom) {
            chart->setGeometry(0, bottom - chart->height(), width, chart->height());
            bottom -= chart->height();
        }
    }
    // Client charts are placed only after every Top and Bottom chart has claimed its edge; their
    // height never goes below 0.
    for (int ix = 0; ix < ChartCount; ++ix) {
        TLevelGraph *chart = m_charts[ix];
        if (chart && !chart->isHidden() && m_align[ix] == Align::Client)
            chart->setGeometry(0, top, width, std::max(0, bottom - top));
    }
    for (int ix = 0; ix < ChartCount; ++ix)
        PlaceZoomButton(ix);
    m_realigning = false;
}

void TTrendCharts::PlaceZoomButton(int ix)
{
    if (m_charts[ix] && m_zoomButtons[ix])
        m_zoomButtons[ix]->move(m_charts[ix]->width() - ZoomButtonWidth - ZoomButtonRightGap, 0);
}

void TTrendCharts::ReportError(const char *operation) const
{
    // Logs the window's class and the failed operation, e.g. Ошибка в <class>::ShowAll().
    ReportEvent(QStringLiteral("Ошибка в ") +
                    QString::fromLatin1(m_window->metaObject()->className()) +
                    QStringLiteral("::") + QString::fromLatin1(operation),
                0);
}

bool TTrendCharts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_window) {
            Realign();
        } else {
            for (int ix = 0; ix < ChartCount; ++ix) {
                if (watched == m_charts[ix]) {
                    // A chart resized on its own moves its button and has the whole layout redone.
                    PlaceZoomButton(ix);
                    Realign();
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
