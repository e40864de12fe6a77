/*
 * Starts the program. It refuses to run a second copy of the same program file, sets up the Qt
 * application, then builds the main window, shows it maximized and runs the event loop. An error
 * thrown while building or running the main window is shown to the operator and ends the program
 * with exit code 1.
 */
#include "app/formmain.h"
#include "app/instance.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "platform/translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char *argv[])
{
    // Another copy of the same program file running: end at once, silently.
    QString programPath = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (programPath.isEmpty())
        programPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    // The guard is made before QApplication, so a second copy ends before any window system work.
    SingleInstanceGuard guard;
    if (!guard.Acquire(programPath))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestal-Vastrel"));
    SetSystemBeep(&QApplication::beep);
    InstallRussianTranslations(app);
    try {
        TFormMain formMain(programPath);
        formMain.CreateChildWindows();
        // Maximized also where no window manager does it.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            formMain.setGeometry(screen->availableGeometry());
        formMain.showMaximized();
        // The event loop's own exit code is returned when it ends normally.
        return QApplication::exec();
    } catch (const EVastrelError &error) {
        ShowError(error.Message());
    } catch (const std::exception &error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
    return 1;
}
