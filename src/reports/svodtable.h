#pragma once

#include "platform/datetime.h"
#include "platform/form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QPushButton;
class QTimer;
class TDbRequests;
class TDbWorker;
class TLabel;
class TLoadState;
class TOutField;
class TPanel;
class TPeriodBar;
class TSQLConnection;
struct TDbResult;

// Hours of work of the hydrocyclone section on one production day: under
// load, without load and in all, for shift 1, shift 2, the day and the month
// up to that day, counted from the samples of pu_data (a sample counts as a
// minute).
//
// The four statements of a reload run as one request on the loads worker;
// the window keeps answering meanwhile, shows its wait panel, and puts the
// twelve figures in together when the answer is in. A newer reload makes an
// older one stale. A row whose statement failed is blank, and the window
// says in its own status line what was not loaded and why.
class TFormSvodTable : public TForm
{
    Q_OBJECT

public:
    using TClock = std::function<TDateTime()>;
    // Fills a print template with names and values and shows the page; true
    // when it was shown (the print window's FillTemplate).
    using TFillTemplate = std::function<bool(const QString &templatePath, const QStringList *names,
                                             const QStringList *values)>;

    // The rows of the table: their keys in the field names, as printed.
    static constexpr std::array<QStringView, 4> RowKeys = {u"_D1_", u"_D2_", u"_DD_", u"_MN_"};

    // `worker` serves the loads and `connection` tells whether the program
    // is connected; both must outlive the window. `clock` gives "now".
    TFormSvodTable(TDbWorker &worker, const TSQLConnection &connection, TClock clock = Now,
                   QWidget *parent = nullptr);

    // Enter, and the hidden "Обновить": confirms the day of the picker and
    // loads it.
    void ButReloadClick();
    // The day before or after the picker's, confirmed as by Enter.
    void ButPrevDayClick();
    void ButNextDayClick();
    // Loads all four rows of the confirmed day.
    void ReloadTable();
    void TimerUpdateTimer();
    void FormResize();
    void PanelTopResize();

    // ActionPrintSvodTable: the template "PrintWebTable.html" of TemplateDir
    // filled with the date of the day shown ("QRLabelDate") and, in the
    // order the window holds them, the shown texts of its value fields of
    // tags 20, 30 and 40 whose names are longer than nine characters.
    bool Print(const TFillTemplate &fill) const;
    // The table's name and the day shown: the name its files are offered
    // under.
    QString PeriodFileName() const;
    // The table as the operator sees it, as CSV lines (the title with the
    // day, the column titles, one line per row).
    QList<QStringList> CsvRows() const;
    // Asks for a file name (the day is in the one offered) and saves the
    // table there; a file that cannot be written is said in the status line.
    void SaveCsvClick();

    // The day of the last Enter, or the production day the table follows.
    TDateTime ChosenDay() const;
    // The day whose figures the table shows.
    TDateTime LoadedDay() const { return m_loadedDay; }
    // A reload is out.
    bool Loading() const;
    // The statements of the last reload, one per row in the order of RowKeys.
    const QStringList &PostedStatements() const { return m_statements; }
    // What the status line says; empty when the last reload went well.
    QString StatusText() const;

Q_SIGNALS:
    // The answer of a reload is in the table.
    void TableLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Brought forward for the first time with the connection open: the
    // figures of the day at once, not at the timer's first tick.
    void showEvent(QShowEvent *event) override;

private:
    // Where a row's figures come from in one answer.
    struct TRowAnswer
    {
        bool Ok = false;
        qsizetype Set = -1;
    };
    using TRowAnswers = std::array<TRowAnswer, RowKeys.size()>;

    void CreateGrid();
    void CreateTopPanel();
    TOutField *AddField(QWidget *parent, const QString &name, int tag, TColor fill);
    void AddTitle(TOutField &field, const QString &text);
    void LayoutGrid();
    void Answered(quint64 ticket, TDateTime day, const TRowAnswers &answers,
                  const TDbResult &result);
    void ConfirmDay(TDateTime day);

    TDbRequests *m_requests = nullptr;
    const TSQLConnection &m_connection;
    TClock m_clock;

    TLoadState *m_load = nullptr;
    bool m_timerBusy = false;
    TDateTime m_loadedDay = 0;
    TDateTime m_periodStart = 0;
    TDateTime m_periodEnd = 0;
    TDateTime m_lastReload = 0;
    int m_tickCount = 0;
    QStringList m_statements;

    TPanel *PanelTop = nullptr;
    TPanel *PanelLeft = nullptr;
    TPanel *PanelCenter = nullptr;
    TPanel *PanelBottom = nullptr;
    TPanel *PanelWait = nullptr;
    TLabel *LabelCaption = nullptr;
    TLabel *LabelStatus = nullptr;
    TPeriodBar *m_bar = nullptr;
    QPushButton *ButSaveCsv = nullptr;
    QPushButton *ButReload = nullptr;
    QAction *ActionSaveCsv = nullptr;
    QTimer *TimerUpdate = nullptr;
    TOutField *OutField_00 = nullptr;
    // The grid's rows from the top: the column titles, then RowKeys.
    std::array<std::array<TOutField *, 4>, 5> m_grid{};
};
