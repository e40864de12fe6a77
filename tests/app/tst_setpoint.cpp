// The operator's set-point commands: number text both ways, the input dialog,
// and the command row against the private MariaDB server.
#include "app/connection.h"
#include "app/inputnewset.h"
#include "app/setpoint.h"
#include "platform/dialogrecorder.h"

#include "testdatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Indexed by the integer setPoint column of the data tables: 0 writes _PLSZ and 1 writes _URNSZ.
// In commandWritesOneRow the index also picks the result column.
const TSetPoint *const SetPoints[] = {&SetPointPLSZ, &SetPoint_URNSZ};

// Plays the operator at every input dialog shown while it lives: notes what
// the dialog shows, types `typed`, leaves the box with Tab and clicks the
// button named `button`. Any other modal window is closed, so that no test
// ever waits on one.
class Operator
{
public:
    Operator(const QString &typed, const QString &button)
        : m_typed(typed)
        , m_button(button)
    {
        // Fires every 10 ms from construction, so it acts once a dialog's modal loop is running.
        // It keeps firing until the Operator is destroyed, which is why each Ask gets its own
        // Operator.
        m_timer.callOnTimeout(&m_timer, [this] { Act(); });
        m_timer.start(10);
    }

    // Counts input dialogs handled. Tests expect 1 for each command that asks and 0 when nothing
    // should be asked.
    int Shown = 0;
    QString Label;
    QString TextOnShow;
    bool EditHadFocus = false;

private:
    void Act()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<TFormInputNewSet *>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        // The label, text and focus are read before typing, so they show what the dialog put up
        // rather than what the operator entered.
        ++Shown;
        Label = dialog->LabelParName->text();
        TextOnShow = dialog->EditInput->text();
        EditHadFocus = QApplication::focusWidget() == dialog->EditInput;
        QTest::keyClicks(dialog->EditInput, m_typed);
        QTest::keyClick(dialog->EditInput, Qt::Key_Tab);
        auto *button = dialog->findChild<QPushButton *>(m_button);
        // A button name not found in the dialog falls back to reject(), so the modal loop still
        // ends.
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog->reject();
    }

    QString m_typed;
    QString m_button;
    QTimer m_timer;
};

} // namespace

// The database tests skip without a server, or fail when the script demands one.
#define REQUIRE_DATABASE()                                                                         \
    {                                                                                              \
        VASTREL_REQUIRE_TEST_SERVER(server);                                                       \
    }                                                                                              \
    QVERIFY(m_connection.Connected())

class TestSetPoint : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    // One connection serves the whole suite. It stays closed when no server is given, and
    // REQUIRE_DATABASE checks it.
    TSQLConnection m_connection{QStringLiteral("setpoint")};

    // A failure here only logs a warning and returns the inactive query. Callers check isActive(),
    // or get the -1 from the helpers below.
    QSqlQuery Run(const QString &statement)
    {
        QSqlQuery query(m_connection.Database());
        if (!query.exec(statement))
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return query;
    }

    // Returns -1 when the count cannot be read, which tells that case apart from the 0 of an empty
    // table.
    int Rows()
    {
        QSqlQuery query = Run(QStringLiteral("select count(*) from control_vector"));
        return query.next() ? query.value(0).toInt() : -1;
    }

    qlonglong SessionStatus(const QString &name)
    {
        // Value(1) is the Value column of SHOW SESSION STATUS. The result is -1 when no variable
        // matches the name.
        QSqlQuery query = Run(QStringLiteral("show session status like '%1'").arg(name));
        return query.next() ? query.value(1).toLongLong() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a server the connection is never opened. The tests that need no database still
        // run, and REQUIRE_DATABASE decides for the others.
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        if (!server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        SetConnectionParam(QStringLiteral("HostName"), server->Host, m_connection);
        SetConnectionParam(QStringLiteral("User_Name"), server->User, m_connection);
        SetConnectionParam(QStringLiteral("Password"), server->Password, m_connection);
        SetConnectionParam(QStringLiteral("Database"), m_db.Name(), m_connection);
        m_connection.Port = server->Port;
        QVERIFY2(m_connection.Open(), qPrintable(m_connection.LastError()));
    }

    void init()
    {
        // Several tests change the process's default locale, so each test starts again from en_US.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (m_connection.Connected()) {
            // A test may have dropped the table.
            QString error;
            // The schema is reloaded because refusedInsertShowsServerMessage drops control_vector,
            // and the rows are then cleared so Rows() counts only this test's inserts.
            QVERIFY2(m_db.LoadSchema(&error), qPrintable(error));
            QVERIFY(Run(QStringLiteral("delete from control_vector")).isActive());
        }
    }

    // Expected texts use a dot and at most 15 significant digits. Large values like 1e20 and small
    // ones like 1e-7 take exponent form while 0.0001 stays plain. 0.1 + 0.2, which is
    // 0.30000000000000004 in binary, prints as 0.3.
    void formatSqlNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole number without a fraction") << 1500.0 << "1500";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("fraction") << 1450.5 << "1450.5";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("negative fraction") << -0.25 << "-0.25";
        QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
        QTest::newRow("one third to 15 digits") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("15-digit integer") << 123456789012345.0 << "123456789012345";
        QTest::newRow("15-digit fraction") << 0.123456789012345 << "0.123456789012345";
        QTest::newRow("16 digits round to 15") << 1234567890123456.0 << "1.23456789012346e+15";
        QTest::newRow("large in exponent form") << 1e20 << "1e+20";
        QTest::newRow("small in exponent form") << 1e-7 << "1e-07";
        QTest::newRow("small in plain form") << 0.0001 << "0.0001";
        QTest::newRow("large negative") << -2.5e30 << "-2.5e+30";
    }

    void formatSqlNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The same text whatever the separators of the locale.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia),
                                      QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            QCOMPARE(FormatSqlNumber(value), expected);
        }
    }

    // Only the default locale's decimal separator is accepted. Group separators and spaces inside
    // the number are refused, including the no-break space. Surrounding spaces are allowed.
    // Infinities, NaN and overflowing exponents such as 1e999 are refused.
    void parseSetPointText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        const struct
        {
            const char *locale;
            const char *text;
            bool accepted;
            double value;
        } rows[] = {
            {"en_US", "1450.5", true, 1450.5},   {"en_US", "1500", true, 1500},
            {"en_US", "-3", true, -3},           {"en_US", "+2.5", true, 2.5},
            {"en_US", "1e3", true, 1000},        {"en_US", " 1450.5 ", true, 1450.5},
            {"en_US", "1450,5", false, 0},       {"en_US", "1,450.5", false, 0},
            {"en_US", "1 450", false, 0},        {"en_US", "", false, 0},
            {"en_US", "   ", false, 0},          {"en_US", "abc", false, 0},
            {"en_US", "12a", false, 0},          {"en_US", "inf", false, 0},
            {"en_US", "-inf", false, 0},         {"en_US", "nan", false, 0},
            {"en_US", "1e999", false, 0},        {"ru_RU", "1450,5", true, 1450.5},
            {"ru_RU", "-3", true, -3},           {"ru_RU", "1,5e3", true, 1500},
            {"ru_RU", " 1450,5 ", true, 1450.5}, {"ru_RU", "1450.5", false, 0},
            {"ru_RU", "1\u00a0450", false, 0},   {"ru_RU", "1 450", false, 0},
            {"ru_RU", "1.450,5", false, 0},      {"ru_RU", "", false, 0},
            {"ru_RU", "abc", false, 0},          {"ru_RU", "inf", false, 0},
            {"ru_RU", "nan", false, 0},          {"ru_RU", "1e999", false, 0},
        };
        // The row name joins the locale and the text, so a failing case names its exact input.
        for (const auto &row : rows)
            QTest::addRow("%s \"%s\"", row.locale, row.text)
                << row.locale << QString::fromUtf8(row.text) << row.accepted << row.value;
    }

    void parseSetPointText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        const std::optional<double> parsed = ParseSetPointText(text);
        QCOMPARE(parsed.has_value(), accepted);
        // The value is compared only for accepted text, because refused rows carry a placeholder
        // 0.
        if (accepted)
            QCOMPARE(*parsed, value);
    }

    void statementText_data()
    {
        QTest::addColumn<int>("setPoint");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The expected text keeps CRLF breaks and a trailing space. Now() and USER() are left for
        // the server to fill, and the value appears with a dot, e.g. -3 or 1450.5.
        QTest::newRow("density")
            << 0 << 1450.5
            << "insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\n"
               "VALUES ( Now(), USER(), 1450.5 ) ";
        QTest::newRow("level")
            << 1 << -3.0
            << "insert into control_vector\r\n( RecMoment, UserName, _URNSZ )\r\n"
               "VALUES ( Now(), USER(), -3 ) ";
    }

    void statementText()
    {
        QFETCH(int, setPoint);
        QFETCH(double, value);
        // Under the Russian locale a comma would appear if the statement were built with locale
        // formatting.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTEST(SetPointStatement(*SetPoints[setPoint], value), "expected");
    }

    void dialogLooksAsDesigned()
    {
        TFormInputNewSet dialog;
        QCOMPARE(dialog.windowTitle(), "Новое задание");
        QCOMPARE(dialog.LabelParName->objectName(), "LabelParName");
        QCOMPARE(dialog.LabelParName->text(), "Наименование параметра:");
        QCOMPARE(dialog.EditInput->objectName(), "EditInput");
        QCOMPARE(dialog.ButSet->text(), "Задать");
        QCOMPARE(dialog.ButCancel->text(), "Отмена");
        QVERIFY(dialog.ButSet->isDefault());
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.font().family(), "Courier New");
        QCOMPARE(dialog.font().pixelSize(), 13);
        QVERIFY(dialog.font().bold());
        // Label above the box, buttons below it, all inside the window.
        QVERIFY(dialog.LabelParName->geometry().bottom() < dialog.EditInput->geometry().top());
        QVERIFY(dialog.EditInput->geometry().bottom() < dialog.ButSet->geometry().top());
        for (QWidget *child :
             {static_cast<QWidget *>(dialog.LabelParName), static_cast<QWidget *>(dialog.EditInput),
              static_cast<QWidget *>(dialog.ButSet), static_cast<QWidget *>(dialog.ButCancel)})
            QVERIFY(dialog.rect().contains(child->geometry()));
        // The longer of the two labels fits.
        const QFontMetrics metrics(dialog.LabelParName->font());
        QVERIFY(metrics.horizontalAdvance(SetPoint_URNSZ.Label.toString()) <=
                dialog.LabelParName->width());

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A one-pixel tolerance allows for the integer halving of odd window or screen sizes.
        QVERIFY(qAbs(dialog.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(dialog.geometry().center().y() - screen.center().y()) <= 1);
    }

    void askEmptiesAndFocusesTheBoxEachTime_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Задать") << "ButSet" << true;
        QTest::newRow("Отмена") << "ButCancel" << false;
    }

    // One dialog is asked twice with stale text already in its box. Each Ask must clear the box,
    // show the new label and focus the box. Whichever button ends it, the typed text is left in
    // the box and the dialog hides.
    void askEmptiesAndFocusesTheBoxEachTime()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        TFormInputNewSet dialog;
        dialog.EditInput->setText("stale");
        for (const QString label : {"Первый параметр:", "Второй параметр:"}) {
            // A fresh Operator for each pass, so Shown counts only this Ask.
            Operator op("12,5", button);
            const bool result = dialog.Ask(label);
            QCOMPARE(op.Shown, 1);
            QCOMPARE(op.Label, label);
            QCOMPARE(op.TextOnShow, QString());
            QVERIFY(op.EditHadFocus);
            QCOMPARE(result, confirmed);
            QCOMPARE(dialog.EditInput->text(), "12,5");
            QVERIFY(!dialog.isVisible());
        }
    }

    void closedConnectionDoesNothing()
    {
        // A connection that is never opened: the command must return without showing the dialog or
        // any message, for both set points.
        TSQLConnection closed(QStringLiteral("setpoint-closed"));
        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Operator op("1450.5", "ButSet");
        for (const TSetPoint *setPoint : SetPoints)
            ExecuteSetPointCommand(closed, dialog, *setPoint);
        QCOMPARE(op.Shown, 0);
        QVERIFY(recorder.Messages().isEmpty());
    }

    void commandWritesOneRow_data()
    {
        QTest::addColumn<int>("setPoint");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // The labels the command must show in the dialog for each set point. The typed text
        // follows each row's locale.
        const QString density = "Заданная плотность суспензии:";
        const QString level = "Заданный уровнь в сборнике НС:";
        const struct
        {
            const char *tag;
            int setPoint;
            const char *locale;
            const char *typed;
            double value;
        } rows[] = {
            {"density", 0, "en_US", "1450.5", 1450.5},
            {"density with a comma locale", 0, "ru_RU", "1450,5", 1450.5},
            {"density negative", 0, "en_US", "-3", -3},
            {"density huge", 0, "en_US", "1e20", 1e20},
            {"density tiny", 0, "ru_RU", "1,5e-7", 1.5e-7},
            {"level", 1, "en_US", "2.75", 2.75},
            {"level with a comma locale", 1, "ru_RU", "1500", 1500},
        };
        for (const auto &row : rows)
            QTest::newRow(row.tag) << row.setPoint << (row.setPoint == 0 ? density : level)
                                   << row.locale << row.typed << row.value;
    }

    void commandWritesOneRow()
    {
        // Skips or fails here, before any QFETCH, when no server is available.
        REQUIRE_DATABASE();
        QFETCH(int, setPoint);
        QFETCH(QString, label);
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        DialogRecorder recorder;
        TFormInputNewSet dialog;
        // Session counters taken before the command. The deltas afterwards show exactly one insert
        // and no prepared statement.
        const qlonglong prepared = SessionStatus("Com_stmt_prepare");
        const qlonglong inserts = SessionStatus("Com_insert");

        Operator op(typed, "ButSet");
        ExecuteSetPointCommand(m_connection, dialog, *SetPoints[setPoint]);
        QCOMPARE(op.Shown, 1);
        QCOMPARE(op.Label, label);
        // Any recorded message means the command complained, so each one fails the test with its
        // text.
        for (const DialogRecorder::Message &message : recorder.Messages())
            QFAIL(qPrintable(message.Text));

        // One statement, run as text rather than prepared.
        QCOMPARE(SessionStatus("Com_insert"), inserts + 1);
        QCOMPARE(SessionStatus("Com_stmt_prepare"), prepared);

        // Columns 0 and 1 are the two set points, so setPoint picks the written one and 1 -
        // setPoint the one that must stay NULL. UserName must equal USER(), and RecMoment must be
        // within 3 s of the server's NOW().
        QSqlQuery row = Run("select _PLSZ, _URNSZ, UserName, USER(), "
                            "abs(timestampdiff(SECOND, RecMoment, NOW())) from control_vector");
        QVERIFY(row.next());
        QCOMPARE(row.value(setPoint).toDouble(), value);
        QVERIFY(row.value(1 - setPoint).isNull());
        QCOMPARE(row.value(2).toString(), row.value(3).toString());
        QVERIFY2(row.value(4).toInt() <= 3, qPrintable(row.value(4).toString()));
        // Exactly one row must exist after one command.
        QVERIFY(!row.next());
    }

    void rejectedInputWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("complains");
        const struct
        {
            const char *tag;
            const char *typed;
        } notNumbers[] = {
            {"empty", ""},
            {"letters", "abc"},
            {"other separator", "1450,5"},
            {"group separator", "1,450.5"},
            {"inf", "inf"},
            {"nan", "nan"},
            {"1e999", "1e999"},
        };
        // Every text that is not a number in en_US must make the command complain once. A valid
        // number cancelled with ButCancel must write nothing and show nothing.
        for (const auto &row : notNumbers)
            QTest::newRow(row.tag) << QString(row.typed) << QString("ButSet") << true;
        QTest::newRow("cancelled number") << QString("1450.5") << QString("ButCancel") << false;
    }

    void rejectedInputWritesNothing()
    {
        REQUIRE_DATABASE();
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, complains);
        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Operator op(typed, button);
        ExecuteSetPointCommand(m_connection, dialog, SetPointPLSZ);
        QCOMPARE(op.Shown, 1);
        // No row may be written whether the input was refused or cancelled.
        QCOMPARE(Rows(), 0);
        if (!complains) {
            QVERIFY(recorder.Messages().isEmpty());
            return;
        }
        QCOMPARE(recorder.Messages().size(), 1);
        const DialogRecorder::Message &message = recorder.Messages().first();
        // The complaint is a fixed error message with only an OK button.
        QCOMPARE(message.Text, "Правильно вводите числа.");
        QCOMPARE(message.Caption, "Ошибка");
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
    }

    void refusedInsertShowsServerMessage()
    {
        REQUIRE_DATABASE();
        // Dropping the table makes the insert fail. init reloads the schema before the next test.
        QVERIFY(Run("drop table control_vector").isActive());
        // What the server says to the very statement.
        QSqlQuery same(m_connection.Database());
        // The identical statement is run by hand to learn the server's exact error text, which the
        // command's message must then repeat.
        QVERIFY(!same.exec(SetPointStatement(SetPointPLSZ, 1450.5)));
        const QString expected = same.lastError().databaseText();
        QVERIFY2(expected.contains("control_vector"), qPrintable(expected));

        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Operator op("1450.5", "ButSet");
        ExecuteSetPointCommand(m_connection, dialog, SetPointPLSZ);
        QCOMPARE(op.Shown, 1);
        QCOMPARE(recorder.Messages().size(), 1);
        const DialogRecorder::Message &message = recorder.Messages().first();
        QCOMPARE(message.Text, expected);
        QCOMPARE(message.Caption, "Ошибка");
        QCOMPARE(message.Icon, mtError);
    }
};

// QTEST_MAIN creates a QApplication, which the dialog, focus and screen checks need.
QTEST_MAIN(TestSetPoint)
#include "tst_setpoint.moc"
