#pragma once

#include "core/settings.h"

#include "platform/color.h"

#include <QMainWindow>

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
class QTimer;
class TCurrentSample;
class TLinkPoll;
class TDbWorker;
class TSQLConnection;
class TShape;
enum class ActionPicture;

// The main window: the menu, the tool bar with the link lamp and the clock,
// and the frame that holds the working windows as maximized child windows.
// It owns the settings and the program's one database connection.
class TFormMain : public QMainWindow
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

    QString IniFileName;
    QString ExeDir;
    TMainSettings Settings;
    bool ExitConfirmed = false;
    bool LinkOk = false;
    TSQLConnection *SQLConnection1 = nullptr;
    // The database workers: the live link (poll and set-point commands) and
    // the loads of the windows, so that a long load never delays the poll.
    TDbWorker *LinkWorker = nullptr;
    TDbWorker *LoadWorker = nullptr;

    QWidget *ActiveChild() const { return m_activeChild; }
    // The current sample and the lamp colour, which the diagram reads.
    const TCurrentSample &CurrentSample() const;
    TColor LampColor() const;
    void LoadConfig();
    void SaveConfig();
    // Makes the config directory, then brings the window forward, maximized.
    void ShowChildWindow(QWidget *window);
    // Gives the free width of the tool bar to PanelInfo at its right end.
    void ToolBarMainResize();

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
    QTimer *TimerRefreshState = nullptr;
    QMdiArea *MdiArea = nullptr;

    TFormMnemo *FormMnemo = nullptr;
    TFormMainMenu *FormMainMenu = nullptr;
    // What the diagram reads of this window.
    std::unique_ptr<TMainShell> MnemoShell;
    // The element editors, which the diagram and the trend windows share.
    std::unique_ptr<TElementEditors> ElementEditors;
    TFormAbout *FormAbout = nullptr;
    TFormGraphHardParams *FormGraphHardParams = nullptr;
    TFormGraphSuspLevel *FormGraphSuspLevel = nullptr;
    TFormGraphDSUS *FormGraphDSUS = nullptr;
    TFormLogView *FormLogView = nullptr;
    TFormConfig *FormConfig = nullptr;
    TFormSvodTable *FormSvodTable = nullptr;
    TFormBaseView *FormBaseView = nullptr;
    TFormInputNewSet *FormInputNewSet = nullptr;

    void ActionExitExecute();
    void ActionMainMenuExecute();
    void ActionMnemoExecute();
    void ActionGraphGC_paramsExecute();
    void ActionGraphSuspLevelExecute();
    void ActionGraphDivPositionExecute();
    void ActionWorkLogExecute();
    void ActionSvodTableExecute();
    void ActionAboutExecute();
    void ActionBaseViewExecute();
    void ActionConfigExecute();
    // The density set-point command; the diagram's set-point field runs it too.
    void ActionSetPLSZExecute();
    void ActionSet_URNSZExecute();
    // Both set-point actions are enabled exactly while the connection is open.
    void ActionSetCheck();
    void TimerRefreshStateTimer();
    // The lamp and LinkOk from the poll's result.
    void ShowLinkState();

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormCloseQuery
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void FormCreate();
    QAction *MakeAction(const char *name, const QString &caption, const QString &hint,
                        ActionPicture picture);
    void AddChildWindow(QWidget *window);
    // The print button takes the action, then the window comes forward.
    void Navigate(QWidget *window, QAction *printAction);
    bool ConfirmExit();

    QWidget *m_activeChild = nullptr;
    TLinkPoll *m_poll = nullptr;
};
