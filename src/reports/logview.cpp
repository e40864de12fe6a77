/*
 * Shows the control_log messages of one confirmed production day and shift in a grid, with a text
 * filter, CSV export and print preview. ConfirmPeriod turns the top panel's day and shift into a
 * period. Load streams that period's rows on the worker thread into a TGridRows, and Answered
 * hands them to the model, while TLoadState tickets drive the wait panel and faults. The timer
 * runs from construction, asks for the newest message time, and reloads only when that time lies
 * inside the confirmed period and is newer than the last one seen. ShowLoaded rebuilds the status
 * line from m_failure or the last good load, so every path that changes either of them calls it
 * afterwards.
 */
#include "reports/logview.h"

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "history/loadstate.h"
#include "history/periodbar.h"
#include "reports/gridkit.h"
#include "reports/gridprinter.h"

#include "platform/csvexport.h"
#include "platform/dialogs.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/plural.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace {

const QString ReloadFaultText = QStringLiteral("Ошибка в TFormLogView::ReloadJournal()");
const QString TimerFaultText = QStringLiteral("Ошибка в TFormLogView::TimerAutoRefreshTimer");
// Shown in the status line for an Enter without a connection, and in the nothing-to-print warning
// when a print finds no connection.
const QString NotConnectedText = QStringLiteral("Нет соединения с сервером: журнал не загружен");
// ShowPreview replaces [StartTime] and [StopTime] with the loaded period and appends a filter line
// when a filter is set.
const QStringList PrintHeading = {
    QStringLiteral("Журнал регистрации режимов работы тяжелосредного гидроциклона"),
    QStringLiteral("за период с [StartTime] по [StopTime]")};

constexpr int PanelTopHeight = 41;
constexpr int StatusHeight = 26;

// Moments compared as whole seconds: the server keeps seconds, and a period
// end computed in days carries rounding.
qint64 Seconds(TDateTime moment)
{
    // Example: 0.25 days is 21600 s, and a computed end of 0.2499999954 days also rounds to 21600,
    // so moments equal to the second compare equal.
    return std::llround(moment * 86400.0);
}

QString PeriodText(TDateTime moment)
{
    // Minutes only; used for the loaded period in the status line, in the failure text and in the
    // print heading.
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), moment);
}

} // namespace

// The timer's question returns one row whose column Rez holds the newest RecMoment, or null when
// the table is empty.
const QString TFormLogView::LastTimeStatement =
    QStringLiteral("select max(RecMoment) Rez from control_log");

QString TFormLogView::JournalStatement(TDateTime start, TDateTime end)
{
    // RecMomentFilter supplies the condition on RecMoment for the period, and the ordering keeps
    // the grid oldest first.
    return QStringLiteral("select * from control_log\r\n") + RecMomentFilter(start, end) +
           QStringLiteral(" order by RecMoment");
}

TFormLogView::TFormLogView(TDbWorker &worker, const TSQLConnection &connection, TClock clock,
                           QWidget *parent)
    : TForm(QStringLiteral("FormLogView"), QStringLiteral("Журнал работы отсадочных машин"),
            clBtnFace, parent)
    , m_requests(new TDbRequests(worker, this))
    , m_timerRequests(new TDbRequests(worker, this))
    , m_connection(connection)
    , m_clock(std::move(clock))
    , m_load(new TLoadState(m_clock, this))
{
    // A load made stale has its statement ended on the server.
    m_requests->SetInterruptible(true);
    TFont face;
    face.SetFace(QStringLiteral("Courier New"), 15, clNavy);
    setFont(face.ToQFont());
    // Navy is set both as the font colour and as the palette's text colours, so that widgets
    // painted from the palette show it too.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(clNavy));
    palette.setColor(QPalette::Text, ColorToQColor(clNavy));
    setPalette(palette);

    CreateTopPanel();
    CreateGrid();

    // StackGridWindow stacks the top panel, the grid and a status label StatusHeight pixels high,
    // and returns that label; every status write goes through it.
    LabelStatus = StackGridWindow(*this, PanelTop, Grid, StatusHeight);

    PanelWait = AddWaitPanel(*this, *m_load, QSize(460, 80), clWindowText, Qt::BusyCursor);
    // A fault raised through TLoadState, such as a rejected period or a failed load, becomes the
    // status line's text.
    connect(m_load, &TLoadState::FaultChanged, this, [this](const QString &words) {
        m_failure = words;
        ShowLoaded();
    });
    // FormCreate: the picker shows the production day that holds now.
    m_bar->SetPickerDay(m_load->Today());

    TimerAutoRefresh = new QTimer(this);
    TimerAutoRefresh->setObjectName(QStringLiteral("TimerAutoRefresh"));
    // TimerInterval is 37000 ms.
    TimerAutoRefresh->setInterval(TimerInterval);
    connect(TimerAutoRefresh, &QTimer::timeout, this, &TFormLogView::TimerAutoRefreshTimer);
    // Runs whether or not the window is shown, so that a journal brought
    // forward is already current; it does nothing before the first load.
    TimerAutoRefresh->start();
    // A connection that arrives after the first showing can start the first load here.
    connect(&m_connection, &TSQLConnection::ConnectedChanged, this,
            &TFormLogView::ConnectedChanged);
    // With no load and no fault yet, this leaves the status line empty.
    ShowLoaded();
}

void TFormLogView::CreateTopPanel()
{
    PanelTop = AddComponent(new TPanel(this), "PanelTop");
    PanelTop->SetColor(clActiveBorder);
    PanelTop->setFixedHeight(PanelTopHeight);
    // The filter lets PanelTopResize run on every resize of the panel.
    PanelTop->installEventFilter(this);

    LabelTop2 = AddComponent(new TLabel(PanelTop), "LabelTop2");
    LabelTop2->SetTransparent(true);
    LabelTop2->Font()->SetFace(QStringLiteral("Times New Roman"), 19, clNavy);
    LabelTop2->SetCaption(QStringLiteral("Журнал регистрации событий за"));

    // The bar shares m_load, so the picker's day and the confirmed day live in one state;
    // "ComboBox1" is the object name given to its shift combo.
    m_bar = new TPeriodBar(*m_load, PanelTop, TPeriodBar::ShiftCombo, QStringLiteral("ComboBox1"));
    for (QWidget *widget : m_bar->Widgets())
        AddComponent(widget);
    QDateEdit *DateTimePicker1 = m_bar->Picker();
    DateTimePicker1->resize(150, DateTimePicker1->sizeHint().height());
    m_bar->ShiftBox()->resize(170, DateTimePicker1->height());
    EditFilter = AddComponent(new QLineEdit(PanelTop), "EditFilter");
    EditFilter->setPlaceholderText(QStringLiteral("Фильтр"));
    EditFilter->setToolTip(QStringLiteral("Показывать только сообщения, содержащие этот текст"));
    EditFilter->setClearButtonEnabled(true);
    // The combo and the filter take the picker's height so that the row lines up.
    EditFilter->resize(180, DateTimePicker1->height());

    // Only Enter on these two widgets confirms and loads; changing their values alone loads
    // nothing.
    OnEnterKey(this, {DateTimePicker1, m_bar->ShiftBox()}, [this] { DateTimePicker1KeyDown(); });
}

void TFormLogView::CreateGrid()
{
    TGridColumn time;
    time.Field = QStringLiteral("RecMoment");
    time.Title = QStringLiteral("Дата, время");
    time.Width = TimeColumnWidth;
    time.Kind = TGridColumn::DateTime;
    time.Format = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    time.Alignment = Qt::AlignCenter;
    TGridColumn message;
    message.Field = QStringLiteral("MessageText");
    message.Title = QStringLiteral("Текст сообщения");
    message.Width = MessageColumnWidth;

    m_model = new TGridModel({time, message}, this);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    // The filter matches the texts as shown, the time's as well as the message's.
    m_filter->setFilterKeyColumn(-1);
    // TextRole makes the match use the texts as displayed, including the formatted time.
    m_filter->setFilterRole(TGridModel::TextRole);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Each edit refilters and refreshes the status line's "shown N of M" count.
    connect(EditFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->setFilterFixedString(text);
        ShowLoaded();
    });

    Grid = AddComponent(new TGridView(this), "DBGrid1");
    // The view gets both models: the model holds every loaded row, and the proxy decides which
    // rows are shown.
    Grid->SetGridModel(m_model, m_filter);

    ActionSaveCsv = new QAction(QStringLiteral("Сохранить журнал в файл CSV..."), this);
    ActionSaveCsv->setObjectName(QStringLiteral("ActionSaveCsv"));
    connect(ActionSaveCsv, &QAction::triggered, this, &TFormLogView::SaveCsvClick);
    Grid->addAction(ActionSaveCsv);
    // A right-click on the grid offers the grid's actions, here only the CSV save.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_printer = new TGridPrinter(*Grid, this);
    m_printer->SetHeading(PrintHeading);
}

bool TFormLogView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PanelTop && event->type() == QEvent::Resize)
        PanelTopResize();
    // The base result is returned, so the panel's own resize handling still runs.
    return TForm::eventFilter(watched, event);
}

void TFormLogView::PanelTopResize()
{
    const int tw = LabelTop2->width();
    QDateEdit *DateTimePicker1 = m_bar->Picker();
    QComboBox *ComboBox1 = m_bar->ShiftBox();
    const int pw = DateTimePicker1->width();
    const int cw = ComboBox1->width();
    const int pwidth = PanelTop->width();
    // Integer division truncates towards zero, as the layout wants.
    const int x = (pwidth - tw - pw - cw - 30) / 2;
    const int h = PanelTop->height();
    // Example: a panel 1000 wide with a label of 300, a picker of 150 and a combo of 170 gives x =
    // (1000 − 650) / 2 = 175; the picker lands at 480 and the combo at 635.
    LabelTop2->move(x, (h - LabelTop2->height()) / 2);
    DateTimePicker1->move(x + tw + 5, (h - DateTimePicker1->height()) / 2);
    ComboBox1->move(DateTimePicker1->x() + pw + 5, (h - ComboBox1->height()) / 2);
    // The filter sits 8 px from the right edge but never less than 15 px after the combo, so on a
    // narrow panel it runs past the edge rather than covering the combo.
    EditFilter->move(std::max(ComboBox1->geometry().right() + 15, pwidth - EditFilter->width() - 8),
                     (h - EditFilter->height()) / 2);
    // The message column takes what the time column leaves, minus 50: 1000 − 192 − 50 = 758.
    Grid->setColumnWidth(1, pwidth - Grid->columnWidth(0) - 50);
    // The wait panel is centred on the whole window, not on the top panel.
    PanelWait->move((width() - PanelWait->width()) / 2, (height() - PanelWait->height()) / 2);
}

void TFormLogView::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // The window is marked shown before FirstLoadWanted is asked with the current connection
    // state; if it declines, ConnectedChanged may start the first load later.
    m_load->SetShown();
    if (m_load->FirstLoadWanted(m_connection.Connected()))
        ReloadJournal();
}

void TFormLogView::ConnectedChanged(bool connected)
{
    // The first showing found no connection: the first load comes now.
    if (m_load->FirstLoadWanted(connected))
        ReloadJournal();
}

void TFormLogView::DateTimePicker1KeyDown()
{
    if (!m_connection.Connected()) {
        m_failure = NotConnectedText;
        ShowLoaded();
        // Set after ShowLoaded, which would otherwise repaint the line maroon; red marks a failure
        // that an operator's Enter ran into.
        LabelStatus->Font()->SetColor(clRed);
        return;
    }
    ReloadJournal();
}

bool TFormLogView::ConfirmPeriod()
{
    const TDateTime day = m_bar->PickerDay();
    const int mode = m_bar->Shift();
    TDateTime start = 0;
    TDateTime end = 0;
    try {
        // ShiftPeriod may throw for a day or shift it rejects; the fault then goes through m_load,
        // and the previous confirmed day, mode and bounds stay as they were.
        ShiftPeriod(day, mode, start, end);
    } catch (const std::exception &error) {
        m_load->Fault(ReloadFaultText,
                      QStringLiteral("Журнал не загружен: ") + QString::fromUtf8(error.what()));
        return false;
    }
    m_load->Confirm(day);
    m_shiftMode = mode;
    m_periodStart = start;
    m_periodEnd = end;
    return true;
}

void TFormLogView::ReloadJournal()
{
    // Without a connection this does nothing and says nothing; DateTimePicker1KeyDown is the path
    // that tells the operator.
    if (!m_connection.Connected())
        return;
    if (ConfirmPeriod())
        Load(true);
}

void TFormLogView::Load(bool byOperator)
{
    // Checked again here because the timer calls Load directly.
    if (!m_connection.Connected())
        return;
    m_statement = JournalStatement(m_periodStart, m_periodEnd);
    // The period, day and mode are copied into the answer, so the answer describes the period it
    // asked for even if the operator confirms another in the meantime.
    const TDateTime start = m_periodStart;
    const TDateTime end = m_periodEnd;
    const TDateTime day = m_load->ConfirmedDay();
    const int mode = m_shiftMode;
    const quint64 ticket = m_load->Begin();
    // Runs on the worker's thread: the rows are read as the server sends
    // them, straight into the grid's columns. A newer load makes this one
    // stale: the worker stops reading it and its answer is dropped.
    auto rows = std::make_shared<TGridRows>();
    // The reader and the row buffer are shared between the job on the worker and the answer on
    // this thread; the job fills rows, and the answer moves them out.
    auto job = [reader = std::make_shared<TGridRowReader>(m_model->Reader()), rows,
                statement = m_statement](TDbSession &session) {
        qint64 read = 0;
        const auto columns = [&](const QStringList &names) {
            // Called with the column names the server reports before any row arrives; returning
            // true lets the stream go on.
            reader->SetFields(names);
            return true;
        };
        // Returning false stops the stream: rows 1 to 127 go on without asking, and row 128 (read
        // & 127 == 0) goes on only while the session is still wanted.
        const auto take = [&](const TDbRawRow &raw) {
            reader->Read(raw);
            // The line is asked every 128 rows.
            return (++read & 127) != 0 || session.Wanted();
        };
        session.Stream(statement, columns, take);
        *rows = reader->Take();
    };
    m_requests->Post(std::move(job), [this, ticket, start, end, day, mode, byOperator,
                                      rows](const TDbResult &result) {
        // The day and mode used in file names change only when rows actually came.
        if (result.Ok && !result.Sets.isEmpty()) {
            m_loadedDay = day;
            m_loadedMode = mode;
        }
        Answered(ticket, start, end, byOperator, result, std::move(*rows));
    });
}

void TFormLogView::Answered(quint64 ticket, TDateTime start, TDateTime end, bool byOperator,
                            const TDbResult &result, TGridRows &&rows)
{
    if (!result.Ok || result.Sets.isEmpty()) {
        // The rows shown stay; the timer tries again.
        m_failure = QStringLiteral("Журнал за ") + PeriodText(start) + QStringLiteral(" – ") +
                    PeriodText(end) + QStringLiteral(" не загружен: ") + result.Reason();
        // The ticket tells m_load which load this answer closes.
        m_load->Failed(ticket, ReloadFaultText, m_failure);
        ShowLoaded();
        if (byOperator)
            LabelStatus->Font()->SetColor(clRed);
        Q_EMIT JournalLoaded(false);
        // std::exchange reads and clears the print request in one step, so a pending print is
        // answered once, here with a warning.
        if (std::exchange(m_printAfterLoad, false))
            NothingToPrint(m_failure);
        return;
    }
    // samePeriod needs an earlier load and equal bounds to the second; the scroll position is then
    // kept, as on a timer reload of the same period.
    const bool samePeriod = m_load->LoadedOnce() && Seconds(start) == Seconds(m_loadedStart) &&
                            Seconds(end) == Seconds(m_loadedEnd);
    TGridView::TScrollPlace place = Grid->ScrollPlace();
    if (!samePeriod) {
        // A new period opens at its newest messages while it is running.
        const qint64 now = Seconds(m_clock());
        // Example: for a period of 08:00–20:00 with now at 14:00, the second member is true; for a
        // past day it is false.
        place = {0, now >= Seconds(start) && now <= Seconds(end)};
    }
    m_model->SetRows(std::move(rows));
    Grid->RestoreScrollPlace(place);
    // LastSeenEvent stays as the timer left it: a message shown here that is
    // dated ahead of now must not hide the messages written before it.
    m_loadedStart = start;
    m_loadedEnd = end;
    // m_lastLoad is the "loaded at" time in the status line.
    m_lastLoad = m_clock();
    m_failure.clear();
    m_load->Succeeded(ticket);
    ShowLoaded();
    Q_EMIT JournalLoaded(true);
    if (std::exchange(m_printAfterLoad, false))
        QTimer::singleShot(0, this, &TFormLogView::ShowPreview);
}

void TFormLogView::ShowLoaded()
{
    // Maroon on failure, navy otherwise; callers that want red set it after this call.
    LabelStatus->Font()->SetColor(m_failure.isEmpty() ? clNavy : clMaroon);
    if (!m_failure.isEmpty()) {
        LabelStatus->SetCaption(m_failure);
        return;
    }
    if (!m_load->LoadedOnce()) {
        LabelStatus->SetCaption(QString());
        return;
    }
    // The count is of the model's rows, every loaded message, whatever the filter hides.
    QString text = QStringLiteral("Загружено в ") +
                   FormatDateTime(QStringLiteral("hh:nn:ss"), m_lastLoad) + QStringLiteral(": ") +
                   CountText(m_model->rowCount(), u"сообщение", u"сообщения", u"сообщений") +
                   QStringLiteral(" за ") + PeriodText(m_loadedStart) + QStringLiteral(" – ") +
                   PeriodText(m_loadedEnd);
    // With a filter set, the proxy's row count is shown against the model's.
    if (!EditFilter->text().isEmpty())
        text += QStringLiteral("; показано ") + QString::number(m_filter->rowCount()) +
                QStringLiteral(" из ") + QString::number(m_model->rowCount());
    LabelStatus->SetCaption(text);
}

void TFormLogView::TimerAutoRefreshTimer()
{
    // Skips the tick while a load or a timer question is out, without a connection, or before any
    // period was confirmed (m_shiftMode stays −1 until then).
    if (m_load->Out() || m_timerBusy || !m_connection.Connected() || m_shiftMode <= 0)
        return;
    // A rolled-over day has already started its own load, so no question is asked this tick.
    if (FollowProductionDay())
        return;
    // When a reload is due, the whole period is reloaded instead of asking for the newest time.
    if (m_load->ReloadDue()) {
        Load(false);
        return;
    }
    // m_timerBusy stays set until TimerAnswer, and the check above skips ticks meanwhile, so
    // questions never pile up on a slow server.
    m_timerBusy = true;
    m_timerRequests->PostStatement(LastTimeStatement, {},
                                   [this](const TDbResult &result) { TimerAnswer(result); });
}

bool TFormLogView::FollowProductionDay()
{
    const std::optional<TDateTime> today = m_load->RollOver(m_bar->PickerDay());
    if (!today)
        return false;
    m_bar->SetPickerDay(*today);
    if (!ConfirmPeriod())
        return false;
    Load(false);
    return true;
}

void TFormLogView::TimerAnswer(const TDbResult &result)
{
    // Cleared first, so that a failed question does not stop later ticks.
    m_timerBusy = false;
    if (!result.Ok || result.Sets.isEmpty()) {
        // The timer's fault goes only through m_load; m_failure and the rows shown are left alone.
        m_load->Fault(TimerFaultText, QStringLiteral("Журнал не обновлён: ") + result.Reason());
        Q_EMIT TimerAnswered();
        return;
    }
    if (!m_load->ReloadDue() && !m_failure.isEmpty()) {
        // The link answers again: the status line shows the last load, and
        // a fault that comes back is reported anew.
        m_failure.clear();
        m_load->ClearFault();
        ShowLoaded();
    }
    // The last set holds the answer to LastTimeStatement; a missing Rez column or an empty set
    // gives a null value.
    const TDbRows &rows = result.Sets.constLast();
    const int column = rows.Column(u"Rez");
    const QVariant value =
        column >= 0 && !rows.Rows.isEmpty() ? rows.Rows.constFirst().value(column) : QVariant();
    // An empty table has no newest message.
    const QDateTime moment = value.isNull() ? QDateTime() : value.toDateTime();
    if (moment.isValid() && !m_load->Out()) {
        const TDateTime t = QDateTimeToDateTime(moment);
        const qint64 seconds = Seconds(t);
        // Example: period 08:00–20:00, last seen 10:15:02, newest 10:16:40 → reload, and 10:16:40
        // becomes last seen; the same newest time on the next tick reloads nothing, and a time
        // outside the period never reloads.
        if (seconds >= Seconds(m_periodStart) && seconds <= Seconds(m_periodEnd) &&
            seconds > Seconds(m_lastSeenEvent)) {
            m_lastSeenEvent = t;
            Load(false);
        }
    }
    Q_EMIT TimerAnswered();
}

TDateTime TFormLogView::ChosenDay() const
{
    return m_load->ConfirmedDay();
}

bool TFormLogView::Loading() const
{
    return m_load->Out();
}

QString TFormLogView::StatusText() const
{
    return LabelStatus->Caption();
}

void TFormLogView::PrintJournal()
{
    // Once loaded, the rows shown are printed, even if the top panel now holds another day or
    // shift.
    if (m_load->LoadedOnce()) {
        ShowPreview();
        return;
    }
    // Never loaded: load the period of the top panel, then print it. A
    // period whose rows never came is not printed.
    if (!m_connection.Connected()) {
        NothingToPrint(NotConnectedText);
        return;
    }
    if (!ConfirmPeriod()) {
        NothingToPrint(m_failure);
        return;
    }
    // Answered reads and clears this flag when the load's answer arrives.
    m_printAfterLoad = true;
    Load(true);
}

void TFormLogView::NothingToPrint(const QString &why)
{
    MessageDlg(why + QStringLiteral(".\nПечатать нечего."), windowTitle(), mtWarning, mbOK, mbOK);
}

QString TFormLogView::FilterText() const
{
    const QString text = EditFilter->text();
    // With no filter the result is empty, so callers add no line.
    return text.isEmpty() ? QString() : QStringLiteral("отбор: ") + text;
}

QString TFormLogView::LoadedPeriodName() const
{
    const QString day = FormatDateTime(QStringLiteral("yyyy-mm-dd"), m_loadedDay);
    // Only modes 1 and 2 name a shift; any other mode, including 0 before a load, gives the day
    // alone.
    return m_loadedMode == 1 || m_loadedMode == 2
               ? day + QStringLiteral(" смена ") + QString::number(m_loadedMode)
               : day;
}

void TFormLogView::ShowPreview()
{
    m_printer->SetDocumentName(QStringLiteral("Журнал регистрации событий ") + LoadedPeriodName());
    // The heading is rebuilt from PrintHeading each time, so the filter line of an earlier preview
    // does not stay.
    QStringList heading = PrintHeading;
    if (!FilterText().isEmpty())
        heading << FilterText();
    m_printer->SetHeading(heading);
    // The loaded period is printed, not the confirmed one.
    m_printer->SetValue(QStringLiteral("[StartTime]"), PeriodText(m_loadedStart));
    m_printer->SetValue(QStringLiteral("[StopTime]"), PeriodText(m_loadedEnd));
    m_printer->Preview();
}

QList<QStringList> TFormLogView::CsvRows() const
{
    QList<QStringList> rows;
    QStringList title{LabelTop2->Caption(), PeriodText(m_loadedStart), PeriodText(m_loadedEnd)};
    if (!FilterText().isEmpty())
        title << FilterText();
    // GridCsvRows reads through the proxy, so only the messages the filter shows are saved.
    rows << title << GridCsvRows(*m_filter);
    return rows;
}

void TFormLogView::SaveCsvClick()
{
    const QString suggested =
        QStringLiteral("Журнал событий ") + LoadedPeriodName() + QStringLiteral(".csv");
    const QString path = AskCsvFileName(this, suggested);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteCsvFile(path, CsvRows(), &error))
        ShowError(error);
}
