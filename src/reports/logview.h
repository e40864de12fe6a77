#pragma once

#include "platform/datetime.h"
#include "platform/form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLineEdit;
class QSortFilterProxyModel;
class QTimer;
class TDbRequests;
class TDbWorker;
class TGridModel;
class TGridRows;
class TGridPrinter;
class TGridView;
class TLabel;
class TLoadState;
class TPanel;
class TPeriodBar;
class TSQLConnection;
struct TDbResult;

// The journal of the messages that the control side writes into control_log,
// for one production day and shift, oldest first.
//
// The period is confirmed by Enter on the date picker or the shift combo;
// the journal loads on the loads worker while the window keeps answering,
// and an Enter while a load is out makes that load stale. Every 37 s the
// window asks for the newest message time and reloads the confirmed period
// when a new message belongs to it; a journal of the running production day
// moves on to the next day when it begins. A load that fails keeps the rows shown
// and says why in the status line and in the event ring.
class TFormLogView : public TForm
{
    Q_OBJECT

public:
    using TClock = std::function<TDateTime()>;

    static constexpr int TimerInterval = 37000;
    // Widths of the grid's columns, and what the message column leaves free.
    static constexpr int TimeColumnWidth = 192;
    static constexpr int MessageColumnWidth = 500;

    // The statements of the journal and of the timer.
    static QString JournalStatement(TDateTime start, TDateTime end);
    static const QString LastTimeStatement;

    // `worker` serves the loads and `connection` tells whether the program
    // is connected; both must outlive the window. `clock` gives "now".
    TFormLogView(TDbWorker &worker, const TSQLConnection &connection, TClock clock = Now,
                 QWidget *parent = nullptr);

    // Confirms the date and shift of the top panel and loads them.
    void ReloadJournal();
    // Enter on the date picker or the shift combo.
    void DateTimePicker1KeyDown();
    void TimerAutoRefreshTimer();
    void PanelTopResize();

    // ActionPrintGCWorkReg: the grid with the period of the rows it shows in
    // the heading (and the filter, when one is set), in the print preview. A
    // journal never loaded loads first; when that load fails, or there is no
    // connection, the operator is told that there is nothing to print.
    void PrintJournal();
    TGridPrinter &GridPrinter() { return *m_printer; }

    // The journal as shown (filtered) as CSV lines: a title line with the
    // period (and "отбор: <text>" when filtered), the column titles, the rows.
    QList<QStringList> CsvRows() const;
    // Asks for a file name and saves CsvRows there.
    void SaveCsvClick();

    // The confirmed period (the last Enter), and that of the rows shown.
    TDateTime PeriodStart() const { return m_periodStart; }
    TDateTime PeriodEnd() const { return m_periodEnd; }
    TDateTime LoadedStart() const { return m_loadedStart; }
    TDateTime LoadedEnd() const { return m_loadedEnd; }
    TDateTime ChosenDay() const;
    TDateTime LastSeenEvent() const { return m_lastSeenEvent; }
    // 1, 2 or 3 once confirmed; -1 before.
    int ShiftMode() const { return m_shiftMode; }
    bool Loading() const;
    bool TimerQueryOut() const { return m_timerBusy; }
    // The journal statement last posted.
    const QString &PostedStatement() const { return m_statement; }
    QString StatusText() const;

Q_SIGNALS:
    // A load's answer was taken: rows in the grid, or the failure said.
    void JournalLoaded(bool ok);
    // The timer's question was answered.
    void TimerAnswered();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateTopPanel();
    void CreateGrid();
    // Loads the confirmed period; `byOperator` for an Enter.
    void Load(bool byOperator);
    void Answered(quint64 ticket, TDateTime start, TDateTime end, bool byOperator,
                  const TDbResult &result, TGridRows &&rows);
    void TimerAnswer(const TDbResult &result);
    void ShowLoaded();
    bool ConfirmPeriod();
    // The journal of the running production day moves on to the next one
    // when it begins; true when that load went out.
    bool FollowProductionDay();
    void ConnectedChanged(bool connected);
    void ShowPreview();
    // "yyyy-mm-dd", and " смена N" for one shift: the rows shown, in file names.
    QString LoadedPeriodName() const;
    void NothingToPrint(const QString &why);
    // "отбор: <text>" while the filter hides messages; empty otherwise.
    QString FilterText() const;

    TDbRequests *m_requests = nullptr;
    TDbRequests *m_timerRequests = nullptr;
    const TSQLConnection &m_connection;
    TClock m_clock;
    TLoadState *m_load = nullptr;

    TDateTime m_periodStart = 0;
    TDateTime m_periodEnd = 0;
    TDateTime m_loadedStart = 0;
    TDateTime m_loadedEnd = 0;
    // The day and shift mode of the rows shown.
    TDateTime m_loadedDay = 0;
    int m_loadedMode = 0;
    TDateTime m_lastSeenEvent = 0;
    TDateTime m_lastLoad = 0;
    int m_shiftMode = -1;
    bool m_timerBusy = false;
    bool m_printAfterLoad = false;
    QString m_statement;
    // What the status line says instead of the last load.
    QString m_failure;

    TPanel *PanelTop = nullptr;
    TLabel *LabelTop2 = nullptr;
    TPeriodBar *m_bar = nullptr;
    QLineEdit *EditFilter = nullptr;
    TGridView *Grid = nullptr;
    TPanel *PanelWait = nullptr;
    TLabel *LabelStatus = nullptr;
    QAction *ActionSaveCsv = nullptr;
    QTimer *TimerAutoRefresh = nullptr;
    TGridModel *m_model = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    TGridPrinter *m_printer = nullptr;
};
