#pragma once

#include "platform/datetime.h"
#include "platform/form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TDbRequests;
class TDbWorker;
class TGridModel;
class TGridRows;
class TGridView;
class TLabel;
class TLoadState;
class TPanel;
struct TDbResult;

// The raw samples of pu_data between two moments the operator chooses, one
// grid column per sample field, oldest first.
//
// A load first counts the samples of the interval and asks before loading
// very many; above MaxRows it offers the first MaxRows of them. The rows then
// stream into the grid while the window keeps answering, and a newer load
// makes the running one stale. The first rows of a load take the place of
// the rows shown, so that two loads never take memory at once: a load that
// fails or is given up before its first rows leaves the rows shown as they
// were, one that fails later leaves the rows that came, and the status line
// says why and that they are incomplete.
class TFormBaseView : public TForm
{
    Q_OBJECT

public:
    using TClock = std::function<TDateTime()>;

    // Above this many samples the operator is asked before they are loaded.
    static constexpr qint64 DefaultAskAboveRows = 200000;
    // The most samples the grid holds (340 to 520 MB): above it only the
    // first part of the interval is offered.
    static constexpr qint64 MaxRows = 5000000;
    // How often streamed rows are handed to the grid while a load runs.
    static constexpr int DefaultBatchIntervalMs = 25;

    // `limit` > 0 reads only the first `limit` samples.
    static QString BrowseStatement(TDateTime start, TDateTime end, qint64 limit = 0);
    static QString CountStatement(TDateTime start, TDateTime end);

    // `worker` serves the loads and must outlive the window; a load on a
    // worker without a session opens one, and a failure says why. `clock`
    // gives "today" for the initial pickers.
    explicit TFormBaseView(TDbWorker &worker, TClock clock = Now, QWidget *parent = nullptr);
    ~TFormBaseView() override;

    // Loads the interval of the four pickers.
    void ButLoadClick();

    // The interval the pickers give.
    TDateTime ChosenStart() const;
    TDateTime ChosenEnd() const;

    bool Loading() const;
    // The browse statement last posted.
    const QString &PostedStatement() const { return m_statement; }
    QString StatusText() const;
    TGridView &Grid() const { return *DBGrid1; }
    // What the grid shows, complete or while rows stream in.
    int RowCount() const;

    // The grid as CSV lines: a title line with the interval, the column
    // titles, the rows.
    QList<QStringList> CsvRows() const;
    // Asks for a file name and saves CsvRows there; only a complete load is
    // saved, so nothing happens while one runs or before the first.
    void SaveCsvClick();

    // Bytes the grid's rows take.
    qsizetype RowBytes() const;

    // Test seams: the count above which the operator is asked, the most
    // rows loaded, the pace of the streamed batches, and a load that breaks
    // off after so many rows as a lost link would (0: never).
    void SetAskAboveRows(qint64 rows) { m_askAboveRows = rows; }
    void SetMaxRows(qint64 rows) { m_maxRows = rows; }
    void SetBatchIntervalMs(int ms) { m_batchIntervalMs = ms; }
    void SetFailAfterRows(qint64 rows) { m_failAfterRows = rows; }

Q_SIGNALS:
    // A load ended: its rows are shown (true), or it failed, was refused or
    // given up (false): the rows shown are those from before it, or the part
    // of it that came before it failed.
    void LoadFinished(bool ok);
    // Streamed rows were added to the grid.
    void RowsArrived(int shown);

private:
    struct TLoad;

    void CreateTopPanel();
    void CreateGrid();
    void CountAnswered(quint64 serial, TDateTime start, TDateTime end, const TDbResult &result);
    // `limit` > 0: only the first `limit` of the interval's `count` samples.
    void PostLoad(quint64 serial, TDateTime start, TDateTime end, qint64 limit, qint64 count);
    void Batch(quint64 serial, TGridRows &&rows);
    void Finished(quint64 serial, TDateTime start, TDateTime end, qint64 limit, qint64 count,
                  const TDbResult &result, TLoad &load);
    // Ends a load: the rows shown stay, those from before it or the part of
    // it that came. A load that failed is a fault; one the operator declined
    // is not.
    void GiveUp(quint64 serial, const QString &why, bool failed);
    void SetBusy(bool busy);
    void ShowStatus(const QString &text, bool fault);

    TDbRequests *m_requests = nullptr;
    TClock m_clock;

    qint64 m_askAboveRows = DefaultAskAboveRows;
    qint64 m_maxRows = MaxRows;
    int m_batchIntervalMs = DefaultBatchIntervalMs;
    qint64 m_failAfterRows = 0;
    // Each load is a ticket; a batch or answer of an older one is dropped.
    TLoadState *m_load = nullptr;
    // The load whose rows are shown, complete or arriving; 0 for none.
    quint64 m_shownSerial = 0;
    // The rows shown are a whole load (of the first part it offered).
    bool m_complete = false;
    TDateTime m_loadedStart = 0;
    TDateTime m_loadedEnd = 0;
    QString m_statement;

    TPanel *PanelTop = nullptr;
    TLabel *Label1 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QTimeEdit *DateTimePicker2 = nullptr;
    QDateEdit *DateTimePicker3 = nullptr;
    QTimeEdit *DateTimePicker4 = nullptr;
    QPushButton *ButLoad = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TGridView *DBGrid1 = nullptr;
    TLabel *LabelStatus = nullptr;
    QAction *ActionSaveCsv = nullptr;
    TGridModel *m_model = nullptr;
};
