/*
 * LoadConfig reads the [main] and [MySQL] keys one at a time through ReadIntegerKey and
 * ReadBoolKey, which keep the current value on failure. It then takes the password either
 * unscrambled from the file or from the login prompt. The process-wide globals are set directly.
 * SaveConfig writes back every key except TempDir and TemplateDir, scrambling a remembered
 * password, and reports when the file cannot be updated.
 */
#include "core/settings.h"

#include "core/eventlog.h"
#include "core/fscrypt.h"
#include "core/global.h"

#include "platform/errors.h"
#include "platform/inifile.h"

namespace {

const QString SectionMain = QStringLiteral("main");
const QString SectionMySQL = QStringLiteral("MySQL");

void ReportLoadError()
{
    ReportEvent(QStringLiteral("Ошибка в LoadConfig"), 0);
}

// An integer key within [min, max]; a bad or out-of-range value is reported
// and leaves the current value.
void ReadIntegerKey(const TIniFile &ini, const QString &section, const QString &key, int &value,
                    int min = INT_MIN, int max = INT_MAX)
{
    // read starts as the current value, and the range check refuses values such as
    // FirstChangeStart=24 against 0..23; that is reported and leaves the hour unchanged.
    int read = value;
    if (!ini.TryReadInteger(section, key, read) || read < min || read > max) {
        ReportLoadError();
        return;
    }
    value = read;
}

void ReadBoolKey(const TIniFile &ini, const QString &section, const QString &key, bool &value)
{
    // The flag is read as an integer, so any non-zero value such as 2 gives true. On failure read
    // keeps its starting value, so the flag is unchanged.
    int read = value ? 1 : 0;
    ReadIntegerKey(ini, section, key, read);
    value = read != 0;
}

} // namespace

void LoadConfig(const QString &iniFileName, TMainSettings &settings, const TLoginPrompt &askLogin)
{
    const TIniFile ini(iniFileName);

    settings.AppCaption =
        ini.ReadString(SectionMain, QStringLiteral("Caption"), settings.AppCaption);
    // The hour is limited to 0..23 so that the hour ShiftPeriod and ProductionDay encode is a
    // valid time of day.
    ReadIntegerKey(ini, SectionMain, QStringLiteral("FirstChangeStart"), FirstChangeStart, 0, 23);
    ReadIntegerKey(ini, SectionMain, QStringLiteral("DateIncrement"), DateIncrement,
                   -MaxDateIncrement, MaxDateIncrement);
    ReadBoolKey(ini, SectionMain, QStringLiteral("ShutdownOnExit"), ShutdownOnExit);
    TempDir = ini.ReadString(SectionMain, QStringLiteral("TempDir"), TempDir);
    TemplateDir = ini.ReadString(SectionMain, QStringLiteral("TemplateDir"), TemplateDir);

    settings.MySQLLogin =
        ini.ReadString(SectionMySQL, QStringLiteral("Login"), settings.MySQLLogin);
    settings.MySQLHost = ini.ReadString(SectionMySQL, QStringLiteral("Comp"), settings.MySQLHost);
    ReadBoolKey(ini, SectionMySQL, QStringLiteral("SavePassword"), settings.SavePassword);
    // Version accepts any integer.
    ReadIntegerKey(ini, SectionMySQL, QStringLiteral("Version"), settings.MySQLVersion);
    ReadIntegerKey(ini, SectionMySQL, QStringLiteral("Port"), settings.MySQLPort, 1, 65535);

    // With the password remembered, no prompt is shown, and a missing or empty Password key keeps
    // the current password.
    if (settings.SavePassword) {
        const QString stored = ini.ReadString(SectionMySQL, QStringLiteral("Password"), QString());
        if (!stored.isEmpty()) {
            try {
                settings.MySQLPassword = UnscramblePassword(stored);
            } catch (const EVastrelError &) {
                ReportLoadError();
            }
        }
        return;
    }
    // The prompt starts from the current login; when there is no prompt or it is cancelled, the
    // login and password stay as they were.
    QString login = settings.MySQLLogin;
    QString password;
    if (askLogin && askLogin(login, password)) {
        settings.MySQLLogin = login;
        settings.MySQLPassword = password;
    }
}

void SaveConfig(const QString &iniFileName, const TMainSettings &settings)
{
    TIniFile ini(iniFileName);
    ini.WriteString(SectionMain, QStringLiteral("Caption"), settings.AppCaption);
    ini.WriteInteger(SectionMain, QStringLiteral("FirstChangeStart"), FirstChangeStart);
    ini.WriteInteger(SectionMain, QStringLiteral("DateIncrement"), DateIncrement);
    ini.WriteBool(SectionMain, QStringLiteral("ShutdownOnExit"), ShutdownOnExit);

    ini.WriteString(SectionMySQL, QStringLiteral("Login"), settings.MySQLLogin);
    ini.WriteString(SectionMySQL, QStringLiteral("Comp"), settings.MySQLHost);
    ini.WriteInteger(SectionMySQL, QStringLiteral("Version"), settings.MySQLVersion);
    ini.WriteBool(SectionMySQL, QStringLiteral("SavePassword"), settings.SavePassword);
    ini.WriteInteger(SectionMySQL, QStringLiteral("Port"), settings.MySQLPort);
    // An empty remembered password writes nothing, so a text stored earlier stays in the file.
    if (!settings.SavePassword)
        ini.WriteString(SectionMySQL, QStringLiteral("Password"), QString());
    else if (!settings.MySQLPassword.isEmpty())
        ini.WriteString(SectionMySQL, QStringLiteral("Password"),
                        ScramblePassword(settings.MySQLPassword));

    if (!ini.UpdateFile())
        ReportEvent(QStringLiteral("Ошибка в SaveConfig()"), 0);
}
