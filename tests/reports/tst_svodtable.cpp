// The hours table against the private MariaDB server: the twelve figures of
// known minutes, the statements as posted, failed loads, the timer's rules,
// the production day, the print's lists and the CSV file.
#include "elements/outfield.h"
#include "reports/svodtable.h"

#include "historywindowfixture.h"

#include "platform/csvexport.h"
#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"
#include "platform/panel.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test starts from init with the clock at 15 May 12:00, the default calendar and the session
// closed. The form is built on first use and destroyed in cleanup, so no test sees another's form,
// timer state or loaded day.
class TestSvodTable : public HistoryWindowFixture
{
    Q_OBJECT

private:
    // Stays empty until Form() is first called. Tests that set m_now or the calendar before that
    // call therefore decide what the constructor sees.
    std::unique_ptr<TFormSvodTable> m_form;

    // `minutes` samples a minute apart from `from` ("yyyy-MM-dd HH:mm").
    void Samples(const QString &from, int minutes, int rab, int rn)
    {
        // The date and time are combined as UTC, so addSecs below steps exactly 60 s a sample with
        // no local daylight-saving gaps.
        const QDateTime start(QDateTime::fromString(from, "yyyy-MM-dd HH:mm").date(),
                              QDateTime::fromString(from, "yyyy-MM-dd HH:mm").time(), Qt::UTC);
        QStringList rows;
        // For example, ("2024-04-30 08:00", 60) gives 08:00:00 through 08:59:00: sixty samples,
        // which the form counts as 1.0 hour.
        for (int i = 0; i < minutes; ++i)
            rows << QString("('%1', %2, %3)")
                        .arg(start.addSecs(60 * i).toString("yyyy-MM-dd HH:mm:ss"))
                        .arg(rab)
                        .arg(rn);
        // A single multi-row insert puts all samples in one statement, and a failed insert is
        // reported through QVERIFY.
        QVERIFY(m_db.Run("insert into pu_data (RecMoment, RAB, RN) values " + rows.join(','))
                    .isActive());
    }

    TFormSvodTable &Form()
    {
        // The clock lambda reads m_now on every call, so a test moves time just by assigning
        // m_now, even after the form exists.
        if (!m_form)
            m_form = std::make_unique<TFormSvodTable>(*m_worker, *m_connection,
                                                      [this] { return m_now; });
        return *m_form;
    }

    // The picker is found by its object name and dereferenced as is, so that name must stay on the
    // form's date edit.
    QDateEdit &Picker() { return *Form().findChild<QDateEdit *>("DateTimePicker1"); }

    void SetPicker(TDateTime day) { Picker().setDate(DateTimeToQDateTime(day).date()); }

    // The spy is created after the reload is sent. This works because TableLoaded arrives later,
    // through the event loop, from the worker. The wait gives up after 10 s.
    [[nodiscard]] bool WaitLoaded()
    {
        QSignalSpy loaded(&Form(), &TFormSvodTable::TableLoaded);
        return loaded.wait(10000);
    }

    // Mirrors a user picking a day and pressing reload, then blocks until the table reports it is
    // loaded.
    [[nodiscard]] bool Load(TDateTime day)
    {
        SetPicker(day);
        Form().ButReloadClick();
        return WaitLoaded();
    }

    // The shown texts of the four rows, the three columns joined by "|".
    QStringList Figures()
    {
        QStringList rows;
        // One string per row key, four in all (shift 1, shift 2, the day and the month), each as
        // "C1|C2|C3" captions exactly as shown, trailing spaces included.
        for (QStringView key : TFormSvodTable::RowKeys) {
            QStringList row;
            for (const char *column : {"C1", "C2", "C3"}) {
                const QString name = "OutField" + key.toString() + column;
                const auto *field = Form().findChild<TOutField *>(name);
                // A missing field yields a "<no …>" text rather than a crash, so the comparison
                // failure names the absent widget.
                row << (field ? field->Caption() : "<no " + name + ">");
            }
            rows << row.join('|');
        }
        return rows;
    }

    // A tick, and whether it sent a reload out (which is then awaited).
    [[nodiscard]] bool TickReloads()
    {
        // The timer slot is called directly instead of waiting for the real interval. Loading()
        // right after the tick tells whether a reload was sent.
        Form().TimerUpdateTimer();
        if (!Form().Loading())
            return false;
        return WaitLoaded();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The figures are expected with a point, as in "1.5 ". The CSV export uses a comma
        // regardless.
        SetDecimalSeparator('.');
        CreateDatabase();
        // Without a test server no rows are inserted.
        if (!HasDatabase())
            return;
        // One sample a minute. With the default calendar the production day
        // D runs from D 07:00 to D+1 06:59:59.
        Samples("2024-04-30 08:00", 60, 1, 1); // 30 Apr, shift 1
        Samples("2024-05-01 06:00", 30, 1, 1); // 30 Apr, shift 2 after midnight
        Samples("2024-05-01 09:00", 60, 1, 1); // 1 May, shift 1
        Samples("2024-05-01 20:00", 30, 1, 0); // 1 May, shift 2, without load
        // RAB 0 means stopped. These minutes show up in no column of 2 May or of the month.
        Samples("2024-05-02 03:00", 6, 0, 1);  // stopped: counted nowhere
        // 06:30 on 15 May is before 07:00, so these six minutes (0.1 h) fall in production day 14
        // May. They count only in the month row when 15 May is shown.
        Samples("2024-05-15 06:30", 6, 1, 1);  // 14 May, in the month of 15 May
        Samples("2024-05-15 08:00", 60, 1, 1); // 15 May, shift 1
        Samples("2024-05-15 10:00", 30, 1, 0);
        Samples("2024-05-15 12:00", 45, 0, 0);
        Samples("2024-05-15 20:00", 90, 1, 1); // 15 May, shift 2
        Samples("2024-05-16 07:00", 60, 1, 1); // 16 May
    }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        DefaultCalendar();
        TemplateDir = "/templates";
        // 15 May 12:00 lies in shift 1 of production day 15 May, so that is the day the form
        // starts on.
        m_now = At(5, 15, 12, 0);
        StartLinks("SvodTable", Session::Closed);
    }

    void cleanup()
    {
        // The form is destroyed before the links stop, so it never outlives the worker and
        // connection it was given.
        m_form.reset();
        StopLinks();
        DefaultCalendar();
    }

    void figures_data()
    {
        QTest::addColumn<TDateTime>("day");
        QTest::addColumn<QStringList>("figures");
        // A zero shows blank; a sample of RAB 0 counts nowhere.
        QTest::newRow("first of the month: the month is the day")
            << Day(5, 1)
            << QStringList{"1.0 |  |1.0 ", "  |0.5 |0.5 ", "1.0 |0.5 |1.5 ", "1.0 |0.5 |1.5 "};
        // Trace for 15 May. Shift 1 has 60 loaded minutes (1.0) and 30 unloaded (0.5), while the
        // 45 minutes of RAB 0 are dropped. Shift 2 has 90 loaded minutes (1.5). The month runs
        // from 1 May 07:00: 1 May gives 1.0 and 0.5, 14 May gives 0.1, and 15 May gives 2.5 and
        // 0.5, so the row reads 3.6 | 1.0 | 4.6.
        QTest::newRow("mid-month, the night before the day in the month")
            << Day(5, 15)
            << QStringList{"1.0 |0.5 |1.5 ", "1.5 |  |1.5 ", "2.5 |0.5 |3.0 ", "3.6 |1.0 |4.6 "};
        // The 30 loaded minutes from 1 May 06:00 are before 07:00, so they belong to shift 2 of 30
        // April. April has no earlier data, so the month row equals the day row.
        QTest::newRow("shift 2 runs past midnight")
            << Day(4, 30)
            << QStringList{"1.0 |  |1.0 ", "0.5 |  |0.5 ", "1.5 |  |1.5 ", "1.5 |  |1.5 "};
    }

    void figures()
    {
        QFETCH(TDateTime, day);
        QFETCH(QStringList, figures);
        QVERIFY(Load(day));
        QCOMPARE(Figures(), figures);
        // Loading also records the day the shown figures belong to, and a successful load clears
        // the status text.
        QCOMPARE(Form().LoadedDay(), day);
        QCOMPARE(Form().StatusText(), QString());
    }

    void hoursAtAnyRate_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("one sample a minute") << 60;
        QTest::newRow("one sample in 5 s") << 5;
        QTest::newRow("one sample a second") << 1;
    }

    // Shift 1 of 3 June: 3 hours under load from 07:00, then 1.5 hours
    // without load, recorded every `interval` seconds. The figures are the
    // hours, at any rate; at one a minute they are those of counting samples.
    void hoursAtAnyRate()
    {
        QFETCH(int, interval);
        const QDateTime start(QDate(2024, 6, 3), QTime(7, 0), Qt::UTC);
        QStringList rows;
        // 270 minutes in all, the first 180 under load. At 5 s this inserts 3240 rows, yet the
        // figures must still read 3 and 1.5 hours.
        for (int second = 0; second < 270 * 60; second += interval)
            rows << QString("('%1', 1, %2)")
                        .arg(start.addSecs(second).toString("yyyy-MM-dd HH:mm:ss"))
                        .arg(second < 180 * 60 ? 1 : 0);
        QVERIFY(m_db.Run("insert into pu_data (RecMoment, RAB, RN) values " + rows.join(','))
                    .isActive());
        // The June rows are deleted even when a check fails, so the next data row and other tests
        // see only the samples from initTestCase.
        const auto away = qScopeGuard(
            [this] { m_db.Run("delete from pu_data where RecMoment >= '2024-06-01'"); });
        QVERIFY(Load(Day(6, 3)));
        const QStringList figures = Figures();
        // June holds only these samples, so shift 1, the day and the month all read the same, and
        // shift 2 is blank.
        for (const QString &row : {figures.at(0), figures.at(2), figures.at(3)})
            QCOMPARE(row, "3.0 |1.5 |4.5 ");
        QCOMPARE(figures.at(1), "  |  |  ");
        // Counting raw samples gives hours only when there is one sample a minute. At other rates
        // that count would scale with the rate.
        if (interval != 60)
            return;
        // Counting samples, a sample as a minute, gives the same hours.
        const QString count = "(select count(*)/60 from pu_data\r\nwhere RecMoment >= "
                              "'2024-06-03 07:00:00' and RecMoment <= '2024-06-03 18:59:59' "
                              "and RAB > 0 ";
        QSqlQuery counted = m_db.Run("select \r\n" + count + " and RN > 0 ) as C1,\r\n" + count +
                                     " and RN <= 0 ) as C2,\r\n" + count + " ) as C3");
        QVERIFY(counted.next());
        QCOMPARE(QList<double>({counted.value(0).toDouble(), counted.value(1).toDouble(),
                                counted.value(2).toDouble()}),
                 QList<double>({3.0, 1.5, 4.5}));
    }

    void statementsAsPosted_data()
    {
        QTest::addColumn<TDateTime>("day");
        QTest::addColumn<int>("shiftStart");
        QTest::addColumn<int>("dateIncrement");
        // Start and end of shift 1, shift 2, the day and the month.
        QTest::addColumn<QStringList>("periods");
        QTest::newRow("1 May") << Day(5, 1) << 7 << 0
                               << QStringList{"2024-05-01 07:00:00", "2024-05-01 18:59:59",
                                              "2024-05-01 19:00:00", "2024-05-02 06:59:59",
                                              "2024-05-01 07:00:00", "2024-05-02 06:59:59",
                                              "2024-05-01 07:00:00", "2024-05-02 06:59:59"};
        QTest::newRow("31 May: the month from 1 May")
            << Day(5, 31) << 7 << 0
            << QStringList{"2024-05-31 07:00:00", "2024-05-31 18:59:59", "2024-05-31 19:00:00",
                           "2024-06-01 06:59:59", "2024-05-31 07:00:00", "2024-06-01 06:59:59",
                           "2024-05-01 07:00:00", "2024-06-01 06:59:59"};
        // With shifts from midnight and one day added, chosen day 15 May queries 16 May. The month
        // also starts on 1 May plus one day, that is 2 May 00:00.
        QTest::newRow("shifts from midnight, a day added")
            << Day(5, 15) << 0 << 1
            << QStringList{"2024-05-16 00:00:00", "2024-05-16 11:59:59", "2024-05-16 12:00:00",
                           "2024-05-16 23:59:59", "2024-05-16 00:00:00", "2024-05-16 23:59:59",
                           "2024-05-02 00:00:00", "2024-05-16 23:59:59"};
    }

    void statementsAsPosted()
    {
        QFETCH(TDateTime, day);
        QFETCH(int, shiftStart);
        QFETCH(int, dateIncrement);
        QFETCH(QStringList, periods);
        FirstChangeStart = shiftStart;
        DateIncrement = dateIncrement;
        // MariaDB turns a DATETIME into YYYYMMDDHHMMSS in arithmetic, so "div 100" drops the
        // seconds and makes one group per minute. max(RN > 0) marks a minute as loaded if any
        // sample in it was. A minute with both kinds of sample counts in C1 and in C2 but only
        // once in C3, which is why the figures do not depend on the sample rate.
        const QString text =
            "select coalesce(sum(L), 0)/60 as C1, coalesce(sum(U), 0)/60 as C2, count(*)/60 as C3 "
            "from\r\n"
            "(select max(RN > 0) as L, max(RN <= 0) as U from pu_data\r\n"
            "where RecMoment >= '%1' and RecMoment <= '%2' and RAB > 0\r\n"
            "group by RecMoment div 100) as Minutes";
        QStringList expected;
        // Row r takes periods 2r and 2r+1, in the order shift 1, shift 2, day, month, matching the
        // statements the form posts.
        for (int row = 0; row < 4; ++row)
            expected << text.arg(periods.at(2 * row), periods.at(2 * row + 1));
        QVERIFY(Load(day));
        // The form keeps the last statements it sent, in row order, so they can be compared text
        // for text, including the "\r\n" breaks.
        QCOMPARE(Form().PostedStatements(), expected);
    }

    void failedLoadBlanksTheTable_data()
    {
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<QString>("reason");
        QTest::newRow("table missing") << false << "doesn't exist";
        QTest::newRow("server gone") << true << "не отвечает";
    }

    void failedLoadBlanksTheTable()
    {
        QFETCH(bool, serverGone);
        QFETCH(QString, reason);
        QVERIFY(Load(Day(5, 15)));
        const QStringList shown = Figures();
        QCOMPARE(shown.at(0), "1.0 |0.5 |1.5 ");

        TDbParams dead = m_params;
        // Port 1 stands for an unreachable server, while "table missing" keeps the server up but
        // renames the table away. Both must end the same way.
        dead.Port = 1;
        if (serverGone)
            m_worker->SetParams(dead);
        else
            QVERIFY(m_db.Run("rename table pu_data to pu_data_away").isActive());
        const int ring = RingCount();
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(Load(Day(5, 1)));
        // One attempt to reach the server for the four rows, not four a
        // second apart.
        QVERIFY2(elapsed.elapsed() < 1500, qPrintable(QString::number(elapsed.elapsed())));
        // Nothing of 15 May is left in a table that now stands for 1 May.
        QCOMPARE(Figures(), QStringList(4, "||"));
        QCOMPARE(Form().LoadedDay(), Day(5, 1));
        QVERIFY2(Form().StatusText().contains("01.05.2024") && Form().StatusText().contains(reason),
                 qPrintable(Form().StatusText()));
        // One failed load adds exactly one entry to the event ring, with the fixed text below.
        QCOMPARE(RingCount(), ring + 1);
        QCOMPARE(LastRingText(), "Ошибка загрузки данных в сводную таблицу.");

        // The same fault again is not written again.
        QVERIFY(Load(Day(5, 1)));
        // The ring count stays at ring + 1: a repeated identical fault is not logged again.
        QCOMPARE(RingCount(), ring + 1);
        if (serverGone)
            m_worker->SetParams(m_params);
        else
            QVERIFY(m_db.Run("rename table pu_data_away to pu_data").isActive());
        // Once the server or table is back, a load restores the earlier figures and clears the
        // status text.
        QVERIFY(Load(Day(5, 15)));
        QCOMPARE(Figures(), shown);
        QCOMPARE(Form().StatusText(), QString());
    }

    void newerReloadSupersedes()
    {
        QSignalSpy loaded(&Form(), &TFormSvodTable::TableLoaded);
        SetPicker(Day(5, 1));
        Form().ButReloadClick();
        SetPicker(Day(5, 15));
        Form().ButReloadClick();
        // Only the second request may complete. The first, still in flight, must not emit
        // TableLoaded or overwrite the table.
        QVERIFY(loaded.wait(10000));
        // The extra wait gives a late signal from the first request time to arrive, so the count
        // of one actually proves it was dropped.
        QTest::qWait(300);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(Form().LoadedDay(), Day(5, 15));
        QCOMPARE(Figures().at(0), "1.0 |0.5 |1.5 ");
        QVERIFY(!Form().Loading());
    }

    void headerFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1600") << 1600;
    }

    // The title, the picker, ◀ ▶ and CSV stand in a row within the panel.
    void headerFitsTheWindow()
    {
        QFETCH(int, width);
        Form().resize(width, 740);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        const auto *panel = Form().findChild<QWidget *>("PanelTop");
        // Starting at -1 lets the first widget sit at x = 0. Each following widget must begin
        // right of the previous one's right edge and end inside the panel.
        int right = -1;
        for (const char *name :
             {"LabelCaption", "DateTimePicker1", "ButPrevDay", "ButNextDay", "ButSaveCsv"}) {
            const QWidget *widget = panel->findChild<QWidget *>(name);
            QVERIFY2(widget->x() > right, name);
            right = widget->geometry().right();
            QVERIFY2(right < panel->width(), name);
        }
    }

    void nextDayStopsAtToday()
    {
        // Now is 15 May, 12:00: its production day is the last one offered.
        auto *next = Form().findChild<QPushButton *>("ButNextDay");
        QCOMPARE(Picker().date(), QDate(2024, 5, 15));
        // The chosen day is already the current production day, so "next" is disabled, and
        // clicking it neither moves the picker nor loads.
        QVERIFY(!next->isEnabled());
        Form().ButNextDayClick();
        QCOMPARE(Picker().date(), QDate(2024, 5, 15));
        QVERIFY(!Form().Loading());
        SetPicker(Day(5, 14));
        QVERIFY(next->isEnabled());
        // The day rolls over: tomorrow's table is offered from now on.
        SetPicker(Day(5, 15));
        // 16 May 07:30 is in shift 1 of production day 16 May. The tick raises the limit even
        // though the session is closed and nothing is loaded.
        m_now = At(5, 16, 7, 30);
        Form().TimerUpdateTimer();
        QVERIFY(next->isEnabled());
    }

    void confirmingADay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<TDateTime>("day");
        QTest::newRow("Return") << "Return" << Day(5, 10);
        QTest::newRow("Enter") << "Enter" << Day(5, 10);
        QTest::newRow("day before") << "ButPrevDay" << Day(5, 9);
        QTest::newRow("day after") << "ButNextDay" << Day(5, 11);
    }

    void confirmingADay()
    {
        QFETCH(QString, how);
        QFETCH(TDateTime, day);
        Form().resize(1200, 900);
        Form().show();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        SetPicker(Day(5, 10));
        Picker().setFocus();
        // Return and Enter confirm the picked 10 May. The two buttons step one day and load that
        // day.
        ConfirmDay(Form(), Picker(), how);
        QVERIFY(Form().Loading());
        auto *wait = Form().findChild<TPanel *>("PanelWait");
        // The wait panel is shown for the whole load and hidden once TableLoaded has been emitted.
        QVERIFY(wait->isVisible());
        QCOMPARE(wait->Caption(), "Дождитесь загрузки данных");
        QVERIFY(WaitLoaded());
        QVERIFY(!wait->isVisible());
        QCOMPARE(Form().ChosenDay(), day);
        QCOMPARE(Form().LoadedDay(), day);
        // After confirming, the picker, the chosen day and the loaded day all agree.
        QCOMPARE(Picker().date(), DateTimeToQDateTime(day).date());
    }

    void timerRules()
    {
        m_connection->SessionOpened();
        QVERIFY(TickReloads()); // the first tick
        // TDateTime counts in days, so adding 45/SecsPerDay moves the clock by 45 seconds.
        m_now += 45.0 / SecsPerDay;
        QVERIFY(TickReloads()); // the second tick
        m_now += 45.0 / SecsPerDay;
        // The first two ticks reload whatever the time. After that, 45 s since the last reload is
        // too soon and 90 s is enough, which pins the period between the two.
        QVERIFY(!TickReloads()); // 45 s after the last reload
        m_now += 45.0 / SecsPerDay;
        QVERIFY(TickReloads()); // 90 s after, the period holds now
        m_connection->Close();
        m_now += 120.0 / SecsPerDay;
        // With the session closed, even 120 s after the last reload the tick sends nothing.
        QVERIFY(!TickReloads()); // no connection: the timer does nothing
        m_connection->SessionOpened();
        QVERIFY(Load(Day(5, 1)));
        m_now += 120.0 / SecsPerDay;
        // Once a past day has been loaded and the first two ticks are over, ticks leave it alone.
        QVERIFY(!TickReloads()); // an older day stays as it is
        QCOMPARE(Form().LoadedDay(), Day(5, 1));
    }

    // Brought forward the first time, the table loads the day at once; later
    // shows, and a first show without a connection, load nothing.
    void firstShowLoads_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connected") << true;
        QTest::newRow("not connected") << false;
    }

    void firstShowLoads()
    {
        QFETCH(bool, connected);
        if (connected)
            m_connection->SessionOpened();
        Form().show();
        // Showing the form loads at once only when a session is open. A later hide and show does
        // not reload.
        QCOMPARE(Form().Loading(), connected);
        if (!connected)
            return;
        QVERIFY(WaitLoaded());
        QCOMPARE(Form().LoadedDay(), Form().ChosenDay());
        Form().hide();
        Form().show();
        QVERIFY(!Form().Loading());
    }

    void timerReloadsTheConfirmedDay()
    {
        m_connection->SessionOpened();
        QVERIFY(Load(Day(5, 14)));
        // Picked but not confirmed.
        SetPicker(Day(5, 1));
        // The tick reloads the last confirmed day, 14 May, not the merely picked 1 May, and leaves
        // the picker where the user put it.
        QVERIFY(TickReloads());
        QCOMPARE(Form().LoadedDay(), Day(5, 14));
        QVERIFY(Form().PostedStatements().at(0).contains("'2024-05-14 07:00:00'"));
        QCOMPARE(Picker().date(), QDate(2024, 5, 1));
    }

    void followsTheProductionDay_data()
    {
        QTest::addColumn<bool>("olderDay");
        QTest::addColumn<TDateTime>("shown");
        QTest::newRow("the current day rolls over") << false << Day(5, 16);
        QTest::newRow("an older day stays") << true << Day(5, 14);
    }

    void followsTheProductionDay()
    {
        QFETCH(bool, olderDay);
        QFETCH(TDateTime, shown);
        m_connection->SessionOpened();
        // 23:00 on 15 May is in shift 2, so production day 15 May is current.
        m_now = At(5, 15, 23, 0);
        if (olderDay)
            QVERIFY(Load(Day(5, 14)));
        QVERIFY(TickReloads());
        m_now += 45.0 / SecsPerDay;
        QVERIFY(TickReloads());
        // Shift 2 of 15 May is still on after midnight.
        m_now = At(5, 16, 6, 59);
        // At 06:59 shift 2 of 15 May is still on. The current day is reloaded as 15 May, while an
        // older chosen day gets no reload.
        QCOMPARE(TickReloads(), !olderDay);
        QCOMPARE(Form().ChosenDay(), olderDay ? Day(5, 14) : Day(5, 15));
        m_now = At(5, 16, 7, 0, 30);
        // At 07:00:30 production day 16 May has begun, so a form following the current day moves
        // its chosen day, loaded day and picker to 16 May.
        QCOMPARE(TickReloads(), !olderDay);
        QCOMPARE(Form().ChosenDay(), shown);
        QCOMPARE(Form().LoadedDay(), shown);
        QCOMPARE(Picker().date(), DateTimeToQDateTime(shown).date());
    }

    void startsOnTheProductionDay_data()
    {
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<int>("shiftStart");
        QTest::addColumn<int>("dateIncrement");
        QTest::addColumn<TDateTime>("day");
        QTest::newRow("before shift 1: yesterday") << At(5, 2, 6, 59, 59) << 7 << 0 << Day(5, 1);
        QTest::newRow("shift 1 begins") << At(5, 2, 7, 0) << 7 << 0 << Day(5, 2);
        QTest::newRow("late evening") << At(5, 2, 23, 59, 59) << 7 << 0 << Day(5, 2);
        QTest::newRow("shifts from midnight") << At(5, 2, 0, 0) << 0 << 0 << Day(5, 2);
        // The chosen date is the production date minus the increment. At 2 May 08:00 the
        // production day is 2 May, so with one day added the picker offers 1 May, and the
        // statements add the day back.
        QTest::newRow("a day added to the chosen date") << At(5, 2, 8, 0) << 7 << 1 << Day(5, 1);
    }

    void startsOnTheProductionDay()
    {
        QFETCH(TDateTime, now);
        QFETCH(int, shiftStart);
        QFETCH(int, dateIncrement);
        QFETCH(TDateTime, day);
        FirstChangeStart = shiftStart;
        DateIncrement = dateIncrement;
        // The window starts on the production day of now.
        m_now = now;
        QCOMPARE(Form().ChosenDay(), day);
        QCOMPARE(Picker().date(), DateTimeToQDateTime(day).date());
    }

    void printListsTheShownFigures()
    {
        QString path;
        QStringList names;
        QStringList values;
        const TFormSvodTable::TFillTemplate fill = [&](const QString &templatePath,
                                                       const QStringList *n, const QStringList *v) {
            path = templatePath;
            names = *n;
            values = *v;
            return true;
        };
        QVERIFY(Load(Day(5, 15)));
        // Picked and even sent, but not loaded yet: the page is of 15 May.
        SetPicker(Day(5, 1));
        Form().ButReloadClick();
        QVERIFY(Form().Print(fill));
        // The template path is TemplateDir from init followed by the template name.
        QCOMPARE(path, "/templates/PrintWebTable.html");
        QCOMPARE(names, (QStringList{"QRLabelDate", "OutField22", "OutField16", "OutField_D1_C1",
                                     "OutField_D1_C2", "OutField_D1_C3", "OutField_D2_C1",
                                     "OutField_D2_C2", "OutField_D2_C3", "OutField_DD_C1",
                                     "OutField_DD_C2", "OutField_DD_C3", "OutField_MN_C1",
                                     "OutField_MN_C2", "OutField_MN_C3"}));
        // The values follow the names one for one: the date, two single-space fields, then the
        // twelve figures in row order, blanks kept as shown.
        QCOMPARE(values, (QStringList{"15.05.2024", " ", " ", "1.0 ", "0.5 ", "1.5 ", "1.5 ", "  ",
                                      "1.5 ", "2.5 ", "0.5 ", "3.0 ", "3.6 ", "1.0 ", "4.6 "}));
        QVERIFY(WaitLoaded());
        QVERIFY(Form().Print(fill));
        // After the pending load completes, the page follows the newly shown day: 1 May, whose
        // shift 1 is 1.0 hour under load.
        QCOMPARE(values.at(0), "01.05.2024");
        QCOMPARE(values.at(3), "1.0 ");
    }

    void savesTheTableAsCsv()
    {
        QTemporaryDir dir;
        QString offered;
        // The hook stands in for the save dialog. It records the suggested name and returns a path
        // inside the temporary directory.
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            offered = suggested;
            return dir.filePath("table.csv");
        });
        QVERIFY(Load(Day(5, 15)));
        Form().findChild<QPushButton *>("ButSaveCsv")->click();
        QCOMPARE(offered, "Таблица учета работы гидроциклона 2024-05-15.csv");
        QFile file(dir.filePath("table.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 byte-order mark and uses ";" separators, CRLF line ends and
        // a comma decimal separator. Zero is written as "0,0" where the screen shows a blank.
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF") +
                     QString("Таблица учета работы обогатительного гидроциклона за;15.05.2024\r\n"
                             ";Под нагрузкой, час;Без нагрузки, час;Общее время работы, час\r\n"
                             "Смена 1;1,0;0,5;1,5\r\n"
                             "Смена 2;1,5;0,0;1,5\r\n"
                             "За сутки;2,5;0,5;3,0\r\n"
                             "С начала месяца;3,6;1,0;4,6\r\n")
                         .toUtf8());
    }
};

QTEST_MAIN(TestSvodTable)
#include "tst_svodtable.moc"
