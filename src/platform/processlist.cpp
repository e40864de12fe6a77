/*
 * Lists processes by walking the numbered directories of a proc file system. Each one is named by
 * its exe link, or else by the first NUL-separated word of its cmdline. A process for which both
 * reads fail, because it ended during the scan, is skipped.
 */
#include "platform/processlist.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace {

std::optional<QString> ExeLinkTarget(const QString &processDir)
{
    const QByteArray link = QFile::encodeName(processDir + QStringLiteral("/exe"));
    char target[PATH_MAX];
    // readlink does not terminate the text, so the returned length builds the QByteArray; 0 or -1
    // (no permission, process gone) gives nothing.
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, length));
}

// The program named on the command line; nothing when the process is gone.
std::optional<QString> CommandLineProgram(const QString &processDir)
{
    QFile file(processDir + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray commandLine = file.readAll();
    // With no NUL, indexOf gives -1 and left(-1) keeps the whole content; an empty cmdline gives
    // an empty path, not nothing.
    return QFile::decodeName(commandLine.left(commandLine.indexOf('\0')));
}

} // namespace

std::optional<QList<ProcessEntry>> ProcessSnapshot(const QString &procRoot)
{
    const QDir root(procRoot);
    if (!root.exists() || !root.isReadable())
        return std::nullopt;
    QList<ProcessEntry> processes;
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        // Only positive numeric names are processes; other directories are skipped.
        if (!isPid || pid <= 0)
            continue;
        const QString processDir = root.filePath(name);
        std::optional<QString> image = ExeLinkTarget(processDir);
        if (!image)
            image = CommandLineProgram(processDir);
        if (image)
            processes.append({pid, *image});
    }
    return processes;
}
