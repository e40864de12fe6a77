// The database browse window against the private MariaDB server: the
// initial day, intervals and their ends, the statement, the grid's columns,
// the question before a large load, streamed and superseded loads, a failed
// load, and the CSV file.
#include "reports/baseview.h"
#include "reports/gridkit.h"

#include "historywindowfixture.h"

#include "platform/color.h"
#include "platform/csvexport.h"
#include "platform/dialogrecorder.h"
#include "platform/label.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

// Drives the browse form over the fixture's worker and database; each test starts from the six
// rows that init writes, and cleanup destroys the form before the worker's links stop.
class TestBaseView : public HistoryWindowFixture
{
    Q_OBJECT

private:
    // Built on first use by Form() and reset in cleanup, so each test gets a fresh form with
    // default pickers and settings.
    std::unique_ptr<TFormBaseView> m_form;

    // Creates the form on first use over the fixture's worker, with a fixed clock function.
    // initialDay expects the pickers to open on 1 May 2024 from it, so the results do not depend
    // on the real date.
    TFormBaseView &Form()
    {
        if (!m_form)
            m_form = std::make_unique<TFormBaseView>(*m_worker, [] { return At(5, 1, 10, 0); });
        return *m_form;
    }

    // Looks up a named child of the form; the assert stops at once if a name used in a test no
    // longer matches any widget.
    template <typename T>
    T &Child(const char *name)
    {
        T *child = Form().findChild<T *>(name);
        Q_ASSERT(child);
        return *child;
    }

    // Sets the pickers from "yyyy-MM-dd HH:mm:ss" texts.
    void Choose(const QString &from, const QString &to)
    {
        const QDateTime start = QDateTime::fromString(from, "yyyy-MM-dd HH:mm:ss");
        const QDateTime end = QDateTime::fromString(to, "yyyy-MM-dd HH:mm:ss");
        // The start goes to pickers 1 and 2 and the end to pickers 3 and 4; date and time are set
        // separately because each picker holds only one of them.
        Child<QDateEdit>("DateTimePicker1").setDate(start.date());
        Child<QTimeEdit>("DateTimePicker2").setTime(start.time());
        Child<QDateEdit>("DateTimePicker3").setDate(end.date());
        Child<QTimeEdit>("DateTimePicker4").setTime(end.time());
    }

    // Enter on the panel; the load's outcome, or "no answer".
    QString Load()
    {
        QSignalSpy finished(&Form(), &TFormBaseView::LoadFinished);
        // Return on the last picker is how a user starts a load. The spy exists before the key
        // press, so a load that finishes inside keyClick is still caught.
        QTest::keyClick(&Child<QTimeEdit>("DateTimePicker4"), Qt::Key_Return);
        // Nothing running and nothing emitted means the form refused to start, as it does when the
        // end comes before the start.
        if (!Form().Loading() && finished.isEmpty())
            return "not started";
        // Waits only if the signal has not come yet, because a load may already have finished
        // during the key press.
        if (finished.isEmpty() && !finished.wait(20000))
            return "no answer";
        // A load that reports more than once is treated as a failure of its own, with the count in
        // the text.
        if (finished.size() != 1)
            return "answered " + QString::number(finished.size()) + " times";
        // The signal's first argument tells whether the load succeeded; a load stopped by
        // answering No to the question counts as failed.
        return finished.constFirst().at(0).toBool() ? "loaded" : "failed";
    }

    // The moments shown, as the grid writes them.
    QStringList Moments()
    {
        QStringList moments;
        // Reads the first column through TextRole, so the moments are compared as the formatted
        // texts the user sees, in the grid's order.
        const QAbstractItemModel *model = Form().Grid().model();
        for (int r = 0; r < model->rowCount(); ++r)
            moments << model->index(r, 0).data(TGridModel::TextRole).toString();
        return moments;
    }

    void Insert(const QString &values)
    {
        // All twenty columns are inserted in the listed order, so every tuple in `values` must
        // hold twenty values.
        QSqlQuery query = m_db.Run(
            "insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNS2, URKS, VODA1, VODA2, VODA22, "
            "DSUS, NAGR, RAB, RN, _PLSZ, MAX_UKS, MIN_UKS, MAX_UNS, MIN_UNS, MAX_UNS2, MIN_UNS2) "
            "values " +
            values);
        // The server's error text becomes the failure message, so a refused insert shows its
        // cause.
        QVERIFY2(query.isActive(), qPrintable(query.lastError().text()));
    }

    // One sample a second on 3 May from midnight, `count` of them.
    void InsertMany(int count)
    {
        QStringList rows;
        for (int i = 0; i < count; ++i) {
            // Row i lies i seconds after midnight and its PLS equals i; for example i = 2999 gives
            // 00:49:59 and PLS 2999, which rowsStreamIn checks on the last row.
            const QString moment = QDateTime(QDate(2024, 5, 3), QTime(0, 0))
                                       .addSecs(i)
                                       .toString("yyyy-MM-dd HH:mm:ss");
            rows << QString("('%1', %2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0)")
                        .arg(moment)
                        .arg(i);
        }
        // One statement carries all the rows, so even 3000 rows take a single call of Run.
        Insert(rows.join(","));
    }

private Q_SLOTS:
    // The database is created once for the whole test case; init then empties and refills pu_data
    // before every test.
    void initTestCase() { CreateDatabase(); }

    void init()
    {
        // Every test needs the server, so this check comes before the table is touched.
        VASTREL_REQUIRE_TEST_SERVER(server);
        QVERIFY(m_db.Run("delete from pu_data").isActive());
        // The rows are inserted out of order and include one second on either side of 1 May (30
        // April 23:59:59 and 2 May 00:00:00), to test inclusive ends and sorting. The first row
        // carries the values that the columns test formats, with a NULL in URNS2.
        Insert("('2024-05-01 00:00:00', 1234.56, 0.04, -5.25, NULL, 123456.7, 0, 12.34, 7, 1.45, "
               "99.94, 1, 0, 1.5, 1, 0, 0, 1, 3, 2),"
               "('2024-04-30 23:59:59', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
               "('2024-05-01 23:59:59', 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 1, 3, 0, 1, 1, 0, 0, 0),"
               "('2024-05-01 12:00:00', 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1),"
               "('2024-05-01 12:00:01', 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1),"
               "('2024-05-02 00:00:00', 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 4, 0, 0, 0, 0, 0, 0)");
        StartWorker("BaseView");
    }

    void cleanup()
    {
        // The form works through the fixture's worker, so it is destroyed before StopLinks ends
        // the links it loads through.
        m_form.reset();
        StopLinks();
        // Removes the table that failedLoadKeepsTheRows renames pu_data to, if it is left behind.
        m_db.Run("drop table if exists pu_data_away");
    }

    void initialDay()
    {
        QCOMPARE(Form().windowTitle(), "Просмотр базы данных");
        QCOMPARE(Child<QTabWidget>("PageControl1").tabText(0), "Основная база данных");
        QCOMPARE(Child<QPushButton>("ButLoad").text(), "Загрузить");
        QCOMPARE(Child<QDateEdit>("DateTimePicker1").date(), QDate(2024, 5, 1));
        QCOMPARE(Child<QTimeEdit>("DateTimePicker2").time(), QTime(0, 0, 0));
        QCOMPARE(Child<QDateEdit>("DateTimePicker3").date(), QDate(2024, 5, 1));
        QCOMPARE(Child<QTimeEdit>("DateTimePicker4").time(), QTime(23, 59, 59));

        // The default interval is the whole of 1 May, so its four rows load and the two rows one
        // second outside it do not.
        QCOMPARE(Load(), "loaded");
        // The statement is compared character for character, including the double space before
        // where; both bounds are inclusive.
        QCOMPARE(Form().PostedStatement(),
                 "select * from pu_data  where RecMoment >= '2024-05-01 00:00:00' and "
                 "RecMoment <= '2024-05-01 23:59:59' ORDER BY RecMoment");
        QCOMPARE(Moments(), QStringList({"01.05.2024 00:00:00", "01.05.2024 12:00:00",
                                         "01.05.2024 12:00:01", "01.05.2024 23:59:59"}));
        // The status line must report the four rows that were loaded.
        QVERIFY2(Form().StatusText().contains("Загружено: 4 записи"),
                 qPrintable(Form().StatusText()));
        QVERIFY(!Form().Loading());
    }

    void panelLabelsShowWhole_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("widestLine");
        QTest::addColumn<QString>("next");
        QTest::newRow("interval") << "Label1"
                                  << "просмотра:"
                                  << "Label2";
        QTest::newRow("from") << "Label2"
                              << "от:"
                              << "DateTimePicker1";
        QTest::newRow("to") << "Label3"
                            << "до:"
                            << "DateTimePicker3";
    }

    void panelLabelsShowWhole()
    {
        QFETCH(QString, label);
        QFETCH(QString, widestLine);
        QFETCH(QString, next);
        // A fixed window size gives the panel a known layout before the labels are measured.
        Form().resize(1024, 740);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        auto &shown = Child<TLabel>(qPrintable(label));
        // In the window's face, and wide enough for its text, left of the
        // control that follows it.
        QCOMPARE(shown.Font()->Name(), "Courier New");
        QCOMPARE(shown.Font()->Height(), -16);
        QCOMPARE(shown.Font()->Color(), clNavy);
        const QFontMetrics metrics(shown.Font()->ToQFont());
        // Each label must be wide enough for its widest line in its own font and must end before
        // the next control begins, so none is clipped or overlapped.
        QVERIFY2(shown.width() >= metrics.horizontalAdvance(widestLine),
                 qPrintable(QString::number(shown.width())));
        QVERIFY(shown.height() >= metrics.height());
        QVERIFY(shown.geometry().right() < Child<QWidget>(qPrintable(next)).x());
        QVERIFY(shown.isVisible());
    }

    // Each row gives the from and to texts for Choose and the moments expected, in the grid's
    // order.
    void intervals_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("moments");
        QTest::newRow("both ends included")
            << "2024-05-01 00:00:00"
            << "2024-05-01 12:00:00" << QStringList{"01.05.2024 00:00:00", "01.05.2024 12:00:00"};
        // Starting one second after midnight leaves out the 00:00:00 row, so only 12:00:00
        // remains.
        QTest::newRow("the second after the end is out")
            << "2024-05-01 00:00:01"
            << "2024-05-01 12:00:00" << QStringList{"01.05.2024 12:00:00"};
        // The widest interval takes all six rows, and they come oldest first even though init
        // inserted them out of order.
        QTest::newRow("across midnight, oldest first")
            << "2024-04-30 23:59:59"
            << "2024-05-02 00:00:00"
            << QStringList{"30.04.2024 23:59:59", "01.05.2024 00:00:00", "01.05.2024 12:00:00",
                           "01.05.2024 12:00:01", "01.05.2024 23:59:59", "02.05.2024 00:00:00"};
        QTest::newRow("one moment") << "2024-05-01 12:00:01"
                                    << "2024-05-01 12:00:01" << QStringList{"01.05.2024 12:00:01"};
        // An interval without rows still counts as loaded and leaves the grid empty.
        QTest::newRow("nothing in it") << "2024-05-01 01:00:00"
                                       << "2024-05-01 02:00:00" << QStringList{};
    }

    void intervals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, moments);
        Choose(from, to);
        QCOMPARE(Load(), "loaded");
        QCOMPARE(Moments(), moments);
    }

    // A first load fills the grid, so the test can show that a refused interval leaves the earlier
    // rows and statement unchanged.
    void endBeforeStartIsRefused()
    {
        QCOMPARE(Load(), "loaded");
        const QString statement = Form().PostedStatement();
        DialogRecorder dialogs;
        // The start, 2 May 00:00:00, is one second after the end, so the form must refuse before
        // asking the server.
        Choose("2024-05-02 00:00:00", "2024-05-01 23:59:59");
        QCOMPARE(Load(), "not started");
        QCOMPARE(dialogs.Messages().size(), 1);
        // The warning names the end first and then the start, both as day.month.year with the
        // time.
        QCOMPARE(dialogs.Messages().constFirst().Text,
                 "Конец интервала (01.05.2024 23:59:59) раньше его начала (02.05.2024 00:00:00).");
        QCOMPARE(dialogs.Messages().constFirst().Icon, mtWarning);
        QCOMPARE(Form().PostedStatement(), statement);
        // The four rows of the first load stay in the grid.
        QCOMPARE(Moments().size(), 4);
    }

    // Each row gives a column's index, title, group title, designed width (0 for none), the text
    // of init's first row, its check state and its background. The set-point columns alternate
    // lilac and cream, starting with lilac.
    void columns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("check");
        QTest::addColumn<QColor>("background");
        const QVariant none;
        const QColor plain;
        const QColor lilac(238, 221, 255);
        const QColor cream = ColorToQColor(clCream);
        const QVariant on = int(Qt::Checked);
        const QVariant off = int(Qt::Unchecked);
        QTest::newRow("RecMoment") << 0 << "Дата, время"
                                   << "" << 168 << "01.05.2024 00:00:00" << none << plain;
        // 1234.56 is rounded to one decimal and its thousands are split off with a space: "1
        // 234.6".
        QTest::newRow("PLS, groups of thousands") << 1 << "PLS"
                                                  << "" << 80 << "1 234.6" << none << plain;
        QTest::newRow("PLSZ, below the last digit") << 2 << "PLSZ"
                                                    << "" << 80 << "0.0" << none << plain;
        // -5.25 is expected to round away from zero, to -5.3.
        QTest::newRow("URNS, negative") << 3 << "URNS"
                                        << "" << 80 << "-5.3" << none << plain;
        QTest::newRow("URNS2, NULL blank") << 4 << "URNS2"
                                           << "" << 80 << "" << none << plain;
        // "123 456.7" can need more than the designed 80 pixels, so columns() then only requires
        // the column to be wider than the text.
        QTest::newRow("URKS, six digits: wider than designed")
            << 5 << "URKS"
            << "" << 80 << "123 456.7" << none << plain;
        QTest::newRow("VODA1, zero") << 6 << "VODA1"
                                     << "" << 80 << "0.0" << none << plain;
        QTest::newRow("VODA2") << 7 << "VODA2"
                               << "" << 80 << "12.3" << none << plain;
        QTest::newRow("DSUS") << 8 << "DSUS"
                              << "" << 80 << "1.5" << none << plain;
        QTest::newRow("NAGR") << 9 << "NAGR"
                              << "" << 80 << "99.9" << none << plain;
        QTest::newRow("RAB checked") << 10 << "RAB"
                                     << "" << 50 << "1" << on << plain;
        QTest::newRow("RN unchecked") << 11 << "RN"
                                      << "" << 50 << "0" << off << plain;
        // _PLSZ is titled PLSZ under the group; the CSV file later adds its field name in brackets
        // because the title differs.
        QTest::newRow("_PLSZ") << 12 << "PLSZ"
                               << "Задания" << 70 << "1.5" << none << lilac;
        QTest::newRow("MAX_UKS") << 13 << "MAX_UKS"
                                 << "Задания" << 80 << "1" << on << cream;
        QTest::newRow("MIN_UKS") << 14 << "MIN_UKS"
                                 << "Задания" << 80 << "0" << off << lilac;
        QTest::newRow("MAX_UNS") << 15 << "MAX_UNS"
                                 << "Задания" << 80 << "0" << off << cream;
        QTest::newRow("MIN_UNS") << 16 << "MIN_UNS"
                                 << "Задания" << 80 << "1" << on << lilac;
        // MAX_UNS2 and MIN_UNS2 have no designed width and no check box, so they take the header's
        // default width and show their values as text.
        QTest::newRow("MAX_UNS2") << 17 << "MAX_UNS2"
                                  << "Задания" << 0 << "3" << none << cream;
        QTest::newRow("MIN_UNS2") << 18 << "MIN_UNS2"
                                  << "Задания" << 0 << "2" << none << lilac;
    }

    void columns()
    {
        QFETCH(int, column);
        QFETCH(QString, title);
        QFETCH(QString, group);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QVariant, check);
        QFETCH(QColor, background);
        // A one-moment interval at midnight loads only init's first row, whose values the data
        // rows describe.
        Choose("2024-05-01 00:00:00", "2024-05-01 00:00:00");
        QCOMPARE(Load(), "loaded");
        TGridView &grid = Form().Grid();
        const QAbstractItemModel &model = *grid.model();
        // VODA22 is read but has no column.
        QCOMPARE(model.columnCount(), 19);
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), title);
        QCOMPARE(model.headerData(column, Qt::Horizontal, TGridModel::GroupRole).toString(), group);
        const QString shown = model.index(0, column).data(TGridModel::TextRole).toString();
        if (column == 0) {
            // The moment's column takes its designed width, or more where
            // the grid's font needs it to show the whole moment.
            QVERIFY(grid.columnWidth(column) >= width);
            QVERIFY(grid.columnWidth(column) > grid.fontMetrics().horizontalAdvance(shown));
        } else {
            // The designed width, or more where a value needs it: a number
            // is never cut.
            const int designed = width > 0 ? width : grid.horizontalHeader()->defaultSectionSize();
            const int needs = grid.fontMetrics().horizontalAdvance(shown);
            QVERIFY(grid.columnWidth(column) > needs);
            // With 12 pixels to spare the designed width must be kept exactly. For example, a text
            // needing 60 pixels in an 80-pixel column must leave it at 80, while one needing 75
            // pixels may widen it.
            if (needs + 12 <= designed)
                QCOMPARE(grid.columnWidth(column), designed);
        }
        const QModelIndex cell = model.index(0, column);
        QCOMPARE(cell.data(TGridModel::TextRole).toString(), text);
        QCOMPARE(cell.data(Qt::CheckStateRole), check);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), background);
        // The first column stands still; the others scroll.
        QCOMPARE(grid.FrozenView()->isColumnHidden(column), column != 0);
    }

    // askAbove is the row count above which the form asks whether to load everything, and maxRows
    // is the ceiling above which it offers only the first rows. The day holds 4 rows, so askAbove
    // 3 asks and askAbove 4 does not.
    void questionBeforeLargeLoads_data()
    {
        QTest::addColumn<qint64>("askAbove");
        QTest::addColumn<qint64>("maxRows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("limit");
        const qint64 most = TFormBaseView::MaxRows;
        QTest::newRow("as many as the limit: no question") << qint64(4) << most << int(mrNone) << ""
                                                           << "loaded" << 4 << "";
        QTest::newRow("above it, yes") << qint64(3) << most << int(mrYes) << "Загрузить все?"
                                       << "loaded" << 4 << "";
        // After No the load fails and the grid keeps the single row of the earlier 12:00:00 load.
        QTest::newRow("above it, no: the rows before stay")
            << qint64(3) << most << int(mrNo) << "Загрузить все?"
            << "failed" << 1 << "";
        QTest::newRow("as many as the ceiling: all of them")
            << qint64(4) << qint64(4) << int(mrNone) << ""
            << "loaded" << 4 << "";
        // A ceiling of 3 under 4 rows makes the question offer the first 3, and Yes appends "
        // limit 3" to the statement.
        QTest::newRow("above the ceiling, yes: the first part")
            << qint64(200000) << qint64(3) << int(mrYes) << "Загрузить первые 3 "
            << "loaded" << 3 << " limit 3";
        QTest::newRow("above the ceiling, no: the rows before stay")
            << qint64(200000) << qint64(3) << int(mrNo) << "Загрузить первые 3 "
            << "failed" << 1 << "";
        // When both thresholds are crossed, only the ceiling's question is asked.
        QTest::newRow("above both: one question, of the ceiling")
            << qint64(2) << qint64(3) << int(mrYes) << "Загрузить первые 3 "
            << "loaded" << 3 << " limit 3";
    }

    void questionBeforeLargeLoads()
    {
        QFETCH(qint64, askAbove);
        QFETCH(qint64, maxRows);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, outcome);
        QFETCH(int, shown);
        QFETCH(QString, limit);
        // A first load of the single 12:00:00 row gives the grid one row and a statement to
        // compare against after a refusal.
        Choose("2024-05-01 12:00:00", "2024-05-01 12:00:00");
        QCOMPARE(Load(), "loaded");
        const QString statement = Form().PostedStatement();
        Form().SetAskAboveRows(askAbove);
        Form().SetMaxRows(maxRows);
        DialogRecorder dialogs;
        // Sets the answer the recorder gives if a question is asked.
        dialogs.AnswerMessage(TModalResult(answer));
        Choose("2024-05-01 00:00:00", "2024-05-01 23:59:59");
        QCOMPARE(Load(), outcome);
        QCOMPARE(dialogs.Messages().size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            const DialogRecorder::Message &message = dialogs.Messages().constFirst();
            // Every question states the four rows found.
            QVERIFY2(message.Text.contains(" 4 записи"), qPrintable(message.Text));
            QVERIFY2(message.Text.contains(question), qPrintable(message.Text));
            QCOMPARE(message.Buttons, mbYesNo);
            // No is the default button, so pressing Enter on the question does not start the large
            // load.
            QCOMPARE(message.DefaultButton, mbNo);
        }
        QCOMPARE(Moments().size(), shown);
        if (outcome == "failed") {
            QCOMPARE(Form().PostedStatement(), statement);
            QVERIFY2(Form().StatusText().contains("отменена"), qPrintable(Form().StatusText()));
        } else {
            // A limited load ends its statement with " limit 3"; otherwise the statement ends at
            // the ORDER BY.
            QVERIFY(Form().PostedStatement().endsWith("ORDER BY RecMoment" + limit));
            // The first part of the interval, and the status line says so.
            QCOMPARE(Moments().constFirst(), "01.05.2024 00:00:00");
            // Only a limited load reports in the status line that it holds the first 3 of 4 rows.
            QCOMPARE(Form().StatusText().contains("первые 3 записи из 4"), !limit.isEmpty());
        }
    }

    // 3000 rows at one a second fill 3 May from 00:00:00 to 00:49:59.
    void rowsStreamIn()
    {
        InsertMany(3000);
        // With a zero batch interval the test expects the rows to arrive in more than one
        // RowsArrived batch.
        Form().SetBatchIntervalMs(0);
        Choose("2024-05-03 00:00:00", "2024-05-03 23:59:59");
        QSignalSpy arrived(&Form(), &TFormBaseView::RowsArrived);
        QSignalSpy finished(&Form(), &TFormBaseView::LoadFinished);
        // Rows are in the grid while the load still runs.
        // Rows are in the grid while the load still runs; a CSV file now would
        // hold part of an interval under its whole name, so there is none.
        auto *save = Form().findChild<QAction *>("ActionSaveCsv");
        bool asked = false;
        // The hook records whether a file name was ever asked for, and answers an empty name.
        SetCsvFileNameHook([&](QWidget *, const QString &) {
            asked = true;
            return QString();
        });
        // Runs on each batch while the load goes on: the row count matches the signal's count, the
        // save action is off, and a direct SaveCsvClick must not reach the file-name hook.
        connect(&Form(), &TFormBaseView::RowsArrived, this, [&](int shown) {
            QCOMPARE(Form().RowCount(), shown);
            QVERIFY(Form().Loading());
            QVERIFY(!save->isEnabled());
            Form().SaveCsvClick();
        });
        QCOMPARE(Load(), "loaded");
        // More than one signal proves that rows reached the grid before the load ended.
        QVERIFY2(arrived.size() > 1, qPrintable(QString::number(arrived.size())));
        QCOMPARE(Form().RowCount(), 3000);
        QVERIFY(!asked);
        // Once the load is finished, the export is enabled again.
        QVERIFY(save->isEnabled());
        const QAbstractItemModel &model = *Form().Grid().model();
        QCOMPARE(model.index(2999, 0).data(TGridModel::TextRole).toString(), "03.05.2024 00:49:59");
        QCOMPARE(model.index(2999, 1).data(TGridModel::TextRole).toString(), "2 999.0");
    }

    void newerLoadSupersedes()
    {
        InsertMany(3000);
        Form().SetBatchIntervalMs(0);
        QSignalSpy finished(&Form(), &TFormBaseView::LoadFinished);
        Choose("2024-05-03 00:00:00", "2024-05-03 23:59:59");
        // The long load is started by a click rather than through Load(), so the test can act
        // while it runs.
        Form().ButLoadClick();
        // Wait until the long load streams, then ask for another interval.
        QSignalSpy arrived(&Form(), &TFormBaseView::RowsArrived);
        // Passes as soon as a batch has arrived, or when a finish has already been recorded.
        QVERIFY(arrived.wait(10000) || !finished.isEmpty());
        Choose("2024-05-01 00:00:00", "2024-05-01 12:00:00");
        // The second click replaces the running load; exactly one LoadFinished must follow, and it
        // must be for the newer interval.
        Form().ButLoadClick();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished.constFirst().at(0).toBool(), true);
        // A further 300 ms gives a late LoadFinished from the replaced load time to show up.
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(Moments(), QStringList({"01.05.2024 00:00:00", "01.05.2024 12:00:00"}));
        QVERIFY(Form().PostedStatement().contains("'2024-05-01 12:00:00'"));
    }

    // A load that breaks off after its first rows came leaves them: the rows
    // before were released when they came.
    void loadBrokenOffKeepsWhatCame()
    {
        // The default day is loaded first, so that earlier rows exist and must be released.
        QCOMPARE(Load(), "loaded");
        InsertMany(3000);
        Form().SetBatchIntervalMs(0);
        // The load is made to break off after 1000 rows; at one row a second these end at
        // 00:16:39.
        Form().SetFailAfterRows(1000);
        Choose("2024-05-03 00:00:00", "2024-05-03 23:59:59");
        DialogRecorder dialogs;
        QCOMPARE(Load(), "failed");
        QCOMPARE(Form().RowCount(), 1000);
        QCOMPARE(Moments().constLast(), "03.05.2024 00:16:39");
        QVERIFY2(Form().StatusText().contains("не полностью"), qPrintable(Form().StatusText()));
        // The break-off is reported only in the status line, with no message box.
        QVERIFY(dialogs.Messages().isEmpty());
        // Part of an interval is not saved under the interval's name.
        QVERIFY(!Form().findChild<QAction *>("ActionSaveCsv")->isEnabled());
        // With 0 the same interval loads all 3000 rows, and the export is enabled again.
        Form().SetFailAfterRows(0);
        QCOMPARE(Load(), "loaded");
        QCOMPARE(Form().RowCount(), 3000);
        QVERIFY(Form().findChild<QAction *>("ActionSaveCsv")->isEnabled());
    }

    void failedLoadKeepsTheRows()
    {
        QCOMPARE(Load(), "loaded");
        // With the table renamed, the server refuses the statement, and the status line must carry
        // the server's error text.
        QVERIFY(m_db.Run("rename table pu_data to pu_data_away").isActive());
        Choose("2024-05-01 00:00:00", "2024-05-01 12:00:00");
        DialogRecorder dialogs;
        QCOMPARE(Load(), "failed");
        // The table is renamed back before the remaining checks run.
        QVERIFY(m_db.Run("rename table pu_data_away to pu_data").isActive());
        // The four rows of the default day stay in the grid.
        QCOMPARE(Moments().size(), 4);
        QVERIFY2(Form().StatusText().contains("pu_data' doesn't exist"),
                 qPrintable(Form().StatusText()));
        QVERIFY(dialogs.Messages().isEmpty());
        QVERIFY(!Form().Loading());
        // The next load works again.
        QCOMPARE(Load(), "loaded");
        // With the table back, 1 May from 00:00:00 to 12:00:00 holds two rows.
        QCOMPARE(Moments().size(), 2);
    }

    void csvFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("base.csv");
        // The hook checks the suggested name, whose times use dots, and answers a path in the
        // temporary directory.
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            // QCOMPARE returns from its own function when it fails, so it sits in an inner void
            // lambda; the hook itself must return a QString.
            [&] {
                QCOMPARE(suggested, "База данных 2024-05-01 00.00.00 – 2024-05-01 12.00.00.csv");
            }();
            return path;
        });
        // Before the first load there is nothing to save.
        auto *save = Form().findChild<QAction *>("ActionSaveCsv");
        QVERIFY(!save->isEnabled());
        Choose("2024-05-01 00:00:00", "2024-05-01 12:00:00");
        QCOMPARE(Load(), "loaded");
        // The grid's popup menu holds the export.
        QVERIFY(save && Form().Grid().actions().contains(save));
        QCOMPARE(Form().Grid().contextMenuPolicy(), Qt::ActionsContextMenu);
        // Triggering the action writes the file without a dialog, because the hook supplies the
        // path.
        save->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with three fixed bytes, which the comparison below skips before reading
        // the rest as UTF-8. In the CSV, numbers use a comma and no group spaces, the NULL URNS2
        // stays empty, a title that differs from its field gets the field in brackets, and
        // set-point titles start with their group. Lines end in CRLF, and splitting both sides
        // also keeps the trailing empty line.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Lines compared one by one, as text.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)).split("\r\n"),
                 QString("Просмотр базы данных;01.05.2024 00:00:00;01.05.2024 12:00:00\r\n"
                         "Дата, время (RecMoment);PLS;PLSZ;URNS;URNS2;URKS;VODA1;VODA2;DSUS;NAGR;"
                         "RAB;RN;Задания PLSZ (_PLSZ);Задания MAX_UKS;Задания MIN_UKS;"
                         "Задания MAX_UNS;Задания MIN_UNS;Задания MAX_UNS2;Задания MIN_UNS2\r\n"
                         "01.05.2024 00:00:00;1234,6;0,0;-5,3;;123456,7;0,0;12,3;1,5;99,9;1;0;"
                         "1,5;1;0;0;1;3;2\r\n"
                         "01.05.2024 12:00:00;2,0;2,0;2,0;2,0;2,0;2,0;2,0;2,0;2,0;1;1;2;1;1;1;1;1;"
                         "1\r\n")
                     .split("\r\n"));
    }
};

QTEST_MAIN(TestBaseView)
#include "tst_baseview.moc"
