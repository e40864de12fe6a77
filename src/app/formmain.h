#pragma once

#include "app/colorsettings.h"
#include "core/settings.h"
#include "elements/setupmode.h"

#include "platform/color.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class TFormAbout;
class TFormBaseView;
class TElementEditors;
class TMainShell;
class TFormConfig;
class TFormGraphDSUS;
class TFormGraphHardParams;
class TFormGraphSuspLevel;
class TFormInputNewSet;
class TFormLogView;
class TFormMainMenu;
class TFormMnemo;
class TFormSvodTable;
class TFormWebPrint;
class QTimer;
class TLinkPoll;
class TDbWorker;
class TSQLConnection;
class TShape;
class TTrendEditors;
enum class ActionPicture;

// The main window: the menu, the tool bar with the link lamp and the clock,
// and the frame that holds the working windows as maximized child windows.
// It owns the settings, the colour settings of the diagram, the program's
// one database connection, its workers and the live poll. Other windows get
// what they need of it through the shells it hands them, never by reaching
// into it.
class TFormMain : public QMainWindow, public TSetupModeTarget
{
    Q_OBJECT

public:
    // `programPath` is the program file: its directory becomes ExeDir and the
    // current directory, and its name with ".INI" names the settings file.
    // Reads the settings (which may ask for the login), creates the
    // directories and opens the connection.
    explicit TFormMain(const QString &programPath, QWidget *parent = nullptr);
    ~TFormMain() override;

    // Creates the working windows and the dialogs after the main window, in
    // the program's order; they live until the main window goes.
    void CreateChildWindows();

    const QString &IniFileName() const { return m_iniFileName; }
    const TSQLConnection &SQLConnection1() const { return *m_connection; }
    // The child window most recently brought up through navigation.
    QWidget *ActiveChild() const { return m_activeChild; }
    // The lamp is not red.
    bool LinkOk() const { return m_linkOk; }
    TColor LampColor() const;
    bool ExitConfirmed() const { return m_exitConfirmed; }

    void LoadConfig();
    void SaveConfig();
    // Makes the config directory, then brings the window forward, maximized.
    void ShowChildWindow(QWidget *window);

    void ActionExitExecute();
    void ActionMainMenuExecute();
    void ActionMnemoExecute();
    void ActionGraphGC_paramsExecute();
    void ActionGraphSuspLevelExecute();
    void ActionGraphDivPositionExecute();
    void ActionWorkLogExecute();
    void ActionSvodTableExecute();
    // Print the trend windows and the hours table through the print window.
    void ActionPrintHardParamsExecute();
    void ActionPrintLevelGraphExecute();
    void ActionPrintDiverGraphExecute();
    void ActionPrintSvodTableExecute();
    void ActionPrintGCWorkRegExecute();
    void ActionAboutExecute();
    void ActionBaseViewExecute();
    void ActionConfigExecute();
    // The density set-point command; the diagram's set-point field runs it too.
    void ActionSetPLSZExecute();
    void ActionSet_URNSZExecute();
    // Both set-point actions are enabled exactly while the connection is open.
    void ActionSetCheck();
    void TimerRefreshStateTimer();
    // The status line says "Режим настройки" while the set-up mode is on.
    void ApplySetupMode() override;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormCloseQuery

private:
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void FormCreate();
    void AddChildWindow(QWidget *window);
    // A loads worker for one history window, with the connection's
    // parameters; its first session opens the connection for the program.
    TDbWorker *AddHistoryWorker(const QString &name);
    // The print button takes the action, then the window comes forward.
    void Navigate(QWidget *window, QAction *printAction);
    bool ConfirmExit();
    // The print window's FillTemplate, as the windows' prints take it.
    using TFillTemplate = std::function<bool(const QString &templatePath, const QStringList *names,
                                             const QStringList *values)>;
    // The print window's FillTemplate, its PDF offered as `documentName`.
    TFillTemplate PrintWindowFill(const QString &documentName);
    // The lamp and LinkOk from the poll's result.
    void ShowLinkState();

    QString m_iniFileName;
    QString m_exeDir;
    TMainSettings m_settings;
    TColorSettings m_colors;
    bool m_exitConfirmed = false;
    bool m_linkOk = false;
    QWidget *m_activeChild = nullptr;

    TSQLConnection *m_connection = nullptr;
    // The database workers: the live link (poll and set-point commands) and
    // the loads of the windows, so that a long load never delays the poll.
    TDbWorker *m_linkWorker = nullptr;
    // The configuration window's worker, and one of each history window's
    // own (its loads never wait behind another window's).
    TDbWorker *m_loadWorker = nullptr;
    QList<TDbWorker *> m_historyWorkers;
    TLinkPoll *m_poll = nullptr;

    QAction *ActionExit = nullptr;
    QAction *ActionMainMenu = nullptr;
    QAction *ActionMnemo = nullptr;
    QAction *ActionGraphGC_params = nullptr;
    QAction *ActionGraphSuspLevel = nullptr;
    QAction *ActionGraphDivPosition = nullptr;
    QAction *ActionWorkLog = nullptr;
    QAction *ActionSvodTable = nullptr;
    QAction *ActionAbout = nullptr;
    QAction *ActionSetPLSZ = nullptr;
    QAction *ActionSet_URNSZ = nullptr;
    QAction *ActionPrintHardParams = nullptr;
    QAction *ActionPrintLevelGraph = nullptr;
    QAction *ActionPrintDiverGraph = nullptr;
    QAction *ActionPrintGCWorkReg = nullptr;
    QAction *ActionPrintSvodTable = nullptr;
    QAction *ActionPrint = nullptr;
    QAction *ActionConfig = nullptr;
    QAction *ActionBaseView = nullptr;

    QToolBar *ToolBarMain = nullptr;
    QToolButton *ToolButtonPrint = nullptr;
    QWidget *PanelInfo = nullptr;
    TShape *ShapeLink = nullptr;
    QLabel *LabelClock = nullptr;
    QLabel *LabelSetupMode = nullptr;
    QTimer *TimerRefreshState = nullptr;
    QMdiArea *MdiArea = nullptr;

    TFormMnemo *FormMnemo = nullptr;
    TFormMainMenu *FormMainMenu = nullptr;
    // What the diagram reads of this window.
    std::unique_ptr<TMainShell> m_mnemoShell;
    // The element editors, which the diagram and the trend windows share.
    std::unique_ptr<TElementEditors> m_elementEditors;
    // The editors as the trend windows' arrows and captions open them.
    std::unique_ptr<TTrendEditors> m_trendEditors;
    TFormAbout *FormAbout = nullptr;
    TFormGraphHardParams *FormGraphHardParams = nullptr;
    TFormGraphSuspLevel *FormGraphSuspLevel = nullptr;
    TFormGraphDSUS *FormGraphDSUS = nullptr;
    TFormLogView *FormLogView = nullptr;
    TFormConfig *FormConfig = nullptr;
    TFormSvodTable *FormSvodTable = nullptr;
    // The HTML print window, hidden until a print shows it.
    TFormWebPrint *FormWebPrint = nullptr;
    TFormBaseView *FormBaseView = nullptr;
    TFormInputNewSet *FormInputNewSet = nullptr;
};
