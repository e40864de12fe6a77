// The settings file: keys, defaults, the login dialog and the write rules.
#include "core/connection.h"
#include "core/eventlog.h"
#include "core/fscrypt.h"
#include "core/global.h"
#include "core/settings.h"

#include "platform/dialogrecorder.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

// All tests share one temporary directory, which lives as long as the test object. Because init
// deletes the settings file, each row starts with no file unless it writes one.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // A new recorder is created in init and deleted in cleanup for each row. Tests queue answers
    // on it (AnswerLogin, CancelLogin) before Load, then read the requested logins back through
    // Logins().
    DialogRecorder *m_dialogs = nullptr;

    QString Path() const { return m_dir.filePath(QStringLiteral("vastrel.INI")); }

    // The file is written in windows-1251, the single-byte Cyrillic code page, so the Cyrillic
    // values exercise the reader's decoding. A failed QVERIFY here returns from this helper only,
    // not from the calling test.
    void WriteFile(const QString &text)
    {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder encoder("windows-1251");
        file.write(encoder(text));
    }

    // An unopenable file gives an empty array, so the later contains checks fail instead of
    // reading stale data.
    QByteArray ReadFile() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads the file with the program's login dialog as the prompt.
    void Load(TMainSettings &settings)
    {
        // LoadConfig passes the login and password by reference to this prompt. The tests show it
        // is called only when no password is remembered, and it offers the file's login as the
        // user.
        LoadConfig(Path(), settings, [](QString &login, QString &password) {
            return LoginDialog(QString::fromUtf16(LoginDatabaseName), login, password);
        });
    }

    QString ReadText() const
    {
        QStringDecoder decoder("windows-1251");
        return decoder(ReadFile());
    }

private Q_SLOTS:
    // These globals are process-wide and LoadConfig writes to them, so each row resets them to
    // known values. Later comparisons then treat 7, 0 and false as "left unchanged".
    void init()
    {
        FirstChangeStart = 7;
        DateIncrement = 0;
        ShutdownOnExit = false;
        TempDir = QStringLiteral("/exe/Temp");
        TemplateDir = QStringLiteral("/exe/Template");
        QFile::remove(Path());
        m_dialogs = new DialogRecorder;
    }

    void cleanup()
    {
        delete m_dialogs;
        m_dialogs = nullptr;
    }

    // With no file, every setting takes its built-in default and the globals keep init's values.
    // The dialog is shown exactly once, offering the default user root, and its answer replaces
    // both login and password.
    void noFileGivesDefaultsAndTheLoginDialog()
    {
        m_dialogs->AnswerLogin(QStringLiteral("operator"), QStringLiteral("пароль"));
        TMainSettings settings;
        Load(settings);
        QCOMPARE(settings.AppCaption, QStringLiteral("Vastrel"));
        QCOMPARE(settings.MySQLHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(settings.MySQLPort, 3306);
        QCOMPARE(settings.MySQLVersion, 4);
        QCOMPARE(FirstChangeStart, 7);
        QCOMPARE(TempDir, QStringLiteral("/exe/Temp"));
        QCOMPARE(m_dialogs->Logins().size(), 1);
        QCOMPARE(m_dialogs->Logins().at(0).DatabaseName, QStringLiteral("Vastrel"));
        QCOMPARE(m_dialogs->Logins().at(0).User, QStringLiteral("root"));
        QCOMPARE(settings.MySQLLogin, QStringLiteral("operator"));
        QCOMPARE(settings.MySQLPassword, QStringLiteral("пароль"));
    }

    // Cancelling keeps the login read from the file and the default password 60829.
    void cancelledLoginKeepsUserAndPassword()
    {
        WriteFile(QStringLiteral("[MySQL]\r\nLogin=dispatcher\r\n"));
        m_dialogs->CancelLogin();
        TMainSettings settings;
        Load(settings);
        QCOMPARE(m_dialogs->Logins().at(0).User, QStringLiteral("dispatcher"));
        QCOMPARE(settings.MySQLLogin, QStringLiteral("dispatcher"));
        QCOMPARE(settings.MySQLPassword, QStringLiteral("60829"));
    }

    void rememberedPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("ringEntries");
        // An empty stored password keeps the default silently. Text that does not unscramble also
        // keeps the default, but logs one event.
        QTest::newRow("empty keeps the default") << QString() << "60829" << 0;
        QTest::newRow("scrambled") << ScramblePassword(QStringLiteral("Шахта-7")) << "Шахта-7" << 0;
        QTest::newRow("damaged keeps the default") << "0123456789"
                                                   << "60829" << 1;
    }

    void rememberedPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QFETCH(int, ringEntries);
        WriteFile(QStringLiteral("[MySQL]\r\nSavePassword=1\r\nPassword=") + stored +
                  QStringLiteral("\r\nLogin=oper\r\n"));
        // The event ring is process-wide and grows across tests, so only the difference across
        // this single load is checked.
        const int before = ProgramEventRing().Count();
        TMainSettings settings;
        Load(settings);
        QVERIFY(m_dialogs->Logins().isEmpty());
        QCOMPARE(settings.MySQLPassword, password);
        QCOMPARE(settings.MySQLLogin, QStringLiteral("oper"));
        QCOMPARE(ProgramEventRing().Count() - before, ringEntries);
    }

    void driverVersion_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("driverFunction");
        // Version 5 is the only value that selects the 5.0 driver function. Any other value,
        // including 0, selects the older one, and a missing key reads as the default 4.
        QTest::newRow("5") << "Version=5" << 5 << "getSQLDriverMYSQL50";
        QTest::newRow("4") << "Version=4" << 4 << "getSQLDriverMYSQL";
        QTest::newRow("0") << "Version=0" << 0 << "getSQLDriverMYSQL";
        QTest::newRow("missing") << "" << 4 << "getSQLDriverMYSQL";
    }

    void driverVersion()
    {
        QFETCH(QString, line);
        QFETCH(int, version);
        QFETCH(QString, driverFunction);
        WriteFile(QStringLiteral("[MySQL]\r\nSavePassword=1\r\n") + line + QStringLiteral("\r\n"));
        TMainSettings settings;
        Load(settings);
        QCOMPARE(settings.MySQLVersion, version);
        QCOMPARE(DriverGeneration(settings.MySQLVersion).GetDriverFunc, driverFunction);
    }

    // One unreadable value costs that value alone; the keys after it are read.
    // Quoted texts read without their quotes.
    void badValueCostsOnlyItself_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("hour not a number") << "FirstChangeStart"
                                           << "abc";
        QTest::newRow("hour 24") << "FirstChangeStart"
                                 << "24";
        QTest::newRow("hour -1") << "FirstChangeStart"
                                 << "-1";
        QTest::newRow("days not a number") << "DateIncrement"
                                           << "x";
        QTest::newRow("days beyond a hundred years") << "DateIncrement"
                                                     << "36501";
        QTest::newRow("days a hundred years back and more") << "DateIncrement"
                                                            << "-36501";
        QTest::newRow("power-off flag") << "ShutdownOnExit"
                                        << "yes";
        QTest::newRow("driver version") << "Version"
                                        << "5.0";
        QTest::newRow("remembered flag") << "SavePassword"
                                         << "ja";
        QTest::newRow("port 0") << "Port"
                                << "0";
        QTest::newRow("port above 65535") << "Port"
                                          << "70000";
        QTest::newRow("port text") << "Port"
                                   << "mysql";
    }

    // Each key is given an out-of-range or unparsable value in turn: an hour outside 0..23, days
    // beyond ±36500, a port outside 1..65535, or a flag or version that is not an integer.
    void badValueCostsOnlyItself()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The keys in the order they are read; the bad one stands in place of
        // its good line.
        const QList<std::pair<QString, QString>> mainKeys = {{"FirstChangeStart", "8"},
                                                             {"DateIncrement", "1"},
                                                             {"ShutdownOnExit", "1"},
                                                             {"Caption", "\"ОФ Шахта\""},
                                                             {"TempDir", "\"/data/tmp\""}};
        const QList<std::pair<QString, QString>> mysqlKeys = {{"SavePassword", "1"},
                                                              {"Version", "5"},
                                                              {"Port", "3307"},
                                                              {"Login", "oper"},
                                                              {"Comp", "10.0.0.5"}};
        // The file lists all ten keys with good values, and only the value of the tested key is
        // replaced.
        QString text = QStringLiteral("[main]\r\n");
        for (const auto &[name, good] : mainKeys)
            text += name + QLatin1Char('=') + (name == key ? value : good) + QStringLiteral("\r\n");
        text += QStringLiteral("[MySQL]\r\n");
        for (const auto &[name, good] : mysqlKeys)
            text += name + QLatin1Char('=') + (name == key ? value : good) + QStringLiteral("\r\n");
        WriteFile(text);
        // This is queued in case the load prompts, for example when SavePassword is the bad key.
        // Cancelling keeps the file's login, so the Login check still expects oper.
        m_dialogs->CancelLogin();

        const int before = ProgramEventRing().Count();
        TMainSettings settings;
        Load(settings);
        // A bad value adds exactly one "error in LoadConfig" entry, and reading carries on with
        // the following keys.
        QCOMPARE(ProgramEventRing().Count() - before, 1);
        QCOMPARE(ProgramEventRing().Entry(ProgramEventRing().Count() - 1).Text,
                 QStringLiteral("Ошибка в LoadConfig"));
        // The tested key must keep its initial value while every other key takes its good one. For
        // the "port 0" row, expect("Port", 3307, 3306) gives 3306.
        const auto expect = [&key](const char *name, auto good, auto initial) {
            return key == QLatin1String(name) ? initial : good;
        };
        QCOMPARE(FirstChangeStart, expect("FirstChangeStart", 8, 7));
        QCOMPARE(DateIncrement, expect("DateIncrement", 1, 0));
        QCOMPARE(ShutdownOnExit, expect("ShutdownOnExit", true, false));
        QCOMPARE(settings.SavePassword, expect("SavePassword", true, false));
        QCOMPARE(settings.MySQLVersion, expect("Version", 5, 4));
        QCOMPARE(settings.MySQLPort, expect("Port", 3307, 3306));
        // The surrounding double quotes in the file are stripped when the value is read.
        QCOMPARE(settings.AppCaption, QStringLiteral("ОФ Шахта"));
        QCOMPARE(TempDir, QStringLiteral("/data/tmp"));
        QCOMPARE(settings.MySQLLogin, QStringLiteral("oper"));
        QCOMPARE(settings.MySQLHost, QStringLiteral("10.0.0.5"));
    }

    // A refused hour leaves the one in force, so shift periods keep working.
    void refusedHourKeepsTheCurrentOne()
    {
        // The hour is set to 6 rather than init's 7, so the result proves the value in force is
        // kept, not a default restored.
        FirstChangeStart = 6;
        WriteFile(QStringLiteral("[main]\r\nFirstChangeStart=31\r\n[MySQL]\r\nSavePassword=1\r\n"));
        TMainSettings settings;
        Load(settings);
        QCOMPARE(FirstChangeStart, 6);
    }

    void passwordWrite_data()
    {
        QTest::addColumn<bool>("savePassword");
        QTest::addColumn<QString>("password");
        // A scrambled password is 50 characters plus 4 per password character. For example, 60829
        // gives 70 characters and Пароль gives 74.
        QTest::addColumn<QString>("expected"); // "*" for a scrambled text of the password
        QTest::newRow("remembered") << true << "60829"
                                    << "*";
        QTest::newRow("remembered Cyrillic") << true << "Пароль"
                                             << "*";
        // An empty remembered password leaves the existing OLD line untouched. An unremembered one
        // writes the key with an empty value.
        QTest::newRow("remembered but empty leaves the line") << true << ""
                                                              << "OLD";
        QTest::newRow("not remembered empties it") << false << "60829"
                                                   << "";
    }

    void passwordWrite()
    {
        QFETCH(bool, savePassword);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        WriteFile(QStringLiteral("[MySQL]\r\nPassword=OLD\r\n"));
        TMainSettings settings;
        settings.SavePassword = savePassword;
        settings.MySQLPassword = password;
        SaveConfig(Path(), settings);
        // The "<missing>" default lets an absent key be told apart from an empty one.
        const TIniFile ini(Path());
        const QString written = ini.ReadString(QStringLiteral("MySQL"), QStringLiteral("Password"),
                                               QStringLiteral("<missing>"));
        if (expected == QLatin1String("*")) {
            QCOMPARE(written.size(), 50 + 4 * password.size());
            QCOMPARE(UnscramblePassword(written), password);
        } else {
            QCOMPARE(written, expected);
        }
    }

    void writtenKeysReadBack()
    {
        // The globals are saved with values different from init's and reset before loading, so
        // every read value can only have come from the file.
        FirstChangeStart = 19;
        DateIncrement = 2;
        ShutdownOnExit = true;
        TMainSettings written;
        written.AppCaption = QStringLiteral("ЦОФ «Северная»");
        written.MySQLHost = QStringLiteral("db.plant");
        written.MySQLLogin = QStringLiteral("оператор");
        written.MySQLPassword = QStringLiteral("секрет");
        written.MySQLVersion = 5;
        written.MySQLPort = 3310;
        written.SavePassword = true;
        SaveConfig(Path(), written);
        // Directories are read but never written.
        QVERIFY(!ReadText().contains(QLatin1String("TempDir")));

        FirstChangeStart = 7;
        DateIncrement = 0;
        ShutdownOnExit = false;
        TMainSettings read;
        Load(read);
        QCOMPARE(read.AppCaption, written.AppCaption);
        QCOMPARE(read.MySQLHost, written.MySQLHost);
        QCOMPARE(read.MySQLLogin, written.MySQLLogin);
        QCOMPARE(read.MySQLPassword, written.MySQLPassword);
        QCOMPARE(read.MySQLVersion, 5);
        QCOMPARE(read.MySQLPort, 3310);
        QCOMPARE(read.SavePassword, true);
        QCOMPARE(FirstChangeStart, 19);
        QCOMPARE(DateIncrement, 2);
        QCOMPARE(ShutdownOnExit, true);
    }

    // The colour sections of the configuration window share the file.
    void otherSectionsKeptByteForByte()
    {
        // Sections that the settings code does not own must survive a save unchanged, including
        // the comment line, the blank line and the hex value.
        const QString colours = QStringLiteral(
            "[OnColors]\r\nCondition=0x000000FF\r\n; цвета по умолчанию\r\nWater=16711680\r\n"
            "\r\n[AdvLabels]\r\nFontName=Courier New Cyr\r\nFontSize=8\r\n");
        WriteFile(QStringLiteral("[main]\r\nCaption=Old\r\n\r\n") + colours +
                  QStringLiteral("[MySQL]\r\nComp=old\r\n"));
        QStringEncoder encoder("windows-1251");
        // The comparison is on encoded bytes, so any re-encoding or reflowing of these sections
        // would fail it.
        const QByteArray colourBytes = encoder(colours);
        // A default TMainSettings is saved, so [main] must now carry the default caption. This
        // shows the section was rewritten while the colour sections were kept.
        SaveConfig(Path(), TMainSettings());
        QVERIFY(ReadFile().contains(colourBytes));
        QVERIFY(ReadText().contains(QLatin1String("Caption=Vastrel\r\n")));
    }

    void failedWriteKeepsTheFileAndReports()
    {
        // A regular file where the directory of the settings file should be.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const int before = ProgramEventRing().Count();
        // The path lies under a regular file, so the write cannot succeed. SaveConfig reports this
        // with one "error in SaveConfig()" ring entry and returns normally.
        SaveConfig(blocker + QStringLiteral("/vastrel.INI"), TMainSettings());
        QCOMPARE(ProgramEventRing().Count() - before, 1);
        QCOMPARE(ProgramEventRing().Entry(ProgramEventRing().Count() - 1).Text,
                 QStringLiteral("Ошибка в SaveConfig()"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
