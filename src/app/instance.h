#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The number of running processes of the program file programPath, this one
// included: every process whose executable has the same file name, compared
// without regard to case, wherever that file lies. 0 when the process list
// cannot be read.
int CountRunningInstances(const QString &programPath,
                          const QString &procRoot = QStringLiteral("/proc"));

// Lets one copy of the program run per file name. Acquire takes a lock file
// named after the upper-cased file name ("VASTREL.lock") and keeps it for the
// guard's life, so of two copies started at the same instant exactly one
// runs. A lock left by a process that is gone is taken over.
class SingleInstanceGuard
{
public:
    // The per-user runtime directory, else the temporary directory.
    static QString DefaultLockDirectory();

    explicit SingleInstanceGuard(const QString &lockDirectory = DefaultLockDirectory());

    // True when this copy of programPath may run; false when another copy of
    // the same file name already runs, and the caller then ends silently.
    bool Acquire(const QString &programPath);

private:
    QString m_lockDirectory;
    std::unique_ptr<QLockFile> m_lock;
};

// Asks for a plain power-off of the computer (programs are asked to close,
// nothing is forced). True when the request was accepted; otherwise false
// with the reason in `refusal`.
bool ShutdownComputer(QString *refusal = nullptr);
