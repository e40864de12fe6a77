/*
 * Builds the program's main window: the actions with their menus, tool bar and shortcuts, the MDI
 * area for the working windows, the status-line set-up label, and the panel with the link lamp and
 * the clock. The constructor derives the settings file from the executable's path, loads it,
 * creates the shared connection with its link and load workers, and ends in FormCreate. FormCreate
 * copies the settings into the connection's parameter list and opens it. A one-second timer
 * updates the clock, ticks the link poll and colours the lamp. CreateChildWindows builds the
 * working windows, each history window with a worker of its own, and the actions navigate among
 * them while swapping the print button's action. Exit is confirmed and saved, and the destructor
 * removes the windows before any power-off request.
 */
#include "app/formmain.h"

#include "app/about.h"
#include "app/config.h"
#include "app/icons.h"
#include "app/inputnewset.h"
#include "app/instance.h"
#include "app/mainmenu.h"
#include "app/mainshell.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "core/linkpoll.h"
#include "core/setpoint.h"

#include "charts/graphdsus.h"
#include "charts/graphhardparams.h"
#include "charts/graphsusplevel.h"
#include "charts/graphsusplevelpoint.h"
#include "charts/hardparamspoint.h"
#include "charts/trendwindow.h"
#include "mnemo/controlfont.h"
#include "mnemo/elementeditors.h"
#include "mnemo/mnemo.h"
#include "reports/baseview.h"
#include "reports/logview.h"
#include "reports/svodtable.h"
#include "reports/webprint.h"

#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatdatetime.h"
#include "platform/shape.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <optional>

// The element editors as the trend windows use them: each trend window is an
// editor window of its own, whose name tells its editor click from another
// window's and whose components give an element's group.
class TTrendEditors : public TTrendElementBinding
{
public:
    explicit TTrendEditors(TElementEditors &editors)
        : m_editors(editors)
    {
    }

    void BindEditorClick(TTrendWindow &window, QWidget &element) override
    {
        m_editors.BindEditorClick(EditorWindow(window), element);
    }

    void LoadCaptionFont(QWidget &label) override { LoadControlFont(label); }

private:
    class TWindow : public TEditorWindow
    {
    public:
        explicit TWindow(TTrendWindow &window)
            : m_window(window)
        {
        }
        QWidget &Window() override { return m_window; }
        const QList<QWidget *> &Components() const override { return m_window.Components(); }

    private:
        TTrendWindow &m_window;
    };

    // The editor clicks refer to it: one per window, as long as the editors.
    TEditorWindow &EditorWindow(TTrendWindow &window)
    {
        // operator[] inserts an empty pointer for a window seen the first time, and that pointer
        // is filled just below. Later clicks from the same trend window get the same TWindow,
        // whose address stays fixed while the map holds it.
        std::unique_ptr<TWindow> &entry = m_windows[&window];
        if (!entry)
            entry = std::make_unique<TWindow>(window);
        return *entry;
    }

    TElementEditors &m_editors;
    std::map<const TTrendWindow *, std::unique_ptr<TWindow>> m_windows;
};

TFormMain::TFormMain(const QString &programPath, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(m_settings.AppCaption);

    const QFileInfo program(programPath);
    m_exeDir = program.absolutePath();
    // The settings file sits beside the executable and shares its base name. For
    // "C:/Plant/prog.exe", completeBaseName gives "prog" and the file is "C:/Plant/prog.INI".
    m_iniFileName =
        m_exeDir + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".INI");
    // From here on, relative paths resolve against the executable's directory.
    QDir::setCurrent(m_exeDir);
    TempDir = m_exeDir + QStringLiteral("/Temp");
    TemplateDir = m_exeDir + QStringLiteral("/Template");
    // LoadConfig runs before any widget exists and before the Temp and Template folders are made.
    // Through the callback in TFormMain::LoadConfig, it may show the login dialog.
    LoadConfig();
    QDir().mkpath(TempDir);
    QDir().mkpath(TemplateDir);

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(ColorToQColor(clSilver));
    setCentralWidget(MdiArea);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    LabelSetupMode = new QLabel(QStringLiteral("Режим настройки"), statusBar());
    LabelSetupMode->setObjectName(QStringLiteral("LabelSetupMode"));
    LabelSetupMode->setToolTip(
        QStringLiteral("Щелчок по элементу открывает его настройку (Сервис → Конфигурация)"));
    QPalette alert = LabelSetupMode->palette();
    alert.setColor(QPalette::WindowText, ColorToQColor(clRed));
    LabelSetupMode->setPalette(alert);
    QFont bold = LabelSetupMode->font();
    bold.setBold(true);
    LabelSetupMode->setFont(bold);
    statusBar()->addPermanentWidget(LabelSetupMode);
    // The label starts visible only when the set-up mode is already on; ApplySetupMode keeps it in
    // step afterwards.
    LabelSetupMode->setVisible(InteractiveSetupMode);

    m_connection = new TSQLConnection(QStringLiteral("SQLConnection1"), this);
    m_connection->setObjectName(QStringLiteral("SQLConnection1"));
    // The link worker serves the poll and the set-point commands. The load worker serves the
    // configuration window, and only it and the history workers are given LoadReadTimeoutSeconds.
    m_linkWorker = new TDbWorker(QStringLiteral("LinkWorker"), this);
    m_loadWorker =
        new TDbWorker(QStringLiteral("LoadWorker"), this, TDbWorker::LoadReadTimeoutSeconds);
    // An operation started by hand that opens a session opens the connection
    // for the whole program, also when it failed at start.
    connect(m_loadWorker, &TDbWorker::SessionOpened, m_connection, &TSQLConnection::SessionOpened);
    m_poll = new TLinkPoll(*m_linkWorker, Now, this);
    // Each poll answer repaints the lamp as it arrives, besides the timer's own refresh.
    connect(m_poll, &TLinkPoll::Answered, this, &TFormMain::ShowLinkState);
    // The actions must exist before the menu and the tool bar, which add them by pointer.
    // CreateActions connects to m_connection, so the connection is created first.
    CreateActions();
    CreateMenu();
    CreateToolBar();
    TimerRefreshState = new QTimer(this);
    TimerRefreshState->setObjectName(QStringLiteral("TimerRefreshState"));
    // One-second ticks drive both the clock text and the link poll.
    TimerRefreshState->setInterval(1000);
    connect(TimerRefreshState, &QTimer::timeout, this, &TFormMain::TimerRefreshStateTimer);
    TimerRefreshState->start();
    // FormCreate comes last: the connection opens only after the actions exist, so the
    // ConnectedChanged from Open updates the set-point actions at once.
    FormCreate();
}

TColor TFormMain::LampColor() const
{
    return m_poll->LampColor();
}

void TFormMain::ShowLinkState()
{
    ShapeLink->Brush().SetColor(m_poll->LampColor());
    // m_linkOk follows the poll's verdict, refreshed on every tick and every answer.
    m_linkOk = m_poll->LinkOk();
}

void TFormMain::ApplySetupMode()
{
    LabelSetupMode->setVisible(InteractiveSetupMode);
}

void TFormMain::TimerRefreshStateTimer()
{
    LabelClock->setText(FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    // A connection that failed at start-up is not retried here.
    if (!m_connection->Connected())
        return;
    // The answer comes later; a poll still out makes this tick skip it.
    m_poll->Tick();
    // The lamp is repainted each tick from the poll's current state, also while an answer is still
    // out.
    ShowLinkState();
}

TFormMain::~TFormMain()
{
    // The working windows go first, writing their settings as they go (the
    // trend windows their scales, their charts the pens): the power-off
    // request is the last thing the program does.
    delete MdiArea;
    // Deleting the area destroys its subwindows and the windows inside them now, while this body
    // runs, not later among the main window's children. The pointer is cleared because it no
    // longer refers to anything.
    MdiArea = nullptr;
    // FormDestroy: the power-off request follows the end of the program,
    // also when the connection had failed.
    QString refusal;
    // The power-off request is made only with ShutdownOnExit set. On refusal, the reason goes both
    // into the event ring and into a message box.
    if (ShutdownOnExit && !ShutdownComputer(&refusal)) {
        // The operator must not walk away from a computer that stays on.
        ReportEvent(QStringLiteral("Ошибка в ShutdownComputer: ") + refusal, 0);
        ShowError(QStringLiteral("Компьютер не будет выключен: система отказала в выключении.\n") +
                  refusal);
    }
}

namespace {

// One action of the main window, as the operator sees it.
struct TActionRow
{
    // A pointer to the TFormMain member that receives the action built from this row.
    QAction *TFormMain::*Field;
    const char *Name;
    QStringView Caption;
    QStringView Hint;
    std::optional<ActionPicture> Picture; // none: a menu item only
    QList<QKeySequence> Keys;
    void (TFormMain::*Execute)(); // none: the print actions of windows still to come
};

} // namespace

void TFormMain::CreateActions()
{
    using P = ActionPicture;
    using F = TFormMain;
    // One row per action, built in table order. A row with an empty key list gets no shortcut,
    // while the About row carries two sequences, so Ctrl+F1 and Alt+F1 both open it.
    const TActionRow rows[] = {
        {&F::ActionExit,
         "ActionExit",
         u"Вы&xод из программы",
         u"Завершить работу с программой",
         std::nullopt,
         {},
         &F::ActionExitExecute},
        {&F::ActionMainMenu,
         "ActionMainMenu",
         u"На главное меню",
         u"Вернуться к главному меню программы",
         P::MainMenu,
         {Qt::Key_F1},
         &F::ActionMainMenuExecute},
        {&F::ActionMnemo,
         "ActionMnemo",
         u"Мнемосхема  процесса обогащения  угля в тяжелых средах",
         u"Показать мнемосхему  процесса обогащения  угля в тяжелых средах",
         P::Mnemo,
         {Qt::Key_F2},
         &F::ActionMnemoExecute},
        {&F::ActionGraphGC_params,
         "ActionGraphGC_params",
         u"Графики параметров  процесса  обогащения в тяжелых средах",
         u"Перейти к окну графиков параметров  процесса  обогащения в тяжелых средах",
         P::GraphParams,
         {Qt::Key_F3},
         &F::ActionGraphGC_paramsExecute},
        {&F::ActionGraphSuspLevel,
         "ActionGraphSuspLevel",
         u"Графики изменения уровней в сборниках суспензии",
         u"Показать окно графиков изменения уровней в сборниках суспензии",
         P::GraphLevels,
         {Qt::Key_F4},
         &F::ActionGraphSuspLevelExecute},
        {&F::ActionGraphDivPosition,
         "ActionGraphDivPosition",
         u"График работы делителя потока суспензии",
         u"Показать окно графиков работы делителя потока суспензии",
         P::GraphDivider,
         {Qt::Key_F5},
         &F::ActionGraphDivPositionExecute},
        {&F::ActionWorkLog,
         "ActionWorkLog",
         u"Журнал регистрации событий",
         u"Показать журнал событий",
         P::WorkLog,
         {Qt::Key_F6},
         &F::ActionWorkLogExecute},
        {&F::ActionSvodTable,
         "ActionSvodTable",
         u"Таблица учета работы обогатительного  гидроциклона",
         u"Перейти к окну таблицы учета работы гидроциклона",
         P::SvodTable,
         {Qt::Key_F7},
         &F::ActionSvodTableExecute},
        {&F::ActionAbout,
         "ActionAbout",
         u"О программе",
         u"Показать информацию о версии программы",
         P::About,
         {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::ALT | Qt::Key_F1)},
         &F::ActionAboutExecute},
        {&F::ActionSetPLSZ,
         "ActionSetPLSZ",
         u"Задание плотности суспензии",
         u"Изменить заданную плотность суспензии",
         P::Mnemo,
         {},
         &F::ActionSetPLSZExecute},
        {&F::ActionSet_URNSZ,
         "ActionSet_URNSZ",
         u"Задание уровня в сборнике НС",
         u"Изменить заданный уровень в сборнике НС",
         P::Mnemo,
         {},
         &F::ActionSet_URNSZExecute},
        {&F::ActionPrintHardParams,
         "ActionPrintHardParams",
         u"Графики параметров  процесса  обогащения в тяжелых средах",
         u"Печать графики параметров  процесса  обогащения в тяжелых средах",
         P::Print,
         {},
         &F::ActionPrintHardParamsExecute},
        {&F::ActionPrintLevelGraph,
         "ActionPrintLevelGraph",
         u"Графики изменения уровней в сборниках суспензии",
         u"Печать графиков изменения уровней в сборниках суспензии",
         P::Print,
         {},
         &F::ActionPrintLevelGraphExecute},
        {&F::ActionPrintDiverGraph,
         "ActionPrintDiverGraph",
         u"График работы делителя потока суспензии",
         u"Печать графиков работы делителя потока суспензии",
         P::Print,
         {},
         &F::ActionPrintDiverGraphExecute},
        {&F::ActionPrintGCWorkReg,
         "ActionPrintGCWorkReg",
         u"Журнал регистрации событий",
         u"Печать журнала регистрации событий",
         P::Print,
         {},
         &F::ActionPrintGCWorkRegExecute},
        {&F::ActionPrintSvodTable,
         "ActionPrintSvodTable",
         u"Таблица показателей работы  тяжелосредного гидроциклона",
         u"Печать таблицы показателей работы  тяжелосредного гидроциклона",
         P::Print,
         {},
         &F::ActionPrintSvodTableExecute},
        {&F::ActionPrint,
         "ActionPrint",
         u"Печать...",
         u"Выберите данные для печати через пункт меню \"Печать\"",
         P::Print,
         {},
         nullptr},
        {&F::ActionConfig,
         "ActionConfig",
         u"Конфигурация",
         u"Настройки оформления, подключения к серверу и т.п.",
         std::nullopt,
         {},
         &F::ActionConfigExecute},
        {&F::ActionBaseView,
         "ActionBaseView",
         u"Просмотр базы данных",
         u"Показать окно просмотра базы данных",
         P::SvodTable,
         {},
         &F::ActionBaseViewExecute},
    };
    for (const TActionRow &row : rows) {
        // The actions are children of the main window, so they live as long as it does.
        auto *action = new QAction(row.Caption.toString(), this);
        action->setObjectName(QLatin1String(row.Name));
        // The hint serves both as the tooltip and as the status-bar text.
        action->setToolTip(row.Hint.toString());
        action->setStatusTip(row.Hint.toString());
        if (row.Picture)
            action->setIcon(QIcon(DrawActionPicture(*row.Picture)));
        action->setShortcuts(row.Keys);
        if (row.Execute)
            connect(action, &QAction::triggered, this, row.Execute);
        // The member pointer stores the action in its field, so after the loop every Action field
        // named in the table is set; the lines below rely on that.
        this->*row.Field = action;
    }
    // The level command exists but the operator cannot reach it.
    ActionSet_URNSZ->setVisible(false);
    // The print button is disabled while it carries this action.
    ActionPrint->setEnabled(false);
    // The enabled state follows the connection whenever the event loop goes idle.
    ActionSetCheck();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFormMain::ActionSetCheck);
    // ConnectedChanged gives an immediate update on Open and Close, without waiting for the loop
    // to go idle.
    connect(m_connection, &TSQLConnection::ConnectedChanged, this, &TFormMain::ActionSetCheck);
}

void TFormMain::CreateMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // A null entry in a list stands for a separator: the first menu gets the main-menu command, a
    // line, then Exit.
    const auto menu = [bar](const QString &title, const QList<QAction *> &actions) {
        QMenu *m = bar->addMenu(title);
        for (QAction *action : actions) {
            if (action)
                m->addAction(action);
            else
                m->addSeparator();
        }
    };
    menu(QStringLiteral("Главное"), {ActionMainMenu, nullptr, ActionExit});
    menu(QStringLiteral("Мнемосхемы"), {ActionMnemo});
    menu(QStringLiteral("Графики"),
         {ActionGraphGC_params, ActionGraphSuspLevel, ActionGraphDivPosition});
    menu(QStringLiteral("Журнал"), {ActionWorkLog});
    menu(QStringLiteral("Таблица"), {ActionSvodTable});
    // ActionSet_URNSZ is added here but hidden, so this menu shows only the density command.
    menu(QStringLiteral("Задания"), {ActionSetPLSZ, ActionSet_URNSZ});
    // The print menu lists every print action, while the tool button carries only the one the
    // current window set.
    menu(QStringLiteral("Печать"),
         {ActionPrintHardParams, ActionPrintLevelGraph, ActionPrintDiverGraph, ActionPrintGCWorkReg,
          ActionPrintSvodTable});
    menu(QStringLiteral("Сервис"), {ActionConfig, ActionBaseView});
    menu(QStringLiteral("Справка"), {ActionAbout});
}

void TFormMain::CreateToolBar()
{
    ToolBarMain = addToolBar(QStringLiteral("ToolBarMain"));
    ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    ToolBarMain->setMovable(false);
    ToolBarMain->setFloatable(false);
    // The icons are 64 by 32 and each button is fixed at 71 by 40; the print button repeats these
    // sizes and the clock is also 40 high, so the bar keeps one height.
    ToolBarMain->setIconSize(QSize(64, 32));
    ToolBarMain->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const auto button = [this](QAction *action) {
        ToolBarMain->addAction(action);
        ToolBarMain->widgetForAction(action)->setFixedSize(71, 40);
    };
    button(ActionMainMenu);
    ToolBarMain->addSeparator();
    button(ActionMnemo);
    ToolBarMain->addSeparator();
    button(ActionGraphGC_params);
    button(ActionGraphSuspLevel);
    button(ActionGraphDivPosition);
    ToolBarMain->addSeparator();
    button(ActionWorkLog);
    ToolBarMain->addSeparator();
    button(ActionSvodTable);
    ToolBarMain->addSeparator();
    // The print button is a widget of its own rather than an action entry, so Navigate can swap
    // the action it carries.
    ToolButtonPrint = new QToolButton(ToolBarMain);
    ToolButtonPrint->setObjectName(QStringLiteral("ToolButtonPrint"));
    ToolButtonPrint->setAutoRaise(true);
    ToolButtonPrint->setIconSize(QSize(64, 32));
    ToolButtonPrint->setFixedSize(71, 40);
    ToolButtonPrint->setDefaultAction(ActionPrint);
    ToolBarMain->addWidget(ToolButtonPrint);
    ToolBarMain->addSeparator();
    button(ActionAbout);

    PanelInfo = new QWidget(ToolBarMain);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    auto *layout = new QHBoxLayout(PanelInfo);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(6);
    layout->addStretch();
    ShapeLink = new TShape(TShape::stCircle, PanelInfo);
    ShapeLink->setObjectName(QStringLiteral("ShapeLink"));
    ShapeLink->setFixedSize(15, 15);
    // The lamp stays silver until the first poll answer colours it.
    ShapeLink->Brush().SetColor(clSilver);
    layout->addWidget(ShapeLink);
    LabelClock = new QLabel(PanelInfo);
    LabelClock->setObjectName(QStringLiteral("LabelClock"));
    LabelClock->setFixedSize(93, 40);
    LabelClock->setAlignment(Qt::AlignCenter);
    LabelClock->setAutoFillBackground(true);
    QPalette clock = LabelClock->palette();
    clock.setColor(QPalette::Window, ColorToQColor(clBlack));
    clock.setColor(QPalette::WindowText, ColorToQColor(clLime));
    LabelClock->setPalette(clock);
    TFont clockFont;
    clockFont.SetName(QStringLiteral("Symbol"));
    clockFont.SetHeight(-19);
    clockFont.SetStyle(fsBold);
    LabelClock->setFont(clockFont.ToQFont());
    layout->addWidget(LabelClock);
    // The panel takes whatever width the buttons leave, never less than the
    // lamp and the clock need: the bar's layout gives it the rest as the bar
    // grows or shrinks, so it never goes into the bar's overflow while there
    // is room for it, and the lamp and the clock stay at the right end.
    PanelInfo->setMinimumWidth(layout->minimumSize().width());
    PanelInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBarMain->addWidget(PanelInfo);
    // The tool bar paints its items on the button colour; the clock keeps
    // its own black face.
    LabelClock->setBackgroundRole(QPalette::Window);
}

void TFormMain::FormCreate()
{
    // The constructor set the title before LoadConfig ran; this line takes the caption read from
    // the file.
    setWindowTitle(m_settings.AppCaption);
    // The settings overwrite the default HostName, User_Name and Password lines, while Database
    // keeps the default list's value.
    SetConnectionParam(QStringLiteral("HostName"), m_settings.MySQLHost, *m_connection);
    SetConnectionParam(QStringLiteral("User_Name"), m_settings.MySQLLogin, *m_connection);
    SetConnectionParam(QStringLiteral("Password"), m_settings.MySQLPassword, *m_connection);
    m_connection->Port = m_settings.MySQLPort;
    const TDriverGeneration driver = DriverGeneration(m_settings.MySQLVersion);
    m_connection->GetDriverFunc = driver.GetDriverFunc;
    m_connection->LibraryName = driver.LibraryName;
    m_connection->VendorLib = driver.VendorLib;
    // Called from the constructor, m_historyWorkers is still empty. History workers created later
    // take the same parameters in AddHistoryWorker.
    m_linkWorker->SetParams(m_connection->SessionParams());
    m_loadWorker->SetParams(m_connection->SessionParams());
    for (TDbWorker *worker : std::as_const(m_historyWorkers))
        worker->SetParams(m_connection->SessionParams());
    // A failed open is reported once and not retried by the timer. The set-point actions stay
    // disabled until a later open succeeds.
    if (!m_connection->Open())
        ShowError(QStringLiteral("Не удается подключиться к MySQL серверу."));
}

void TFormMain::CreateChildWindows()
{
    // The shell reaches the two set-point commands through callbacks, so the diagram needs no
    // access to the main window.
    m_mnemoShell = std::make_unique<TMainShell>(
        *m_poll, m_colors, [this] { ActionSetPLSZExecute(); },
        [this] { ActionSet_URNSZExecute(); });
    FormMnemo = new TFormMnemo(m_mnemoShell.get());
    AddChildWindow(FormMnemo);
    // Each action is paired with the key name shown beside it; these names must match the
    // shortcuts in the action table.
    FormMainMenu = new TFormMainMenu({{ActionMnemo, QStringLiteral("F2")},
                                      {ActionGraphGC_params, QStringLiteral("F3")},
                                      {ActionGraphSuspLevel, QStringLiteral("F4")},
                                      {ActionGraphDivPosition, QStringLiteral("F5")},
                                      {ActionWorkLog, QStringLiteral("F6")},
                                      {ActionSvodTable, QStringLiteral("F7")}});
    AddChildWindow(FormMainMenu);
    m_elementEditors =
        std::make_unique<TElementEditors>([](const QString &text) { ReportEvent(text, 0); });
    FormMnemo->SetElementEditors(m_elementEditors.get());
    // The trend editors keep a reference to the element editors, which must stay alive as long as
    // they do.
    m_trendEditors = std::make_unique<TTrendEditors>(*m_elementEditors);
    FormAbout = new TFormAbout(this);
    // Each history window loads on a worker of its own, so that a long load
    // of one (a month in the browse window) never holds up another's; the
    // trend windows' timers are staggered by their own phases.
    TTrendWindow::TLinks trendLinks;
    trendLinks.Connection = m_connection;
    trendLinks.Binding = m_trendEditors.get();
    trendLinks.ConfigDir = m_exeDir + QStringLiteral("/config");
    // trendLinks is reused for the three trend windows, and only Worker changes, so each window
    // gets a new worker while sharing the connection, binding and config folder.
    trendLinks.Worker = AddHistoryWorker(QStringLiteral("GraphHardParamsWorker"));
    FormGraphHardParams = new TFormGraphHardParams(trendLinks);
    AddChildWindow(FormGraphHardParams);
    trendLinks.Worker = AddHistoryWorker(QStringLiteral("GraphSuspLevelWorker"));
    FormGraphSuspLevel = new TFormGraphSuspLevel(trendLinks);
    AddChildWindow(FormGraphSuspLevel);
    // The digital values at the cursor, opened from the charts' popup menu.
    TFormHardParamsPoint::Attach(*FormGraphHardParams, this, [this] { return ActiveChild(); });
    TFormSuspLevelPoint::Attach(*FormGraphSuspLevel, this, [this] { return ActiveChild(); });
    trendLinks.Worker = AddHistoryWorker(QStringLiteral("GraphDSUSWorker"));
    FormGraphDSUS = new TFormGraphDSUS(trendLinks);
    AddChildWindow(FormGraphDSUS);
    FormLogView =
        new TFormLogView(*AddHistoryWorker(QStringLiteral("LogViewWorker")), *m_connection);
    AddChildWindow(FormLogView);
    // The configuration window gets the load worker, not a history worker, for reading and sending
    // its constants.
    FormConfig =
        new TFormConfig(m_settings, m_colors, *m_connection, *m_loadWorker, m_iniFileName, this);
    // Re-bound in this order when the set-up mode is switched: the flow
    // divider, the process parameters, the levels, the diagram, then the
    // main window's status line.
    FormConfig->SetupModeTargets = {FormGraphDSUS, FormGraphHardParams, FormGraphSuspLevel,
                                    FormMnemo, this};
    FormConfig->OnColorsAccepted = [this] { FormMnemo->ApplyProcessColors(true); };
    FormSvodTable =
        new TFormSvodTable(*AddHistoryWorker(QStringLiteral("SvodTableWorker")), *m_connection);
    AddChildWindow(FormSvodTable);
    // The set-point input window is not added to the MDI area; the set-point commands use it
    // directly.
    FormInputNewSet = new TFormInputNewSet(this);
    FormBaseView = new TFormBaseView(*AddHistoryWorker(QStringLiteral("BaseViewWorker")));
    AddChildWindow(FormBaseView);
    // The templates the prints fill, then the print window, hidden until a
    // print shows it.
    if (!InstallTemplates(TemplateDir))
        ReportEvent(QStringLiteral("Шаблоны печати не установлены в ") + TemplateDir, 0);
    FormWebPrint = new TFormWebPrint(this);
    FormWebPrint->hide();
}

TDbWorker *TFormMain::AddHistoryWorker(const QString &name)
{
    auto *worker = new TDbWorker(name, this, TDbWorker::LoadReadTimeoutSeconds);
    // Each history worker also reports opened sessions to the connection. It is kept in
    // m_historyWorkers so that FormCreate can pass it new session parameters.
    connect(worker, &TDbWorker::SessionOpened, m_connection, &TSQLConnection::SessionOpened);
    worker->SetParams(m_connection->SessionParams());
    m_historyWorkers.append(worker);
    return worker;
}

void TFormMain::AddChildWindow(QWidget *window)
{
    // No frame buttons: the child windows are never closed, minimized or
    // restored by the operator.
    QMdiSubWindow *frame = MdiArea->addSubWindow(window, Qt::FramelessWindowHint);
    frame->setObjectName(window->objectName() + QStringLiteral("Frame"));
    frame->setWindowTitle(window->windowTitle());
    // Every working window starts maximized inside the area.
    frame->showMaximized();
}

void TFormMain::LoadConfig()
{
    ::LoadConfig(m_iniFileName, m_settings, [](QString &login, QString &password) {
        // The callback lets the loader ask the operator for the login and password through the
        // login dialog. Its return value is passed back to the loader as the dialog's result.
        return LoginDialog(QString::fromUtf16(LoginDatabaseName), login, password);
    });
}

void TFormMain::SaveConfig()
{
    ::SaveConfig(m_iniFileName, m_settings);
}

void TFormMain::ShowChildWindow(QWidget *window)
{
    // The config folder the trend windows were given is created on every navigation if missing.
    QDir(m_exeDir).mkpath(QStringLiteral("config"));
    // The window is recorded as active before the frame check, so even a window outside the area
    // counts as active.
    m_activeChild = window;
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // A window not added to the area has no QMdiSubWindow parent and is not brought forward.
    if (!frame)
        return;
    frame->showMaximized();
    MdiArea->setActiveSubWindow(frame);
    frame->raise();
}

void TFormMain::Navigate(QWidget *window, QAction *printAction)
{
    // A null print action, as the database view passes, leaves the button with its current action.
    if (printAction) {
        // The button carries one action at a time, not a menu of them.
        ToolButtonPrint->removeAction(ToolButtonPrint->defaultAction());
        ToolButtonPrint->setDefaultAction(printAction);
    }
    ShowChildWindow(window);
}

void TFormMain::ActionMainMenuExecute()
{
    Navigate(FormMainMenu, ActionPrint);
}

void TFormMain::ActionMnemoExecute()
{
    Navigate(FormMnemo, ActionPrint);
}

void TFormMain::ActionGraphGC_paramsExecute()
{
    Navigate(FormGraphHardParams, ActionPrintHardParams);
    FormGraphHardParams->ShowAll();
}

void TFormMain::ActionGraphSuspLevelExecute()
{
    Navigate(FormGraphSuspLevel, ActionPrintLevelGraph);
    FormGraphSuspLevel->ShowAll();
}

void TFormMain::ActionGraphDivPositionExecute()
{
    Navigate(FormGraphDSUS, ActionPrintDiverGraph);
}

void TFormMain::ActionWorkLogExecute()
{
    Navigate(FormLogView, ActionPrintGCWorkReg);
}

void TFormMain::ActionSvodTableExecute()
{
    Navigate(FormSvodTable, ActionPrintSvodTable);
}

TFormMain::TFillTemplate TFormMain::PrintWindowFill(const QString &documentName)
{
    // documentName is captured by value, so the print window gets the period name as it was when
    // the print started.
    return [this, documentName](const QString &templatePath, const QStringList *names,
                                const QStringList *values) {
        FormWebPrint->SetDocumentName(documentName);
        return FormWebPrint->FillTemplate(templatePath, names, values);
    };
}

void TFormMain::ActionPrintHardParamsExecute()
{
    // Each print does nothing while its window or the print window does not exist yet, as before
    // CreateChildWindows has run.
    if (!FormGraphHardParams || !FormWebPrint)
        return;
    FormGraphHardParams->Print(PrintWindowFill(FormGraphHardParams->PeriodFileName()));
}

void TFormMain::ActionPrintLevelGraphExecute()
{
    if (!FormGraphSuspLevel || !FormWebPrint)
        return;
    FormGraphSuspLevel->Print(PrintWindowFill(FormGraphSuspLevel->PeriodFileName()));
}

void TFormMain::ActionPrintDiverGraphExecute()
{
    if (!FormGraphDSUS || !FormWebPrint)
        return;
    FormGraphDSUS->Print(PrintWindowFill(FormGraphDSUS->PeriodFileName()));
}

void TFormMain::ActionPrintSvodTableExecute()
{
    if (!FormSvodTable || !FormWebPrint)
        return;
    FormSvodTable->Print(PrintWindowFill(FormSvodTable->PeriodFileName()));
}

void TFormMain::ActionPrintGCWorkRegExecute()
{
    // The journal prints through its own window, without the template fill the other prints use.
    if (FormLogView)
        FormLogView->PrintJournal();
}

void TFormMain::ActionBaseViewExecute()
{
    Navigate(FormBaseView, nullptr);
}

void TFormMain::ActionConfigExecute()
{
    // exec shows the configuration window modally and returns only when it closes.
    FormConfig->exec();
}

void TFormMain::ActionSetPLSZExecute()
{
    // Both set-point commands run on the link worker and take their input through the shared
    // set-point input window.
    ExecuteSetPointCommand(*m_connection, *m_linkWorker, *FormInputNewSet, SetPointPLSZ);
}

void TFormMain::ActionSet_URNSZExecute()
{
    ExecuteSetPointCommand(*m_connection, *m_linkWorker, *FormInputNewSet, SetPoint_URNSZ);
}

void TFormMain::ActionSetCheck()
{
    const bool open = m_connection->Connected();
    // Both set-point actions follow Connected, which stays true on a lost link and changes only
    // with Open and Close.
    ActionSetPLSZ->setEnabled(open);
    ActionSet_URNSZ->setEnabled(open);
}

void TFormMain::ActionAboutExecute()
{
    FormAbout->exec();
}

bool TFormMain::ConfirmExit()
{
    // Only a Yes answer confirms the exit; any other answer keeps the program running.
    return MessageDlg(QStringLiteral("Вы действительно хотите завершить работу с программой?"),
                      QStringLiteral("Выход"), mtConfirmation, mbYesNo, mbNo) == mrYes;
}

void TFormMain::ActionExitExecute()
{
    if (!ConfirmExit())
        return;
    // Setting the flag before close() lets closeEvent skip a second question. The settings are
    // saved here and again in closeEvent.
    m_exitConfirmed = true;
    SaveConfig();
    close();
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows do nothing, and neither does a show before the working windows exist. Only
    // a show made by the program brings the main menu forward.
    if (event->spontaneous() || !FormMainMenu)
        return;
    ActionMainMenuExecute();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // A close from the window frame asks now. After ActionExitExecute the flag is already set, so
    // no second question appears.
    if (!m_exitConfirmed)
        m_exitConfirmed = ConfirmExit();
    if (!m_exitConfirmed) {
        // Ignoring the event keeps the main window open and the program running.
        event->ignore();
        return;
    }
    SaveConfig();
    event->accept();
}
