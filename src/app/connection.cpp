/*
 * Keeps the program's MySQL connection as a list of "name=value" lines over a QSqlDatabase
 * registered under its own key, and opens it with the host, database, user and password from the
 * list plus the separate Port. Open and Close report the program-level state through
 * ConnectedChanged. A lost link does not change that state. StatementFailed marks the link lost
 * when a failed statement's error looks like a dropped connection. EnsureLink, or EnsureOpen on an
 * open connection, then reopens it at most once per ReconnectSpacingMs and emits Reopened. The
 * free functions pick the driver names for a version and edit or copy parameter lists.
 */
#include "app/connection.h"

#include <QSqlError>

// Only the value 5 picks the second set of names; 4, 0 or any other value falls through to the
// first set.
TDriverGeneration DriverGeneration(int mySqlVersion)
{
    if (mySqlVersion == 5)
        return {QStringLiteral("getSQLDriverMYSQL50"), QStringLiteral("dbxopenmysql50.dll"),
                QStringLiteral("libmySQL5.dll")};
    return {QStringLiteral("getSQLDriverMYSQL"), QStringLiteral("dbexpmysql.dll"),
            QStringLiteral("libmySQL4.dll")};
}

QStringList DefaultConnectionParams()
{
    // The list has no Port line; OpenDatabase takes the port from the Port property instead.
    return {QStringLiteral("DriverName=MySQL"),   QStringLiteral("HostName=127.0.0.1"),
            QStringLiteral("Database=vastrel"),   QStringLiteral("User_Name=root"),
            QStringLiteral("Password=60829"),     QStringLiteral("BlobSize=-1"),
            QStringLiteral("ErrorResourceFile="), QStringLiteral("LocaleCode=0000")};
}

namespace {

// Names are compared case-insensitively and with surrounding spaces trimmed, so " hostname =x"
// matches "HostName". A line without "=" counts whole as its name. Only the first match is
// returned, so later duplicates are never seen; no match gives -1.
qsizetype ParamIndex(const QStringList &params, const QString &name)
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString &line = params.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString lineName = eq < 0 ? line : line.left(eq);
        if (lineName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// The QSqlDatabase is registered at once, so Database() finds it from construction on.
TSQLConnection::TSQLConnection(const QString &databaseKey, QObject *parent)
    : QObject(parent)
    , Params(DefaultConnectionParams())
    , m_databaseKey(databaseKey)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_databaseKey);
}

TSQLConnection::~TSQLConnection()
{
    Database().close();
    QSqlDatabase::removeDatabase(m_databaseKey);
}

QSqlDatabase TSQLConnection::Database() const
{
    // Passing false looks the registration up without opening it, so only OpenDatabase decides
    // when a login happens.
    return QSqlDatabase::database(m_databaseKey, false);
}

QString TSQLConnection::Param(const QString &name) const
{
    const qsizetype i = ParamIndex(Params, name);
    if (i < 0)
        return {};
    const QString &line = Params.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Only the first "=" splits, so "Password=a=b" gives "a=b". A missing line gives an empty
    // string, and so does a matched line without "=".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool TSQLConnection::OpenDatabase()
{
    QSqlDatabase db = Database();
    // Closing first makes every call a fresh login with the current list, so a changed host or
    // password takes effect here.
    db.close();
    db.setHostName(Param(QStringLiteral("HostName")));
    db.setDatabaseName(Param(QStringLiteral("Database")));
    db.setUserName(Param(QStringLiteral("User_Name")));
    db.setPassword(Param(QStringLiteral("Password")));
    db.setPort(Port);
    // A dead address or a stalled server must cost seconds, not a frozen
    // window. The client library's own reconnect stays off: it would lose the
    // session settings silently.
    db.setConnectOptions(QStringLiteral(
        "MYSQL_OPT_CONNECT_TIMEOUT=2;MYSQL_OPT_READ_TIMEOUT=5;MYSQL_OPT_WRITE_TIMEOUT=5"));
    const bool ok = db.open();
    // Success clears the text, so LastError never reports a failure older than the latest attempt.
    m_lastError = ok ? QString() : db.lastError().text();
    return ok;
}

bool TSQLConnection::Open()
{
    // ConnectedChanged is emitted whether the open succeeded or not, and also when the state did
    // not change, so listeners always see the result.
    m_open = OpenDatabase();
    m_lost = false;
    Q_EMIT ConnectedChanged(m_open);
    return m_open;
}

void TSQLConnection::Close()
{
    // ConnectedChanged(false) is emitted only when the program had the connection open; closing an
    // already closed connection stays silent.
    const bool wasOpen = m_open;
    m_open = false;
    m_lost = false;
    Database().close();
    if (wasOpen)
        Q_EMIT ConnectedChanged(false);
}

bool TSQLConnection::EnsureOpen()
{
    // A closed connection gets a full Open with its signal; an open one only has a lost link
    // repaired, subject to the spacing.
    return m_open ? EnsureLink() : Open();
}

bool TSQLConnection::IsLostLink(const QSqlError &error)
{
    // Client errors of a link that is gone: cannot connect (2002, 2003),
    // server has gone away (2006), lost connection (2013, 2055), server
    // shutting down (1053), connection killed (1927).
    static const QStringList codes = {QStringLiteral("2002"), QStringLiteral("2003"),
                                      QStringLiteral("2006"), QStringLiteral("2013"),
                                      QStringLiteral("2055"), QStringLiteral("1053"),
                                      QStringLiteral("1927")};
    if (codes.contains(error.nativeErrorCode()))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("gone away"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Lost connection"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Broken pipe"), Qt::CaseInsensitive);
}

void TSQLConnection::StatementFailed(const QSqlError &error)
{
    m_lastError = error.text();
    // Only the first lost-link error of an open connection arms the reconnect. Other errors, and
    // errors arriving while the link is already lost, just record their text.
    if (!m_open || m_lost || !IsLostLink(error))
        return;
    m_lost = true;
    // The first attempt comes with the next statement.
    m_sinceAttempt.invalidate();
}

bool TSQLConnection::EnsureLink()
{
    if (!m_open)
        return false;
    if (!m_lost)
        return true;
    // After StatementFailed the timer is invalid, so the first attempt goes at once. With attempts
    // every call, calls at 0, 800 and 2100 ms reach the server at 0 and 2100 only.
    if (m_sinceAttempt.isValid() && m_sinceAttempt.elapsed() < ReconnectSpacingMs)
        return false;
    // The timer restarts before the attempt, so the spacing counts from the start of every
    // attempt, failed ones included.
    m_sinceAttempt.start();
    if (!OpenDatabase())
        return false;
    // m_open stays true throughout. Success clears the lost flag and emits Reopened, not
    // ConnectedChanged.
    m_lost = false;
    Q_EMIT Reopened();
    return true;
}

void SetConnectionParam(const QString &name, const QString &value, TSQLConnection &connection)
{
    const QString line = name + QLatin1Char('=') + value;
    // Only the first matching line is replaced, and the new line keeps the caller's spelling of
    // the name.
    const qsizetype i = ParamIndex(connection.Params, name);
    if (i < 0)
        connection.Params.append(line);
    else
        connection.Params[i] = line;
}

void CopyConnectionSettings(const TSQLConnection &source, TSQLConnection &target)
{
    // Because the target is closed first, the copied list takes effect on its next Open; a target
    // that was open emits ConnectedChanged(false).
    target.Close();
    target.DriverName = source.DriverName;
    target.ConnectionName = source.ConnectionName;
    target.GetDriverFunc = source.GetDriverFunc;
    target.LibraryName = source.LibraryName;
    target.VendorLib = source.VendorLib;
    target.Params = source.Params;
    target.Port = source.Port;
}
