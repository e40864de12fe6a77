#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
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

// The program's connection to its MySQL database: a classic parameter list
// of "name=value" lines over a QSqlDatabase of driver QMYSQL. Opening takes
// HostName, Database, User_Name and Password from the list; the port is a
// property of its own because the list has no line for it.
class TSQLConnection : public QObject
{
    Q_OBJECT

public:
    // `databaseKey` names the underlying QSqlDatabase; it must be unique.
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

    // Opens with bounded connect and read timeouts; false with LastError()
    // set when the server cannot be reached or refuses the login.
    bool Open();
    void Close();
    // Open for the program: opened and not closed since. A link lost on the
    // way (server restarted) leaves the connection open; it is re-established
    // by EnsureLink().
    bool Connected() const { return m_open; }
    // Opens the connection when it is closed, as a query opened by hand on a
    // closed connection does; on a lost link, tries to re-establish it.
    bool EnsureOpen();
    QString LastError() const { return m_lastError; }

    // Owners of statements pass every failed statement's error here: a lost
    // link (server gone away, connection lost or refused) is remembered.
    void StatementFailed(const QSqlError &error);
    bool LinkLost() const { return m_lost; }
    // True when the link is usable. After a lost link it reopens with the
    // same parameters and options, at most one attempt every
    // ReconnectSpacingMs, and announces Reopened() on success, after which
    // the owners prepare their statements again.
    bool EnsureLink();
    static bool IsLostLink(const QSqlError &error);
    static constexpr qint64 ReconnectSpacingMs = 2000;

    QSqlDatabase Database() const;

Q_SIGNALS:
    void ConnectedChanged(bool connected);
    void Reopened();

private:
    bool OpenDatabase();

    QString m_databaseKey;
    QString m_lastError;
    bool m_open = false;
    bool m_lost = false;
    QElapsedTimer m_sinceAttempt;
};

// Sets one parameter line: the first line whose name before "=" is `name`
// becomes "name=value"; without such a line, "name=value" is appended.
void SetConnectionParam(const QString &name, const QString &value, TSQLConnection &connection);

// Closes `target` and copies the driver, the name of the connection settings
// and the whole parameter list of `source` into it.
void CopyConnectionSettings(const TSQLConnection &source, TSQLConnection &target);

// The parameter list of a new program connection.
QStringList DefaultConnectionParams();
