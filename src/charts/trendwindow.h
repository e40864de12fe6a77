#pragma once

#include "charts/trenddesign.h"
#include "charts/trendloader.h"
#include "charts/trendtoppanel.h"
#include "elements/setupmode.h"
#include "platform/datetime.h"
#include "platform/form.h"
#include "platform/panel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTimer;
class TBitmap;
class TDbWorker;
class TLabel;
class TLevelGraph;
class TLoadState;
class TPeriodBar;
class TSQLConnection;
class TTrendChartSet;
class TTrendCharts;
class TTrendCsvExport;
class TTrendCursorBar;
class TTrendFill;
class TTrendLegends;
class TTrendWindow;

// A trend window of the process: one chart, or two stacked, of one shift or
// a whole production day from pu_data, following new samples while the
// period runs, with a printout of a picture per chart and a CSV export of
// the shown period.
//
// The samples are loaded on the loads worker and put into the charts as they
// come; the window keeps answering meanwhile and shows its wait panel while a
// reload is out. A newer reload (Enter on another day) supersedes the one
// out. The charts and the picked date change when the new period's first
// rows (or its empty answer) arrive, so a reload that fails keeps what was
// shown; the failure is said in the window's status line and put into the
// event ring, and the next tick tries the reload again.
//
// The timer ticks every 30 s: the first and the fifth tick reload in full;
// the other ticks fetch what is new while the period runs and the last
// filled sample is more than a minute old. A window that shows the current
// production day moves on to the next one when it begins.
class TTrendWindow : public TForm, public TSetupModeTarget
{
    Q_OBJECT

public:
    using TClock = std::function<TDateTime()>;
    // Fills a print template with names and values and shows the page; true
    // when it was shown (the print window's FillTemplate).
    using TFillTemplate = std::function<bool(const QString &templatePath, const QStringList *names,
                                             const QStringList *values)>;

    struct TLinks
    {
        // Serves the loads; must outlive the window.
        TDbWorker *Worker = nullptr;
        // Tells whether the program is connected; must outlive the window.
        const TSQLConnection *Connection = nullptr;
        // Must outlive the window; may be null.
        TTrendElementBinding *Binding = nullptr;
        // "Now"; the wall clock when empty.
        TClock Clock;
        // Where the settings file lies; the program's "config" directory
        // when empty. Created when missing.
        QString ConfigDir;
    };

    enum class TLoad
    {
        None,
        Reload,
        Update
    };

    static constexpr int TimerInterval = 30000;
    static constexpr int TopPanelHeight = TTrendTopPanel::Height;

    TTrendWindow(const TTrendWindowDesign &design, const TLinks &links, QWidget *parent = nullptr);
    // Saves the scale settings (the charts save their pens as they go).
    ~TTrendWindow() override;

    const TTrendWindowDesign &Design() const { return m_design; }

    // Enter, and the hidden "Обновить": loads the day of the picker with the
    // chosen shift, superseding a load that is out.
    void ButReloadClick();
    // The day before or after the picker's, loaded as by Enter. The day
    // after goes no further than the production day that holds now: ▶ is
    // disabled on it (and later), and refused there.
    void ButPrevDayClick();
    void ButNextDayClick();
    void TimerUpdateTimer();
    // "Показать цифровые значения": the point window's business.
    void CmdShowSatelliteClick();
    // "Сохранить данные в CSV": asks for a file, fetches the samples of the
    // shown period and writes the time and the window's columns. The name
    // offered and the samples are of the period shown when it was asked
    // for, also when another period arrives while the file dialog is open.
    void SaveCsvClick();

    // Every chart's mouse-down handler, set for good: reads the set-up mode
    // at the press. In it a press with the right button opens the scale
    // dialog, owned by the main window (the window's top-level window); out
    // of it the press moves the cursor as any other press does.
    void OnLevelGraphMouseDown(TLevelGraph *sender, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers shift, int x, int y);

    // Binds the arrows and captions for the present set-up mode, reloads the
    // arrows' looks and the captions' fonts, then the legend pens.
    void ApplySetupMode() override;
    // Series pens from the legend arrows: of chart k, series 0 starts red
    // with the width of the pen before; ArrowLegend<k+1><j> gives series j-1
    // its colour and width, up to the first arrow missing.
    void SetLegendPens();

    // The cursor bar of a window of one chart (the flow divider's chart
    // LevelGraphDSUS): the cursor's date and time, and its first series'
    // value at the cursor through the value's picture, blank for a slot
    // without data. The chart's change event, the end of every batch of
    // samples put into the chart and the end of every load, also of one
    // that brought nothing. Nothing in a window without the bar.
    void LevelGraphDSUSChange();
    // The bar's two spacers take (bar width - 630)/2 each, which centres the
    // 630-pixel part between them.
    void PanelBottomResize();

    // All charts shown, as the main window does when it brings the window
    // forward. A window of one chart has nothing to arrange.
    void ShowAll();
    // The printout: all charts shown, each exported at 1000 x 500 on white
    // with its legend drawn in (beside the plot, at the same distance from
    // the picture's top and right edges as on the screen, since the picture
    // keeps the chart's margins), saved into TempDir, then the template filled
    // with the title, the picked date, the chart titles (where the window
    // prints them) and the pictures.
    // False when a picture cannot be written (said in a message) or the
    // template was not shown; also, with a message and nothing exported,
    // while a reload is out or the charts hold a period whose load did not
    // end (see CurvesIncomplete).
    bool Print(const TFillTemplate &fill);
    // The caption, the day and the shift shown: the name its files are
    // offered under.
    QString PeriodFileName() const;

    TLevelGraph *Chart(int index) const;
    int ChartCount() const;
    // Null for a window of one chart.
    TTrendCharts *TrendCharts() const { return m_trendCharts; }
    QString SettingsPath() const { return m_settingsPath; }

    // The day of the last reload that arrived (what the printout names).
    TDateTime PickedDate() const { return m_pickedDate; }
    int PickedShift() const { return m_pickedShift; }
    // The period of the last reload that arrived: its first and last second.
    TDateTime PeriodStart() const { return m_periodStart; }
    TDateTime PeriodStop() const { return m_periodStop; }
    TDateTime LastFillTime() const { return m_lastFillTime; }
    TLoad Loading() const { return m_load; }
    // The charts hold part of their period: the reload that put it there is
    // still out, or was superseded or failed before its end. When a reload
    // that superseded it fails, the status line says so; a reload that ends
    // well clears it.
    bool CurvesIncomplete() const { return m_curvesIncomplete; }
    bool ReloadRequested() const;
    int TickCount() const { return m_tickCount; }
    // The statement of the charts' last load.
    QString Statement() const;
    // What the status line says: why the last load failed, or that the day
    // shown has no samples ("Нет данных за 14.05.2024"); empty when the last
    // load went well and brought samples.
    QString StatusText() const;

    // The chart's period for a shift's first and last second: it ends a
    // second after the last one, in whole seconds, so that a shift has 720
    // slots of a minute and a day 1440.
    static TDateTime ChartStopTime(TDateTime start, TDateTime lastSecond);

Q_SIGNALS:
    // A reload or an update of the charts ended, well or not.
    void LoadFinished();
    // The operator asked for the digital values at the cursor.
    void ShowSatellite();
    // A CSV export ended: `error` empty when the file was written.
    void CsvFinished(const QString &error);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Brought forward with the connection open and nothing loaded yet: the
    // curves of the period at once, not at the timer's first tick. In the
    // main window's frame that is when its sub-window is made the active one
    // (the main window shows all its windows at start, one in front).
    void showEvent(QShowEvent *event) override;
    // Enter that a chart with the focus takes for a character and lets pass.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TRequest
    {
        TDateTime Date = 0;
        int Shift = 3;
        TDateTime Start = 0;
        TDateTime Stop = 0;
    };

    void CreateCharts();
    void CreateChart(int index);
    void FormResize();

    // The first load when the window is shown and in front (see showEvent).
    void LoadWhenBroughtForward();
    void Reload(bool byOperator);
    void CheckForUpdates();
    void RowsArrived(const TTrendRows &rows);
    void LoadEnded(const QString &error, qint64 rowCount);
    // The requested period goes into the charts, which are cleared.
    void ApplyPeriod();

    void ChartMenuRequested(TLevelGraph *chart, const QPoint &pos);
    QString FaultText(QStringView operation) const;
    // A load went well: the status line is cleared, or says that the period
    // shown has no samples.
    void ClearFault();
    void SetStatus(const QString &words);

    const TTrendWindowDesign &m_design;
    TDbWorker &m_worker;
    const TSQLConnection &m_connection;
    TTrendElementBinding *m_binding;
    TClock m_clock;
    QString m_settingsPath;
    QStringList m_columns;

    std::unique_ptr<TTrendTopPanel> m_top;
    TPeriodBar *m_bar = nullptr;
    QPushButton *ButReload = nullptr;
    TPanel *PanelWait = nullptr;
    QTimer *TimerUpdate = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *CmdShowSatellite = nullptr;
    QAction *CmdSaveCsv = nullptr;
    TTrendCursorBar *m_cursorBar = nullptr;
    std::unique_ptr<TTrendChartSet> m_chartSet;
    std::unique_ptr<TTrendLegends> m_legends;
    TTrendCharts *m_trendCharts = nullptr;

    TTrendLoader *m_loader = nullptr;
    std::unique_ptr<TTrendFill> m_fill;
    TLoadState *m_loadState = nullptr;
    TLoad m_load = TLoad::None;
    // The ticket of the reload out.
    quint64 m_reloadTicket = 0;
    TRequest m_request;
    bool m_periodApplied = false;

    TTrendCsvExport *m_csv = nullptr;

    TDateTime m_pickedDate = 0;
    int m_pickedShift = 3;
    TDateTime m_periodStart = 0;
    TDateTime m_periodStop = 0;
    bool m_periodKnown = false;
    bool m_curvesIncomplete = false;
    // A sample of the period shown has arrived.
    bool m_periodHasSamples = false;
    TDateTime m_lastFillTime = 0;
    bool m_timerBusy = false;
    int m_tickCount = 0;
};
