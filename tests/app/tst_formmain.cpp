// The main window: settings at start, connection, menu, tool bar, navigation
// between the working windows and the orderly exit.
#include "app/about.h"
#include "app/config.h"
#include "app/formmain.h"
#include "app/mainmenu.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/fscrypt.h"
#include "core/global.h"

#include "charts/graphsusplevel.h"
#include "charts/levelgraph.h"
#include "charts/trendwindow.h"
#include "elements/actionlabel.h"
#include "mnemo/mnemo.h"
#include "reports/logview.h"
#include "reports/svodtable.h"

#include "testdatabase.h"

#include "platform/dialogrecorder.h"
#include "platform/poweroff.h"
#include "platform/shape.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// A named child of the main window; a window without it is a fault of its own.
template <typename T>
T *Child(const QObject &form, const char *name)
{
    // findChild searches every descendant recursively and by object name, so a widget held inside
    // the tool bar, an MDI sub-window or a child form is found as well.
    T *child = form.findChild<T *>(QLatin1String(name));
    // qFatal ends the whole run instead of failing one check, so every caller can use the returned
    // pointer without a null test.
    if (!child)
        qFatal("the main window has no %s", name);
    return child;
}

// Each test builds a TFormMain in its own temporary directory, usually from a settings file
// written beforehand, and reads the messages, logins and beeps the window produced from the
// DialogRecorder; child widgets are reached only through their object names.
class TestFormMain : public QObject
{
    Q_OBJECT

private:
    // Made new for every test. The program path lies inside it, so the settings file and the Temp,
    // Template and config folders the window creates all live there and are deleted with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives for one test only, so the counts of messages, logins and beeps start from nothing each
    // time.
    std::unique_ptr<DialogRecorder> m_dialogs;
    // startsWithoutSettingsFile shows that the window makes the program's folder the current
    // directory, so cleanup needs this path to put the current directory back.
    QString m_startDir;

    // The program file itself is never created. The window takes its folder and name from this
    // path, and the settings file is the same name with ".INI", as startsWithoutSettingsFile
    // checks through IniFileName.
    QString ProgramPath() const { return m_dir->filePath(QStringLiteral("vastrel")); }
    QString IniPath() const { return m_dir->filePath(QStringLiteral("vastrel.INI")); }

    // Replaces the settings file with the given text; Truncate makes a second call overwrite
    // rather than append.
    void WriteSettings(const QString &text)
    {
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file on disk is Windows-1251, not UTF-8, so any Cyrillic text in the settings is
        // written one byte per letter.
        QStringEncoder encoder("windows-1251");
        file.write(encoder(text));
    }

    // The raw bytes are compared before and after exit, so any rewrite of the file shows, even one
    // that leaves the values the same.
    QByteArray Settings() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // A settings file that needs no login and reaches no server quickly.
    void WriteOfflineSettings(const QString &extraMain = QString())
    {
        // Port 1 on the loopback address is refused at once, so the window's connection attempt
        // fails fast instead of waiting on a timeout. With SavePassword=1 no login dialog is asked
        // for, as connectsWithTheSettingsFile checks. extraMain goes into the [main] section and
        // must end in "\r\n" itself.
        WriteSettings(QStringLiteral("[main]\r\n") + extraMain +
                      QStringLiteral("[MySQL]\r\nComp=127.0.0.1\r\nPort=1\r\nSavePassword=1\r\n"));
    }

    // The child windows are made in a second step after construction; every lookup of FormMnemo,
    // FormLogView, FormConfig and the rest relies on this call having run.
    std::unique_ptr<TFormMain> MakeWindow()
    {
        auto form = std::make_unique<TFormMain>(ProgramPath());
        form->CreateChildWindows();
        return form;
    }

private Q_SLOTS:
    // Runs before every test function and before every data row of it.
    void init()
    {
        m_startDir = QDir::currentPath();
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogRecorder>();
        // Program-wide globals the window reads; fixed values here keep one test's window from
        // leaving a different start for the next.
        FirstChangeStart = 7;
        DateIncrement = 0;
        ShutdownOnExit = false;
    }

    // The order matters: the recorder goes first, then the current directory is put back so the
    // temporary directory is no longer the process's working directory when it is removed.
    void cleanup()
    {
        m_dialogs.reset();
        QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    // With no settings file the window falls back to built-in defaults and, having no saved
    // password, asks for a login.
    void startsWithoutSettingsFile()
    {
        // Must come before MakeWindow, because the login is asked for while the window is being
        // built.
        m_dialogs->CancelLogin();
        auto form = MakeWindow();
        QCOMPARE(form->windowTitle(), QStringLiteral("Vastrel"));
        QCOMPARE(m_dialogs->Logins().size(), 1);
        // The single login request carries the default database and user.
        QCOMPARE(m_dialogs->Logins().at(0).DatabaseName, QStringLiteral("Vastrel"));
        QCOMPARE(m_dialogs->Logins().at(0).User, QStringLiteral("root"));
        QCOMPARE(form->SQLConnection1().Param(QStringLiteral("HostName")),
                 QStringLiteral("127.0.0.1"));
        // The default password is compared as the connection parameter the window set, not as
        // anything typed in the login.
        QCOMPARE(form->SQLConnection1().Param(QStringLiteral("Password")), QStringLiteral("60829"));
        QCOMPARE(form->IniFileName(), IniPath());
        // canonicalPath resolves links in the temporary path, which currentPath already reports
        // resolved on some systems.
        QCOMPARE(QDir::currentPath(), QDir(m_dir->path()).canonicalPath());
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Temp"))).isDir());
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Template"))).isDir());
        // The global TempDir points at the default Temp folder when the settings name none.
        QCOMPARE(TempDir, m_dir->filePath(QStringLiteral("Temp")));
    }

    // Without a connection only the clock moves: no poll, no beep, a silver lamp.
    void clockRunsWithoutConnection()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        // The refresh timer ticks once a second and is already running after construction.
        QCOMPARE(Child<QTimer>(*form, "TimerRefreshState")->interval(), 1000);
        QVERIFY(Child<QTimer>(*form, "TimerRefreshState")->isActive());
        const int beeps = m_dialogs->Beeps();
        // Calls the tick directly instead of waiting a second for the timer.
        form->TimerRefreshStateTimer();
        // The clock shows hours, minutes and seconds as two digits each, such as "09:05:00".
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(Child<QLabel>(*form, "LabelClock")->text())
                    .hasMatch());
        QCOMPARE(m_dialogs->Beeps(), beeps);
        QCOMPARE(form->LampColor(), clSilver);
        // Lets queued events run before the command states are read, since the set-point actions
        // may change state after the tick has returned.
        QTest::qWait(20);
        QVERIFY(!Child<QAction>(*form, "ActionSetPLSZ")->isEnabled());
        QVERIFY(!Child<QAction>(*form, "ActionSet_URNSZ")->isEnabled());
        QVERIFY(!form->LinkOk());
    }

    void createsConfiguredDirectoriesWithParents()
    {
        // Three levels that don't exist yet, so the window has to create the parents as well as
        // the last folder.
        const QString temp = m_dir->filePath(QStringLiteral("pages/print/tmp"));
        // The key goes into the [main] section, ahead of [MySQL].
        WriteOfflineSettings(QStringLiteral("TempDir=") + temp + QStringLiteral("\r\n"));
        auto form = MakeWindow();
        QVERIFY(QFileInfo(temp).isDir());
        // The configured path replaces the default Temp folder in the global.
        QCOMPARE(TempDir, temp);
    }

    // The failed connection is one error box with a single OK button; the window stays usable
    // after it.
    void unreachableServerIsReportedAndTheProgramRunsOn()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        QVERIFY(!form->SQLConnection1().Connected());
        // Exactly one message: the failure is not repeated by the clock tick or by later steps of
        // start-up.
        QCOMPARE(m_dialogs->Messages().size(), 1);
        const DialogRecorder::Message message = m_dialogs->Messages().at(0);
        QCOMPARE(message.Text, QStringLiteral("Не удается подключиться к MySQL серверу."));
        QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
        // Navigation works offline: the process diagram becomes the active child.
        Child<QAction>(*form, "ActionMnemo")->trigger();
        QCOMPARE(form->ActiveChild(), Child<QWidget>(*form, "FormMnemo"));
    }

    void connectsWithTheSettingsFile_data()
    {
        // One row connects with the real password, the other with a wrong one.
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("right password") << true;
        QTest::newRow("wrong password") << false;
    }

    void connectsWithTheSettingsFile()
    {
        QFETCH(bool, rightPassword);
        // Provides server with its Host, Port, User and Password; this test can run only where
        // such a server is set up.
        VASTREL_REQUIRE_TEST_SERVER(server);
        // The wrong password still goes through the same scrambling, so only its value differs
        // between the rows.
        const QString password = rightPassword ? server->Password : QStringLiteral("wrong");
        // No [main] section here. One arg call with two strings fills %3 with the user and %4 with
        // the scrambled password.
        WriteSettings(
            QStringLiteral("[MySQL]\r\nComp=%1\r\nPort=%2\r\nLogin=%3\r\nSavePassword=1\r\n"
                           "Password=%4\r\n")
                .arg(server->Host)
                .arg(server->Port)
                .arg(server->User, ScramblePassword(password)));
        auto form = MakeWindow();
        // The connection is up only with the right password; the wrong one gives a single error
        // message and no second chance.
        QCOMPARE(form->SQLConnection1().Connected(), rightPassword);
        QCOMPARE(m_dialogs->Messages().size(), rightPassword ? 0 : 1);
        // The set-point commands follow the connection.
        QTest::qWait(20);
        QCOMPARE(Child<QAction>(*form, "ActionSetPLSZ")->isEnabled(), rightPassword);
        // A hidden action never counts as enabled, so the level command stays
        // out of the operator's reach either way.
        QVERIFY(!Child<QAction>(*form, "ActionSet_URNSZ")->isEnabled());
        // With SavePassword=1 and a stored password no login dialog comes, even when that password
        // is refused.
        QVERIFY(m_dialogs->Logins().isEmpty());
    }

    // A long load of one history window (the browse window's month) holds
    // up no other window's: each loads on a worker of its own.
    void historyWindowsLoadApart_data()
    {
        // The row holds the object name of the window whose load is timed.
        QTest::addColumn<QString>("window");
        QTest::newRow("journal") << "FormLogView";
        QTest::newRow("hours table") << "FormSvodTable";
    }

    void historyWindowsLoadApart()
    {
        QFETCH(QString, window);
        // Same settings as the connecting row with the right password.
        VASTREL_REQUIRE_TEST_SERVER(server);
        WriteSettings(
            QStringLiteral("[MySQL]\r\nComp=%1\r\nPort=%2\r\nLogin=%3\r\nSavePassword=1\r\n"
                           "Password=%4\r\n")
                .arg(server->Host)
                .arg(server->Port)
                .arg(server->User, ScramblePassword(server->Password)));
        auto form = MakeWindow();
        QVERIFY(form->SQLConnection1().Connected());
        // The requests go through the database view's own worker, the one the browse window would
        // use.
        TDbRequests browse(*Child<TDbWorker>(*form, "BaseViewWorker"));
        // Interruptible, so the Cancel in the guard can end the statement on the server.
        browse.SetInterruptible(true);
        // A thirty-second sleep keeps the browse worker busy for longer than the whole check; its
        // result is ignored.
        browse.PostStatement(QStringLiteral("select sleep(30)"), {}, [](const TDbResult &) {});
        // Ended on the server when the test is over.
        const auto end = qScopeGuard([&browse] { browse.Cancel(); });
        // Gives the statement time to reach the server before the other window asks for its data.
        QTest::qWait(200);
        if (window == "FormLogView") {
            auto *journal = Child<TFormLogView>(*form, "FormLogView");
            QSignalSpy answered(journal, &TFormLogView::JournalLoaded);
            journal->ReloadJournal();
            // Ten seconds is well below the thirty of the sleep, so an answer in time shows the
            // journal did not queue behind the browse worker.
            QVERIFY(answered.wait(10000));
        } else {
            auto *table = Child<TFormSvodTable>(*form, "FormSvodTable");
            QSignalSpy answered(table, &TFormSvodTable::TableLoaded);
            table->ButReloadClick();
            // Same bound for the hours table's reload.
            QVERIFY(answered.wait(10000));
        }
    }

    void actions_data()
    {
        // Each row gives an action's object name with the caption, hint and shortcut text it must
        // have.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("keys");
        // The object name serves both as the row's tag and as its first column.
        const auto row = [](const char *name, const char *caption, const char *hint,
                            const char *keys) {
            QTest::newRow(name) << name << caption << hint << keys;
        };
        // An empty key string means the action has no shortcut at all.
        row("ActionExit", "Вы&xод из программы", "Завершить работу с программой", "");
        row("ActionMainMenu", "На главное меню", "Вернуться к главному меню программы", "F1");
        row("ActionMnemo", "Мнемосхема  процесса обогащения  угля в тяжелых средах",
            "Показать мнемосхему  процесса обогащения  угля в тяжелых средах", "F2");
        row("ActionGraphGC_params", "Графики параметров  процесса  обогащения в тяжелых средах",
            "Перейти к окну графиков параметров  процесса  обогащения в тяжелых средах", "F3");
        row("ActionGraphSuspLevel", "Графики изменения уровней в сборниках суспензии",
            "Показать окно графиков изменения уровней в сборниках суспензии", "F4");
        row("ActionGraphDivPosition", "График работы делителя потока суспензии",
            "Показать окно графиков работы делителя потока суспензии", "F5");
        row("ActionWorkLog", "Журнал регистрации событий", "Показать журнал событий", "F6");
        row("ActionSvodTable", "Таблица учета работы обогатительного  гидроциклона",
            "Перейти к окну таблицы учета работы гидроциклона", "F7");
        // Two shortcuts, joined by "; " as QKeySequence::listToString writes them.
        row("ActionAbout", "О программе", "Показать информацию о версии программы",
            "Ctrl+F1; Alt+F1");
        row("ActionSetPLSZ", "Задание плотности суспензии", "Изменить заданную плотность суспензии",
            "");
        row("ActionSet_URNSZ", "Задание уровня в сборнике НС",
            "Изменить заданный уровень в сборнике НС", "");
        row("ActionPrintHardParams", "Графики параметров  процесса  обогащения в тяжелых средах",
            "Печать графики параметров  процесса  обогащения в тяжелых средах", "");
        row("ActionPrintLevelGraph", "Графики изменения уровней в сборниках суспензии",
            "Печать графиков изменения уровней в сборниках суспензии", "");
        row("ActionPrintDiverGraph", "График работы делителя потока суспензии",
            "Печать графиков работы делителя потока суспензии", "");
        row("ActionPrintGCWorkReg", "Журнал регистрации событий",
            "Печать журнала регистрации событий", "");
        row("ActionPrintSvodTable", "Таблица показателей работы  тяжелосредного гидроциклона",
            "Печать таблицы показателей работы  тяжелосредного гидроциклона", "");
        // The general print action has a hint that points to the print menu instead of printing
        // anything itself.
        row("ActionPrint", "Печать...", "Выберите данные для печати через пункт меню \"Печать\"",
            "");
        row("ActionConfig", "Конфигурация", "Настройки оформления, подключения к серверу и т.п.",
            "");
        row("ActionBaseView", "Просмотр базы данных", "Показать окно просмотра базы данных", "");
    }

    void actions()
    {
        QFETCH(QString, name);
        WriteOfflineSettings();
        auto form = MakeWindow();
        // findChild rather than Child, so a missing action fails this row only instead of ending
        // the run.
        auto *action = form->findChild<QAction *>(name);
        QVERIFY(action);
        // QTEST compares with the column of that name in the current row.
        QTEST(action->text(), "caption");
        QTEST(action->toolTip(), "hint");
        // Tool tip and status tip carry the same hint.
        QTEST(action->statusTip(), "hint");
        QTEST(QKeySequence::listToString(action->shortcuts()), "keys");
        // Every action is visible except ActionSet_URNSZ, which stays hidden.
        QCOMPARE(action->isVisible(), name != QLatin1String("ActionSet_URNSZ"));
    }

    // Writes each top-level menu as its title followed by its items' object names, with "|" for
    // each separator, and compares the whole list.
    void menuOrder()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        QStringList menus;
        const QList<QAction *> titles = form->menuBar()->actions();
        for (QAction *title : titles) {
            QStringList items;
            // Every title on the menu bar is taken to own a menu.
            const QList<QAction *> actions = title->menu()->actions();
            for (QAction *action : actions)
                items << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
            menus << title->text() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
        }
        // Nine menus in this order. The hidden ActionSet_URNSZ still counts as an item of its
        // menu, since actions() lists hidden actions too.
        QCOMPARE(menus,
                 (QStringList{"Главное: ActionMainMenu | ActionExit", "Мнемосхемы: ActionMnemo",
                              "Графики: ActionGraphGC_params ActionGraphSuspLevel "
                              "ActionGraphDivPosition",
                              "Журнал: ActionWorkLog", "Таблица: ActionSvodTable",
                              "Задания: ActionSetPLSZ ActionSet_URNSZ",
                              "Печать: ActionPrintHardParams ActionPrintLevelGraph "
                              "ActionPrintDiverGraph ActionPrintGCWorkReg ActionPrintSvodTable",
                              "Сервис: ActionConfig ActionBaseView", "Справка: ActionAbout"}));
    }

    void lampAndClockStayInView_data()
    {
        // Each row is a series of widths the window goes through, ending at the width that is
        // checked.
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("1280") << QList<int>{1280};
        QTest::newRow("1024") << QList<int>{1024};
        QTest::newRow("1600, then 1024") << QList<int>{1600, 1024};
        QTest::newRow("1024, then 1600") << QList<int>{1024, 1600};
        // 800 is narrower than any single-width row, so the last step grows the window back from
        // its smallest size.
        QTest::newRow("1600, 800, 1280") << QList<int>{1600, 800, 1280};
    }

    // The lamp and the clock sit at the right end of the bar, within it,
    // whatever widths the window went through.
    void lampAndClockStayInView()
    {
        QFETCH(QList<int>, widths);
        WriteOfflineSettings();
        auto form = MakeWindow();
        // The first width is set before showing, so the first layout already uses it.
        form->resize(widths.constFirst(), 740);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Events are processed after each resize, so the tool bar is laid out again at every width
        // in the series, not only the last.
        for (int width : widths) {
            form->resize(width, 740);
            QCoreApplication::processEvents();
        }
        const auto *bar = Child<QToolBar>(*form, "ToolBarMain");
        // QTRY retries, since the tool bar may take some event turns to follow the window's width.
        QTRY_COMPARE(bar->width(), form->width());
        const auto *clock = Child<QLabel>(*form, "LabelClock");
        const auto *lamp = Child<TShape>(*form, "ShapeLink");
        QTRY_VERIFY(clock->isVisible() && lamp->isVisible());
        // Both rectangles are taken in the tool bar's coordinates, so they can be compared with
        // its width and height.
        const QRect clockRect(clock->mapTo(bar, QPoint(0, 0)), clock->size());
        const QRect lampRect(lamp->mapTo(bar, QPoint(0, 0)), lamp->size());
        // The clock's right edge lies inside the bar and within its last 20 pixels; for a bar of
        // 1280 that is between 1261 and 1279.
        QVERIFY2(clockRect.right() < bar->width() && clockRect.right() > bar->width() - 20,
                 qPrintable(QString("clock %1..%2 in a bar of %3")
                                .arg(clockRect.left())
                                .arg(clockRect.right())
                                .arg(bar->width())));
        // The lamp lies wholly to the left of the clock and clear of the bar's left edge.
        QVERIFY(lampRect.left() > 0 && lampRect.right() < clockRect.left());
        // Both stay within the bar's height, the lamp below its top edge and the clock above its
        // bottom.
        QVERIFY(lampRect.top() >= 0 && clockRect.bottom() < bar->height());
    }

    // Lists the tool bar's items, separators as "|", and checks each button's size as well as the
    // lamp and clock.
    void toolBar()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->resize(1280, 900);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList items;
        const QList<QAction *> actions = Child<QToolBar>(*form, "ToolBarMain")->actions();
        for (QAction *action : actions) {
            // The widget that stands for the action on the bar: a tool button made for it, or the
            // widget the bar holds.
            QWidget *widget = Child<QToolBar>(*form, "ToolBarMain")->widgetForAction(action);
            // Widgets with their own names, the print button and PanelInfo, are listed by that
            // name; plain buttons by their action's.
            if (action->isSeparator())
                items << QStringLiteral("|");
            else if (widget && !widget->objectName().isEmpty())
                items << widget->objectName();
            else
                items << action->objectName();
            // Every button except PanelInfo is 71 by 40.
            if (!action->isSeparator() && widget != Child<QWidget>(*form, "PanelInfo"))
                QCOMPARE(widget->size(), QSize(71, 40));
        }
        // The exact order of buttons and separators; ActionAbout and PanelInfo have no separator
        // between them.
        QCOMPARE(items.join(QLatin1Char(' ')),
                 QStringLiteral("ActionMainMenu | ActionMnemo | ActionGraphGC_params "
                                "ActionGraphSuspLevel ActionGraphDivPosition | ActionWorkLog | "
                                "ActionSvodTable | ToolButtonPrint | ActionAbout PanelInfo"));
        QCOMPARE(Child<QToolBar>(*form, "ToolBarMain")->iconSize(), QSize(64, 32));
        QCOMPARE(Child<TShape>(*form, "ShapeLink")->size(), QSize(15, 15));
        QCOMPARE(Child<TShape>(*form, "ShapeLink")->Brush().Color(), clSilver);
        QCOMPARE(Child<QLabel>(*form, "LabelClock")->size(), QSize(93, 40));
        const QImage clockImage = Child<QLabel>(*form, "LabelClock")->grab().toImage();
        // The pixel at (2, 2), near the clock's top-left corner, is black.
        QCOMPARE(clockImage.pixelColor(2, 2), QColor(Qt::black));
    }

    // Showing the window brings up the start menu, with the general print action on the print
    // button and that button disabled.
    void formShowBringsTheStartMenu()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->show();
        QCOMPARE(form->ActiveChild(), Child<TFormMainMenu>(*form, "FormMainMenu"));
        QCOMPARE(Child<QToolButton>(*form, "ToolButtonPrint")->defaultAction(),
                 Child<QAction>(*form, "ActionPrint"));
        QVERIFY(!Child<QToolButton>(*form, "ToolButtonPrint")->isEnabled());
        QCOMPARE(Child<QMdiArea>(*form, "MdiArea")->activeSubWindow()->widget(),
                 Child<TFormMainMenu>(*form, "FormMainMenu"));
        // The MDI area holds eight sub-windows.
        QCOMPARE(Child<QMdiArea>(*form, "MdiArea")->subWindowList().size(), 8);
    }

    void navigation_data()
    {
        // The action to run, the window that must become active, and the action the print button
        // must carry afterwards.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("print");
        QTest::newRow("F1") << "ActionMainMenu"
                            << "FormMainMenu"
                            << "ActionPrint";
        QTest::newRow("F2") << "ActionMnemo"
                            << "FormMnemo"
                            << "ActionPrint";
        QTest::newRow("F3") << "ActionGraphGC_params"
                            << "FormGraphHardParams"
                            << "ActionPrintHardParams";
        QTest::newRow("F4") << "ActionGraphSuspLevel"
                            << "FormGraphSuspLevel"
                            << "ActionPrintLevelGraph";
        QTest::newRow("F5") << "ActionGraphDivPosition"
                            << "FormGraphDSUS"
                            << "ActionPrintDiverGraph";
        QTest::newRow("F6") << "ActionWorkLog"
                            << "FormLogView"
                            << "ActionPrintGCWorkReg";
        QTest::newRow("F7") << "ActionSvodTable"
                            << "FormSvodTable"
                            << "ActionPrintSvodTable";
        // The database view leaves the print button as it was.
        QTest::newRow("database view") << "ActionBaseView"
                                       << "FormBaseView"
                                       << "ActionPrintSvodTable";
    }

    // Starts from the hours table, then reaches the row's window by its shortcut or, lacking one,
    // by triggering the action.
    void navigation()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QString, print);
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Going to the hours table first means the database view row sees the print button keep
        // the table's action, while the other rows see it change.
        Child<QAction>(*form, "ActionSvodTable")->trigger();
        // Actions with a shortcut are reached by the key itself, which also checks that the
        // shortcut works in the window; the others are triggered.
        const QKeySequence key = form->findChild<QAction *>(action)->shortcut();
        if (key.isEmpty())
            form->findChild<QAction *>(action)->trigger();
        else
            QTest::keySequence(form.get(), key);
        QCOMPARE(form->ActiveChild()->objectName(), window);
        QCOMPARE(Child<QMdiArea>(*form, "MdiArea")->activeSubWindow()->widget()->objectName(),
                 window);
        // Each working window is shown maximized in the MDI area.
        QVERIFY(Child<QMdiArea>(*form, "MdiArea")->activeSubWindow()->isMaximized());
        QCOMPARE(Child<QToolButton>(*form, "ToolButtonPrint")->defaultAction()->objectName(),
                 print);
        // One action at a time: no menu of the earlier ones.
        QCOMPARE(Child<QToolButton>(*form, "ToolButtonPrint")->actions().size(), 1);
        // The print button is enabled only when it carries a window's own print action, not the
        // general one.
        QCOMPARE(Child<QToolButton>(*form, "ToolButtonPrint")->isEnabled(),
                 print != QLatin1String("ActionPrint"));
        // The config folder in the program directory exists by this point.
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("config"))).isDir());
    }

    void printsTheHoursTable()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The templates are installed and the print window waits hidden.
        const QString table = m_dir->filePath(QStringLiteral("Template/PrintWebTable.html"));
        // The hours table's template is in place once the window is shown.
        QVERIFY(QFileInfo::exists(table));
        QVERIFY(!Child<QWidget>(*form, "FormWebPrint")->isVisible());
        // The print fills the table's template: without it, it says so.
        QVERIFY(QFile::remove(table));
        // Counted before the print, so only the print's own message is compared.
        const qsizetype messages = m_dialogs->Messages().size();
        Child<QAction>(*form, "ActionPrintSvodTable")->trigger();
        // Exactly one message is added by the print.
        QCOMPARE(m_dialogs->Messages().size(), messages + 1);
        QCOMPARE(m_dialogs->Messages().constLast().Text,
                 QStringLiteral("Не могу открыть файл шаблона."));
    }

    // The trend windows print through the print window, and the set-up mode
    // switched in the configuration reaches their charts and captions. The
    // flow divider's chart keeps its scale-dialog handler, which reads the
    // mode at the press.
    void trendWindowsWiring_data()
    {
        // Each row names a trend window, its print action, the template it fills, the picture it
        // saves and the caption whose cursor shows the set-up mode.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("caption");
        QTest::newRow("process parameters") << "FormGraphHardParams"
                                            << "ActionPrintHardParams"
                                            << "PrintWeb2.html"
                                            << "Temp/HP_pic1.bmp"
                                            << "LabelName1";
        QTest::newRow("levels") << "FormGraphSuspLevel"
                                << "ActionPrintLevelGraph"
                                << "PrintWeb2.html"
                                << "Temp/SL_pic1.bmp"
                                << "LabelName2";
        QTest::newRow("flow divider") << "FormGraphDSUS"
                                      << "ActionPrintDiverGraph"
                                      << "PrintWeb1.html"
                                      << "Temp/DIV_pic0.bmp"
                                      << "LabelTitle4";
    }

    void trendWindowsWiring()
    {
        QFETCH(QString, window);
        QFETCH(QString, print);
        QFETCH(QString, templateFile);
        QFETCH(QString, picture);
        QFETCH(QString, caption);
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The template is removed so the print stops there with a message.
        QVERIFY(QFile::remove(m_dir->filePath("Template/" + templateFile)));
        const qsizetype messages = m_dialogs->Messages().size();
        Child<QAction>(*form, qPrintable(print))->trigger();
        // The chart's picture is saved even though the template can't be opened.
        QVERIFY(QFileInfo::exists(m_dir->filePath(picture)));
        QCOMPARE(m_dialogs->Messages().size(), messages + 1);
        QCOMPARE(m_dialogs->Messages().constLast().Text,
                 QStringLiteral("Не могу открыть файл шаблона."));

        // Only the window's first chart is used for the mouse checks.
        auto *trend = Child<TTrendWindow>(*form, qPrintable(window));
        TLevelGraph *chart = trend->Chart(0);
        // Found within the trend window, so a caption of the same name in another window can't
        // stand in.
        QWidget *label = trend->findChild<QWidget *>(caption);
        auto *config = Child<TFormConfig>(*form, "FormConfig");
        auto *status = Child<QLabel>(*form, "LabelSetupMode");
        // The set-up status is hidden until the configuration switches the mode on.
        QVERIFY(!status->isVisible());
        // Switches the set-up mode on through the configuration window's button.
        config->ButColorConfigOnClick();
        // The chart has a handler for the press, so the call returns true.
        QVERIFY(chart->OnMouseDown());
        // In set-up mode the caption shows a cross cursor.
        QCOMPARE(label->cursor().shape(), Qt::CrossCursor);
        // The status line says that clicks open editors now.
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), "Режим настройки");
        // Switching the mode off hides the status again.
        config->ButColorConfigOffClick();
        QVERIFY(!status->isVisible());
        // The chart's handler reads the mode at the press, in every window.
        QVERIFY(chart->OnMouseDown());
        // Out of set-up mode the caption's cursor is back to the arrow.
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    }

    // Six rows on the start menu; a row's picture and its caption each run the row's command.
    void startMenuRowsRunTheirCommands()
    {
        WriteOfflineSettings();
        auto form = MakeWindow();
        form->show();
        TFormMainMenu *menu = Child<TFormMainMenu>(*form, "FormMainMenu");
        QCOMPARE(menu->RowPanels.size(), 6);
        auto *picture = menu->findChild<QLabel *>(QStringLiteral("Image3"));
        // The third picture opens the levels graph window.
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(form->ActiveChild(), Child<QWidget>(*form, "FormGraphSuspLevel"));
        // Back on the start menu before the next click.
        Child<QAction>(*form, "ActionMainMenu")->trigger();
        // The fifth caption carries the journal action's text and hint, and clicking it opens the
        // journal.
        auto *caption = menu->findChild<TActionLabel *>(QStringLiteral("ActionLabel5"));
        QCOMPARE(caption->ShownText(), QStringLiteral("Журнал регистрации событий"));
        QCOMPARE(caption->toolTip(), QStringLiteral("Показать журнал событий"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(form->ActiveChild(), Child<QWidget>(*form, "FormLogView"));
        // The key label beside the row shows the action's shortcut.
        QCOMPARE(menu->findChild<QLabel *>(QStringLiteral("LabelKey5"))->text(),
                 QStringLiteral("F6"));
    }

    void startMenuRowsShareTheHeight_data()
    {
        // The centre panel's height and the height each of the six rows must get.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::newRow("480") << 480 << 80;
        // Integer division: 485 / 6 gives 80, so the rows fill 480 pixels and 5 are left below the
        // last.
        QTest::newRow("485 leaves 5 below") << 485 << 80;
        // 5 / 6 gives 0, so all six rows collapse to zero height at the top.
        QTest::newRow("5") << 5 << 0;
    }

    void startMenuRowsShareTheHeight()
    {
        QFETCH(int, height);
        QFETCH(int, row);
        // One action, six times over; only the rows' geometry is checked, so the same action can
        // fill every row.
        const QList<QAction *> actions(6, new QAction(this));
        QList<TFormMainMenu::Row> rows;
        for (QAction *action : actions)
            rows.append({action, QStringLiteral("F")});
        TFormMainMenu menu(rows);
        // The menu is never shown, so the resize handler is called directly after the panel is
        // resized.
        menu.PanelCenter->resize(600, height);
        menu.PanelCenterResize();
        // Rows are stacked from the top at full width; with a row of 80, the sixth starts at y =
        // 400 and ends at 480.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(menu.RowPanels.at(i)->geometry(), QRect(0, i * row, 600, row));
    }

    // The about box fades in from nothing on every showing, not only the first.
    void aboutFadesInEachTime()
    {
        TFormAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе  \"Kestal-Vastrel\""));
        // A fixed size of 546 by 277.
        QCOMPARE(about.size(), QSize(546, 277));
        // Twice, so the second showing has to start the fade again from 0.
        for (int opening = 0; opening < 2; ++opening) {
            about.show();
            QCOMPARE(about.AlphaBlendValue(), 0);
            QVERIFY(about.TimerShow->isActive());
            QList<int> steps;
            // The bound of 20 ticks stops the loop should the timer never stop; the ticks are
            // called directly instead of waited for.
            while (about.TimerShow->isActive() && steps.size() < 20) {
                about.TimerShowTimer();
                steps << about.AlphaBlendValue();
            }
            // Each tick adds 20; from 240 the next step would pass 255, so it stops at 255, and
            // the timer stops after these 13 steps.
            QCOMPARE(steps,
                     (QList<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255}));
            about.hide();
        }
    }

    void exit_data()
    {
        // Exit by closing the frame or by the menu command, each with a Yes and a No answer.
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("frame, No") << false << false;
        QTest::newRow("frame, Yes") << false << true;
        QTest::newRow("menu, No") << true << false;
        QTest::newRow("menu, Yes") << true << true;
    }

    void exit()
    {
        QFETCH(bool, fromMenu);
        QFETCH(bool, answerYes);
        WriteOfflineSettings();
        // Read before the window exists, so any rewrite at exit shows as a difference.
        const QByteArray before = Settings();
        auto form = MakeWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const qsizetype messagesBefore = m_dialogs->Messages().size();
        // Set before the question, since the question is asked during the close or trigger that
        // follows.
        m_dialogs->AnswerMessage(answerYes ? mrYes : mrNo);
        if (fromMenu)
            Child<QAction>(*form, "ActionExit")->trigger();
        else
            form->close();
        // One question on either path, No the default button.
        QCOMPARE(m_dialogs->Messages().size(), messagesBefore + 1);
        const DialogRecorder::Message question = m_dialogs->Messages().last();
        QCOMPARE(question.Text,
                 QStringLiteral("Вы действительно хотите завершить работу с программой?"));
        QCOMPARE(question.Caption, QStringLiteral("Выход"));
        QCOMPARE(question.Icon, mtConfirmation);
        QCOMPARE(question.Buttons, mbYesNo);
        QCOMPARE(question.DefaultButton, mbNo);
        // On No the window stays open and exit is not confirmed.
        QCOMPARE(form->isVisible(), !answerYes);
        QCOMPARE(form->ExitConfirmed(), answerYes);
        if (answerYes) {
            // On Yes the settings file is rewritten and has the Caption line, ended with "\r\n".
            QVERIFY(Settings() != before);
            QVERIFY(Settings().contains("Caption=Vastrel\r\n"));
        } else {
            // On No the file is left byte for byte as written.
            QCOMPARE(Settings(), before);
        }
    }

    void powerOffFollowsTheEnd_data()
    {
        // The ShutdownOnExit value, the refusal text the power control gives back (empty for
        // none), and how many power-off requests are expected.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("requests");
        QTest::newRow("ShutdownOnExit=1") << "1" << QString() << 1;
        QTest::newRow("ShutdownOnExit=0") << "0" << QString() << 0;
        // Asked for and refused.
        QTest::newRow("refused") << "1"
                                 << "Interactive authentication required." << 1;
    }

    // A refused power-off is said to the operator and kept in the event
    // ring before the program ends.
    void powerOffFollowsTheEnd()
    {
        QFETCH(QString, flag);
        QFETCH(QString, refusal);
        QFETCH(int, requests);
        // The raw pointer is kept to read the recorder after ownership passes to SetPowerControl.
        auto *recording = new RecordingPowerControl;
        recording->Refuse(refusal);
        // SetPowerControl returns the control it replaces, which is put back after the window is
        // gone.
        std::unique_ptr<PowerControl> previous =
            SetPowerControl(std::unique_ptr<PowerControl>(recording));
        WriteOfflineSettings(QStringLiteral("ShutdownOnExit=") + flag + QStringLiteral("\r\n"));
        auto form = MakeWindow();
        QVERIFY(!form->SQLConnection1().Connected());
        m_dialogs->AnswerMessage(mrYes);
        form->close();
        // Closing alone asks for no power-off; the request comes only when the window is
        // destroyed.
        QCOMPARE(recording->Requests(), 0);
        // Counted after the close and before destruction, so only what the power-off step adds is
        // compared.
        const int messages = m_dialogs->Messages().size();
        const int events = ProgramEventRing().Count();
        form.reset();
        // One request with ShutdownOnExit=1, refused or not; none with 0.
        QCOMPARE(recording->Requests(), requests);
        // The previous control goes back before the remaining checks.
        SetPowerControl(std::move(previous));
        // Without a refusal nothing is added to the messages or to the event ring.
        if (refusal.isEmpty()) {
            QCOMPARE(m_dialogs->Messages().size(), messages);
            QCOMPARE(ProgramEventRing().Count(), events);
            return;
        }
        QCOMPARE(m_dialogs->Messages().size(), messages + 1);
        // The fixed text, a newline, then the refusal as given back.
        QCOMPARE(m_dialogs->Messages().last().Text,
                 "Компьютер не будет выключен: система отказала в выключении.\n" + refusal);
        QCOMPARE(ProgramEventRing().Count(), events + 1);
        // The new entry is at the index of the old count, that is, appended after the earlier
        // entries.
        QCOMPARE(ProgramEventRing().Entry(events).Text, "Ошибка в ShutdownComputer: " + refusal);
    }

    // The windows that write their settings as they go (the trend windows
    // their scales, their charts the pens) have written them when the
    // power-off is asked for.
    void settingsWrittenBeforePowerOff()
    {
        // Looks at the files at the moment the power-off is asked for, then records the request as
        // usual.
        class TFilesAtRequest : public RecordingPowerControl
        {
        public:
            std::function<void()> AtRequest;
            bool RequestPowerOff() override
            {
                // Runs the check first, so it sees the files as they were when the request came.
                AtRequest();
                return RecordingPowerControl::RequestPowerOff();
            }
        };
        // Paths relative to the program directory: the three trend windows' settings and the chart
        // colours.
        const QStringList files = {"config/FormGraphHardParams.INI",
                                   "config/FormGraphSuspLevel.INI", "config/FormGraphDSUS.INI",
                                   "GraphColors.INI"};
        QStringList written;
        auto *recording = new TFilesAtRequest;
        // Captures by reference: written is filled in this test's frame while the window is being
        // destroyed.
        recording->AtRequest = [&] {
            for (const QString &file : files) {
                if (QFileInfo::exists(m_dir->filePath(file)))
                    written << file;
            }
        };
        std::unique_ptr<PowerControl> previous =
            SetPowerControl(std::unique_ptr<PowerControl>(recording));
        WriteOfflineSettings(QStringLiteral("ShutdownOnExit=1\r\n"));
        auto form = MakeWindow();
        m_dialogs->AnswerMessage(mrYes);
        form->close();
        // Closing writes none of them yet; they are written while the window is being destroyed,
        // before the request.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(files.at(0))));
        form.reset();
        // Read here because the control returned by the next call is dropped at once, which
        // deletes the recorder.
        const int requests = recording->Requests();
        SetPowerControl(std::move(previous));
        QCOMPARE(requests, 1);
        // written is filled in the order of files, so equality means all four existed at the
        // request.
        QCOMPARE(written, files);
    }
};

// Creates the application object and runs every private slot, each wrapped in init and cleanup.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
