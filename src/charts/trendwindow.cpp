#include "charts/trendwindow.h"

#include "charts/grapheditor.h"
#include "charts/levelgraph.h"
#include "charts/trendcharts.h"
#include "charts/trendchartset.h"
#include "charts/trendcsv.h"
#include "charts/trendcursorbar.h"
#include "charts/trendfill.h"
#include "charts/trendlegends.h"
#include "charts/trendtoppanel.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/global.h"
#include "elements/arrow.h"
#include "history/loadstate.h"
#include "history/periodbar.h"
#include "platform/csvexport.h"
#include "platform/dialogs.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

constexpr TDateTime OneMinute = 1.0 / 1440;

constexpr int WaitWidth = 400;
constexpr int WaitHeight = 41;

QString DayText(TDateTime day)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
}

QString ShiftWords(int shift)
{
    return shift == Shift1   ? QStringLiteral(", смена 1")
           : shift == Shift2 ? QStringLiteral(", смена 2")
                             : QString();
}

// "14.05.2024, смена 1": a day and its shift, in the status line and messages.
QString PeriodWords(TDateTime day, int shift)
{
    return DayText(day) + ShiftWords(shift);
}

bool IsClass(const QObject *object, const char *className)
{
    return qstrcmp(object->metaObject()->className(), className) == 0;
}

} // namespace

TTrendWindow::TTrendWindow(const TTrendWindowDesign &design, const TLinks &links, QWidget *parent)
    : TForm(design.Name.toString(), design.Caption.toString(), design.Color, parent)
    , m_design(design)
    , m_worker(*links.Worker)
    , m_connection(*links.Connection)
    , m_binding(links.Binding)
    , m_clock(links.Clock ? links.Clock : TClock(Now))
    , m_chartSet(std::make_unique<TTrendChartSet>(design))
    , m_legends(std::make_unique<TTrendLegends>(design))
    , m_loadState(new TLoadState(m_clock, this))
{
    const QString configDir = links.ConfigDir.isEmpty() ? QCoreApplication::applicationDirPath() +
                                                              QStringLiteral("/config")
                                                        : links.ConfigDir;
    QDir().mkpath(configDir);
    m_settingsPath = configDir + QLatin1Char('/') + design.Name.toString() + QStringLiteral(".INI");
    if (design.Width > 0)
        resize(design.Width, height());

    m_top = std::make_unique<TTrendTopPanel>(*this, *m_loadState, design);
    AddComponents(m_top->Widgets());
    m_bar = m_top->Bar();
    connect(m_bar, &TPeriodBar::Stepped, this, [this] { Reload(true); });
    CreateCharts();
    PanelWait =
        AddWaitPanel(*this, *m_loadState, QSize(WaitWidth, WaitHeight), clNavy, Qt::WaitCursor);
    ButReload = AddReloadButton(*this, [this] { ButReloadClick(); });
    connect(m_loadState, &TLoadState::FaultChanged, this, &TTrendWindow::SetStatus);

    // The charts' loads: reloads and updates share one loader, so that a
    // reload makes an update still out stale; the CSV export has its own.
    QList<TTrendFill::TTarget> targets;
    for (int k = 0; k < ChartCount(); ++k) {
        const TTrendChartDesign &chart = design.Charts[size_t(k)];
        for (size_t j = 0; j < chart.Series.size(); ++j) {
            targets.append({Chart(k), int(j), int(m_columns.size())});
            m_columns << chart.Series[j].Column.toString();
        }
    }
    m_fill = std::make_unique<TTrendFill>(targets);
    m_loader = new TTrendLoader(m_worker, m_columns, this);
    m_loader->setObjectName(QStringLiteral("ChartsLoader"));
    connect(m_loader, &TTrendLoader::Rows, this, &TTrendWindow::RowsArrived);
    connect(m_loader, &TTrendLoader::Finished, this, &TTrendWindow::LoadEnded);
    m_csv = new TTrendCsvExport(m_worker, design, this);
    connect(m_csv, &TTrendCsvExport::Finished, this, [this](const QString &fault, bool loadFailed) {
        if (loadFailed)
            SetStatus(fault);
        Q_EMIT CsvFinished(fault);
    });

    // The day is the production day of now: before the first shift begins
    // the night still belongs to the day before.
    const TDateTime today = m_loadState->Today();
    m_bar->SetPickerDay(today);
    m_pickedDate = today;
    // Until the first load the charts show the day's empty axes.
    try {
        TDateTime start = 0;
        TDateTime last = 0;
        ShiftPeriod(today, WholeDay, start, last);
        m_chartSet->SetPeriod(start, last, WholeDay);
    } catch (const std::exception &) {
        // The first reload says why there is no period.
    }

    // The chart list with its maximise buttons; a window of one chart has
    // the whole client area for it.
    if (ChartCount() == 2) {
        m_trendCharts = new TTrendCharts(this, m_top->Panel(), Chart(0), Chart(1));
        m_trendCharts->setObjectName(QStringLiteral("TrendCharts"));
    }
    ApplySetupMode();
    LoadScaleSettings(m_settingsPath, m_chartSet->Charts());
    SetLegendPens();
    // Nothing is loaded yet: the first tick (or Enter) loads the period.
    m_loadState->SetReloadDue();

    TimerUpdate = new QTimer(this);
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    connect(TimerUpdate, &QTimer::timeout, this, &TTrendWindow::TimerUpdateTimer);
    // The first tick comes later by the window's phase; the ticks after it
    // are TimerInterval apart.
    TimerUpdate->start(TimerInterval + design.TimerPhaseMs);
    FormResize();
}

TTrendWindow::~TTrendWindow()
{
    SaveScaleSettings(m_settingsPath, m_chartSet->Charts());
}

void TTrendWindow::CreateCharts()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    if (m_design.PointWindow) {
        CmdShowSatellite = PopupMenu1->addAction(QStringLiteral("Показать цифровые значения"));
        CmdShowSatellite->setObjectName(QStringLiteral("CmdShowSatellite"));
        connect(CmdShowSatellite, &QAction::triggered, this, &TTrendWindow::CmdShowSatelliteClick);
    }
    CmdSaveCsv = PopupMenu1->addAction(QStringLiteral("Сохранить данные в CSV"));
    CmdSaveCsv->setObjectName(QStringLiteral("CmdSaveCsv"));
    CmdSaveCsv->setEnabled(false);
    connect(CmdSaveCsv, &QAction::triggered, this, &TTrendWindow::SaveCsvClick);

    for (int k = 0; k < int(m_design.Charts.size()); ++k)
        CreateChart(k);
}

void TTrendWindow::CreateChart(int k)
{
    TLevelGraph *chart = m_chartSet->Create(*this);
    AddComponents({chart, m_chartSet->Title(k)});
    connect(chart, &QWidget::customContextMenuRequested, this,
            [this, chart](const QPoint &pos) { ChartMenuRequested(chart, pos); });
    chart->installEventFilter(this);
    chart->SetOnMouseDown([this](TLevelGraph *sender, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers shift, int x,
                                 int y) { OnLevelGraphMouseDown(sender, buttons, shift, x, y); });
    AddComponents(m_legends->Create(*chart, k));
    if (!m_design.CursorValueCaption.isEmpty() && m_design.Charts.size() == 1) {
        m_cursorBar = new TTrendCursorBar(*chart, m_design, this);
        AddComponents(m_cursorBar->Widgets());
    }
}

TLevelGraph *TTrendWindow::Chart(int index) const
{
    const QList<TLevelGraph *> &charts = m_chartSet->Charts();
    return index >= 0 && index < charts.size() ? charts.at(index) : nullptr;
}

int TTrendWindow::ChartCount() const
{
    return int(m_chartSet->Charts().size());
}

void TTrendWindow::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TTrendWindow::FormResize()
{
    const int w = width();
    m_top->Place(w);
    // The charts share the height below the top panel evenly, as ShowAll
    // leaves them; a maximised chart keeps the client area all the same.
    if (m_trendCharts)
        Chart(0)->resize(w, m_trendCharts->ShowAllHeight());
    else if (ChartCount() > 0)
        Chart(0)->setGeometry(0, TopPanelHeight, w, std::max(0, height() - TopPanelHeight));
    if (m_cursorBar)
        m_cursorBar->Place();
    m_legends->Place();
    PanelWait->move((w - PanelWait->width()) / 2, (height() - PanelWait->height()) / 2);
}

void TTrendWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ButReload->click();
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

bool TTrendWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (m_chartSet->PlaceTitle(watched))
            m_legends->Place();
    }
    return TForm::eventFilter(watched, event);
}

// The set-up mode and the legend pens.

void TTrendWindow::ApplySetupMode()
{
    for (QWidget *component : Components()) {
        if (IsClass(component, "TArrow")) {
            auto *arrow = static_cast<TArrow *>(component);
            arrow->SetConfigName(m_settingsPath);
            if (m_binding)
                m_binding->BindEditorClick(*this, *arrow);
            arrow->LoadConfig(QString());
        } else if (IsClass(component, "TLabel")) {
            if (m_binding) {
                m_binding->BindEditorClick(*this, *component);
                m_binding->LoadCaptionFont(*component);
            }
        }
    }
    m_legends->FitFonts();
    SetLegendPens();
}

void TTrendWindow::SetLegendPens()
{
    m_legends->SetPens(m_chartSet->Charts());
}

void TTrendWindow::OnLevelGraphMouseDown(TLevelGraph *sender, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers shift, int x, int y)
{
    if (InteractiveSetupMode)
        GraphScaleEditorHandler(window())(sender, buttons, shift, x, y);
    else
        sender->MouseDown(buttons & ~Qt::MouseButtons(Qt::RightButton), shift, x, y);
}

void TTrendWindow::ChartMenuRequested(TLevelGraph *chart, const QPoint &pos)
{
    // In the set-up mode the right button opens the scale dialog instead.
    if (InteractiveSetupMode)
        return;
    PopupMenu1->popup(chart->mapToGlobal(pos));
}

void TTrendWindow::LevelGraphDSUSChange()
{
    if (m_cursorBar)
        m_cursorBar->ShowCursor();
}

void TTrendWindow::PanelBottomResize()
{
    if (m_cursorBar)
        m_cursorBar->Arrange();
}

void TTrendWindow::CmdShowSatelliteClick()
{
    Q_EMIT ShowSatellite();
}

void TTrendWindow::ShowAll()
{
    if (m_trendCharts)
        m_trendCharts->ShowAll();
}

// The day and the shift.

void TTrendWindow::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // The main window shows every window of its frame at start and makes
    // one of them active after the others: each is asked once the showing
    // is over, and again whenever its sub-window is activated.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, this, &TTrendWindow::LoadWhenBroughtForward,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    QMetaObject::invokeMethod(this, &TTrendWindow::LoadWhenBroughtForward, Qt::QueuedConnection);
}

void TTrendWindow::LoadWhenBroughtForward()
{
    m_loadState->SetShown();
    if (m_periodKnown || m_load != TLoad::None ||
        !m_loadState->FirstLoadWanted(m_connection.Connected()) || !isVisible())
        return;
    const auto *frame = qobject_cast<const QMdiSubWindow *>(parentWidget());
    if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() != frame)
        return;
    Reload(false);
}

void TTrendWindow::ButReloadClick()
{
    Reload(true);
}

void TTrendWindow::ButPrevDayClick()
{
    m_bar->StepDay(-1);
}

void TTrendWindow::ButNextDayClick()
{
    m_bar->StepDay(1);
}

bool TTrendWindow::ReloadRequested() const
{
    return m_loadState->ReloadDue();
}

TDateTime TTrendWindow::ChartStopTime(TDateTime start, TDateTime lastSecond)
{
    return TTrendChartSet::StopTime(start, lastSecond);
}

// Loads.

void TTrendWindow::Reload(bool byOperator)
{
    m_loadState->SetReloadDue(false);
    const int shift = m_bar->Shift();
    // The timer's reload does not interrupt one that is out; it waits for
    // the next tick, so that a period it was asked for (a new production
    // day) is not lost. The operator's supersedes it, as it supersedes an
    // update.
    if (m_load == TLoad::Reload && !byOperator) {
        m_loadState->SetReloadDue();
        return;
    }
    TRequest request;
    try {
        request.Date = m_bar->PickerDay();
        request.Shift = shift;
        ShiftPeriod(request.Date, shift, request.Start, request.Stop);
    } catch (const std::exception &error) {
        m_loadState->Fault(FaultText(u"Reload()"), QStringLiteral("Графики не загружены: ") +
                                                       QString::fromUtf8(error.what()));
        return;
    }
    m_request = request;
    m_periodApplied = false;
    m_load = TLoad::Reload;
    m_fill->Start();
    m_loader->Load(request.Start, request.Stop);
    m_reloadTicket = m_loadState->Begin();
}

void TTrendWindow::CheckForUpdates()
{
    if (m_load != TLoad::None)
        return;
    m_load = TLoad::Update;
    // The first row is the last sample shown: its slot stays as it is.
    m_fill->Start();
    m_loader->Load(m_lastFillTime, m_periodStop);
}

void TTrendWindow::ApplyPeriod()
{
    m_periodApplied = true;
    m_pickedDate = m_request.Date;
    m_pickedShift = m_request.Shift;
    m_periodStart = m_request.Start;
    m_periodStop = m_request.Stop;
    m_periodKnown = true;
    m_curvesIncomplete = true;
    m_periodHasSamples = false;
    // The day shown is the one that follows the production day.
    m_loadState->Confirm(m_pickedDate);
    m_chartSet->SetPeriod(m_periodStart, m_periodStop, m_pickedShift);
    m_lastFillTime = m_periodStart - OneMinute;
    m_fill->SetLastFillTime(m_lastFillTime);
    CmdSaveCsv->setEnabled(true);
}

void TTrendWindow::RowsArrived(const TTrendRows &rows)
{
    if (m_load == TLoad::None)
        return;
    if (m_load == TLoad::Reload && !m_periodApplied)
        ApplyPeriod();
    // The fill repaints the charts after each batch; batches come at most
    // every 250 ms.
    m_fill->Add(rows);
    m_lastFillTime = m_fill->LastFillTime();
    if (rows.Count() > 0)
        m_periodHasSamples = true;
    LevelGraphDSUSChange();
}

void TTrendWindow::LoadEnded(const QString &error, qint64 rowCount)
{
    const TLoad load = std::exchange(m_load, TLoad::None);
    if (load == TLoad::None)
        return;
    if (error.isEmpty()) {
        if (load == TLoad::Reload && !m_periodApplied)
            ApplyPeriod();
        if (load == TLoad::Reload)
            m_curvesIncomplete = false;
        m_chartSet->Repaint();
        if (rowCount > 0)
            m_chartSet->RaiseLowScales();
        if (load == TLoad::Reload)
            m_loadState->Succeeded(m_reloadTicket);
        ClearFault();
    } else if (load == TLoad::Reload) {
        m_chartSet->Repaint();
        // The next tick tries again, so that a period asked for is not lost.
        QString words = QStringLiteral("Графики за ") +
                        PeriodWords(m_request.Date, m_request.Shift) +
                        QStringLiteral(" не загружены: ") + error;
        // What is shown is the part of another period that an earlier
        // reload, superseded by this one, had put in.
        if (!m_periodApplied && m_curvesIncomplete)
            words += QStringLiteral("; на экране неполные графики за ") +
                     PeriodWords(m_pickedDate, m_pickedShift);
        m_loadState->Failed(m_reloadTicket, FaultText(u"Reload()"), words);
    } else {
        m_chartSet->Repaint();
        m_loadState->Fault(FaultText(u"CheckForUpdates()."),
                           QStringLiteral("Новые данные не загружены: ") + error);
    }
    // The cursor may have moved with a new period that brought no rows.
    LevelGraphDSUSChange();
    Q_EMIT LoadFinished();
}

QString TTrendWindow::Statement() const
{
    return m_loader->Statement();
}

void TTrendWindow::TimerUpdateTimer()
{
    if (TimerUpdate->interval() != TimerInterval)
        TimerUpdate->setInterval(TimerInterval);
    // The production day that holds now may have moved on.
    m_bar->UpdateNextDay();
    if (!m_connection.Connected() || m_timerBusy)
        return;
    m_timerBusy = true;
    try {
        const int n = m_tickCount++;
        if (n == 4)
            m_loadState->SetReloadDue();
        const TDateTime now = m_clock();
        // The charts follow the production day as it rolls over, while the
        // picker shows the day they were asked for.
        if (const auto today = m_loadState->RollOver(m_bar->PickerDay()))
            m_bar->SetPickerDay(*today);
        if (m_loadState->ReloadDue())
            Reload(false);
        else if (m_periodKnown && now > m_periodStart && now < m_periodStop &&
                 now - m_lastFillTime > OneMinute)
            CheckForUpdates();
    } catch (const std::exception &error) {
        m_loadState->Fault(FaultText(u"TimerUpdateTimer"),
                           QStringLiteral("Графики не обновлены: ") +
                               QString::fromUtf8(error.what()));
    }
    m_timerBusy = false;
}

// Faults.

QString TTrendWindow::FaultText(QStringView operation) const
{
    return QStringLiteral("Ошибка в ") + m_design.ClassName.toString() + QStringLiteral("::") +
           operation.toString();
}

void TTrendWindow::SetStatus(const QString &words)
{
    m_top->SetStatus(words);
}

void TTrendWindow::ClearFault()
{
    // Not a fault: no event-ring entry, and the charts stay as they are.
    m_loadState->ClearFault();
    SetStatus(m_periodHasSamples
                  ? QString()
                  : QStringLiteral("Нет данных за ") + PeriodWords(m_pickedDate, m_pickedShift));
}

QString TTrendWindow::StatusText() const
{
    return m_top->Status();
}

// The printout and the CSV export.

bool TTrendWindow::Print(const TFillTemplate &fill)
{
    // Never a part of a period under its date.
    QString partial;
    if (m_load == TLoad::Reload)
        partial = QStringLiteral("Графики за ") + PeriodWords(m_request.Date, m_request.Shift) +
                  QStringLiteral(" ещё загружаются.\nНапечатайте их, когда загрузка закончится.");
    else if (m_curvesIncomplete)
        partial = QStringLiteral("Графики за ") + PeriodWords(m_pickedDate, m_pickedShift) +
                  QStringLiteral(" загружены не полностью.\nНапечатайте их после новой загрузки.");
    if (!partial.isEmpty()) {
        MessageDlg(partial, windowTitle(), mtWarning, mbOK, mbOK);
        return false;
    }
    ShowAll();
    const QString templatePath = TemplateDir + QLatin1Char('/') + m_design.PrintTemplate.toString();
    QStringList names = {QStringLiteral("QRLabelTitle"), QStringLiteral("QRLabelDate")};
    QStringList values = {m_top->Title(), DayText(m_pickedDate)};
    for (int k = 0; m_design.PrintChartTitles && k < ChartCount(); ++k) {
        names << QStringLiteral("LabelName%1").arg(k + 1);
        values << m_chartSet->Title(k)->Caption();
    }
    for (int k = 0; k < ChartCount(); ++k) {
        const QString path = TempDir + QLatin1Char('/') + m_design.PicturePrefix.toString() +
                             QString::number(k) + QStringLiteral(".bmp");
        if (!m_chartSet->SavePicture(k, *m_legends, path)) {
            ShowError(QStringLiteral("Не удалось записать рисунок графика ") +
                      QDir::toNativeSeparators(path));
            return false;
        }
        names << QStringLiteral("pic%1.BMP").arg(k + 1);
        values << path;
    }
    return fill(templatePath, &names, &values);
}

QString TTrendWindow::PeriodFileName() const
{
    return m_design.Caption.toString() + QLatin1Char(' ') +
           FormatDateTime(QStringLiteral("yyyy-mm-dd"), m_pickedDate) +
           ShiftWords(m_pickedShift).replace(QLatin1Char(','), QString());
}

void TTrendWindow::SaveCsvClick()
{
    if (!m_periodKnown)
        return;
    // The period of the name offered: a reload that arrives while the file
    // dialog is open changes neither the name nor the samples.
    const TDateTime start = m_periodStart;
    const TDateTime stop = m_periodStop;
    const QString suggested = PeriodFileName() + QStringLiteral(".csv");
    const QString path = AskCsvFileName(this, suggested);
    if (path.isEmpty())
        return;
    m_csv->Save(path, start, stop);
}
