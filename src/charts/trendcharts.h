#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QEvent;
class QToolButton;
class QWidget;
class TLevelGraph;

// The scale settings of a trend window's charts, kept in the window's INI
// file (a classic or a native path): one section per chart, named after it
// followed by "Limits", with the keys "YMin", "YMax" and "YLabelStep", and
// "RightYMin", "RightYMax" and "RightScaleStep" only for a chart that shows
// its right scale; otherwise those three are neither read nor written, so
// what the file holds for them stays.
//
// Loading reads each key with the chart's current value as default and
// assigns it through the chart's setter, in the order above, so the setters'
// rules (the least span of YMin..YMax) apply. A missing or unreadable file
// changes nothing.
void LoadScaleSettings(const QString &iniPath, const QList<TLevelGraph *> &charts);
// Creates the file's directory when missing. False when the file cannot be
// written, or exists and could not be read (it is then left alone).
bool SaveScaleSettings(const QString &iniPath, const QList<TLevelGraph *> &charts);

// What a two-chart trend window does around its charts: the cursor that
// follows from chart to chart, the maximise buttons and the arrangement of
// the window's client area.
//
// The arrangement keeps the top panel across the top of the window; below
// it a chart aligned to the top keeps its height, a chart aligned to the
// bottom its height at the bottom, and the chart that fills takes what is
// left. It is applied again whenever the window or a chart is resized, so a
// window may set a top chart's height and the filling chart follows. At the
// start the upper chart is aligned to the top and the lower one fills.
//
// Owned by the window (its parent). Charts destroyed meanwhile are skipped.
class TTrendCharts : public QObject
{
    Q_OBJECT

public:
    // Room in a window's chart list; a zoom index from here up has no chart.
    static constexpr int MaxCharts = 10;
    static constexpr int ChartCount = 2;

    // Puts a maximise button on each chart (tagged with the chart's index,
    // upper 0, and clicked into OnGraphZoomClick) and makes OnCursorMove
    // each chart's OnChange.
    TTrendCharts(QWidget *window, QWidget *topPanel, TLevelGraph *upper, TLevelGraph *lower);

    // Upper chart first; a destroyed chart is left out.
    QList<TLevelGraph *> Charts() const;
    TLevelGraph *Chart(int ix) const;
    QToolButton *ZoomButton(int ix) const;
    // Chart ix was last maximised by its button; false outside the list.
    bool Maximized(int ix) const;

    // Every other chart's cursor goes to the sender's time; their OnChange
    // is not raised.
    void OnCursorMove(TLevelGraph *sender);
    // A maximise button's click: InverseZoom of the button's tag.
    void OnGraphZoomClick(QObject *sender);
    // The maximise button's click: shows all when chart ix is flagged as
    // maximised, else maximises it; then inverts its flag, also after an
    // error, which goes to the event ring. Nothing for an ix without a chart.
    void InverseZoom(int ix);
    // The two-chart arrangement: the upper chart at the top with half the
    // height below the top panel (of the window's outer height, less 20
    // pixels), the lower one filling the rest, and only the lower one with
    // time labels. Leaves the maximised flags as they are. Processes no
    // events on the way, so a click waiting behind the one that asked for
    // it runs after it, with the flags already inverted. Errors go to the
    // event ring.
    void ShowAll();
    // The upper chart's height in the two-chart arrangement. A window that
    // gives its upper chart this height on every resize keeps the charts
    // at the same heights as ShowAll leaves them.
    int ShowAllHeight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Align
    {
        Top,
        Bottom,
        Client
    };

    // The steps of InverseZoom; they raise EVastrelError when a chart they
    // need is gone.
    void Maximize(int ix);
    void ShowAllSteps();
    TLevelGraph &LiveChart(int ix) const;
    // The window's height with its frame: the MDI sub-window's when it has
    // one.
    int OuterHeight() const;
    void Realign();
    void PlaceZoomButton(int ix);
    void ReportError(const char *operation) const;

    QWidget *m_window;
    QPointer<QWidget> m_topPanel;
    std::array<QPointer<TLevelGraph>, ChartCount> m_charts;
    std::array<QPointer<QToolButton>, ChartCount> m_zoomButtons;
    std::array<Align, ChartCount> m_align{Align::Top, Align::Client};
    std::array<bool, ChartCount> m_maximized{};
    bool m_realigning = false;
};
