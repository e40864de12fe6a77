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
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <utility>

namespace {

const QString Caption = QStringLiteral("Просмотр базы данных");
const QString TimeField = QStringLiteral("RecMoment");
const QString NumberFormat = QStringLiteral("### ##0.0");
const QString MomentFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
const QString TasksGroup = QStringLiteral("Задания");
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
    TGridColumn task = Column(QStringLiteral("_PLSZ"), 70, TGridColumn::Number, TasksGroup, lilac);
    task.Title = QStringLiteral("PLSZ");
    columns << task
            << Column(QStringLiteral("MAX_UKS"), 80, TGridColumn::Check, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UKS"), 80, TGridColumn::Check, TasksGroup, lilac)
            << Column(QStringLiteral("MAX_UNS"), 80, TGridColumn::Check, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UNS"), 80, TGridColumn::Check, TasksGroup, lilac)
            << Column(QStringLiteral("MAX_UNS2"), 0, TGridColumn::Number, TasksGroup, clCream)
            << Column(QStringLiteral("MIN_UNS2"), 0, TGridColumn::Number, TasksGroup, lilac);
    return columns;
}

// Two decimal digits at `text`, or -1.
int Digits2(const char *text)
{
    const unsigned a = unsigned(text[0] - '0');
    const unsigned b = unsigned(text[1] - '0');
    return a < 10 && b < 10 ? int(a * 10 + b) : -1;
}

// A DATETIME as the server writes it ("yyyy-mm-dd hh:mm:ss", the fraction
// ignored); an invalid QDateTime when it is none.
QDateTime ParseMoment(std::string_view text)
{
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return {};
    const char *p = text.data();
    const int century = Digits2(p);
    const int year = Digits2(p + 2);
    if (century < 0 || year < 0)
        return {};
    const QDate date(century * 100 + year, Digits2(p + 5), Digits2(p + 8));
    const QTime time(Digits2(p + 11), Digits2(p + 14), Digits2(p + 17));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// One field of a streamed row as the grid keeps it: NULL, a moment for the
// time column, a number, or failing both the text.
QVariant Cell(const TDbRawRow &row, int column, bool moment)
{
    if (row.IsNull(column))
        return {};
    const std::string_view text = row.Text(column);
    if (moment) {
        const QDateTime value = ParseMoment(text);
        if (value.isValid())
            return value;
    } else {
        double value = 0;
        const char *end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc() && stop == end && !text.empty())
            return value;
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// What the job leaves for the answer: the names of the columns and the rows
// read since the last batch.
struct TFormBaseView::TLoad
{
    QStringList Fields;
    QList<QVariantList> Rest;
};

QString TFormBaseView::BrowseStatement(TDateTime start, TDateTime end)
{
    return QStringLiteral("select * from pu_data ") + RecMomentFilter(start, end) +
           QStringLiteral(" ORDER BY RecMoment");
}

QString TFormBaseView::CountStatement(TDateTime start, TDateTime end)
{
    return QStringLiteral("select count(*) Rez from pu_data ") + RecMomentFilter(start, end);
}

TFormBaseView::TFormBaseView(TDbWorker &worker, TClock clock, QWidget *parent)
    : TForm(QStringLiteral("FormBaseView"), Caption, clBtnFace, parent)
    , m_requests(new TDbRequests(worker, this))
    , m_clock(std::move(clock))
    , m_load(new TLoadState(m_clock, this))
{
    TFont face;
    SetWindowFace(face);
    setFont(face.ToQFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(clNavy));
    palette.setColor(QPalette::Text, ColorToQColor(clNavy));
    palette.setColor(QPalette::ButtonText, ColorToQColor(clNavy));
    setPalette(palette);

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

    const QList<TGridColumn> columns = BrowseColumns();
    m_current = new TGridModel(columns, this);
    m_incoming = new TGridModel(columns, this);
    m_shown = new QIdentityProxyModel(this);
    m_shown->setSourceModel(m_current);

    DBGrid1 = AddComponent(new TGridView(page), "DBGrid1");
    DBGrid1->SetGridModel(m_current, m_shown);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(DBGrid1);

    ActionSaveCsv = new QAction(QStringLiteral("Сохранить в файл CSV..."), this);
    ActionSaveCsv->setObjectName(QStringLiteral("ActionSaveCsv"));
    connect(ActionSaveCsv, &QAction::triggered, this, &TFormBaseView::SaveCsvClick);
    ActionSaveCsv->setEnabled(false);
    connect(m_load, &TLoadState::WaitingChanged, this, &TFormBaseView::SetBusy);
    DBGrid1->addAction(ActionSaveCsv);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

TDateTime TFormBaseView::ChosenStart() const
{
    const QDate date = DateTimePicker1->date();
    const QTime time = DateTimePicker2->time();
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
    if (!result.Ok || result.Sets.isEmpty()) {
        GiveUp(serial, QStringLiteral("Данные не загружены: ") + result.Reason(), true);
        return;
    }
    const TDbRows &rows = result.Sets.constLast();
    const int column = rows.Column(u"Rez");
    const qint64 count =
        column >= 0 && !rows.Rows.isEmpty() ? rows.Rows.constFirst().value(column).toLongLong() : 0;
    if (count > m_askAboveRows) {
        const QString text = QStringLiteral("За интервал ") + IntervalText(start) +
                             QStringLiteral(" – ") + IntervalText(end) +
                             QStringLiteral(" в базе ") + Records(count) +
                             QStringLiteral(". Их загрузка займёт время и память.\n"
                                            "Загрузить все?");
        const TModalResult answer = MessageDlg(text, Caption, mtConfirmation, mbYesNo, mbNo);
        // Another load may have begun while the question was open.
        if (!m_load->IsCurrent(serial))
            return;
        if (answer != mrYes) {
            GiveUp(serial, QStringLiteral("Загрузка отменена: в интервале ") + Records(count),
                   false);
            return;
        }
    }
    PostLoad(serial, start, end);
}

void TFormBaseView::PostLoad(quint64 serial, TDateTime start, TDateTime end)
{
    m_statement = BrowseStatement(start, end);
    auto load = std::make_shared<TLoad>();
    // Runs on the worker's thread; `this` is touched only by the calls it
    // hands back, which run on the window's thread while it is there.
    auto job = [this, load, serial, statement = m_statement,
                interval = m_batchIntervalMs](TDbSession &session) {
        int time = -1;
        int fields = 0;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        const auto columns = [&](const QStringList &names) {
            load->Fields = names;
            fields = int(names.size());
            for (int i = 0; i < fields && time < 0; ++i) {
                if (names.at(i).compare(TimeField, Qt::CaseInsensitive) == 0)
                    time = i;
            }
            return true;
        };
        qint64 read = 0;
        const auto take = [&](const TDbRawRow &raw) {
            QVariantList row;
            row.reserve(fields);
            for (int c = 0; c < fields; ++c)
                row.append(Cell(raw, c, c == time));
            load->Rest.append(std::move(row));
            // The line and the clock are asked every 128 rows.
            if ((++read & 127) != 0)
                return true;
            if (!session.Wanted())
                return false;
            if (sinceBatch.elapsed() < interval)
                return true;
            session.Progress(
                [this, serial, names = load->Fields, rows = std::exchange(load->Rest, {})] {
                    Batch(serial, names, rows);
                });
            sinceBatch.restart();
            return true;
        };
        session.Stream(statement, columns, take);
    };
    m_requests->Post(std::move(job), [this, serial, start, end, load](const TDbResult &result) {
        Finished(serial, start, end, result, *load);
    });
}

void TFormBaseView::Batch(quint64 serial, const QStringList &fields,
                          const QList<QVariantList> &rows)
{
    if (!m_load->IsCurrent(serial))
        return;
    if (m_incomingSerial != serial) {
        // The first rows of the load take the place of the shown ones (or of
        // those of a load it superseded); the last complete rows stay at
        // hand until the load is complete.
        m_incoming->BeginRows(fields);
        m_shown->setSourceModel(m_incoming);
        m_incomingSerial = serial;
    }
    m_incoming->AppendRows(rows);
    ShowStatus(QStringLiteral("Загрузка: ") + Records(m_incoming->rowCount()) +
                   QStringLiteral("..."),
               false);
    Q_EMIT RowsArrived(m_incoming->rowCount());
}

void TFormBaseView::Finished(quint64 serial, TDateTime start, TDateTime end,
                             const TDbResult &result, TLoad &load)
{
    if (!m_load->IsCurrent(serial))
        return;
    if (!result.Ok) {
        GiveUp(serial, QStringLiteral("Данные не загружены: ") + result.Reason(), true);
        return;
    }
    if (m_incomingSerial != serial) {
        m_incoming->BeginRows(load.Fields);
        m_shown->setSourceModel(m_incoming);
    }
    m_incoming->AppendRows(std::exchange(load.Rest, {}));
    // The complete load becomes the current rows; the older ones go.
    std::swap(m_current, m_incoming);
    m_incoming->Clear();
    m_incomingSerial = 0;
    m_loadedStart = start;
    m_loadedEnd = end;
    m_load->Succeeded(serial);
    ShowStatus(QStringLiteral("Загружено: ") + Records(m_current->rowCount()) +
                   QStringLiteral(" за ") + IntervalText(start) + QStringLiteral(" – ") +
                   IntervalText(end),
               false);
    Q_EMIT LoadFinished(true);
}

void TFormBaseView::GiveUp(quint64 serial, const QString &why, bool failed)
{
    if (m_incomingSerial != 0) {
        m_shown->setSourceModel(m_current);
        m_incoming->Clear();
        m_incomingSerial = 0;
    }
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
    ActionSaveCsv->setEnabled(!busy && m_load->LoadedOnce());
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
    return m_shown->rowCount();
}

QList<QStringList> TFormBaseView::CsvRows() const
{
    QList<QStringList> rows;
    rows << QStringList{Caption, IntervalText(m_loadedStart), IntervalText(m_loadedEnd)};
    rows << GridCsvRows(*m_shown);
    return rows;
}

void TFormBaseView::SaveCsvClick()
{
    if (!ActionSaveCsv->isEnabled())
        return;
    // The interval in the name, with no character a file name may not hold.
    const QString moment = QStringLiteral("yyyy-mm-dd hh.nn.ss");
    const QString suggested = QStringLiteral("База данных ") +
                              FormatDateTime(moment, m_loadedStart) + QStringLiteral(" – ") +
                              FormatDateTime(moment, m_loadedEnd) + QStringLiteral(".csv");
    const QString path = AskCsvFileName(this, suggested);
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteCsvFile(path, CsvRows(), &error))
        ShowError(error);
}
