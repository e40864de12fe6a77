#include "app/instance.h"

#include "platform/poweroff.h"
#include "platform/processlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString UpperFileName(const QString &path)
{
    return QFileInfo(path).fileName().toUpper();
}

// The running processes of the program file; none when the list cannot be
// read. An image equal to the path has the same file name, so the name alone
// decides. Kernel threads have no image and never count.
QList<ProcessEntry> RunningCopies(const QString &programPath, const QString &procRoot)
{
    const std::optional<QList<ProcessEntry>> processes = ProcessSnapshot(procRoot);
    if (!processes)
        return {};
    const QString name = UpperFileName(programPath);
    QList<ProcessEntry> copies;
    for (const ProcessEntry &process : *processes) {
        if (!process.ImagePath.isEmpty() && UpperFileName(process.ImagePath) == name)
            copies.append(process);
    }
    return copies;
}

// Copies run by other users. Their locks live in their own runtime
// directories, so only the process list shows them.
int CountOtherUsersCopies(const QString &programPath)
{
    const QString procRoot = QStringLiteral("/proc");
    int count = 0;
    for (const ProcessEntry &copy : RunningCopies(programPath, procRoot)) {
        const QByteArray processDir =
            QFile::encodeName(procRoot + QLatin1Char('/') + QString::number(copy.Pid));
        struct stat owner = {};
        if (::stat(processDir.constData(), &owner) == 0 && owner.st_uid != ::geteuid())
            ++count;
    }
    return count;
}

} // namespace

int CountRunningInstances(const QString &programPath, const QString &procRoot)
{
    return int(RunningCopies(programPath, procRoot).size());
}

QString SingleInstanceGuard::DefaultLockDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

SingleInstanceGuard::SingleInstanceGuard(const QString &lockDirectory)
    : m_lockDirectory(lockDirectory)
{
}

bool SingleInstanceGuard::Acquire(const QString &programPath)
{
    const QString lockName = UpperFileName(programPath) + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(QDir(m_lockDirectory).filePath(lockName));
    // A running copy keeps its lock however long it runs: only a lock whose
    // process is gone is stale, never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        // A copy of this user seen in the process list now failed the lock
        // and is ending; counting it would end this copy too.
        if (CountOtherUsersCopies(programPath) > 0)
            return false;
        m_lock = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    // No lock can be made in this directory: the process count alone decides.
    return CountRunningInstances(programPath) < 2;
}

bool ShutdownComputer(QString *refusal)
{
    PowerControl &control = ThePowerControl();
    const bool accepted = control.RequestPowerOff();
    if (refusal)
        *refusal = control.Refusal();
    return accepted;
}
