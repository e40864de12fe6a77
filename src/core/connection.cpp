/*
 * Keeps the program's connection settings as "name=value" lines and tracks whether the connection
 * is open for the program. Lookups compare the part before the first "=" case-insensitively and
 * trimmed, and take the first match. SetConnectionParam replaces that line or appends one. Open
 * checks the login on a named session that the constructor registers and the destructor removes,
 * then closes it. Close and SessionOpened emit ConnectedChanged only when the state really
 * changes, while Open always emits.
 */
#include "core/connection.h"

#include <QSqlDatabase>
#include <QSqlError>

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
    return {QStringLiteral("DriverName=MySQL"),   QStringLiteral("HostName=127.0.0.1"),
            QStringLiteral("Database=vastrel"),   QStringLiteral("User_Name=root"),
            QStringLiteral("Password=60829"),     QStringLiteral("BlobSize=-1"),
            QStringLiteral("ErrorResourceFile="), QStringLiteral("LocaleCode=0000")};
}

namespace {

qsizetype ParamIndex(const QStringList &params, const QString &name)
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString &line = params.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" is taken whole as its name, so a bare "HostName" still matches,
        // though Param then returns an empty value.
        const QString lineName = eq < 0 ? line : line.left(eq);
        if (lineName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TSQLConnection::TSQLConnection(const QString &databaseKey, QObject *parent)
    : QObject(parent)
    , Params(DefaultConnectionParams())
    , m_databaseKey(databaseKey)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_databaseKey);
}

TSQLConnection::~TSQLConnection()
{
    QSqlDatabase::removeDatabase(m_databaseKey);
}

QString TSQLConnection::Param(const QString &name) const
{
    const qsizetype i = ParamIndex(Params, name);
    if (i < 0)
        return {};
    const QString &line = Params.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

TDbParams TSQLConnection::SessionParams() const
{
    // The port comes from the Port property, since the list carries no line for it.
    return {Param(QStringLiteral("HostName")), Port, Param(QStringLiteral("Database")),
            Param(QStringLiteral("User_Name")), Param(QStringLiteral("Password"))};
}

bool TSQLConnection::Open()
{
    const TDbParams params = SessionParams();
    {
        // Passing false fetches the registered session without opening it, so the open below uses
        // the settings Configure applies.
        QSqlDatabase db = QSqlDatabase::database(m_databaseKey, false);
        TDbWorker::Configure(db, params);
        m_open = db.open();
        // A failure without words of its own still says what failed.
        const QSqlError error = db.lastError();
        m_lastError = m_open ? QString() : error.text().trimmed();
        if (!m_open && m_lastError.isEmpty())
            m_lastError = QStringLiteral("Нет связи с сервером ") + params.Host;
        // The inner block ends this handle before the signal, so no copy of the session outlives
        // the check.
        db.close();
    }
    // Emitted even when nothing changed, e.g. on a second failing Open.
    Q_EMIT ConnectedChanged(m_open);
    return m_open;
}

void TSQLConnection::Close()
{
    const bool wasOpen = m_open;
    m_open = false;
    if (wasOpen)
        Q_EMIT ConnectedChanged(false);
}

void TSQLConnection::SessionOpened()
{
    if (m_open)
        return;
    m_open = true;
    m_lastError.clear();
    Q_EMIT ConnectedChanged(true);
}

void SetConnectionParam(const QString &name, const QString &value, TSQLConnection &connection)
{
    const QString line = name + QLatin1Char('=') + value;
    const qsizetype i = ParamIndex(connection.Params, name);
    if (i < 0)
        connection.Params.append(line);
    else
        connection.Params[i] = line;
}

void CopyConnectionSettings(const TSQLConnection &source, TSQLConnection &target)
{
    // Closing first makes a target that was open emit ConnectedChanged(false) while it still holds
    // its old settings.
    target.Close();
    target.DriverName = source.DriverName;
    target.ConnectionName = source.ConnectionName;
    target.GetDriverFunc = source.GetDriverFunc;
    target.LibraryName = source.LibraryName;
    target.VendorLib = source.VendorLib;
    target.Params = source.Params;
    target.Port = source.Port;
}
