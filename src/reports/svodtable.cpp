/*
 * Shows, for one confirmed production day, the hours a section ran, in a grid of four rows (shift
 * 1, shift 2, the whole day, the month up to that day) by three columns (under load, without load,
 * in all). ConfirmDay and the timer call ReloadTable, which builds the four statements with
 * DayStatements and runs them as one job on the worker. The job passes per-row answers to
 * Answered, which fills the cells and blanks the rows that failed. TLoadState, shared with the
 * period bar, holds the confirmed day, the ticket of the load that is out and the reload-due flag.
 * FormResize, LayoutGrid and PanelTopResize place every widget by hand on each resize.
 */
#include "reports/svodtable.h"

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "elements/outfield.h"
#include "history/loadstate.h"
#include "history/periodbar.h"
#include "reports/webprint.h"

#include "platform/csvexport.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");

const QString ReloadFaultText = QStringLiteral("Ошибка в TFormSvodTable::Reload()");
const QString LoadFaultText = QStringLiteral("Ошибка загрузки данных в сводную таблицу.");
const QString TimerFaultText = QStringLiteral("Ошибка в TFormSvodTable::TimerUpdateTimer");

// One decimal, groups of thousands; a zero shows as blank.
const QString FigureFormat = QStringLiteral("# ### ##0.0 ;-# ### ##0.0 ;  ;");

// 45000 ms between ticks; OneMinute is one minute as a fraction of a day, 1/1440.
constexpr int TimerInterval = 45000;
constexpr TDateTime OneMinute = 1.0 / 1440;

// The grid: the row titles, then the columns C1, C2 and C3.
constexpr int CenterWidth = 908;
constexpr int RowHeight = 105;
// Each left is the previous left plus its width: 185, then 185 + 240 = 425, then 425 + 241 = 666,
// ending at 906, within CenterWidth 908.
constexpr std::array<int, 4> ColumnLefts = {0, 185, 425, 666};
constexpr std::array<int, 4> ColumnWidths = {185, 240, 241, 240};

// A value column: Key is its result column and the suffix of its cell names, Tag is the tag Print
// selects by, and TitleField and Title are the name and text of its heading cell.
struct TColumn
{
    QStringView Key;
    int Tag;
    QStringView TitleField;
    QStringView Title;
};
constexpr std::array<TColumn, 3> Columns = {{
    {u"C1", 20, u"OutField22", u"Под нагрузкой, час"},
    {u"C2", 30, u"OutField16", u"Без нагрузки, час"},
    {u"C3", 40, u"OutField1", u"Общее время работы, час"},
}};

// Row titles as shown and as a sentence names the row, in the order of RowKeys.
constexpr std::array<QStringView, 4> RowTitles = {u"Смена 1", u"Смена 2", u"За сутки",
                                                  u"С начала\nмесяца"};
// RowWords names the rows that failed in the status text.
constexpr std::array<QStringView, 4> RowWords = {u"смена 1", u"смена 2", u"сутки",
                                                 u"с начала месяца"};

// Row-title cells get this tag, which is not one of the tags Print takes.
constexpr int RowTitleTag = 10;

QString DayText(TDateTime day)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
}

// The hours of [start, end], widened to whole hours, that the section ran:
// under load (C1), without load (C2) and in all (C3). A minute counts when it
// holds a running sample (under load, or without load), so that no period
// shows more hours than it has, whatever the recording rate; at one sample a
// minute this is the count of running samples over 60.
QString HoursStatement(TDateTime start, TDateTime end)
{
    const QString endText = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:59:59"), end);
    // Example: a start of 08:20 and an end of 19:40 become 08:00:00 and 19:59:59, so both end
    // hours count whole.
    const QString startText = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:00:00"), start);
    // L is 1 for a minute with any sample where RN > 0, and U for one with any sample where RN <=
    // 0; a minute holding both counts in C1 and in C2 but only once in C3.
    return QStringLiteral("select coalesce(sum(L), 0)/60 as C1, coalesce(sum(U), 0)/60 as C2, "
                          "count(*)/60 as C3 from\r\n"
                          "(select max(RN > 0) as L, max(RN <= 0) as U from pu_data\r\n"
                          "where RecMoment >= '") +
           startText + QStringLiteral("' and RecMoment <= '") + endText +
           QStringLiteral("' and RAB > 0\r\ngroup by RecMoment div 100) as Minutes");
}

// The statements of the four rows of `day`, and the period they cover
// together (the month row's start, the day's end).
QStringList DayStatements(TDateTime day, TDateTime &periodStart, TDateTime &periodEnd)
{
    TDateTime start = 0;
    TDateTime end = 0;
    QStringList statements;
    // The rows come in the order Shift1, Shift2, WholeDay, month; ShiftPeriod may throw, and
    // ReloadTable catches it.
    ShiftPeriod(day, Shift1, start, end);
    statements << HoursStatement(start, end);
    ShiftPeriod(day, Shift2, start, end);
    statements << HoursStatement(start, end);
    ShiftPeriod(day, WholeDay, start, end);
    statements << HoursStatement(start, end);
    // The day's end is kept before the month call overwrites end.
    const TDateTime dayEnd = end;
    // From the whole day of the 1st of the month to the end of this day.
    const TDateTimeFields fields = DecodeDateTime(day);
    // Example: for the 17th, the month row runs from the start of the 1st's production day to the
    // end of the 17th's.
    ShiftPeriod(EncodeDate(fields.Year, fields.Month, 1), WholeDay, start, end);
    statements << HoursStatement(start, dayEnd);
    // The returned period therefore spans the month so far, which the timer's "now inside the
    // period" test uses.
    periodStart = start;
    periodEnd = dayEnd;
    return statements;
}

} // namespace

TFormSvodTable::TFormSvodTable(TDbWorker &worker, const TSQLConnection &connection, TClock clock,
                               QWidget *parent)
    : TForm(QStringLiteral("FormSvodTable"),
            QStringLiteral("Таблица учета работы обогатительного  гидроциклона"), clBtnFace, parent)
    , m_requests(new TDbRequests(worker, this))
    , m_connection(connection)
    , m_clock(std::move(clock))
    , m_load(new TLoadState(m_clock, this))
{
    // A reload made stale has its statements ended on the server.
    m_requests->SetInterruptible(true);
    CreateTopPanel();
    CreateGrid();

    PanelBottom = AddComponent(new TPanel(this), "PanelBottom");
    PanelBottom->SetBevelOuter(bvNone);
    LabelStatus = AddComponent(new TLabel(PanelBottom), "LabelStatus");
    LabelStatus->SetAutoSize(false);
    LabelStatus->SetWordWrap(true);
    LabelStatus->SetTransparent(true);
    LabelStatus->Font()->SetFace(TimesNewRoman, 19, clMaroon);

    PanelWait = AddWaitPanel(*this, *m_load, QSize(460, 80), clWindowText, Qt::BusyCursor);

    // Outside the visible area: Enter anywhere in the window presses it.
    ButReload = AddReloadButton(*this, [this] { ButReloadClick(); });
    // The status caption is set only through this connection, from faults raised via TLoadState.
    connect(m_load, &TLoadState::FaultChanged, LabelStatus, &TLabel::SetCaption);

    ActionSaveCsv = new QAction(QStringLiteral("Сохранить таблицу в файл CSV..."), this);
    ActionSaveCsv->setObjectName(QStringLiteral("ActionSaveCsv"));
    connect(ActionSaveCsv, &QAction::triggered, this, &TFormSvodTable::SaveCsvClick);
    addAction(ActionSaveCsv);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // FormCreate: the production day of now, its whole day as the period.
    const TDateTime now = m_clock();
    // Today is the production day that holds now; it is confirmed at once, so the first reload
    // loads it.
    const TDateTime today = m_load->Today();
    m_load->Confirm(today);
    try {
        ShiftPeriod(today, WholeDay, m_periodStart, m_periodEnd);
    } catch (const std::exception &) {
        // A shift start that is no hour: the first reload says so.
    }
    m_loadedDay = today;
    // The constructor loads nothing; the one-minute rule of the timer counts from this moment.
    m_lastReload = now;
    m_bar->SetPickerDay(today);
    m_bar->UpdateNextDay();

    TimerUpdate = new QTimer(this);
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    TimerUpdate->setInterval(TimerInterval);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormSvodTable::TimerUpdateTimer);
    TimerUpdate->start();
    // The first layout uses the window's present size.
    FormResize();
}

void TFormSvodTable::CreateTopPanel()
{
    PanelTop = AddComponent(new TPanel(this), "PanelTop");
    PanelTop->SetBevelOuter(bvNone);
    LabelCaption = AddComponent(new TLabel(PanelTop), "LabelCaption");
    LabelCaption->SetTransparent(true);
    LabelCaption->Font()->SetFace(TimesNewRoman, 24, clNavy);
    LabelCaption->SetCaption(
        QStringLiteral("Таблица учета работы обогатительного  гидроциклона за"));

    m_bar = new TPeriodBar(*m_load, PanelTop, TPeriodBar::DaySteps);
    for (QWidget *widget : m_bar->Widgets())
        AddComponent(widget);
    QDateEdit *DateTimePicker1 = m_bar->Picker();
    TFont pickerFont;
    pickerFont.SetFace(TimesNewRoman, 22, clNavy);
    DateTimePicker1->setFont(pickerFont.ToQFont());
    DateTimePicker1->resize(190, DateTimePicker1->sizeHint().height());

    for (QPushButton *step : {m_bar->PrevDay(), m_bar->NextDay()})
        step->resize(36, DateTimePicker1->height());
    // A day step confirms and reloads at once, with no Enter needed.
    connect(m_bar, &TPeriodBar::Stepped, this, [this] { ConfirmDay(m_bar->PickerDay()); });
    ButSaveCsv = AddComponent(new QPushButton(QStringLiteral("CSV..."), PanelTop), "ButSaveCsv");
    ButSaveCsv->setToolTip(QStringLiteral("Сохранить таблицу в файл CSV"));
    // The button takes no keyboard focus, so a click leaves focus where it was.
    ButSaveCsv->setFocusPolicy(Qt::NoFocus);
    ButSaveCsv->resize(70, DateTimePicker1->height());
    connect(ButSaveCsv, &QPushButton::clicked, this, &TFormSvodTable::SaveCsvClick);
}

TOutField *TFormSvodTable::AddField(QWidget *parent, const QString &name, int tag, TColor fill)
{
    auto *field = new TOutField(parent);
    field->setObjectName(name);
    AddComponent(field);
    field->SetTag(tag);
    field->Brush()->SetColor(fill);
    return field;
}

void TFormSvodTable::AddTitle(TOutField &field, const QString &text)
{
    // The field itself shows a blank; the title is a label on it that may
    // take two lines.
    field.SetCaption(QStringLiteral(" "));
    // The label is the field's only direct TLabel child, and LayoutGrid finds it that way to fit
    // it inside the field.
    auto *label = new TLabel(&field);
    label->setObjectName(QStringLiteral("Label") + field.objectName());
    AddComponent(label);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->Font()->SetFace(TimesNewRoman, 22, clNavy);
    label->SetCaption(text);
}

void TFormSvodTable::CreateGrid()
{
    PanelLeft = AddComponent(new TPanel(this), "PanelLeft");
    PanelLeft->SetBevelOuter(bvNone);
    PanelCenter = AddComponent(new TPanel(this), "PanelCenter");
    PanelCenter->SetBevelOuter(bvNone);

    // The corner cell: m_grid[0][0] is blank.
    OutField_00 = AddField(PanelCenter, QStringLiteral("OutField_00"), 0, clSilver);
    OutField_00->SetCaption(QStringLiteral(" "));
    OutField_00->resize(ColumnWidths[0], RowHeight);
    m_grid[0][0] = OutField_00;
    // The heading row fills m_grid[0][1..3], one cell per column.
    for (size_t c = 0; c < Columns.size(); ++c) {
        TOutField *title =
            AddField(PanelCenter, Columns[c].TitleField.toString(), Columns[c].Tag, clSilver);
        AddTitle(*title, Columns[c].Title.toString());
        m_grid[0][c + 1] = title;
    }
    for (size_t r = 0; r < RowKeys.size(); ++r) {
        const QString key = RowKeys[r].toString();
        TOutField *title = AddField(PanelCenter, QStringLiteral("OutField") + key.chopped(1),
                                    RowTitleTag, clSilver);
        AddTitle(*title, RowTitles[r].toString());
        m_grid[r + 1][0] = title;
        for (size_t c = 0; c < Columns.size(); ++c) {
            TOutField *field =
                AddField(PanelCenter, QStringLiteral("OutField") + key + Columns[c].Key.toString(),
                         Columns[c].Tag, clCream);
            field->Font()->SetFace(TimesNewRoman, 27, clNavy);
            field->SetAlignment(taRightJustify);
            field->SetOutFormat(FigureFormat);
            m_grid[r + 1][c + 1] = field;
        }
    }
}

void TFormSvodTable::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TFormSvodTable::FormResize()
{
    const int w = width();
    const int h = height();
    const int margin = std::max(0, (w - CenterWidth) / 2);
    // Example: a window of 1200×800 with cells 105 high gives margin (1200 − 908) / 2 = 146, band
    // (800 − 525) / 2 = 137 and middle 526.
    const int band = std::max(0, (h - 5 * OutField_00->height()) / 2);
    const int middle = std::max(0, h - 2 * band);
    PanelTop->setGeometry(0, 0, w, band);
    PanelBottom->setGeometry(0, h - band, w, band);
    PanelLeft->setGeometry(0, band, margin, middle);
    PanelCenter->setGeometry(margin, band, CenterWidth, middle);
    LayoutGrid();
    // The status label sits in the bottom panel, aligned with the grid, 6 px below the panel's
    // top.
    LabelStatus->setGeometry(margin, 6, CenterWidth, std::max(0, band - 6));
    PanelWait->move(margin + (CenterWidth - PanelWait->width()) / 2,
                    band + (middle - PanelWait->height()) / 2);
    // Runs last because it reads the top panel's new size.
    PanelTopResize();
}

void TFormSvodTable::LayoutGrid()
{
    // The day row takes what the other four leave.
    const int dayHeight = std::max(0, PanelCenter->height() - 4 * RowHeight);
    const std::array<int, 5> tops = {0, RowHeight, 2 * RowHeight, 3 * RowHeight,
                                     3 * RowHeight + dayHeight};
    const std::array<int, 5> heights = {RowHeight, RowHeight, RowHeight, dayHeight, RowHeight};
    for (size_t r = 0; r < m_grid.size(); ++r) {
        for (size_t c = 0; c < m_grid[r].size(); ++c) {
            TOutField *field = m_grid[r][c];
            field->setGeometry(ColumnLefts[c], tops[r], ColumnWidths[c], heights[r]);
            // Only heading and title cells carry a label; data cells find none.
            if (auto *title = field->findChild<TLabel *>(QString(), Qt::FindDirectChildrenOnly))
                title->setGeometry(field->rect().adjusted(4, 2, -4, -2));
        }
    }
}

void TFormSvodTable::PanelTopResize()
{
    const int tw = LabelCaption->width();
    const int th = LabelCaption->height();
    QDateEdit *DateTimePicker1 = m_bar->Picker();
    const int pw = DateTimePicker1->width();
    const int ph = DateTimePicker1->height();
    // Centred as title and picker, unless the buttons after them would then
    // run past the panel's right edge.
    int buttons = 7;
    for (const QPushButton *button : {m_bar->PrevDay(), m_bar->NextDay(), ButSaveCsv})
        buttons += button->width() + 4;
    const int x = std::max(0, std::min((PanelTop->width() - tw - pw - 10) / 2,
                                       PanelTop->width() - tw - 10 - pw - buttons));
    const int h = std::max(th, ph);
    // Both stand on a line 24 pixels above the panel's bottom.
    const int base = PanelTop->height() - h - 24;
    LabelCaption->move(x, (h - th) / 2 + base);
    DateTimePicker1->move(x + tw + 10, (h - ph) / 2 + base);
    int left = DateTimePicker1->geometry().right() + 7;
    for (QPushButton *button : {m_bar->PrevDay(), m_bar->NextDay(), ButSaveCsv}) {
        button->move(left, DateTimePicker1->y());
        left += button->width() + 4;
    }
}

void TFormSvodTable::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    m_load->SetShown();
    // The window is marked shown before FirstLoadWanted is asked with the current connection
    // state.
    if (m_load->FirstLoadWanted(m_connection.Connected()))
        ReloadTable();
}

TDateTime TFormSvodTable::ChosenDay() const
{
    return m_load->ConfirmedDay();
}

bool TFormSvodTable::Loading() const
{
    return m_load->Out();
}

void TFormSvodTable::ButReloadClick()
{
    ConfirmDay(m_bar->PickerDay());
}

void TFormSvodTable::ButPrevDayClick()
{
    m_bar->StepDay(-1);
}

void TFormSvodTable::ButNextDayClick()
{
    m_bar->StepDay(1);
}

void TFormSvodTable::ConfirmDay(TDateTime day)
{
    // Confirmed before the reload, because ReloadTable reads ConfirmedDay.
    m_load->Confirm(day);
    ReloadTable();
}

void TFormSvodTable::ReloadTable()
{
    TDateTime periodStart = 0;
    TDateTime periodEnd = 0;
    QStringList statements;
    try {
        // On a throw nothing is posted, and the cells keep their last figures.
        statements = DayStatements(m_load->ConfirmedDay(), periodStart, periodEnd);
    } catch (const std::exception &error) {
        m_load->Fault(ReloadFaultText,
                      QStringLiteral("Таблица не загружена: ") + QString::fromUtf8(error.what()));
        return;
    }
    // The bounds are stored when the reload goes out, so the timer's test uses the new period at
    // once.
    m_periodStart = periodStart;
    m_periodEnd = periodEnd;
    m_statements = statements;

    // One request for the four rows: one attempt to reach a server that is
    // gone, and the figures of one day arrive together. A newer reload
    // makes this one stale.
    auto answers = std::make_shared<TRowAnswers>();
    const TDateTime day = m_load->ConfirmedDay();
    const quint64 ticket = m_load->Begin();
    m_requests->Post(
        [statements, answers](TDbSession &session) {
            for (qsizetype r = 0; r < statements.size(); ++r) {
                // The row's set is the one this statement added, the last index right after Exec;
                // a failed Exec leaves its answer untouched, and the remaining statements still
                // run.
                if (session.Exec(statements.at(r)))
                    (*answers)[size_t(r)] = {true, session.Result().Sets.size() - 1};
            }
        },
        [this, ticket, day, answers](const TDbResult &result) {
            Answered(ticket, day, *answers, result);
        });
}

void TFormSvodTable::Answered(quint64 ticket, TDateTime day, const TRowAnswers &answers,
                              const TDbResult &result)
{
    // NaN is what a blank cell holds.
    constexpr double blank = std::numeric_limits<double>::quiet_NaN();
    QStringList failed;
    for (size_t r = 0; r < answers.size(); ++r) {
        const TRowAnswer &answer = answers[r];
        const TDbRows *rows = nullptr;
        // The set index is checked against the sets that actually came back, and an empty set
        // counts as failed.
        if (answer.Ok && answer.Set >= 0 && answer.Set < result.Sets.size() &&
            !result.Sets.at(answer.Set).Rows.isEmpty())
            rows = &result.Sets.at(answer.Set);
        if (!rows)
            failed << RowWords[r].toString();
        // A row that did not load is blank, never another day's figures.
        for (size_t c = 0; c < Columns.size(); ++c) {
            double value = blank;
            if (rows) {
                const int column = rows->Column(Columns[c].Key);
                bool ok = false;
                // A missing column or a value that is not a number leaves the cell blank.
                if (column >= 0)
                    value = rows->Rows.constFirst().at(column).toDouble(&ok);
                if (!ok)
                    value = blank;
            }
            m_grid[r + 1][c + 1]->SetOutValue(value);
        }
    }
    // The loaded day moves even when rows failed, so prints and file names carry the day whose
    // cells are shown.
    m_loadedDay = day;
    if (failed.isEmpty())
        m_load->Succeeded(ticket);
    else
        m_load->Failed(ticket, LoadFaultText,
                       QStringLiteral("Не загружено за ") + DayText(day) + QStringLiteral(" (") +
                           failed.join(QStringLiteral(", ")) + QStringLiteral("): ") +
                           result.Reason());
    // Emitted for every answer, whether it is complete or partial.
    Q_EMIT TableLoaded();
}

void TFormSvodTable::TimerUpdateTimer()
{
    // A new production day is offered once it has begun.
    m_bar->UpdateNextDay();
    if (!m_connection.Connected() || m_timerBusy)
        return;
    // Set only for this call; the catch below still reaches the reset.
    m_timerBusy = true;
    try {
        // The first two ticks reload, whatever was loaded before them.
        if (m_tickCount < 2) {
            // m_tickCount stops at 2, so only the first two ticks force a reload.
            ++m_tickCount;
            m_load->SetReloadDue();
        }
        const TDateTime now = m_clock();
        // The production day rolled over: the table goes with it, and so
        // does the picker unless the operator has put another day there.
        const TDateTime picked = m_bar->PickerDay();
        const TDateTime confirmed = m_load->ConfirmedDay();
        // The picker follows only when it still holds exactly the confirmed day.
        if (const auto today = m_load->RollOver(picked, true); today && picked == confirmed)
            m_bar->SetPickerDay(*today);
        // Example: after a reload at 0 s, the tick at 45 s is under a minute and the tick at 90 s
        // reloads, so a running period refreshes about every 90 s. Once now passes the day's end,
        // this rule stops reloading.
        if (now > m_periodStart && now < m_periodEnd && now - m_lastReload > OneMinute)
            m_load->SetReloadDue();
        // A reload still out brings fresh figures itself; this one waits.
        if (m_load->ReloadDue() && !m_load->Out()) {
            m_lastReload = now;
            // The flag is cleared before ReloadTable, so a reload that fails to build is not
            // retried on every tick by this flag.
            m_load->SetReloadDue(false);
            ReloadTable();
        }
    } catch (const std::exception &error) {
        m_load->Fault(TimerFaultText,
                      QStringLiteral("Таблица не обновлена: ") + QString::fromUtf8(error.what()));
    }
    m_timerBusy = false;
}

QString TFormSvodTable::StatusText() const
{
    return LabelStatus->Caption();
}

bool TFormSvodTable::Print(const TFillTemplate &fill) const
{
    // QRLabelDate gets the loaded day, not the picker's.
    QStringList names = {QStringLiteral("QRLabelDate")};
    QStringList values = {DayText(m_loadedDay)};
    for (QWidget *component : Components()) {
        // Matches the exact class name TOutField.
        if (qstrcmp(component->metaObject()->className(), "TOutField") != 0)
            continue;
        const auto *field = static_cast<const TOutField *>(component);
        const int tag = field->Tag();
        // Takes fields tagged 20, 30 or 40 whose names are longer than nine characters, pairing
        // each name with its caption as shown.
        if ((tag == 20 || tag == 30 || tag == 40) && field->objectName().size() > 9) {
            names << field->objectName();
            values << field->Caption();
        }
    }
    // The result is whatever fill reports for the template and the name/value lists.
    return fill(TemplateDir + QLatin1Char('/') + TemplatePrintWebTable.toString(), &names, &values);
}

QList<QStringList> TFormSvodTable::CsvRows() const
{
    QList<QStringList> rows;
    // simplified folds the caption's double space into one.
    rows << QStringList{LabelCaption->Caption().simplified(), DayText(m_loadedDay)};
    QStringList titles = {QString()};
    for (const TColumn &column : Columns)
        titles << column.Title.toString();
    rows << titles;
    for (size_t r = 0; r < RowKeys.size(); ++r) {
        QStringList row = {RowTitles[r].toString().simplified()};
        for (size_t c = 0; c < Columns.size(); ++c)
            row << CsvNumber(m_grid[r + 1][c + 1]->OutValue(), 1);
        rows << row;
    }
    return rows;
}

QString TFormSvodTable::PeriodFileName() const
{
    // Named after the loaded day, not the picker's day.
    return QStringLiteral("Таблица учета работы гидроциклона ") +
           FormatDateTime(QStringLiteral("yyyy-mm-dd"), m_loadedDay);
}

void TFormSvodTable::SaveCsvClick()
{
    const QString suggested = PeriodFileName() + QStringLiteral(".csv");
    const QString path = AskCsvFileName(this, suggested);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteCsvFile(path, CsvRows(), &error))
        ShowError(error);
}
