#pragma once

#include <QList>
#include <QString>

#include <optional>

struct ProcessEntry
{
    qint64 Pid = 0;
    QString ImagePath; // the executable file; empty for kernel threads
};

// The running processes, read from the process file system mounted at
// procRoot. The image path is the target of PID/exe, or the first word of
// PID/cmdline when that link cannot be read (another user's process).
// Processes that end while the list is read are left out. Nothing when the
// directory cannot be listed.
std::optional<QList<ProcessEntry>>
ProcessSnapshot(const QString &procRoot = QStringLiteral("/proc"));
