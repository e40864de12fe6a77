// The operator's set-point command through the input dialog: the dialog,
// typed numbers, the command row posted on the live-link worker, a refusal,
// and a server that does not answer.
#include "app/inputnewset.h"

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/setpoint.h"

#include "privateserver.h"
#include "testdatabase.h"

#include "platform/dialogrecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Drives the set-point command end to end: an Operator polls every 10 ms for the modal input
// dialog, reads what it shows, types a string and clicks a named button, while DialogRecorder
// captures the message boxes the command raises. Most tests need a database server from
// TestServer::FromEnvironment. initTestCase creates the test database, opens the shared connection
// and hands its session parameters to a TDbWorker, and init reloads the schema and empties
// control_vector before each test. Results are read back from control_vector, often through
// QTRY_COMPARE, because the write is posted to the worker and arrives after the command returns.
// SetPoints maps the integer setPoint column of the data tables to the set-points, 0 for PLSZ and
// 1 for URNSZ.
const TSetPoint *const SetPoints[] = {&SetPointPLSZ, &SetPoint_URNSZ};

// Plays the operator at every input dialog shown while it lives: notes what
// the dialog shows, types `typed`, leaves the box with Tab and clicks the
// button named `button`. Any other modal window is closed, so that no test
// ever waits on one.
class Operator
{
public:
    // The timer starts in the constructor, so it is already running when the caller enters the
    // dialog's modal loop. Act then runs from that loop's event processing, because the caller
    // does not get control back until the dialog closes.
    Operator(const QString &typed, const QString &button)
        : m_typed(typed)
        , m_button(button)
    {
        // Passing m_timer as the context object ties the lambda to the timer, so it stops firing
        // once the Operator and its timer are destroyed.
        m_timer.callOnTimeout(&m_timer, [this] { Act(); });
        // The timer repeats, so every dialog shown during the Operator's lifetime is answered and
        // counted in Shown, not just the first.
        m_timer.start(10);
    }

    // Shown counts the dialogs answered; the other three fields keep what the latest dialog showed
    // before anything was typed.
    int Shown = 0;
    QString Label;
    QString TextOnShow;
    bool EditHadFocus = false;

private:
    void Act()
    {
        // A tick with no modal widget up does nothing, so ticks that come before the dialog opens
        // are harmless.
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<TFormInputNewSet *>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        ++Shown;
        // Label and text are read before typing, so tests can check that the dialog itself set the
        // label and emptied the box.
        Label = dialog->LabelParName->text();
        TextOnShow = dialog->EditInput->text();
        // Comparing with the application's focus widget shows whether the dialog put the caret
        // into the box when it opened.
        EditHadFocus = QApplication::focusWidget() == dialog->EditInput;
        QTest::keyClicks(dialog->EditInput, m_typed);
        // Tab moves focus out of the box before the click, so any handling tied to leaving the
        // line edit runs before the button's.
        QTest::keyClick(dialog->EditInput, Qt::Key_Tab);
        // The button is found by object name. An unknown name falls back to reject(), which closes
        // the dialog as cancelled.
        auto *button = dialog->findChild<QPushButton *>(m_button);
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

class TestInputNewSet : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    // Empty when no server is configured; init then skips or fails the tests that need one.
    std::optional<TestServer> m_server;
    // Shared connection for the commands of most tests, opened once in initTestCase.
    TSQLConnection m_connection{QStringLiteral("setpoint")};
    // Created only after the connection is open, from its session parameters, and reset explicitly
    // in cleanupTestCase.
    std::unique_ptr<TDbWorker> m_worker;

    // Runs on the given database, or on the test database when db is left default-constructed and
    // so invalid. A failure only logs a warning, so callers check isActive or the result
    // themselves.
    QSqlQuery Run(const QString &statement, QSqlDatabase db = QSqlDatabase())
    {
        QSqlQuery query(db.isValid() ? db : m_db.Connection());
        if (!query.exec(statement))
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return query;
    }

    // Returns -1 when the count query fails, for example after a test dropped control_vector,
    // which keeps a failure apart from zero rows.
    int Rows(QSqlDatabase db = QSqlDatabase())
    {
        QSqlQuery query = Run(QStringLiteral("select count(*) from control_vector"), db);
        return query.next() ? query.value(0).toInt() : -1;
    }

    // Copies host, user and password from the configured server and sets the given port and
    // database, so the same helper serves both the shared server and a private one.
    void PointAt(TSQLConnection &connection, int port, const QString &database)
    {
        SetConnectionParam(QStringLiteral("HostName"), m_server->Host, connection);
        SetConnectionParam(QStringLiteral("User_Name"), m_server->User, connection);
        SetConnectionParam(QStringLiteral("Password"), m_server->Password, connection);
        SetConnectionParam(QStringLiteral("Database"), database, connection);
        connection.Port = port;
    }

    // Types `typed` into the dialog of the command and confirms it; returns
    // once the command is posted.
    void Command(TSQLConnection &connection, TDbWorker &worker, const TSetPoint &setPoint,
                 const QString &typed, TFormInputNewSet &dialog)
    {
        // The Operator must exist before ExecuteSetPointCommand, because that call does not return
        // until the dialog has closed. Shown equal to 1 means exactly one dialog was answered.
        Operator op(typed, "ButSet");
        ExecuteSetPointCommand(connection, worker, dialog, setPoint);
        QCOMPARE(op.Shown, 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a server all setup is left out, and init decides per test whether to skip or
        // fail.
        m_server = TestServer::FromEnvironment();
        if (!m_server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*m_server, &error), qPrintable(error));
        PointAt(m_connection, m_server->Port, m_db.Name());
        QVERIFY2(m_connection.Open(), qPrintable(m_connection.LastError()));
        // The worker gets the open connection's session parameters, so the commands posted to it
        // reach the same test database.
        m_worker = std::make_unique<TDbWorker>(QStringLiteral("link"));
        m_worker->SetParams(m_connection.SessionParams());
    }

    void cleanupTestCase() { m_worker.reset(); }

    void init()
    {
        // commandWritesOneRow sets another default locale for each row, so every test starts again
        // from English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QByteArray name = QTest::currentTestFunction();
        // Tests named dialog… or ask… and closedConnectionDoesNothing need no server. Every other
        // test fails when Required says a server is mandatory and is skipped otherwise.
        if (!m_server && !name.startsWith("dialog") && !name.startsWith("ask") &&
            name != "closedConnectionDoesNothing") {
            if (TestServer::Required())
                QFAIL("VASTREL_DB_HOST is not set but the test server is required");
            QSKIP("no test database server (VASTREL_DB_HOST) given");
        }
        if (m_server) {
            // A test may have dropped the table.
            QString error;
            QVERIFY2(m_db.LoadSchema(&error), qPrintable(error));
            // Each test starts with an empty control_vector, so Rows counts only what that test
            // wrote.
            QVERIFY(Run(QStringLiteral("delete from control_vector")).isActive());
        }
    }

    // Checks the fixed layout: the size cannot change, the label sits above the box and the box
    // above the buttons, everything lies inside the window, and the dialog is centred on the
    // primary screen to within one pixel.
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
        // The label is measured in the label widget's own font, so a narrower label or a larger
        // font fails here.
        QVERIFY(metrics.horizontalAdvance(SetPoint_URNSZ.Label.toString()) <=
                dialog.LabelParName->width());

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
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

    // The same dialog is asked twice, starting from a pre-filled box, once per button. Each Ask
    // must show the given label with an empty, focused box and return true only for the set
    // button. The typed text stays readable afterwards and the dialog ends hidden.
    void askEmptiesAndFocusesTheBoxEachTime()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        TFormInputNewSet dialog;
        dialog.EditInput->setText("stale");
        for (const QString label : {"Первый параметр:", "Второй параметр:"}) {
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

    // With a connection that was never opened, the command returns for both set-points without
    // showing the input dialog or any message.
    void closedConnectionDoesNothing()
    {
        TSQLConnection closed(QStringLiteral("setpoint-closed"));
        TDbWorker worker(QStringLiteral("closed"));
        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Operator op("1450.5", "ButSet");
        for (const TSetPoint *setPoint : SetPoints)
            ExecuteSetPointCommand(closed, worker, dialog, *setPoint);
        QCOMPARE(op.Shown, 0);
        QVERIFY(recorder.Messages().isEmpty());
    }

    // Each row gives the set-point index, the default locale, the typed text and the value
    // expected in the table. Both decimal separators are accepted in either locale, and negative
    // numbers and exponents are stored as typed. The label column follows from the index.
    void commandWritesOneRow_data()
    {
        QTest::addColumn<int>("setPoint");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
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
            {"density with a comma, English locale", 0, "en_US", "1450,5", 1450.5},
            {"density with a point, Russian locale", 0, "ru_RU", "1450.5", 1450.5},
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

    // The recorder must end with no messages at all. The extra 100 ms after the row appears gives
    // a late message box time to be recorded.
    void commandWritesOneRow()
    {
        QFETCH(int, setPoint);
        QFETCH(QString, label);
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        DialogRecorder recorder;
        TFormInputNewSet dialog;

        Operator op(typed, "ButSet");
        ExecuteSetPointCommand(m_connection, *m_worker, dialog, *SetPoints[setPoint]);
        QCOMPARE(op.Shown, 1);
        QCOMPARE(op.Label, label);
        QTRY_COMPARE(Rows(), 1);
        QTest::qWait(100);
        for (const DialogRecorder::Message &message : recorder.Messages())
            QFAIL(qPrintable(message.Text));

        // Columns 0 and 1 hold the two set-points, so setPoint picks the written one and 1 -
        // setPoint the other, which must stay NULL. For example, for level (index 1) value(1) is
        // 2.75 and value(0) is NULL. UserName must equal the server's USER(), and RecMoment must
        // be within 3 seconds of NOW().
        QSqlQuery row = Run("select _PLSZ, _URNSZ, UserName, USER(), "
                            "abs(timestampdiff(SECOND, RecMoment, NOW())) from control_vector");
        QVERIFY(row.next());
        QCOMPARE(row.value(setPoint).toDouble(), value);
        QVERIFY(row.value(1 - setPoint).isNull());
        QCOMPARE(row.value(2).toString(), row.value(3).toString());
        QVERIFY2(row.value(4).toInt() <= 3, qPrintable(row.value(4).toString()));
        QVERIFY(!row.next());
    }

    // range holds PLSZ_MIN and PLSZ_MAX separated by a comma. typed follows the dialog's number
    // rules, so "1900,5" is 1900.5 and "1.45" lies below 1300. answer is the reply given to the
    // range question; asked says whether that question appears, and written whether a row does. A
    // crossed range, with minimum above maximum, counts as none.
    void controllerRangeIsConfirmed_data()
    {
        QTest::addColumn<QString>("range"); // PLSZ_MIN,PLSZ_MAX; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::newRow("inside the range") << "1300,2000"
                                          << "1900,5" << int(mrNo) << false << true;
        QTest::newRow("above, declined") << "1300,2000"
                                         << "2500" << int(mrNo) << true << false;
        QTest::newRow("above, confirmed") << "1300,2000"
                                          << "2500" << int(mrYes) << true << true;
        QTest::newRow("below, declined") << "1300,2000"
                                         << "1.45" << int(mrNo) << true << false;
        QTest::newRow("no range in setup") << ""
                                           << "2500" << int(mrNo) << false << true;
        QTest::newRow("crossed range is none") << "2000,1300"
                                               << "2500" << int(mrNo) << false << true;
    }

    void controllerRangeIsConfirmed()
    {
        QFETCH(QString, range);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        // setup is emptied first, so only this row's limits apply, and emptied again at the end,
        // so later tests see no range.
        QVERIFY(Run("delete from setup").isActive());
        if (!range.isEmpty())
            QVERIFY(Run(QString("insert into setup values ('PLSZ_MIN', %1, null), "
                                "('PLSZ_MAX', %2, null)")
                            .arg(range.section(',', 0, 0), range.section(',', 1, 1)))
                        .isActive());
        DialogRecorder recorder;
        // The recorder answers the question box with this row's reply instead of showing it.
        recorder.AnswerMessage(TModalResult(answer));
        TFormInputNewSet dialog;
        Command(m_connection, *m_worker, SetPointPLSZ, typed, dialog);
        // The test first waits for the expected events, then waits another 200 ms, so an
        // unexpected extra message or row can appear before the exact counts are compared.
        if (asked)
            QTRY_COMPARE(recorder.Messages().size(), 1);
        if (written)
            QTRY_COMPARE(Rows(), 1);
        QTest::qWait(200);
        QCOMPARE(Rows(), written ? 1 : 0);
        QCOMPARE(recorder.Messages().size(), asked ? 1 : 0);
        if (asked) {
            const DialogRecorder::Message &question = recorder.Messages().constFirst();
            // The question must state the limits read from setup, offer Yes and No, and have No as
            // its default button.
            QVERIFY2(question.Text.contains("вне диапазона, который принимает контроллер: "
                                            "1300 – 2000"),
                     qPrintable(question.Text));
            QCOMPARE(question.Buttons, mbYesNo);
            QCOMPARE(question.DefaultButton, mbNo);
        }
        QVERIFY(Run("delete from setup").isActive());
    }

    // Each string that is not a usable number is confirmed with ButSet and must bring the error
    // message; this covers a grouped number, infinity, NaN and an overflowing exponent. A valid
    // number that is cancelled must write nothing and show nothing.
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
            {"empty", ""},  {"letters", "abc"}, {"group separator", "1,450.5"},
            {"inf", "inf"}, {"nan", "nan"},     {"1e999", "1e999"},
        };
        for (const auto &row : notNumbers)
            QTest::newRow(row.tag) << QString(row.typed) << QString("ButSet") << true;
        QTest::newRow("cancelled number") << QString("1450.5") << QString("ButCancel") << false;
    }

    void rejectedInputWritesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, complains);
        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Operator op(typed, button);
        ExecuteSetPointCommand(m_connection, *m_worker, dialog, SetPointPLSZ);
        QCOMPARE(op.Shown, 1);
        // The 200 ms wait gives any command that was wrongly posted time to write a row before
        // Rows is checked.
        QTest::qWait(200);
        QCOMPARE(Rows(), 0);
        if (!complains) {
            QVERIFY(recorder.Messages().isEmpty());
            return;
        }
        QCOMPARE(recorder.Messages().size(), 1);
        const DialogRecorder::Message &message = recorder.Messages().first();
        QCOMPARE(message.Text, "Правильно вводите числа.");
        QCOMPARE(message.Caption, "Ошибка");
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
    }

    // Dropping control_vector makes the insert fail. The same statement is first run directly to
    // learn the server's exact error text. The command's message box must repeat that text, and
    // the program event ring must gain one entry with the action-name prefix.
    void refusedInsertShowsServerMessage()
    {
        QVERIFY(Run("drop table control_vector").isActive());
        // What the server says to the very statement.
        QSqlQuery same(m_db.Connection());
        // SetPointStatement builds the SQL the command sends, so the expected error comes from the
        // very same statement.
        QVERIFY(!same.exec(SetPointStatement(SetPointPLSZ, 1450.5)));
        const QString expected = same.lastError().databaseText();
        QVERIFY2(expected.contains("control_vector"), qPrintable(expected));

        DialogRecorder recorder;
        TFormInputNewSet dialog;
        // Counted before the command, so the new entry is found at index events.
        const int events = ProgramEventRing().Count();
        Command(m_connection, *m_worker, SetPointPLSZ, "1450.5", dialog);
        QTRY_COMPARE(recorder.Messages().size(), 1);
        const DialogRecorder::Message &message = recorder.Messages().first();
        QCOMPARE(message.Text, expected);
        QCOMPARE(message.Caption, "Ошибка");
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(ProgramEventRing().Count(), events + 1);
        QCOMPARE(ProgramEventRing().Entry(events).Text,
                 "Ошибка в TFormMain::ActionSetPLSZExecute: " + expected);
    }

    // The server process stops answering: the command returns at once, the
    // operator is told in words that the value was not written and no row
    // appears; once the server goes on, the next command writes one row,
    // run as text rather than prepared.
    void serverThatDoesNotAnswer()
    {
        // A private server is started so it can be frozen without disturbing the shared one.
        PrivateServer server;
        QString error;
        QVERIFY2(server.Start(m_server->Password, &error), qPrintable(error));
        TSQLConnection connection(QStringLiteral("frozen"));
        PointAt(connection, server.Port(), QStringLiteral("vastrel"));
        QVERIFY2(connection.Open(), qPrintable(connection.LastError()));
        TDbWorker worker(QStringLiteral("frozen-link"));
        worker.SetParams(connection.SessionParams());
        // A second connection under its own name reads row counts and server status apart from the
        // connection under test. The scope guard removes that named connection when the test
        // leaves.
        const QString check = QStringLiteral("check-frozen");
        const auto removeCheck = qScopeGuard([&check] { QSqlDatabase::removeDatabase(check); });
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), check);
        db.setHostName(m_server->Host);
        db.setPort(server.Port());
        db.setUserName(m_server->User);
        db.setPassword(m_server->Password);
        db.setDatabaseName(QStringLiteral("vastrel"));
        QVERIFY(db.open());
        // Reads the server's global count of executed prepared statements, or -1 if the query
        // fails.
        const auto executions = [this, &db] {
            QSqlQuery query = Run("show global status like 'Com_stmt_execute'", db);
            return query.next() ? query.value(1).toLongLong() : -1;
        };

        DialogRecorder recorder;
        TFormInputNewSet dialog;
        Command(connection, worker, SetPointPLSZ, "1400", dialog);
        QTRY_COMPARE(Rows(db), 1);
        // The count is read after the first row is written. db is then closed, so it holds no
        // connection to the server while that server is frozen.
        const qlonglong executedBefore = executions();
        db.close();

        QVERIFY(server.Freeze());
        QElapsedTimer posted;
        posted.start();
        Command(connection, worker, SetPointPLSZ, "1450.5", dialog);
        // Posting must take under a second even though the server is frozen, so the command path
        // never waits on the server.
        QVERIFY2(posted.elapsed() < 1000, qPrintable(QString::number(posted.elapsed())));
        // The worker gets up to 10 seconds to give up and report.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.Messages().size(), 1, 10000);
        const QString text = recorder.Messages().first().Text;
        QVERIFY2(text.startsWith("Сервер базы данных не отвечает"), qPrintable(text));
        QVERIFY2(text.contains("1450.5 не записано"), qPrintable(text));

        QVERIFY(server.Thaw());
        // After Thaw the next command goes through. db is reopened because it was closed before
        // the freeze.
        Command(connection, worker, SetPointPLSZ, "1500", dialog);
        QVERIFY(db.open());
        QTRY_COMPARE_WITH_TIMEOUT(Rows(db), 2, 10000);
        QTest::qWait(500);
        QSqlQuery values = Run("select _PLSZ from control_vector order by NPP", db);
        QList<double> written;
        while (values.next())
            written.append(values.value(0).toDouble());
        // Rows in NPP order hold just 1400 and 1500, so the value sent while the server was frozen
        // was never written later either.
        QCOMPARE(written, QList<double>({1400, 1500}));
        // Still one message: recovery brings no further box.
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(executions(), executedBefore);
    }
};

// QTEST_MAIN provides main with a QApplication, which the widget tests need.
QTEST_MAIN(TestInputNewSet)
#include "tst_inputnewset.moc"
