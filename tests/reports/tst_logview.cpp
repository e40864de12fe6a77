// The event journal against the private MariaDB server: the periods and
// statements of a reload, the timer's rules, failed loads, the production
// day, the first load, printing, the filter and the CSV file.
#include "reports/gridkit.h"
#include "reports/gridprinter.h"
#include "reports/logview.h"

#include "historywindowfixture.h"

#include "platform/csvexport.h"
#include "platform/dialogrecorder.h"
#include "platform/formatdatetime.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives a TFormLogView against the test server's control_log table and checks what it loads,
// shows, prints and saves. Qt Test calls init before each test function: it refills the table with
// six messages placed on either side of the shift and day boundaries, sets the clock value m_now
// and starts the links. cleanup destroys the form before it stops those links. The form is built
// on first use by Form(), with a clock lambda that reads m_now, so a test that sets m_now before
// touching any widget chooses the picker's starting day. Enter and Tick turn the form's
// asynchronous loads into plain results by waiting on its JournalLoaded and TimerAnswered signals,
// and Shown reads the grid back as "time|message" strings.
class TestLogView : public HistoryWindowFixture
{
    Q_OBJECT

private:
    // Empty until Form() is first called, and reset in cleanup, so each test gets a new form built
    // with that test's m_now and FirstChangeStart.
    std::unique_ptr<TFormLogView> m_form;

    // Inserts one row with a prepared statement. The moment is passed as server datetime text, so
    // tests can place messages on exact seconds such as 18:59:59 against 19:00:00. On failure the
    // check message carries the server's error text.
    void Message(const QString &moment, const QString &text)
    {
        QSqlQuery query(m_db.Connection());
        query.prepare("insert into control_log (RecMoment, MessageText) values (?, ?)");
        query.addBindValue(moment);
        query.addBindValue(text);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // The lambda captures this and reads m_now each time it is called, so a test can move the
    // clock between ticks after the form exists.
    TFormLogView &Form()
    {
        if (!m_form)
            m_form =
                std::make_unique<TFormLogView>(*m_worker, *m_connection, [this] { return m_now; });
        return *m_form;
    }

    // These lookups depend on the object names of the form's children; if a name does not match,
    // findChild returns null and the dereference fails.
    QDateEdit &Picker() { return *Form().findChild<QDateEdit *>("DateTimePicker1"); }
    QComboBox &Combo() { return *Form().findChild<QComboBox *>("ComboBox1"); }
    TGridView &Grid() { return *Form().findChild<TGridView *>("DBGrid1"); }

    // Only changes the widgets and starts no load. timerFollowsTheConfirmedPeriod relies on this
    // to show that unconfirmed picker changes are ignored by the timer.
    void Choose(TDateTime day, int comboIndex)
    {
        Picker().setDate(DateTimeToQDateTime(day).date());
        Combo().setCurrentIndex(comboIndex);
    }

    // Enter on the picker; true when the answer came and was good.
    [[nodiscard]] bool Enter(QWidget *on = nullptr)
    {
        // The spy exists before the key press, so a load that finishes during the press is still
        // counted. The result is false on a ten-second timeout, or when the last emission's first
        // argument reports a failed load.
        QSignalSpy loaded(&Form(), &TFormLogView::JournalLoaded);
        QTest::keyClick(on ? on : &Picker(), Qt::Key_Return);
        return loaded.wait(10000) && loaded.constLast().at(0).toBool();
    }

    // One tick of the timer: "none", "loaded" or "failed".
    QString Tick()
    {
        // Calls the timer slot directly instead of waiting for the real interval. It waits for
        // TimerAnswered only while TimerQueryOut shows a question is pending, then for
        // JournalLoaded only if that answer started a load. If no load was started, the result is
        // "none".
        QSignalSpy answered(&Form(), &TFormLogView::TimerAnswered);
        QSignalSpy loaded(&Form(), &TFormLogView::JournalLoaded);
        Form().TimerAutoRefreshTimer();
        if (Form().TimerQueryOut() && !answered.wait(10000))
            return "no answer";
        if (Form().Loading() && !loaded.wait(10000))
            return "no load answer";
        if (loaded.isEmpty())
            return "none";
        return loaded.constLast().at(0).toBool() ? "loaded" : "failed";
    }

    // The rows shown, "time|message".
    QStringList Shown()
    {
        // Reads TextRole through the grid's own model, so the strings carry the displayed
        // dd.MM.yyyy form and reflect the filter, as filterAndCsv needs.
        QStringList rows;
        const QAbstractItemModel *model = Grid().model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data(TGridModel::TextRole).toString() + "|" +
                        model->index(r, 1).data(TGridModel::TextRole).toString();
        return rows;
    }

private Q_SLOTS:
    void initTestCase() { CreateDatabase(); }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        DefaultCalendar();
        // Emptying the table first makes every test start from exactly the six rows below.
        QVERIFY(m_db.Run("delete from control_log").isActive());
        // Written out of order: the journal sorts by time, not by key.
        Message("2024-05-01 23:00:00", "ночь: насос 2 включён");
        // The last second of shift 1, the first second of shift 2, the last second of the day and
        // the first second of the next day. The period rows check each inclusive or exclusive edge
        // against these rows.
        Message("2024-05-01 18:59:59", "конец смены 1");
        Message("2024-05-01 19:00:00", "Начало смены 2");
        Message("2024-05-02 06:59:59", "последняя секунда суток");
        Message("2024-05-02 07:00:00", "следующие сутки");
        Message("2024-05-01 07:00:00", "начало суток");
        // 05:00 on 2 May is before the 07:00 day start, so the default production day is 1 May. An
        // Enter without Choose therefore loads both shifts of 1 May, which is five rows.
        m_now = At(5, 2, 5, 0);
        StartLinks("LogView", Session::Opened);
    }

    void cleanup()
    {
        // The form is given references to m_worker and m_connection, so it is destroyed before
        // StopLinks.
        m_form.reset();
        StopLinks();
        DefaultCalendar();
        // Removes the renamed table in case a test failed between its two renames.
        m_db.Run("drop table if exists control_log_away");
    }

    // comboIndex 0, 1 and 2 choose shift 1, shift 2 and both shifts, and ShiftMode is expected to
    // be the index plus one. The shiftStart column becomes FirstChangeStart, and each period is
    // twelve hours ending one second before the next start.
    void periods_data()
    {
        QTest::addColumn<int>("shiftStart");
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<bool>("enterOnCombo");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("shift 2 of 1 May: the end second in, the next start out")
            << 7 << 1 << true << "2024-05-01 19:00:00"
            << "2024-05-02 06:59:59"
            << QStringList{"01.05.2024 19:00:00|Начало смены 2",
                           "01.05.2024 23:00:00|ночь: насос 2 включён",
                           "02.05.2024 06:59:59|последняя секунда суток"}
            << "Журнал событий 2024-05-01 смена 2.csv";
        QTest::newRow("shift 1 of 1 May")
            << 7 << 0 << false << "2024-05-01 07:00:00"
            << "2024-05-01 18:59:59"
            << QStringList{"01.05.2024 07:00:00|начало суток", "01.05.2024 18:59:59|конец смены 1"}
            << "Журнал событий 2024-05-01 смена 1.csv";
        QTest::newRow("both shifts of 1 May")
            << 7 << 2 << false << "2024-05-01 07:00:00"
            << "2024-05-02 06:59:59"
            << QStringList{"01.05.2024 07:00:00|начало суток", "01.05.2024 18:59:59|конец смены 1",
                           "01.05.2024 19:00:00|Начало смены 2",
                           "01.05.2024 23:00:00|ночь: насос 2 включён",
                           "02.05.2024 06:59:59|последняя секунда суток"}
            << "Журнал событий 2024-05-01.csv";
        // With shifts from midnight, shift 2 runs from 12:00:00 to 23:59:59, so 18:59:59 now falls
        // inside it and nothing from 2 May does.
        QTest::newRow("shifts from midnight, shift 2")
            << 0 << 1 << true << "2024-05-01 12:00:00"
            << "2024-05-01 23:59:59"
            << QStringList{"01.05.2024 18:59:59|конец смены 1",
                           "01.05.2024 19:00:00|Начало смены 2",
                           "01.05.2024 23:00:00|ночь: насос 2 включён"}
            << "Журнал событий 2024-05-01 смена 2.csv";
    }

    void periods()
    {
        QFETCH(int, shiftStart);
        QFETCH(int, comboIndex);
        QFETCH(bool, enterOnCombo);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, shown);
        QFETCH(QString, fileName);
        // Set before Choose, whose call to Picker() is the first to build the form.
        FirstChangeStart = shiftStart;
        Choose(EncodeDate(2024, 5, 1), comboIndex);
        QVERIFY(Enter(enterOnCombo ? static_cast<QWidget *>(&Combo()) : &Picker()));
        // The whole statement text, including the "\r\n", is compared, so both bounds are checked
        // as inclusive to the second.
        QCOMPARE(Form().PostedStatement(), "select * from control_log\r\n where RecMoment >= '" +
                                               from + "' and RecMoment <= '" + to +
                                               "' order by RecMoment");
        QCOMPARE(Shown(), shown);
        QCOMPARE(Form().ShiftMode(), comboIndex + 1);
        QVERIFY(!Form().Loading());
        QVERIFY2(Form().StatusText().startsWith("Загружено"), qPrintable(Form().StatusText()));
        // The file is offered under the day and shift it holds.
        QString offered;
        // Returning an empty path writes no file; the hook only records the suggested name.
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            offered = suggested;
            return QString();
        });
        Form().SaveCsvClick();
        QCOMPARE(offered, fileName);
    }

    void timerFollowsTheConfirmedPeriod()
    {
        // Set before the form exists, so the picker starts on 10 May; shift 2 of that day has no
        // rows yet.
        m_now = At(5, 10, 20, 0);
        QCOMPARE(Picker().date(), QDate(2024, 5, 10));
        Combo().setCurrentIndex(1);
        QVERIFY(Enter());
        QCOMPARE(Shown(), QStringList());
        // The timer asks for the newest message time, exactly so.
        QCOMPARE(TFormLogView::LastTimeStatement, "select max(RecMoment) Rez from control_log");
        // Never shown, the journal still follows the running shift.
        QVERIFY(Form().findChild<QTimer *>("TimerAutoRefresh")->isActive());

        // The new message falls inside the confirmed period and is newer than the timer's last
        // answer, so the tick loads. A second tick with nothing newer gives "none".
        Message("2024-05-10 20:30:00", "насос 1 остановлен");
        QCOMPARE(Tick(), "loaded");
        QCOMPARE(Shown(), QStringList{"10.05.2024 20:30:00|насос 1 остановлен"});
        QCOMPARE(Form().LastSeenEvent(), At(5, 10, 20, 30));
        QCOMPARE(Tick(), "none");

        // Pickers changed without Enter: the timer keeps to 10 May, shift 2.
        Choose(EncodeDate(2024, 5, 1), 0);
        // The posted statement still starts at 19:00 on 10 May although the widgets now show 1
        // May, shift 1.
        Message("2024-05-10 21:00:00", "насос 1 включён");
        QCOMPARE(Tick(), "loaded");
        QVERIFY(Form().PostedStatement().contains("'2024-05-10 19:00:00'"));
        QCOMPARE(Shown().size(), 2);

        // A message of another day leaves the journal as it is.
        Message("2024-05-12 08:00:00", "другой день");
        // This message is newer than LastSeenEvent but outside the confirmed period, so no load is
        // made.
        QCOMPARE(Tick(), "none");
        QCOMPARE(Shown().size(), 2);
    }

    // Rows one and two load both shifts of 1 May at 20:00 that evening; row three loads the same
    // period at 09:00 on 2 May, when 1 May is already past. Only row one, with an untouched
    // picker, follows to 2 May.
    void followsTheProductionDay_data()
    {
        QTest::addColumn<TDateTime>("loadedAt");
        QTest::addColumn<QDate>("pickerMovedTo");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("the running day moves on at 07:00")
            << At(5, 1, 20, 0) << QDate() << "loaded" << QDate(2024, 5, 2);
        QTest::newRow("a day the operator picked stays")
            << At(5, 1, 20, 0) << QDate(2024, 4, 20) << "none" << QDate(2024, 5, 1);
        QTest::newRow("a past day stays")
            << At(5, 2, 9, 0) << QDate() << "none" << QDate(2024, 5, 1);
    }

    void followsTheProductionDay()
    {
        QFETCH(TDateTime, loadedAt);
        QFETCH(QDate, pickerMovedTo);
        QFETCH(QString, tick);
        QFETCH(QDate, shown);
        m_now = loadedAt;
        Choose(EncodeDate(2024, 5, 1), 2);
        QVERIFY(Enter());
        if (pickerMovedTo.isValid())
            Picker().setDate(pickerMovedTo);
        // 07:05 on 2 May is just after the production day turns, so a day that follows the clock
        // would now be 2 May.
        m_now = At(5, 2, 7, 5);
        QCOMPARE(Tick(), tick);
        QCOMPARE(DateTimeToQDateTime(Form().ChosenDay()).date(), shown);
        if (tick == "loaded") {
            QCOMPARE(Picker().date(), shown);
            QCOMPARE(Shown(), QStringList{"02.05.2024 07:00:00|следующие сутки"});
        }
    }

    void emptyTableIsNoNewMessage()
    {
        QVERIFY(Enter());
        // With no rows, max(RecMoment) has no value; the unchanged ring count shows this is not
        // treated as a fault.
        QVERIFY(m_db.Run("delete from control_log").isActive());
        const int ring = RingCount();
        QCOMPARE(Tick(), "none");
        QCOMPARE(RingCount(), ring);
        // Only the timer's answer moves it, never a load.
        QCOMPARE(Form().LastSeenEvent(), 0.0);
    }

    void newMessageAfterOneDatedAhead()
    {
        // The acquisition clock ran ahead for a while: a message of the shown
        // shift is dated after now. Corrected, the messages written at now
        // still show at the next tick.
        m_now = At(5, 10, 20, 0);
        Message("2024-05-10 23:30:00", "часы впереди");
        Combo().setCurrentIndex(1);
        QVERIFY(Enter());
        QCOMPARE(Shown(), QStringList{"10.05.2024 23:30:00|часы впереди"});
        // Removing the 23:30 row leaves 20:00 as the newest time. The tick still loads, because it
        // compares against the timer's own last answer and not against the rows shown.
        QVERIFY(
            m_db.Run("delete from control_log where RecMoment = '2024-05-10 23:30:00'").isActive());
        Message("2024-05-10 20:00:00", "насос 1 включён");
        QCOMPARE(Tick(), "loaded");
        QCOMPARE(Shown(), QStringList{"10.05.2024 20:00:00|насос 1 включён"});
        QCOMPARE(Form().LastSeenEvent(), At(5, 10, 20, 0));
    }

    void timerFaultClearsAndComesBack()
    {
        QVERIFY(Enter());
        QVERIFY(Form().StatusText().startsWith("Загружено"));
        const int ring = RingCount();
        // Two rounds: each break must add one ring entry, so a fault that returns after a recovery
        // is counted again rather than suppressed.
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(m_db.Run("rename table control_log to control_log_away").isActive());
            QCOMPARE(Tick(), "none");
            QVERIFY2(Form().StatusText().startsWith("Журнал не обновлён"),
                     qPrintable(Form().StatusText()));
            // A fault that comes back after a recovery is reported again.
            QCOMPARE(RingCount(), ring + round);
            QVERIFY(m_db.Run("rename table control_log_away to control_log").isActive());
            // Only the status after this tick matters, so its result is not checked.
            Tick();
            QVERIFY2(Form().StatusText().startsWith("Загружено"), qPrintable(Form().StatusText()));
        }
    }

    void failuresKeepTheRows()
    {
        DialogRecorder dialogs;
        Choose(EncodeDate(2024, 5, 1), 1);
        QVERIFY(Enter());
        const QStringList shown = Shown();
        QCOMPARE(shown.size(), 3);
        // With the table renamed, both the timer's question and the reload fail with the server's
        // missing-table error.
        QVERIFY(m_db.Run("rename table control_log to control_log_away").isActive());

        // The timer's question fails: one ring entry per distinct fault, no box.
        const int ring = RingCount();
        QCOMPARE(Tick(), "none");
        QCOMPARE(RingCount(), ring + 1);
        QCOMPARE(LastRingText(), "Ошибка в TFormLogView::TimerAutoRefreshTimer");
        // The same fault again adds no ring entry.
        QCOMPARE(Tick(), "none");
        QCOMPARE(RingCount(), ring + 1);

        // The operator's Enter fails: the rows stay, the window says why.
        QSignalSpy loaded(&Form(), &TFormLogView::JournalLoaded);
        // The keypad Enter key is used here, where the other tests use Return.
        QTest::keyClick(&Picker(), Qt::Key_Enter);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.constLast().at(0).toBool(), false);
        QVERIFY(!Form().Loading());
        QCOMPARE(Shown(), shown);
        QVERIFY2(Form().StatusText().contains("doesn't exist"), qPrintable(Form().StatusText()));
        QCOMPARE(LastRingText(), "Ошибка в TFormLogView::ReloadJournal()");
        // A failed reload reports in the status text and the ring only, without opening a message
        // box.
        QVERIFY(dialogs.Messages().isEmpty());

        // Back again: the next tick loads without waiting for a new message.
        QVERIFY(m_db.Run("rename table control_log_away to control_log").isActive());
        QCOMPARE(Tick(), "loaded");
        QCOMPARE(Shown(), shown);
        QVERIFY2(Form().StatusText().startsWith("Загружено"), qPrintable(Form().StatusText()));
    }

    void productionDay_data()
    {
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<QDate>("picker");
        QTest::newRow("night shift belongs to yesterday")
            << At(5, 2, 6, 59, 59) << QDate(2024, 5, 1);
        QTest::newRow("shift 1 starts the day") << At(5, 2, 7, 0) << QDate(2024, 5, 2);
    }

    void productionDay()
    {
        QFETCH(TDateTime, now);
        QFETCH(QDate, picker);
        m_now = now;
        // m_now is set before Picker() first builds the form, so the default date comes from it;
        // the default selection is both shifts, and the combo is not editable.
        QCOMPARE(Picker().date(), picker);
        QCOMPARE(Combo().currentText(), "Обе смены");
        QVERIFY(!Combo().isEditable());
    }

    void firstLoadWaitsForTheConnection()
    {
        // With the connection closed before the form is shown, the form loads nothing, ShiftMode
        // stays -1 and an Enter only sets the status text.
        m_connection->Close();
        Form().show();
        QCOMPARE(Form().ShiftMode(), -1);
        QVERIFY(Form().PostedStatement().isEmpty());
        QTest::keyClick(&Picker(), Qt::Key_Return);
        QCOMPARE(Form().StatusText(), "Нет соединения с сервером: журнал не загружен");
        QVERIFY(Form().PostedStatement().isEmpty());
        QSignalSpy loaded(&Form(), &TFormLogView::JournalLoaded);
        // Opening the session starts the first load by itself with the default both shifts, giving
        // five rows and ShiftMode 3.
        m_connection->SessionOpened();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(Shown().size(), 5);
        QCOMPARE(Form().ShiftMode(), 3);
    }

    void newerEnterSupersedes()
    {
        QSignalSpy loaded(&Form(), &TFormLogView::JournalLoaded);
        Choose(EncodeDate(2024, 5, 1), 0);
        QTest::keyClick(&Picker(), Qt::Key_Return);
        Combo().setCurrentIndex(1);
        // The second Enter is sent before the first load has answered. Only one JournalLoaded may
        // arrive, and it must carry the newer request, shift 2 with three rows.
        QTest::keyClick(&Combo(), Qt::Key_Return);
        QVERIFY(loaded.wait(10000));
        // Gives a late answer to the first request time to arrive, so a second emission would be
        // caught.
        QTest::qWait(200);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(Shown().size(), 3);
        QCOMPARE(Shown().constFirst(), "01.05.2024 19:00:00|Начало смены 2");
    }

    void reloadKeepsTheScrollPlace()
    {
        m_now = At(5, 10, 20, 0);
        QStringList values;
        // Minutes are i / 6 and seconds are i % 6 * 10: i = 0 gives 19:00:00 and i = 299 gives
        // 19:49:50, all within shift 2 of 10 May.
        for (int i = 0; i < 300; ++i)
            values << QString("('2024-05-10 19:%1:%2', 'сообщение %3')")
                          .arg(i / 6, 2, 10, QChar('0'))
                          .arg(i % 6 * 10, 2, 10, QChar('0'))
                          .arg(i);
        QVERIFY(
            m_db.Run("insert into control_log (RecMoment, MessageText) values " + values.join(','))
                .isActive());
        // A 400-pixel-high window cannot show 300 rows, so the scroll bar gets a range.
        Form().resize(900, 400);
        Combo().setCurrentIndex(1);
        QVERIFY(Enter());
        QScrollBar *bar = Grid().verticalScrollBar();
        // The running shift opens at its newest message.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        // 19:55 sorts after every existing row; a view already at the bottom stays there after the
        // reload.
        Message("2024-05-10 19:55:00", "внизу");
        QCOMPARE(Tick(), "loaded");
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(Grid().model()->rowCount(), 301);

        // With row 40 at the top, the appended 19:56 row must not move the top row or jump to the
        // bottom.
        Grid().scrollTo(Grid().model()->index(40, 1), QAbstractItemView::PositionAtTop);
        const int top = Grid().rowAt(0);
        Message("2024-05-10 19:56:00", "ещё");
        QCOMPARE(Tick(), "loaded");
        QCOMPARE(Grid().rowAt(0), top);
        QVERIFY(bar->value() < bar->maximum());
    }

    void printBeforeAnyLoadLoadsFirst()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("journal.pdf");
        QStringList heading;
        QString offered;
        // Redirects the PDF into the temporary directory and records the file name the printer
        // suggested.
        Form().GridPrinter().SetSaveFileNameHook([&](const QString &suggested) {
            offered = suggested;
            return pdf;
        });
        // Runs when the preview opens: it records the heading, then triggers the PDF save action
        // by its object name.
        Form().GridPrinter().SetPreviewHook([&](QPrintPreviewDialog &dialog) {
            heading = Form().GridPrinter().HeadingText();
            auto *save = dialog.findChild<QAction *>("ActionSavePdf");
            QVERIFY(save);
            QCOMPARE(save->text(), "Сохранить в PDF");
            save->trigger();
        });
        // Nothing has been loaded, so PrintJournal must load the default period first; the wait
        // below covers that load and the preview.
        QCOMPARE(Form().ShiftMode(), -1);
        Form().PrintJournal();
        QTRY_VERIFY_WITH_TIMEOUT(!heading.isEmpty(), 10000);
        const QStringList expected = {
            "Журнал регистрации режимов работы тяжелосредного гидроциклона",
            "за период с 01.05.2024 07:00 по 02.05.2024 06:59"};
        QCOMPARE(heading, expected);
        QCOMPARE(Shown().size(), 5);
        QVERIFY2(offered.endsWith("/Журнал регистрации событий 2024-05-01.pdf"),
                 qPrintable(offered));

        QProcess text;
        // Requires pdftotext on the PATH; the output is checked as text.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(20000));
        // simplified() collapses the layout spacing, so each heading and row can be matched as one
        // line.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const QString &line : expected)
            QVERIFY2(printed.contains(line), qPrintable(printed));
        QVERIFY2(printed.contains("02.05.2024 06:59:59 последняя секунда суток"),
                 qPrintable(printed));
        QVERIFY2(printed.contains("Страница 1 из 1"), qPrintable(printed));
    }

    // In the first row the connection is closed; in the second it is open but the table is
    // missing, so the message carries the server's missing-table error.
    void printWithoutRowsSaysSo_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("why");
        QTest::newRow("no connection")
            << false << "Нет соединения с сервером: журнал не загружен.\nПечатать нечего.";
        QTest::newRow("the first load fails") << true << "doesn't exist";
    }

    void printWithoutRowsSaysSo()
    {
        QFETCH(bool, connected);
        QFETCH(QString, why);
        DialogRecorder dialogs;
        if (!connected)
            m_connection->Close();
        // The table is renamed in both rows, so any load fails and nothing is there to print.
        QVERIFY(m_db.Run("rename table control_log to control_log_away").isActive());
        bool previewed = false;
        Form().GridPrinter().SetPreviewHook([&](QPrintPreviewDialog &) { previewed = true; });
        Form().PrintJournal();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.Messages().size(), 1, 10000);
        QVERIFY2(dialogs.Messages().constFirst().Text.contains(why),
                 qPrintable(dialogs.Messages().constFirst().Text));
        QVERIFY(dialogs.Messages().constFirst().Text.endsWith("Печатать нечего."));
        // Gives a late preview time to open before checking that none did.
        QTest::qWait(50);
        QVERIFY(!previewed);
        QVERIFY(m_db.Run("rename table control_log_away to control_log").isActive());
    }

    void filterAndCsv()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.csv");
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            // QCOMPARE returns from the function it is in, and this hook must return a QString;
            // the lambda called at once gives QCOMPARE a function that returns void.
            [&] { QCOMPARE(suggested, "Журнал событий 2024-05-01.csv"); }();
            return path;
        });
        QVERIFY(Enter());
        auto *filter = Form().findChild<QLineEdit *>("EditFilter");
        // The time column matches as shown, too.
        filter->setText("01.05.2024 23:");
        QCOMPARE(Shown(), QStringList{"01.05.2024 23:00:00|ночь: насос 2 включён"});
        // The upper-case filter still matches the lower-case message, so matching ignores case.
        filter->setText("НАСОС");
        QCOMPARE(Shown(), QStringList{"01.05.2024 23:00:00|ночь: насос 2 включён"});
        // The status counts all five loaded rows and the one that passes the filter.
        QVERIFY2(Form().StatusText().endsWith(
                     ": 5 сообщений за 01.05.2024 07:00 – 02.05.2024 06:59; показано 1 из 5"),
                 qPrintable(Form().StatusText()));
        Form().findChild<QAction *>("ActionSaveCsv")->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file and the printout say that they hold the messages shown.
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF") +
                     QString("Журнал регистрации событий за;01.05.2024 07:00;02.05.2024 06:59;"
                             "отбор: НАСОС\r\n"
                             "Дата, время (RecMoment);Текст сообщения (MessageText)\r\n"
                             "01.05.2024 23:00:00;ночь: насос 2 включён\r\n")
                         .toUtf8());
        QStringList heading;
        Form().GridPrinter().SetPreviewHook(
            [&](QPrintPreviewDialog &) { heading = Form().GridPrinter().HeadingText(); });
        Form().PrintJournal();
        // An active filter adds a third heading line naming it.
        QCOMPARE(heading,
                 (QStringList{"Журнал регистрации режимов работы тяжелосредного гидроциклона",
                              "за период с 01.05.2024 07:00 по 02.05.2024 06:59", "отбор: НАСОС"}));
        // Clearing the filter brings back all five rows, and the next printout returns to the
        // two-line heading.
        filter->clear();
        QCOMPARE(Shown().size(), 5);
        Form().PrintJournal();
        QCOMPARE(heading.size(), 2);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLogView)
#include "tst_logview.moc"
