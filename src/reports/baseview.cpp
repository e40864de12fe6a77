/*
 * Builds the database browse window: date and time pickers with a load button above a grid of
 * pu_data rows, plus a status line. A load takes two round trips: a count query, possibly followed
 * by a question to the operator when the count passes a threshold, then a streamed select on the
 * worker's thread that hands rows back in timed batches. Each load carries a serial from
 * TLoadState, and each answer, batch or question reply is dropped once its serial is no longer
 * current. Only a load that finished whole enables saving the grid as CSV, named by its interval.
 */
#include "reports/baseview.h"

#include "core/dbworker.h"
#include "core/global.h"
#include "history/loadstate.h"
#include "reports/gridkit.h"

#include "platform/csvexport.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/plural.h"

#include <QAction>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Used as the window title, as the title of message boxes, and as the first cell of the CSV header
// row.
const QString Caption = QStringLiteral("Просмотр базы данных");
const QString TimeField = QStringLiteral("RecMoment");
const QString NumberFormat = QStringLiteral("### ##0.0");
const QString MomentFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
const QString TasksGroup = QStringLiteral("Задания");
// A fixed text passed to TLoadState::Failed beside the specific reason.
const QString LoadFaultText = QStringLiteral("Ошибка в TFormBaseView::ButLoadClick()");

constexpr int PanelTopHeight = 41;
constexpr int StatusHeight = 26;

// The window's face: "Courier New" 16 pixels bold, navy.
void SetWindowFace(TFont &font)
{
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-16);
    font.SetStyle(fsBold);
    font.SetColor(clNavy);
}

// Moments compared as whole seconds, as the server keeps them.
qint64 Seconds(TDateTime moment)
{
    // TDateTime counts days, so multiplying by 86400 gives seconds, rounded to the nearest; 0.5
    // day gives 43200. Rounding makes two pickers showing the same second compare equal despite
    // floating-point residue.
    return std::llround(moment * 86400.0);
}

QString Records(qint64 count)
{
    return CountText(count, u"запись", u"записи", u"записей");
}

QString IntervalText(TDateTime moment)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), moment);
}

// The title defaults to the field name; numbers align right and checks are centred, while other
// kinds keep the column's default alignment.
TGridColumn Column(const QString &field, int width, TGridColumn::TKind kind,
                   const QString &group = {}, TColor color = clNone)
{
    TGridColumn column;
    column.Field = field;
    column.Title = field;
    column.Group = group;
    column.Width = width;
    column.Kind = kind;
    column.Color = color;
    if (kind == TGridColumn::Number) {
        column.Alignment = Qt::AlignRight | Qt::AlignVCenter;
    } else if (kind == TGridColumn::Check) {
        column.Alignment = Qt::AlignCenter;
    }
    return column;
}

// The columns run in screen order: the moment, nine measured values, two flags, then the task
// set-points under one group heading, with lilac and cream backgrounds in turn.
QList<TGridColumn> BrowseColumns()
{
    const TColor lilac = RGBColor(238, 221, 255);
    TGridColumn time = Column(TimeField, 168, TGridColumn::DateTime);
    time.Title = QStringLiteral("Дата, время");
    time.Format = MomentFormat;
    time.Alignment = Qt::AlignCenter;
    QList<TGridColumn> columns{time};
    for (const char *field :
         {"PLS", "PLSZ", "URNS", "URNS2", "URKS", "VODA1", "VODA2", "DSUS", "NAGR"}) {
        TGridColumn number = Column(QLatin1String(field), 80, TGridColumn::Number);
        number.Format = NumberFormat;
        columns << number;
    }
    columns << Column(QStringLiteral("RAB"), 50, TGridColumn::Check)
            << Column(QStringLiteral("RN"), 50, TGridColumn::Check);
    // The field _PLSZ keeps the task value apart from the measured PLSZ, while both show the title
    // PLSZ.
    TGridColumn task = Column(QStringLiteral("_PLSZ"), 70, TGridColumn::Number, TasksGroup, lilac);
    task.Title = QStringLiteral("PLSZ");
    columns << task
            << Column(QStringLiteral("MAX_UKS"), 80, TGridColumn::Check, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UKS"), 80, TGridColumn::Check, TasksGroup, lilac)
            << Column(QStringLiteral("MAX_UNS"), 80, TGridColumn::Check, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UNS"), 80, TGridColumn::Check, TasksGroup, lilac)
            << Column(QStringLiteral("MAX_UNS2"), 0, TGridColumn::Number, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UNS2"), 0, TGridColumn::Number, TasksGroup, lilac);
    // SMALLINT set-points: two bytes a row.
    columns[columns.size() - 2].Whole = true;
    // Whole is set on the last two columns, MAX_UNS2 and MIN_UNS2, by position, so they must stay
    // last in the list.
    columns[columns.size() - 1].Whole = true;
    return columns;
}

} // namespace

// The job's reader of the rows; what it read since the last batch is left
// for the answer.
struct TFormBaseView::TLoad
{
    // Shared by the streaming job and the final answer, so the rows read after the last batch
    // still reach the grid in Finished.
    TGridRowReader Reader;
};

QString TFormBaseView::BrowseStatement(TDateTime start, TDateTime end, qint64 limit)
{
    // RecMomentFilter supplies the where clause; rows come in time order, so a limit keeps the
    // earliest rows of the interval.
    QString text = QStringLiteral("select * from pu_data ") + RecMomentFilter(start, end) +
                   QStringLiteral(" ORDER BY RecMoment");
    // A limit of 0 means the whole interval; CountAnswered passes m_maxRows only when the count
    // exceeds it.
    if (limit > 0)
        text += QStringLiteral(" limit ") + QString::number(limit);
    return text;
}

QString TFormBaseView::CountStatement(TDateTime start, TDateTime end)
{
    // Gives one row with the column Rez, which CountAnswered looks up by name.
    return QStringLiteral("select count(*) Rez from pu_data ") + RecMomentFilter(start, end);
}

TFormBaseView::TFormBaseView(TDbWorker &worker, TClock clock, QWidget *parent)
    : TForm(QStringLiteral("FormBaseView"), Caption, clBtnFace, parent)
    , m_requests(new TDbRequests(worker, this))
    , m_clock(std::move(clock))
    , m_load(new TLoadState(m_clock, this))
{
    // A load made stale has its statement ended on the server: a month
    // superseded by a day frees the worker at once.
    m_requests->SetInterruptible(true);
    // The face goes into the widget font and navy into the palette's text roles, so children
    // without their own settings inherit both.
    TFont face;
    SetWindowFace(face);
    setFont(face.ToQFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(clNavy));
    palette.setColor(QPalette::Text, ColorToQColor(clNavy));
    palette.setColor(QPalette::ButtonText, ColorToQColor(clNavy));
    setPalette(palette);

    // The panel and the grid must exist before StackGridWindow places them and returns the status
    // label that ShowStatus writes to.
    CreateTopPanel();
    CreateGrid();

    LabelStatus = StackGridWindow(*this, PanelTop, PageControl1, StatusHeight);

    // FormCreate: both date pickers show today.
    const TDateTimeFields today = DecodeDateTime(std::trunc(m_clock()));
    const QDate date(today.Year, today.Month, today.Day);
    DateTimePicker1->setDate(date);
    DateTimePicker3->setDate(date);
}

TFormBaseView::~TFormBaseView() = default;

void TFormBaseView::CreateTopPanel()
{
    PanelTop = AddComponent(new TPanel(this), "PanelTop");
    PanelTop->setFixedHeight(PanelTopHeight);

    // The labels in the window's face, each fixed at the size of its text
    // (the first wraps at its longest word), so that the row gives them room.
    const auto label = [this](const char *name, const QString &caption, const QString &widest) {
        auto *shown = AddComponent(new TLabel(PanelTop), name);
        shown->SetTransparent(true);
        SetWindowFace(*shown->Font());
        // With a widest word, the label is made as wide as that word plus 2 pixels and wraps, so
        // "Интервал просмотра:" takes two lines.
        if (!widest.isEmpty()) {
            shown->SetWordWrap(true);
            shown->resize(QFontMetrics(shown->Font()->ToQFont()).horizontalAdvance(widest) + 2,
                          shown->height());
        }
        shown->SetCaption(caption);
        shown->setFixedSize(shown->size());
        return shown;
    };
    Label1 = label("Label1", QStringLiteral("Интервал просмотра:"), QStringLiteral("просмотра:"));
    TLabel *from = label("Label2", QStringLiteral("от:"), {});
    TLabel *to = label("Label3", QStringLiteral("до:"), {});

    const auto datePicker = [this](const char *name) {
        auto *picker = AddComponent(new QDateEdit(PanelTop), name);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 30));
        return picker;
    };
    const auto timePicker = [this](const char *name, QTime initial) {
        auto *picker = AddComponent(new QTimeEdit(PanelTop), name);
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        picker->setTime(initial);
        return picker;
    };
    DateTimePicker1 = datePicker("DateTimePicker1");
    // The start at 00:00:00 and the end at 23:59:59 make the default interval cover the whole
    // chosen day.
    DateTimePicker2 = timePicker("DateTimePicker2", QTime(0, 0, 0));
    DateTimePicker3 = datePicker("DateTimePicker3");
    DateTimePicker4 = timePicker("DateTimePicker4", QTime(23, 59, 59));

    ButLoad = AddComponent(new QPushButton(QStringLiteral("Загрузить"), PanelTop), "ButLoad");
    ButLoad->setDefault(true);
    connect(ButLoad, &QPushButton::clicked, this, &TFormBaseView::ButLoadClick);

    auto *row = new QHBoxLayout(PanelTop);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    row->addWidget(Label1);
    row->addWidget(from);
    row->addWidget(DateTimePicker1);
    row->addWidget(DateTimePicker2);
    row->addSpacing(10);
    row->addWidget(to);
    row->addWidget(DateTimePicker3);
    row->addWidget(DateTimePicker4);
    row->addSpacing(10);
    row->addWidget(ButLoad);
    // The stretch at the end keeps the controls packed to the left.
    row->addStretch(1);

    // The default button: Enter anywhere on the panel loads.
    OnEnterKey(this, {DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4, ButLoad},
               [this] { ButLoadClick(); });
}

void TFormBaseView::CreateGrid()
{
    PageControl1 = AddComponent(new QTabWidget(this), "PageControl1");
    auto *page = AddComponent(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(page, QStringLiteral("Основная база данных"));

    // The model owns the column set and the rows; the grid only views it, and loads fill it
    // through AppendRows.
    m_model = new TGridModel(BrowseColumns(), this);
    DBGrid1 = AddComponent(new TGridView(page), "DBGrid1");
    DBGrid1->SetGridModel(m_model);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(DBGrid1);

    ActionSaveCsv = new QAction(QStringLiteral("Сохранить в файл CSV..."), this);
    ActionSaveCsv->setObjectName(QStringLiteral("ActionSaveCsv"));
    connect(ActionSaveCsv, &QAction::triggered, this, &TFormBaseView::SaveCsvClick);
    // Starts disabled; SetBusy enables it through TLoadState's WaitingChanged once a load has
    // completed.
    ActionSaveCsv->setEnabled(false);
    connect(m_load, &TLoadState::WaitingChanged, this, &TFormBaseView::SetBusy);
    DBGrid1->addAction(ActionSaveCsv);
    // ActionsContextMenu turns the grid's actions into its right-click menu.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

TDateTime TFormBaseView::ChosenStart() const
{
    const QDate date = DateTimePicker1->date();
    const QTime time = DateTimePicker2->time();
    // The date gives whole days and the time the fraction, summed into one TDateTime; the
    // milliseconds are always 0.
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), 0);
}

TDateTime TFormBaseView::ChosenEnd() const
{
    const QDate date = DateTimePicker3->date();
    const QTime time = DateTimePicker4->time();
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), 0);
}

void TFormBaseView::ButLoadClick()
{
    const TDateTime start = ChosenStart();
    const TDateTime end = ChosenEnd();
    // Equal moments are allowed; only an end earlier than the start by at least a whole second,
    // after rounding, is refused.
    if (Seconds(end) < Seconds(start)) {
        const QString text = QStringLiteral("Конец интервала (") + IntervalText(end) +
                             QStringLiteral(") раньше его начала (") + IntervalText(start) +
                             QStringLiteral(").");
        MessageDlg(text, Caption, mtWarning, mbOK, mbOK);
        return;
    }
    // A newer load makes the running one stale: its batches and answer are
    // dropped, and the worker stops reading it.
    const quint64 serial = m_load->Begin();
    ShowStatus(QStringLiteral("Подсчёт записей за ") + IntervalText(start) + QStringLiteral(" – ") +
                   IntervalText(end) + QStringLiteral("..."),
               false);
    // The count goes first; its answer decides whether to load and how much, and it carries the
    // serial so that a later click makes it stale.
    m_requests->PostStatement(CountStatement(start, end), {},
                              [this, serial, start, end](const TDbResult &result) {
                                  CountAnswered(serial, start, end, result);
                              });
}

void TFormBaseView::CountAnswered(quint64 serial, TDateTime start, TDateTime end,
                                  const TDbResult &result)
{
    if (!m_load->IsCurrent(serial))
        return;
    // A failed or empty result ends the load as failed, with the worker's reason in the status.
    if (!result.Ok || result.Sets.isEmpty()) {
        GiveUp(serial, QStringLiteral("Данные не загружены: ") + result.Reason(), true);
        return;
    }
    const TDbRows &rows = result.Sets.constLast();
    const int column = rows.Column(u"Rez");
    // A missing Rez column or an empty result counts as zero records, which then loads without a
    // question.
    const qint64 count =
        column >= 0 && !rows.Rows.isEmpty() ? rows.Rows.constFirst().value(column).toLongLong() : 0;
    qint64 limit = 0;
    QString question;
    // Above m_maxRows the load is capped and needs a yes; between m_askAboveRows and m_maxRows the
    // whole interval loads after a yes; otherwise nothing is asked. With m_maxRows at 1000, a
    // count of 1500 asks to load the first 1000.
    if (count > m_maxRows) {
        // More than the grid holds: the first part of the interval, or none.
        limit = m_maxRows;
        question = QStringLiteral("За интервал ") + IntervalText(start) + QStringLiteral(" – ") +
                   IntervalText(end) + QStringLiteral(" в базе ") + Records(count) +
                   QStringLiteral(", а окно показывает не более ") + Records(m_maxRows) +
                   QStringLiteral(".\nЗагрузить первые ") + QString::number(m_maxRows) +
                   QStringLiteral(" от начала интервала?");
    } else if (count > m_askAboveRows) {
        question = QStringLiteral("За интервал ") + IntervalText(start) + QStringLiteral(" – ") +
                   IntervalText(end) + QStringLiteral(" в базе ") + Records(count) +
                   QStringLiteral(". Их загрузка займёт время и память.\n"
                                  "Загрузить все?");
    }
    if (!question.isEmpty()) {
        const TModalResult answer = MessageDlg(question, Caption, mtConfirmation, mbYesNo, mbNo);
        // Another load may have begun while the question was open.
        if (!m_load->IsCurrent(serial))
            return;
        // Declining counts as an abandonment, not a failure: GiveUp calls Abandon, and the status
        // still shows the reason in red.
        if (answer != mrYes) {
            GiveUp(serial, QStringLiteral("Загрузка отменена: в интервале ") + Records(count),
                   false);
            return;
        }
    }
    PostLoad(serial, start, end, limit, count);
}

void TFormBaseView::PostLoad(quint64 serial, TDateTime start, TDateTime end, qint64 limit,
                             qint64 count)
{
    // m_statement keeps the text of the last browse posted; the job takes its own copy by value.
    m_statement = BrowseStatement(start, end, limit);
    // The job on the worker's thread and the answer on the window's thread both hold the reader,
    // so it lives until the later of them lets go.
    auto load = std::make_shared<TLoad>();
    load->Reader = m_model->Reader();
    // Runs on the worker's thread; `this` is touched only by the calls it
    // hands back, which run on the window's thread while it is there.
    auto job = [this, load, serial, statement = m_statement, interval = m_batchIntervalMs,
                failAfter = m_failAfterRows](TDbSession &session) {
        TGridRowReader &reader = load->Reader;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        // The column names reach the reader before any row; returning true lets the stream go on.
        const auto columns = [&](const QStringList &names) {
            reader.SetFields(names);
            return true;
        };
        qint64 read = 0;
        const auto take = [&](const TDbRawRow &raw) {
            reader.Read(raw);
            // read counts from 1, so failAfter = N fails just after the Nth row is read; a value
            // of 0 or less never fires.
            if (++read == failAfter) {
                session.Fail(QStringLiteral("Связь с сервером прервана"));
                return false;
            }
            // The line and the clock are asked every 128 rows.
            if ((read & 127) != 0)
                return true;
            // Once session.Wanted() turns false the stream stops, so a stale load ends within the
            // next 128 rows.
            if (!session.Wanted())
                return false;
            if (sinceBatch.elapsed() < interval)
                return true;
            // Take empties the reader, so each batch holds only the rows since the previous one;
            // the rows travel by pointer and are moved into Batch.
            auto rows = std::make_shared<TGridRows>(reader.Take());
            session.Progress([this, serial, rows] { Batch(serial, std::move(*rows)); });
            // The timer restarts only after a batch is handed over, so batches are at least
            // `interval` milliseconds apart.
            sinceBatch.restart();
            return true;
        };
        session.Stream(statement, columns, take);
    };
    // Finished gets the same TLoad, so rows left in the reader after the last batch are not lost.
    m_requests->Post(std::move(job),
                     [this, serial, start, end, limit, count, load](const TDbResult &result) {
                         Finished(serial, start, end, limit, count, result, *load);
                     });
}

void TFormBaseView::Batch(quint64 serial, TGridRows &&rows)
{
    if (!m_load->IsCurrent(serial))
        return;
    // m_shownSerial tells whether this load already owns the grid: when serial 7 replaces the rows
    // of serial 6, the grid is cleared once, on its first batch, and later batches append.
    if (m_shownSerial != serial) {
        // The first rows of the load take the place of the shown ones, which
        // are released now: the operator asked for another interval.
        m_model->Clear();
        m_shownSerial = serial;
        // The grid now holds partial rows, so CSV saving stays off until Finished sets this back.
        m_complete = false;
    }
    m_model->AppendRows(std::move(rows));
    ShowStatus(QStringLiteral("Загрузка: ") + Records(m_model->rowCount()) + QStringLiteral("..."),
               false);
    // RowsArrived reports the running total, not the size of the batch.
    Q_EMIT RowsArrived(m_model->rowCount());
}

void TFormBaseView::Finished(quint64 serial, TDateTime start, TDateTime end, qint64 limit,
                             qint64 count, const TDbResult &result, TLoad &load)
{
    if (!m_load->IsCurrent(serial))
        return;
    if (!result.Ok) {
        if (m_shownSerial == serial) {
            // Part of the interval came: it stays, said to be incomplete.
            m_model->AppendRows(load.Reader.Take());
            GiveUp(serial,
                   QStringLiteral("Загружено не полностью: ") + Records(m_model->rowCount()) +
                       QStringLiteral(" от ") + IntervalText(start) +
                       QStringLiteral(", остальные не загружены: ") + result.Reason(),
                   true);
            return;
        }
        // When no batch arrived, the grid keeps the previous load's rows, and m_complete stays as
        // it was.
        GiveUp(serial, QStringLiteral("Данные не загружены: ") + result.Reason(), true);
        return;
    }
    // A load that ends before its first batch, with fewer than 128 rows or faster than the batch
    // interval, replaces the grid here.
    if (m_shownSerial != serial) {
        m_model->Clear();
        m_shownSerial = serial;
    }
    m_model->AppendRows(load.Reader.Take());
    m_complete = true;
    // The interval is recorded only here, so the CSV header and the file name always describe a
    // complete load.
    m_loadedStart = start;
    m_loadedEnd = end;
    m_load->Succeeded(serial);
    // With a limit of 1000, a count of 1500 and 1000 rows shown, this reads "первые 1000 записей
    // из 1500"; otherwise it gives only the record count.
    const QString rows = limit > 0 && count > m_model->rowCount()
                             ? QStringLiteral("первые ") + Records(m_model->rowCount()) +
                                   QStringLiteral(" из ") + QString::number(count)
                             : Records(m_model->rowCount());
    ShowStatus(QStringLiteral("Загружено: ") + rows + QStringLiteral(" за ") + IntervalText(start) +
                   QStringLiteral(" – ") + IntervalText(end),
               false);
    Q_EMIT LoadFinished(true);
}

void TFormBaseView::GiveUp(quint64 serial, const QString &why, bool failed)
{
    // true records a failure under LoadFaultText, false abandons the load; both show the reason in
    // red and emit LoadFinished(false).
    if (failed)
        m_load->Failed(serial, LoadFaultText, why);
    else
        m_load->Abandon();
    ShowStatus(why, true);
    Q_EMIT LoadFinished(false);
}

bool TFormBaseView::Loading() const
{
    return m_load->Out();
}

void TFormBaseView::SetBusy(bool busy)
{
    // The file holds the rows of a complete load, named by its interval:
    // while rows stream in, or before any load, there is none to save.
    ActionSaveCsv->setEnabled(!busy && m_complete);
    if (busy) {
        DBGrid1->setCursor(Qt::BusyCursor);
    } else {
        DBGrid1->unsetCursor();
    }
}

void TFormBaseView::ShowStatus(const QString &text, bool fault)
{
    LabelStatus->Font()->SetColor(fault ? clRed : clNavy);
    LabelStatus->SetCaption(text);
}

QString TFormBaseView::StatusText() const
{
    return LabelStatus->Caption();
}

int TFormBaseView::RowCount() const
{
    return m_model->rowCount();
}

qsizetype TFormBaseView::RowBytes() const
{
    return m_model->RowBytes();
}

QList<QStringList> TFormBaseView::CsvRows() const
{
    QList<QStringList> rows;
    // The first row names the window and the loaded interval, ahead of the grid's own rows.
    rows << QStringList{Caption, IntervalText(m_loadedStart), IntervalText(m_loadedEnd)};
    rows << GridCsvRows(*m_model);
    return rows;
}

void TFormBaseView::SaveCsvClick()
{
    // A call while the action is disabled does nothing, as the menu would.
    if (!ActionSaveCsv->isEnabled())
        return;
    // The interval in the name, with no character a file name may not hold.
    const QString moment = QStringLiteral("yyyy-mm-dd hh.nn.ss");
    const QString suggested = QStringLiteral("База данных ") +
                              FormatDateTime(moment, m_loadedStart) + QStringLiteral(" – ") +
                              FormatDateTime(moment, m_loadedEnd) + QStringLiteral(".csv");
    const QString path = AskCsvFileName(this, suggested);
    // An empty path means the operator cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // On failure the reason filled in by WriteCsvFile is shown, and the grid is left as it was.
    if (!WriteCsvFile(path, CsvRows(), &error))
        ShowError(error);
}
