#pragma once

#include <QString>

#include <functional>

// The connection settings and the caption of the main window, as the
// settings file keeps them. The shift calendar, the directories and the
// power-off flag are process-wide settings (app/global.h).
struct TMainSettings
{
    QString AppCaption = QStringLiteral("Vastrel");
    QString MySQLHost = QStringLiteral("127.0.0.1");
    QString MySQLLogin = QStringLiteral("root");
    QString MySQLPassword = QStringLiteral("60829");
    int MySQLVersion = 4; // 5 selects the MySQL 5 driver entry, any other value MySQL 4
    int MySQLPort = 3306;
    bool SavePassword = false;
};

// The days a chosen date may be moved by (DateIncrement), either way: a
// hundred years.
inline constexpr int MaxDateIncrement = 36500;

// The database name the login dialog shows.
inline constexpr auto LoginDatabaseName = u"Vastrel";

// Asks for the user (shown filled in) and the password; false when cancelled.
using TLoginPrompt = std::function<bool(QString &login, QString &password)>;

// Reads the settings file into `settings` and the process-wide settings;
// every key defaults to the current value. Each key is read on its own: a
// value that cannot be read is reported as "Ошибка в LoadConfig" into the
// event ring and keeps the current value, and the keys after it are still
// read. An hour of shift start outside 0..23, a DateIncrement beyond
// MaxDateIncrement either way and a port outside 1..65535 are refused the
// same way. A value between a pair of quotes reads without them. With SavePassword clear the login
// dialog asks for the user and the password through `askLogin`.
void LoadConfig(const QString &iniFileName, TMainSettings &settings, const TLoginPrompt &askLogin);

// Writes [main] and [MySQL] into the settings file, keeping every other line
// of it. The password is written scrambled when it is remembered and not
// empty, left as it is when it is remembered and empty, and emptied when it
// is not remembered. The file is replaced at once through a temporary file;
// a failure is reported as "Ошибка в SaveConfig()" into the event ring.
void SaveConfig(const QString &iniFileName, const TMainSettings &settings);
