#pragma once

#include <QString>
#include <QTemporaryDir>

// A MariaDB server of the test's own, started by scripts/db-start in a
// temporary directory with the schema loaded into "vastrel", for tests that
// freeze, stop or restart the server while others share the common one.
// Stopped (by its process id) when the object goes.
class PrivateServer
{
public:
    PrivateServer() = default;
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Starts the server with the root password `password`.
    bool Start(const QString &password, QString *error);
    int Port() const { return m_port; }

    // The server process stops answering (SIGSTOP) and takes up again
    // (SIGCONT): connections are accepted but never answered meanwhile.
    bool Freeze();
    bool Thaw();
    // Ends the server, then starts it again on the same port with its data.
    bool Stop();
    bool Restart(QString *error);

private:
    qint64 Pid() const;

    QTemporaryDir m_dir;
    QString m_password;
    int m_port = 0;
    bool m_frozen = false;
};
