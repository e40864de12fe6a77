#include "app/connection.h"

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
    Database().close();
    QSqlDatabase::removeDatabase(m_databaseKey);
}

QSqlDatabase TSQLConnection::Database() const
{
    return QSqlDatabase::database(m_databaseKey, false);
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

bool TSQLConnection::Open()
{
    QSqlDatabase db = Database();
    db.close();
    db.setHostName(Param(QStringLiteral("HostName")));
    db.setDatabaseName(Param(QStringLiteral("Database")));
    db.setUserName(Param(QStringLiteral("User_Name")));
    db.setPassword(Param(QStringLiteral("Password")));
    db.setPort(Port);
    // A dead address must cost seconds, not a frozen window.
    db.setConnectOptions(QStringLiteral(
        "MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30"));
    const bool ok = db.open();
    m_lastError = ok ? QString() : db.lastError().text();
    Q_EMIT ConnectedChanged(ok);
    return ok;
}

void TSQLConnection::Close()
{
    const bool wasOpen = Connected();
    Database().close();
    if (wasOpen)
        Q_EMIT ConnectedChanged(false);
}

bool TSQLConnection::Connected() const
{
    return Database().isOpen();
}

bool TSQLConnection::EnsureOpen()
{
    return Connected() || Open();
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
    target.Close();
    target.DriverName = source.DriverName;
    target.ConnectionName = source.ConnectionName;
    target.GetDriverFunc = source.GetDriverFunc;
    target.LibraryName = source.LibraryName;
    target.VendorLib = source.VendorLib;
    target.Params = source.Params;
    target.Port = source.Port;
}
