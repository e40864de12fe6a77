#pragma once

#include "core/dbworker.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The two client driver generations of the settings key [MySQL] Version: 5
// selects the MySQL 5 entry, any other value the MySQL 4 entry. Both are
// served by the one QMYSQL driver; the names are kept as the settings and
// the connection test show them.
struct TDriverGeneration
{
    QString GetDriverFunc;
    QString LibraryName;
    QString VendorLib;
};
TDriverGeneration DriverGeneration(int mySqlVersion);

// The program's connection to its MySQL database as the windows know it: a
// classic parameter list of "name=value" lines and the state "open for the
// program". The statements themselves run on the database workers, each in
// a session of its own opened from SessionParams(); the port is a property
// of its own because the list has no line for it.
class TSQLConnection : public QObject
{
    Q_OBJECT

public:
    // `databaseKey` names the session Open() checks the login with; it must
    // be unique.
    explicit TSQLConnection(const QString &databaseKey, QObject *parent = nullptr);
    ~TSQLConnection() override;

    QString DriverName = QStringLiteral("MySQL");
    QString ConnectionName = QStringLiteral("MySQLConnection");
    QString GetDriverFunc;
    QString LibraryName;
    QString VendorLib;
    QStringList Params;
    int Port = 3306;

    // The value of the first line whose name (before "=") is the given one.
    QString Param(const QString &name) const;
    // HostName, Database, User_Name, Password and the port.
    TDbParams SessionParams() const;

    // Opens a session on this thread with bounded timeouts to see that the
    // server takes the login, and closes it again: the connection is then
    // open for the program. False with LastError() set when the server
    // cannot be reached or refuses the login. Only the start-up and the
    // connection test wait on it.
    bool Open();
    void Close();
    bool Connected() const { return m_open; }
    QString LastError() const { return m_lastError; }

    // A worker opened a session with these parameters: a connection that
    // failed at start is open for the program from now on.
    void SessionOpened();

Q_SIGNALS:
    void ConnectedChanged(bool connected);

private:
    QString m_databaseKey;
    QString m_lastError;
    bool m_open = false;
};

// Sets one parameter line: the first line whose name before "=" is `name`
// becomes "name=value"; without such a line, "name=value" is appended.
void SetConnectionParam(const QString &name, const QString &value, TSQLConnection &connection);

// Closes `target` and copies the driver, the name of the connection settings
// and the whole parameter list of `source` into it.
void CopyConnectionSettings(const TSQLConnection &source, TSQLConnection &target);

// The parameter list of a new program connection.
QStringList DefaultConnectionParams();
