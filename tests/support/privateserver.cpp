/*
 * Drives a private server through the db-start and db-stop scripts in the object's temporary
 * directory. It remembers the port the first start printed, so a restart must come back on that
 * port, and it pauses or resumes the process found by the id in server.pid.
 */
#include "privateserver.h"

#include <QFile>
#include <QProcess>

#include <signal.h>

namespace {

QString Script(const char *name)
{
    return QStringLiteral(VASTREL_SOURCE_DIR "/scripts/") + QLatin1String(name);
}

} // namespace

PrivateServer::~PrivateServer()
{
    // Thaws first so the stop meets a running process; a port of zero means no start succeeded, so
    // nothing is stopped.
    Thaw();
    if (m_port)
        Stop();
}

bool PrivateServer::Start(const QString &password, QString *error)
{
    m_password = password;
    return Restart(error);
}

bool PrivateServer::Restart(QString *error)
{
    QProcess start;
    start.start(Script("db-start"), {m_dir.path(), m_password});
    if (!start.waitForFinished(60000) || start.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(start.readAllStandardError());
        return false;
    }
    const int port = start.readAllStandardOutput().trimmed().toInt();
    // A zero m_port means a first start, which takes whatever port the script prints.
    if (m_port && port != m_port) {
        if (error)
            *error = QStringLiteral("the server came back on another port");
        return false;
    }
    m_port = port;
    return true;
}

bool PrivateServer::Stop()
{
    return QProcess::execute(Script("db-stop"), {m_dir.path()}) == 0;
}

qint64 PrivateServer::Pid() const
{
    QFile file(m_dir.filePath(QStringLiteral("server.pid")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

bool PrivateServer::Freeze()
{
    const qint64 pid = Pid();
    m_frozen = pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0;
    return m_frozen;
}

bool PrivateServer::Thaw()
{
    if (!m_frozen)
        return true;
    m_frozen = false;
    const qint64 pid = Pid();
    return pid > 0 && ::kill(pid_t(pid), SIGCONT) == 0;
}
