#include "app/formmain.h"

#include "app/about.h"
#include "app/baseview.h"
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
#include "mnemo/elementeditors.h"
#include "mnemo/mnemo.h"
#include "reports/logview.h"
#include "reports/svodtable.h"

#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatdatetime.h"
#include "platform/shape.h"

#include <QAbstractEventDispatcher>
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

TFormMain::TFormMain(const QString &programPath, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(Settings.AppCaption);

    const QFileInfo program(programPath);
    ExeDir = program.absolutePath();
    IniFileName = ExeDir + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".INI");
    QDir::setCurrent(ExeDir);
    TempDir = ExeDir + QStringLiteral("/Temp");
    TemplateDir = ExeDir + QStringLiteral("/Template");
    LoadConfig();
    QDir().mkpath(TempDir);
    QDir().mkpath(TemplateDir);

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(ColorToQColor(clSilver));
    setCentralWidget(MdiArea);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    SQLConnection1 = new TSQLConnection(QStringLiteral("SQLConnection1"), this);
    LinkWorker = new TDbWorker(QStringLiteral("LinkWorker"), this);
    LoadWorker = new TDbWorker(QStringLiteral("LoadWorker"), this);
    // An operation started by hand that opens a session opens the connection
    // for the whole program, also when it failed at start.
    connect(LoadWorker, &TDbWorker::SessionOpened, SQLConnection1, &TSQLConnection::SessionOpened);
    m_poll = new TLinkPoll(*LinkWorker, Now, this);
    connect(m_poll, &TLinkPoll::Answered, this, &TFormMain::ShowLinkState);
    CreateActions();
    CreateMenu();
    CreateToolBar();
    TimerRefreshState = new QTimer(this);
    TimerRefreshState->setObjectName(QStringLiteral("TimerRefreshState"));
    TimerRefreshState->setInterval(1000);
    connect(TimerRefreshState, &QTimer::timeout, this, &TFormMain::TimerRefreshStateTimer);
    TimerRefreshState->start();
    FormCreate();
}

const TCurrentSample &TFormMain::CurrentSample() const
{
    return m_poll->CurrentSample();
}

TColor TFormMain::LampColor() const
{
    return m_poll->LampColor();
}

void TFormMain::ShowLinkState()
{
    ShapeLink->Brush().SetColor(m_poll->LampColor());
    LinkOk = m_poll->LinkOk();
}

void TFormMain::TimerRefreshStateTimer()
{
    LabelClock->setText(FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    // A connection that failed at start-up is not retried here.
    if (!SQLConnection1->Connected())
        return;
    // The answer comes later; a poll still out makes this tick skip it.
    m_poll->Tick();
    ShowLinkState();
}

TFormMain::~TFormMain()
{
    // FormDestroy: the power-off request follows the end of the program,
    // also when the connection had failed.
    QString refusal;
    if (ShutdownOnExit && !ShutdownComputer(&refusal)) {
        // The operator must not walk away from a computer that stays on.
        ReportEvent(QStringLiteral("Ошибка в ShutdownComputer: ") + refusal, 0);
        ShowError(QStringLiteral("Компьютер не будет выключен: система отказала в выключении.\n") +
                  refusal);
    }
}

QAction *TFormMain::MakeAction(const char *name, const QString &caption, const QString &hint,
                               ActionPicture picture)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setIcon(QIcon(DrawActionPicture(picture)));
    return action;
}

void TFormMain::CreateActions()
{
    using P = ActionPicture;
    ActionExit = MakeAction("ActionExit", QStringLiteral("Вы&xод из программы"),
                            QStringLiteral("Завершить работу с программой"), P::MainMenu);
    ActionExit->setIcon(QIcon());
    ActionMainMenu = MakeAction("ActionMainMenu", QStringLiteral("На главное меню"),
                                QStringLiteral("Вернуться к главному меню программы"), P::MainMenu);
    ActionMnemo = MakeAction(
        "ActionMnemo", QStringLiteral("Мнемосхема  процесса обогащения  угля в тяжелых средах"),
        QStringLiteral("Показать мнемосхему  процесса обогащения  угля в тяжелых средах"),
        P::Mnemo);
    ActionGraphGC_params = MakeAction(
        "ActionGraphGC_params",
        QStringLiteral("Графики параметров  процесса  обогащения в тяжелых средах"),
        QStringLiteral("Перейти к окну графиков параметров  процесса  обогащения в тяжелых средах"),
        P::GraphParams);
    ActionGraphSuspLevel = MakeAction(
        "ActionGraphSuspLevel", QStringLiteral("Графики изменения уровней в сборниках суспензии"),
        QStringLiteral("Показать окно графиков изменения уровней в сборниках суспензии"),
        P::GraphLevels);
    ActionGraphDivPosition = MakeAction(
        "ActionGraphDivPosition", QStringLiteral("График работы делителя потока суспензии"),
        QStringLiteral("Показать окно графиков работы делителя потока суспензии"), P::GraphDivider);
    ActionWorkLog = MakeAction("ActionWorkLog", QStringLiteral("Журнал регистрации событий"),
                               QStringLiteral("Показать журнал событий"), P::WorkLog);
    ActionSvodTable = MakeAction(
        "ActionSvodTable", QStringLiteral("Таблица учета работы обогатительного  гидроциклона"),
        QStringLiteral("Перейти к окну таблицы учета работы гидроциклона"), P::SvodTable);
    ActionAbout = MakeAction("ActionAbout", QStringLiteral("О программе"),
                             QStringLiteral("Показать информацию о версии программы"), P::About);
    ActionSetPLSZ = MakeAction("ActionSetPLSZ", QStringLiteral("Задание плотности суспензии"),
                               QStringLiteral("Изменить заданную плотность суспензии"), P::Mnemo);
    ActionSet_URNSZ =
        MakeAction("ActionSet_URNSZ", QStringLiteral("Задание уровня в сборнике НС"),
                   QStringLiteral("Изменить заданный уровень в сборнике НС"), P::Mnemo);
    ActionSet_URNSZ->setVisible(false);
    ActionPrintHardParams = MakeAction(
        "ActionPrintHardParams",
        QStringLiteral("Графики параметров  процесса  обогащения в тяжелых средах"),
        QStringLiteral("Печать графики параметров  процесса  обогащения в тяжелых средах"),
        P::Print);
    ActionPrintLevelGraph = MakeAction(
        "ActionPrintLevelGraph", QStringLiteral("Графики изменения уровней в сборниках суспензии"),
        QStringLiteral("Печать графиков изменения уровней в сборниках суспензии"), P::Print);
    ActionPrintDiverGraph = MakeAction(
        "ActionPrintDiverGraph", QStringLiteral("График работы делителя потока суспензии"),
        QStringLiteral("Печать графиков работы делителя потока суспензии"), P::Print);
    ActionPrintGCWorkReg =
        MakeAction("ActionPrintGCWorkReg", QStringLiteral("Журнал регистрации событий"),
                   QStringLiteral("Печать журнала регистрации событий"), P::Print);
    ActionPrintSvodTable = MakeAction(
        "ActionPrintSvodTable",
        QStringLiteral("Таблица показателей работы  тяжелосредного гидроциклона"),
        QStringLiteral("Печать таблицы показателей работы  тяжелосредного гидроциклона"), P::Print);
    ActionPrint = MakeAction(
        "ActionPrint", QStringLiteral("Печать..."),
        QStringLiteral("Выберите данные для печати через пункт меню \"Печать\""), P::Print);
    ActionPrint->setEnabled(false);
    ActionConfig = MakeAction("ActionConfig", QStringLiteral("Конфигурация"),
                              QStringLiteral("Настройки оформления, подключения к серверу и т.п."),
                              P::MainMenu);
    ActionConfig->setIcon(QIcon());
    ActionBaseView =
        MakeAction("ActionBaseView", QStringLiteral("Просмотр базы данных"),
                   QStringLiteral("Показать окно просмотра базы данных"), P::SvodTable);

    ActionMainMenu->setShortcut(Qt::Key_F1);
    ActionMnemo->setShortcut(Qt::Key_F2);
    ActionGraphGC_params->setShortcut(Qt::Key_F3);
    ActionGraphSuspLevel->setShortcut(Qt::Key_F4);
    ActionGraphDivPosition->setShortcut(Qt::Key_F5);
    ActionWorkLog->setShortcut(Qt::Key_F6);
    ActionSvodTable->setShortcut(Qt::Key_F7);
    ActionAbout->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::ALT | Qt::Key_F1)});

    connect(ActionExit, &QAction::triggered, this, &TFormMain::ActionExitExecute);
    connect(ActionMainMenu, &QAction::triggered, this, &TFormMain::ActionMainMenuExecute);
    connect(ActionMnemo, &QAction::triggered, this, &TFormMain::ActionMnemoExecute);
    connect(ActionGraphGC_params, &QAction::triggered, this,
            &TFormMain::ActionGraphGC_paramsExecute);
    connect(ActionGraphSuspLevel, &QAction::triggered, this,
            &TFormMain::ActionGraphSuspLevelExecute);
    connect(ActionGraphDivPosition, &QAction::triggered, this,
            &TFormMain::ActionGraphDivPositionExecute);
    connect(ActionWorkLog, &QAction::triggered, this, &TFormMain::ActionWorkLogExecute);
    connect(ActionSvodTable, &QAction::triggered, this, &TFormMain::ActionSvodTableExecute);
    connect(ActionAbout, &QAction::triggered, this, &TFormMain::ActionAboutExecute);
    connect(ActionBaseView, &QAction::triggered, this, &TFormMain::ActionBaseViewExecute);
    connect(ActionConfig, &QAction::triggered, this, &TFormMain::ActionConfigExecute);
    connect(ActionSetPLSZ, &QAction::triggered, this, &TFormMain::ActionSetPLSZExecute);
    connect(ActionSet_URNSZ, &QAction::triggered, this, &TFormMain::ActionSet_URNSZExecute);
    // The enabled state follows the connection whenever the event loop goes idle.
    ActionSetCheck();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFormMain::ActionSetCheck);
    connect(SQLConnection1, &TSQLConnection::ConnectedChanged, this, &TFormMain::ActionSetCheck);
}

void TFormMain::CreateMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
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
    menu(QStringLiteral("Задания"), {ActionSetPLSZ, ActionSet_URNSZ});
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
    ToolBarMain->setIconSize(QSize(64, 32));
    ToolBarMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBarMain->installEventFilter(this);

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
    ToolBarMain->addWidget(PanelInfo);
    // The tool bar paints its items on the button colour; the clock keeps
    // its own black face.
    LabelClock->setBackgroundRole(QPalette::Window);
}

void TFormMain::FormCreate()
{
    ToolBarMainResize();
    setWindowTitle(Settings.AppCaption);
    SetConnectionParam(QStringLiteral("HostName"), Settings.MySQLHost, *SQLConnection1);
    SetConnectionParam(QStringLiteral("User_Name"), Settings.MySQLLogin, *SQLConnection1);
    SetConnectionParam(QStringLiteral("Password"), Settings.MySQLPassword, *SQLConnection1);
    SQLConnection1->Port = Settings.MySQLPort;
    const TDriverGeneration driver = DriverGeneration(Settings.MySQLVersion);
    SQLConnection1->GetDriverFunc = driver.GetDriverFunc;
    SQLConnection1->LibraryName = driver.LibraryName;
    SQLConnection1->VendorLib = driver.VendorLib;
    LinkWorker->SetParams(SQLConnection1->SessionParams());
    LoadWorker->SetParams(SQLConnection1->SessionParams());
    if (!SQLConnection1->Open())
        ShowError(QStringLiteral("Не удается подключиться к MySQL серверу."));
}

void TFormMain::CreateChildWindows()
{
    MnemoShell = std::make_unique<TMainShell>(*this);
    FormMnemo = new TFormMnemo(MnemoShell.get());
    AddChildWindow(FormMnemo);
    FormMainMenu = new TFormMainMenu({{ActionMnemo, QStringLiteral("F2")},
                                      {ActionGraphGC_params, QStringLiteral("F3")},
                                      {ActionGraphSuspLevel, QStringLiteral("F4")},
                                      {ActionGraphDivPosition, QStringLiteral("F5")},
                                      {ActionWorkLog, QStringLiteral("F6")},
                                      {ActionSvodTable, QStringLiteral("F7")}});
    AddChildWindow(FormMainMenu);
    ElementEditors =
        std::make_unique<TElementEditors>([](const QString &text) { ReportEvent(text, 0); });
    FormMnemo->SetElementEditors(ElementEditors.get());
    FormAbout = new TFormAbout(this);
    FormGraphHardParams = new TFormGraphHardParams;
    AddChildWindow(FormGraphHardParams);
    FormGraphSuspLevel = new TFormGraphSuspLevel;
    AddChildWindow(FormGraphSuspLevel);
    FormGraphDSUS = new TFormGraphDSUS;
    AddChildWindow(FormGraphDSUS);
    FormLogView = new TFormLogView;
    AddChildWindow(FormLogView);
    FormConfig = new TFormConfig(Settings, *SQLConnection1, *LoadWorker, IniFileName, this);
    // Re-bound in this order when the set-up mode is switched: the flow
    // divider, the process parameters and the levels (their trend windows
    // take part once they bind elements), then the diagram.
    FormConfig->SetupModeTargets = {nullptr, nullptr, nullptr, FormMnemo};
    FormConfig->OnColorsAccepted = [this] { FormMnemo->ApplyProcessColors(true); };
    FormSvodTable = new TFormSvodTable;
    AddChildWindow(FormSvodTable);
    FormInputNewSet = new TFormInputNewSet(this);
    FormBaseView = new TFormBaseView;
    AddChildWindow(FormBaseView);
}

void TFormMain::AddChildWindow(QWidget *window)
{
    // No frame buttons: the child windows are never closed, minimized or
    // restored by the operator.
    QMdiSubWindow *frame = MdiArea->addSubWindow(window, Qt::FramelessWindowHint);
    frame->setObjectName(window->objectName() + QStringLiteral("Frame"));
    frame->setWindowTitle(window->windowTitle());
    frame->showMaximized();
}

void TFormMain::LoadConfig()
{
    ::LoadConfig(IniFileName, Settings, [](QString &login, QString &password) {
        return LoginDialog(QString::fromUtf16(LoginDatabaseName), login, password);
    });
}

void TFormMain::SaveConfig()
{
    ::SaveConfig(IniFileName, Settings);
}

void TFormMain::ShowChildWindow(QWidget *window)
{
    QDir(ExeDir).mkpath(QStringLiteral("config"));
    m_activeChild = window;
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!frame)
        return;
    frame->showMaximized();
    MdiArea->setActiveSubWindow(frame);
    frame->raise();
}

void TFormMain::ToolBarMainResize()
{
    // Besides the items, the bar's own margins and the spacing between its
    // items take room; counting them keeps the panel from overflowing.
    const QLayout *layout = ToolBarMain->layout();
    const QMargins margins = layout->contentsMargins();
    int used = margins.left() + margins.right();
    const QList<QAction *> items = ToolBarMain->actions();
    for (QAction *item : items) {
        QWidget *widget = ToolBarMain->widgetForAction(item);
        if (widget && widget != PanelInfo)
            used += widget->width() + layout->spacing();
    }
    const int width = qMax(0, ToolBarMain->width() - 5 - used);
    PanelInfo->setFixedWidth(width);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ToolBarMain && event->type() == QEvent::Resize)
        ToolBarMainResize();
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::Navigate(QWidget *window, QAction *printAction)
{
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
}

void TFormMain::ActionGraphSuspLevelExecute()
{
    Navigate(FormGraphSuspLevel, ActionPrintLevelGraph);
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

void TFormMain::ActionBaseViewExecute()
{
    Navigate(FormBaseView, nullptr);
}

void TFormMain::ActionConfigExecute()
{
    FormConfig->exec();
}

void TFormMain::ActionSetPLSZExecute()
{
    ExecuteSetPointCommand(*SQLConnection1, *LinkWorker, *FormInputNewSet, SetPointPLSZ);
}

void TFormMain::ActionSet_URNSZExecute()
{
    ExecuteSetPointCommand(*SQLConnection1, *LinkWorker, *FormInputNewSet, SetPoint_URNSZ);
}

void TFormMain::ActionSetCheck()
{
    const bool open = SQLConnection1->Connected();
    ActionSetPLSZ->setEnabled(open);
    ActionSet_URNSZ->setEnabled(open);
}

void TFormMain::ActionAboutExecute()
{
    FormAbout->exec();
}

bool TFormMain::ConfirmExit()
{
    return MessageDlg(QStringLiteral("Вы действительно хотите завершить работу с программой?"),
                      QStringLiteral("Выход"), mtConfirmation, mbYesNo, mbNo) == mrYes;
}

void TFormMain::ActionExitExecute()
{
    if (!ConfirmExit())
        return;
    ExitConfirmed = true;
    SaveConfig();
    close();
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || !FormMainMenu)
        return;
    ActionMainMenuExecute();
    ToolBarMainResize();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!ExitConfirmed)
        ExitConfirmed = ConfirmExit();
    if (!ExitConfirmed) {
        event->ignore();
        return;
    }
    SaveConfig();
    event->accept();
}
