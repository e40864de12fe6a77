// The grid kit (cell texts, the model over a worker's rows, titles of two
// levels, the frozen column, Enter) and the grid printer (heading, pages,
// PDF text, the question before a long print).
#include "reports/gridkit.h"
#include "reports/gridprinter.h"

#include "core/dbworker.h"

#include "platform/dialogrecorder.h"
#include "platform/formatfloat.h"

#include "filesizelimit.h"
#include "pdfwords.h"

#include <QDateEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a column titled with its field name; group, width and colour are optional, and clNone
// means no background.
TGridColumn Column(const QString &field, TGridColumn::TKind kind, const QString &format = {},
                   const QString &group = {}, int width = 0, TColor color = clNone)
{
    TGridColumn column;
    column.Field = field;
    column.Title = field;
    column.Kind = kind;
    column.Format = format;
    column.Group = group;
    column.Width = width;
    column.Color = color;
    return column;
}

// A small browse-like grid: time, a number, a check box, two set-points.
QList<TGridColumn> SampleColumns()
{
    // The designed widths 168, 80 and 50 are what viewKeepsItsFrozenColumnAndWidths expects back.
    // The test expects _PLSZ's 0xFFDDEE to show as QColor(238, 221, 255), with its low byte as
    // red.
    return {Column("RecMoment", TGridColumn::DateTime, "dd.mm.yyyy hh:nn:ss", {}, 168),
            Column("PLS", TGridColumn::Number, "### ##0.0", {}, 80),
            Column("RAB", TGridColumn::Check, {}, {}, 50),
            Column("_PLSZ", TGridColumn::Number, {}, "Задания", 70, 0xFFDDEE),
            Column("MAX_UKS", TGridColumn::Check, {}, "Задания", 80, clCream)};
}

QVariantList Sample(int i)
{
    // Row i lies at 07:00 plus i minutes with PLS 1234.56 + i. RAB alternates 0 and 1, MAX_UKS is
    // NULL on every third row, and the trailing "extra" matches VODA22, which has no column.
    return {QDateTime(QDate(2024, 5, 1), QTime(7, 0).addSecs(60 * i)),
            1234.56 + i,
            i % 2,
            1800.0,
            i % 3 == 0 ? QVariant() : QVariant(1),
            "extra"};
}

// The lower-case "recmoment" checks that fields match columns whatever their case.
const QStringList SampleFields = {"recmoment", "PLS", "RAB", "_PLSZ", "MAX_UKS", "VODA22"};

// A journal's grid in the journal window's face: the moment and a message in
// a column narrower than the longest messages; the window's width sets the
// message column's. `numbers` columns of 1 234.5 may stand between them.
struct Journal
{
    // Field names come from the model's own columns, so each row lines up with them: the moment,
    // then `numbers` values of 1234.5, then the message. Moments step one minute from 07:00, which
    // the text filter in longTextWrapsWithinItsRow relies on.
    explicit Journal(const QStringList &messages, int messageWidth = 500, int numbers = 0)
        : model(JournalColumns(messageWidth, numbers))
    {
        QStringList fields;
        for (const TGridColumn &column : model.Columns())
            fields << column.Field;
        QList<QVariantList> rows;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            QVariantList row{QDateTime(QDate(2024, 5, 1), QTime(7, 0).addSecs(60 * i))};
            for (int n = 0; n < numbers; ++n)
                row << 1234.5;
            rows << (row << messages.at(i));
        }
        model.SetRows(fields, rows);
        // Bold Courier New at 15 pixels, set on the view before the model is attached.
        QFont face("Courier New");
        face.setPixelSize(15);
        face.setBold(true);
        view.setFont(face);
        view.SetGridModel(&model);
    }

    static QList<TGridColumn> JournalColumns(int messageWidth, int numbers)
    {
        QList<TGridColumn> columns{
            Column("RecMoment", TGridColumn::DateTime, "dd.mm.yyyy hh:nn:ss", {}, 192)};
        for (int n = 0; n < numbers; ++n)
            columns << Column(QString("N%1").arg(n), TGridColumn::Number, "### ##0.0", {}, 90);
        return columns << Column("MessageText", TGridColumn::Text, {}, {}, messageWidth);
    }

    // Declared before the view, so the view is destroyed first and never outlives the model it
    // shows.
    TGridModel model;
    TGridView view;
};

// Numbered words "w0001 w0002 ..."; `from` is the first number.
QString Words(int count, int from = 1)
{
    QStringList words;
    // Numbers are zero-padded to four digits; for example, Words(3, 4) gives "w0004 w0005 w0006".
    for (int i = from; i < from + count; ++i)
        words << QString("w%1").arg(i, 4, 10, QChar('0'));
    return words.join(' ');
}

QString PdfText(const QString &path)
{
    QProcess text;
    // Runs pdftotext with the layout kept, writing the text to standard output.
    text.start("pdftotext", {"-layout", path, "-"});
    // If the tool does not start or does not finish within 20 s, a marker text is returned, and
    // that text then shows in the failing comparison.
    if (!text.waitForFinished(20000))
        return "<pdftotext did not finish>";
    // simplified() folds line breaks and runs of spaces into single spaces, so parts can be found
    // across printed lines.
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace

class TestGridPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the decimal point, so the expected grid texts use "." while the CSV texts use ",".
    void initTestCase() { SetDecimalSeparator('.'); }

    // A cell's text from the worker's value, and from the server's text kept
    // in the model's typed column: the grid, its CSV file and its check boxes
    // show the same. `server` is null for NULL; `whole` keeps the numbers in
    // two bytes.
    void cellText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("csv");
        const QVariant null;
        const QByteArray none;
        const QDateTime moment(QDate(2024, 5, 1), QTime(19, 0, 5));
        const int number = TGridColumn::Number;
        const int dateTime = TGridColumn::DateTime;
        const int check = TGridColumn::Check;
        QTest::newRow("number in groups") << number << "### ##0.0" << false << QVariant(1234.56)
                                          << QByteArray("1234.56") << "1 234.6"
                                          << "1234,6";
        QTest::newRow("number zero")
            << number << "### ##0.0" << false << QVariant(0.0) << QByteArray("0") << "0.0"
            << "0,0";
        QTest::newRow("number negative")
            << number << "### ##0.0" << false << QVariant(-5.25) << QByteArray("-5.25") << "-5.3"
            << "-5,3";
        QTest::newRow("number without picture")
            << number << "" << false << QVariant(2.5) << QByteArray("2.5") << "2.5"
            << "2,5";
        // Without a picture, the expected text is whatever FloatToStr gives, so the test follows
        // that function rather than a fixed text.
        QTest::newRow("number with an exponent")
            << number << "" << false << QVariant(1.5e-7) << QByteArray("1.5e-7")
            << FloatToStr(1.5e-7) << "1,5e-07";
        // The picture holds one group space, so only the last three integer digits are split off:
        // 12345678.901 gives "12345 678.9".
        QTest::newRow("number of more digits than four bytes hold")
            << number << "### ##0.0" << false << QVariant(12345678.901)
            << QByteArray("12345678.901") << "12345 678.9"
            << "12345678,9";
        QTest::newRow("number of more decimals than four bytes hold")
            << number << "### ##0.0" << false << QVariant(0.1234567891)
            << QByteArray("0.1234567891") << "0.1"
            << "0,1";
        QTest::newRow("number NULL") << number << "### ##0.0" << false << null << none << ""
                                     << "";
        QTest::newRow("whole number")
            << number << "" << true << QVariant(3) << QByteArray("3") << "3"
            << "3";
        // A fraction in a whole-number column is still shown with its decimals.
        QTest::newRow("whole number column given a fraction")
            << number << "" << true << QVariant(3.5) << QByteArray("3.5") << "3.5"
            << "3,5";
        QTest::newRow("whole number beyond two bytes")
            << number << "" << true << QVariant(70000) << QByteArray("70000") << "70000"
            << "70000";
        QTest::newRow("whole number NULL") << number << "" << true << null << none << ""
                                           << "";
        QTest::newRow("date-time") << dateTime << "dd.mm.yyyy hh:nn:ss" << false << QVariant(moment)
                                   << QByteArray("2024-05-01 19:00:05") << "01.05.2024 19:00:05"
                                   << "01.05.2024 19:00:05";
        // An ISO text value is read as a moment, and the shorter picture drops the seconds.
        QTest::newRow("date-time as the server's text")
            << dateTime << "dd.mm.yyyy hh:nn" << false << QVariant("2024-05-01T19:00:05")
            << QByteArray("2024-05-01 19:00:05") << "01.05.2024 19:00"
            << "01.05.2024 19:00";
        // Fractions of a second are dropped, not rounded: .750 still shows :05.
        QTest::newRow("date-time with a fraction")
            << dateTime << "dd.mm.yyyy hh:nn:ss" << false << QVariant(moment)
            << QByteArray("2024-05-01 19:00:05.750") << "01.05.2024 19:00:05"
            << "01.05.2024 19:00:05";
        QTest::newRow("date-time, a leap day")
            << dateTime << "dd.mm.yyyy hh:nn:ss" << false
            << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))
            << QByteArray("2024-02-29 23:59:59") << "29.02.2024 23:59:59"
            << "29.02.2024 23:59:59";
        QTest::newRow("date-time before the zero date")
            << dateTime << "dd.mm.yyyy hh:nn:ss" << false
            << QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0, 0)))
            << QByteArray("1899-12-29 06:00:00") << "29.12.1899 06:00:00"
            << "29.12.1899 06:00:00";
        QTest::newRow("date-time NULL") << dateTime << "" << false << null << none << ""
                                        << "";
        QTest::newRow("check 1") << check << "" << false << QVariant(1) << QByteArray("1") << "1"
                                 << "1";
        QTest::newRow("check 0") << check << "" << false << QVariant(0) << QByteArray("0") << "0"
                                 << "0";
        // Any non-zero value, here -2, counts as checked and is shown as 1.
        QTest::newRow("check any non-zero")
            << check << "" << false << QVariant(-2) << QByteArray("-2") << "1"
            << "1";
        QTest::newRow("check NULL") << check << "" << false << null << none << ""
                                    << "";
        QTest::newRow("text") << int(TGridColumn::Text) << "" << false << QVariant("насос 2")
                              << QByteArray("насос 2") << "насос 2"
                              << "насос 2";
        QTest::newRow("text NULL") << int(TGridColumn::Text) << "" << false << null << none << ""
                                   << "";
    }

    void cellText()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(bool, whole);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, server);
        QFETCH(QString, text);
        QFETCH(QString, csv);
        const TGridColumn column = Column("F", TGridColumn::TKind(kind), format);
        QCOMPARE(GridCellText(column, value), text);
        // The view draws what the files hold.
        if (column.Kind == TGridColumn::Number || column.Kind == TGridColumn::DateTime) {
            // The delegate formats with the default QLocale and must give the same text as
            // GridCellText.
            TGridFormatDelegate delegate(column, nullptr);
            QCOMPARE(delegate.displayText(value, QLocale()), text);
        }

        // The server's text read into a model's typed column, among rows
        // that hold a value, and the worker's value given to a model.
        TGridColumn stored = column;
        // Whole and the cream colour go only on the stored copy, so GridCellText below still uses
        // the plain column.
        stored.Whole = whole;
        stored.Color = clCream;
        TGridModel model({stored});
        TGridRowReader reader = model.Reader();
        reader.SetFields({"f"});
        // Feeds one raw row of one field; a null pointer stands for NULL, and the length is the
        // byte count without a terminator.
        const auto read = [&reader](const char *field, unsigned long length) {
            const char *const fields[] = {field};
            const unsigned long lengths[] = {length};
            reader.Read(TDbRawRow(fields, lengths));
        };
        // Two parts of an answer, each with values of other digits before
        // and after it.
        read("1", 1);
        read("0.125", 5);
        model.AppendRows(reader.Take());
        // The value under test becomes row 2, after a first batch of other digits and followed by
        // another row in a second Take batch.
        read(server.isNull() ? nullptr : server.constData(), (unsigned long)server.size());
        read("1", 1);
        model.AppendRows(reader.Take());
        // The same value given through SetRows, also at row 2, must show exactly as the value read
        // from the server's text.
        TGridModel given({stored});
        given.SetRows({"F"}, {{QVariant(1)}, {QVariant(1)}, {value}});
        for (const TGridModel *shown : {&model, &given}) {
            const QModelIndex cell = shown->index(2, 0);
            QCOMPARE(cell.data(TGridModel::TextRole).toString(), text);
            QCOMPARE(cell.data(TGridModel::CsvRole).toString(), csv);
            const QVariant state = cell.data(Qt::CheckStateRole);
            // Only a check column holding a value has a check state; NULL and the other kinds have
            // none.
            if (kind == TGridColumn::Check && !text.isEmpty())
                QCOMPARE(state.toInt(), int(text == "1" ? Qt::Checked : Qt::Unchecked));
            else
                QVERIFY(!state.isValid());
            // The column's colour on every cell, NULL or not.
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), ColorToQColor(clCream));
            // What the delegates format: the value, or nothing for NULL.
            if (kind != TGridColumn::Check)
                QCOMPARE(GridCellText(column, cell.data()), text);
        }
    }

    void modelOverWorkerRows()
    {
        TGridModel model(SampleColumns());
        model.SetRows(SampleFields, {Sample(0), Sample(1)});
        QCOMPARE(model.rowCount(), 2);
        // There are five columns for six fields, because VODA22 is dropped.
        QCOMPARE(model.columnCount(), 5);
        // Fields by name whatever their case; VODA22 is not kept.
        QCOMPARE(model.index(0, 0).data(TGridModel::TextRole).toString(), "01.05.2024 07:00:00");
        // Row 1 holds PLS 1235.56, shown as "1 235.6".
        QCOMPARE(model.index(1, 1).data(TGridModel::TextRole).toString(), "1 235.6");
        QCOMPARE(model.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // A check column gives no display value, only its check state.
        QVERIFY(!model.index(0, 2).data(Qt::DisplayRole).isValid());
        // MAX_UKS is NULL on row 0, so it has no check state, though its background still shows.
        QVERIFY(!model.index(0, 4).data(Qt::CheckStateRole).isValid());
        QCOMPARE(model.index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(238, 221, 255));
        QCOMPARE(model.index(0, 4).data(Qt::BackgroundRole).value<QColor>(),
                 ColorToQColor(clCream));
        QVERIFY(!model.index(0, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(model.headerData(3, Qt::Horizontal, TGridModel::GroupRole).toString(), "Задания");

        // An answer in parts, and one that lacks a field.
        model.AppendRows({Sample(2)});
        QCOMPARE(model.rowCount(), 3);
        // An answer lacking fields replaces all rows, and the missing fields show as empty.
        model.SetRows({"RecMoment"}, {{QDateTime(QDate(2024, 5, 2), QTime(0, 0))}});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data(TGridModel::TextRole).toString(), "");

        // The first CSV row holds the titles, with the group put in front of a grouped one.
        const QList<QStringList> csv = GridCsvRows(model);
        QCOMPARE(csv.constFirst(),
                 (QStringList{"RecMoment", "PLS", "RAB", "Задания _PLSZ", "Задания MAX_UKS"}));
        QCOMPARE(csv.at(1), (QStringList{"02.05.2024 00:00:00", "", "", "", ""}));
    }

    void viewKeepsItsFrozenColumnAndWidths()
    {
        TGridModel model(SampleColumns());
        TGridView view;
        view.SetGridModel(&model);
        view.resize(260, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The rows arrive after the view is shown, so the model's reset happens on a live view.
        model.SetRows(SampleFields, {Sample(0), Sample(1), Sample(2)});

        // Widths survive the reset of a new answer.
        QCOMPARE(view.columnWidth(0), 168);
        QCOMPARE(view.columnWidth(4), 80);
        QTableView *frozen = view.FrozenView();
        QVERIFY(frozen->isVisible());
        QCOMPARE(frozen->columnWidth(0), 168);
        for (int c = 1; c < 5; ++c)
            QVERIFY(frozen->isColumnHidden(c));

        // Two title levels: twice a one-level header, in both views alike.
        TGridModel flat({Column("A", TGridColumn::Text), Column("B", TGridColumn::Text)});
        TGridView flatView;
        flatView.SetGridModel(&flat);
        QCOMPARE(view.horizontalHeader()->sizeHint().height(),
                 2 * flatView.horizontalHeader()->sizeHint().height());
        QCOMPARE(frozen->horizontalHeader()->sizeHint().height(),
                 view.horizontalHeader()->sizeHint().height());

        // Scrolled sideways, the first column stays where it was.
        const QPoint before = frozen->pos();
        // Scrolling fully right moves the main view's columns, but neither the frozen view nor its
        // own scroll bar.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QVERIFY(view.horizontalScrollBar()->value() > 0);
        QCOMPARE(frozen->pos(), before);
        QCOMPARE(frozen->horizontalScrollBar()->value(), 0);
    }

    void enterKey()
    {
        QWidget form;
        auto *picker = new QDateEdit(&form);
        auto *other = new QDateEdit(&form);
        int calls = 0;
        // Only the picker is registered, so the other date editor must not fire the callback.
        OnEnterKey(&form, {picker}, [&] { ++calls; });
        QTest::keyClick(picker, Qt::Key_Return);
        // Keypad Enter counts the same as Return.
        QTest::keyClick(picker, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(calls, 2);
        // Ctrl+Return, an arrow key and Return on the other editor leave the count at 2.
        QTest::keyClick(picker, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(picker, Qt::Key_Up);
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(calls, 2);
    }

    void printsHeadingAndPages()
    {
        TGridModel model(SampleColumns());
        QList<QVariantList> rows;
        // 300 rows at one a minute from 07:00, so the last one is at 11:59.
        for (int i = 0; i < 300; ++i)
            rows << Sample(i);
        model.SetRows(SampleFields, rows);
        TGridView view;
        view.SetGridModel(&model);
        TGridPrinter printer(view);
        printer.SetHeading({"Журнал", "за период с [StartTime] по [StopTime]"});
        printer.SetValue("[StartTime]", "01.05.2024 07:00");
        printer.SetValue("[StopTime]", "02.05.2024 06:59");
        // The second value for [StopTime] replaces the first.
        printer.SetValue("[StopTime]", "01.05.2024 18:59");
        QCOMPARE(printer.HeadingText(),
                 (QStringList{"Журнал", "за период с 01.05.2024 07:00 по 01.05.2024 18:59"}));
        QCOMPARE(printer.HeadingFont().family(), "Times New Roman");
        QCOMPARE(printer.HeadingFont().pointSize(), 16);
        const QMarginsF margins = printer.Printer().pageLayout().margins(QPageLayout::Millimeter);
        QCOMPARE(margins, QMarginsF(2, 2, 2, 2));

        // 300 rows must take more than one page and fewer than 20.
        const int pages = printer.PageCount(printer.Printer());
        QVERIFY2(pages > 1 && pages < 20, qPrintable(QString::number(pages)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("grid.pdf");
        QVERIFY(printer.SavePdf(pdf));
        const QString text = PdfText(pdf);
        // The first and last page numbers, the first row's moment with its PLS, the last row's
        // moment and the group title must all appear.
        for (const QString &part :
             {QString("за период с 01.05.2024 07:00 по 01.05.2024 18:59"),
              QString("Страница 1 из %1").arg(pages), QString("Страница %1 из %1").arg(pages),
              QString("01.05.2024 07:00:00 1 234.6"), QString("01.05.2024 11:59:00"),
              QString("Задания")})
            QVERIFY2(text.contains(part), qPrintable(part + " not in: " + text.left(600)));
        // The heading is printed once, on the first page.
        QCOMPARE(text.count("за период с"), 1);
    }

    // A text wider than its column wraps onto further lines of its row; a
    // row taller than a page goes on over the next; nothing is cut or
    // printed beyond the page, and every word comes in its order. A window
    // too wide for the page at a readable size narrows the message column.
    void longTextWrapsWithinItsRow_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("messageWidth");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("a message of many words")
            << QStringList{"насос 1 включён", Words(80, 1), "насос 1 выключен"} << 500 << true;
        QTest::newRow("a word wider than its column")
            << QStringList{"C:/" + QString("0123456789").repeated(30) + "/журнал.txt"} << 500
            << true;
        QTest::newRow("a message of several lines")
            << QStringList{Words(3, 1) + "\n" + Words(3, 4) + "\r\n" + Words(3, 7)} << 500 << true;
        // 4000 words cannot fit on one page, so the row must run on over the next.
        QTest::newRow("a message taller than a page")
            << QStringList{"перед", Words(4000, 1), "после"} << 500 << false;
        QTest::newRow("tall rows in turn")
            << QStringList{Words(1500, 1), Words(1500, 1501), Words(1500, 3001)} << 500 << false;
        // 3598 and 1678 are the 4K and full HD widths less 242, as in printedTextsRead.
        QTest::newRow("many words from a wide window")
            << QStringList{"насос 1 включён", Words(300, 1), "насос 1 выключен"} << 3598 << true;
        QTest::newRow("a word wider than the page from a wide window")
            << QStringList{"C:/" + QString("0123456789").repeated(60) + "/журнал.txt"} << 3598
            << true;
        QTest::newRow("a message taller than a page from a wide window")
            << QStringList{"перед", Words(6000, 1), "после"} << 1678 << false;
    }

    void longTextWrapsWithinItsRow()
    {
        QFETCH(QStringList, messages);
        QFETCH(int, messageWidth);
        QFETCH(bool, onePage);
        Journal journal(messages, messageWidth);
        TGridPrinter printer(journal.view);
        printer.SetHeading({"Журнал"});
        const int pages = printer.PageCount(printer.Printer());
        QCOMPARE(pages == 1, onePage);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("journal.pdf");
        QVERIFY(printer.SavePdf(pdf));
        for (const TPdfText &text : PdfTexts(pdf)) {
            // Every piece of text must lie within the page's width, with half a point allowed for
            // rounding.
            QVERIFY2(text.Left >= 0 && text.Left + text.Width <= text.PageWidth + 0.5,
                     qPrintable(QString("%1 at %2 + %3 of %4")
                                    .arg(text.Text.left(40))
                                    .arg(text.Left)
                                    .arg(text.Width)
                                    .arg(text.PageWidth)));
        }

        // The messages as the pages hold them, without the moments, the
        // titles and the page numbers between them, and without the breaks.
        QString text = PdfText(pdf);
        // Exactly one page label is printed per page.
        QCOMPARE(text.count(QRegularExpression("Страница \\d+ из \\d+")), pages);
        text.remove(QRegularExpression("Страница \\d+ из \\d+"));
        // Journal moments fall on whole minutes, so a pattern ending in :00 removes them without
        // touching any message word.
        text.remove(QRegularExpression("\\d\\d\\.05\\.2024 \\d\\d:\\d\\d:00"));
        // The removal is case-sensitive, so the lower-case "журнал" inside the path messages
        // stays.
        text.remove("RecMoment").remove("MessageText").remove("Журнал");
        // With all whitespace gone, the printed text must equal the messages joined in order: no
        // word lost, doubled or moved, wherever lines and pages broke.
        text.remove(QRegularExpression("\\s"));
        QString expected = messages.join("");
        expected.remove(QRegularExpression("\\s"));
        QCOMPARE(text, expected);
    }

    // However wide the journal's window, its printout reads: the cells and
    // titles at 8 points at least, the heading at 16 and the page numbers at
    // 8; the message column reaches the page's right edge. Only a grid whose
    // numbers alone are wider than the page prints smaller, never splitting
    // a number.
    void printedTextsRead_data()
    {
        QTest::addColumn<int>("messageWidth");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a narrow window") << 250 << 0 << true;
        QTest::newRow("the designed width") << 500 << 0 << true;
        // The message widths follow screen widths less 242 pixels.
        QTest::newRow("a full HD window") << 1920 - 242 << 0 << true;
        QTest::newRow("a 4K window") << 3840 - 242 << 0 << true;
        QTest::newRow("a window over two 4K screens") << 7680 - 242 << 0 << true;
        QTest::newRow("numbers beside the message") << 1400 << 5 << true;
        // Fourteen number columns are wider than the page on their own, so smaller text is allowed
        // here.
        QTest::newRow("numbers wider than the page") << 1400 << 14 << false;
    }

    void printedTextsRead()
    {
        QFETCH(int, messageWidth);
        QFETCH(int, numbers);
        QFETCH(bool, readable);
        const QStringList messages = {"насос 1 включён", Words(200), "насос 1 выключен"};
        Journal journal(messages, messageWidth, numbers);
        TGridPrinter printer(journal.view);
        printer.SetHeading({"Журнал", "за период"});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("journal.pdf");
        QVERIFY(printer.SavePdf(pdf));
        const QList<TPdfText> texts = PdfTexts(pdf);
        QVERIFY(!texts.isEmpty());

        // Sizes come in thirds of a point.
        const double step = 1 / 3.0 + 0.01;
        double right = 0;
        int headings = 0;
        int pageNumbers = 0;
        qsizetype wholeNumbers = 0;
        for (const TPdfText &text : texts) {
            const QString what = QString("%1 at %2 pt").arg(text.Text.left(40)).arg(text.Points);
            // Both heading lines are printed at 16 points.
            if (text.Text.startsWith("Журнал") || text.Text.startsWith("за период")) {
                ++headings;
                QVERIFY2(std::abs(text.Points - 16) < step, qPrintable(what));
                continue;
            }
            if (text.Text.startsWith("Страница")) {
                ++pageNumbers;
                QVERIFY2(std::abs(text.Points - 8) < step, qPrintable(what));
                continue;
            }
            // Every other text, cells and titles alike, must be at MinTextPoints or more, unless
            // the row allows smaller text.
            QVERIFY2(text.Points >= TGridPrinter::MinTextPoints - step || !readable,
                     qPrintable(what));
            // Counting whole "1 234.5" texts shows that no number is split across lines; for
            // example, 3 messages with 5 number columns must give 15.
            wholeNumbers += text.Text.count("1 234.5");
            // The right edge of the message words must fall within the last tenth of the page.
            if (text.Text.contains(QRegularExpression("w\\d{4}")))
                right = std::max(right, text.Left + text.Width);
        }
        QCOMPARE(headings, 2);
        QCOMPARE(pageNumbers, printer.PageCount(printer.Printer()));
        QCOMPARE(wholeNumbers, messages.size() * numbers);
        const double pageWidth = texts.constFirst().PageWidth;
        QVERIFY2(right > 0.9 * pageWidth && right <= pageWidth,
                 qPrintable(QString("%1 of %2").arg(right).arg(pageWidth)));
    }

    void longPrintAsksFirst_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }

    void longPrintAsksFirst()
    {
        QFETCH(bool, answerYes);
        TGridModel model({Column("A", TGridColumn::Text, {}, {}, 300)});
        // 20000 one-line rows go beyond AskAbovePages, which the next check confirms.
        QList<QVariantList> rows(20000, QVariantList{"строка"});
        model.SetRows({"A"}, rows);
        TGridView view;
        view.SetGridModel(&model);
        TGridPrinter printer(view);
        QVERIFY(printer.PageCount(printer.Printer()) > TGridPrinter::AskAbovePages);
        DialogRecorder dialogs;
        dialogs.AnswerMessage(answerYes ? mrYes : mrNo);
        int previews = 0;
        // The hook counts each preview that is made.
        printer.SetPreviewHook([&](QPrintPreviewDialog &) { ++previews; });
        // Preview returns the answer; after No it returns false and no preview is made.
        QCOMPARE(printer.Preview(), answerYes);
        QCOMPARE(dialogs.Messages().size(), 1);
        QCOMPARE(dialogs.Messages().constFirst().Buttons, mbYesNo);
        QCOMPARE(previews, answerYes ? 1 : 0);

        // A short grid goes straight to the preview.
        model.SetRows({"A"}, {{"одна"}});
        QVERIFY(printer.Preview());
        // A one-row grid is a short print, so no further question is asked.
        QCOMPARE(dialogs.Messages().size(), 1);
    }

    // A save that fails leaves the PDF of an earlier print whole, and no
    // part of the new one beside it.
    void failedPdfKeepsTheEarlierFile()
    {
        Journal journal({Words(200)});
        TGridPrinter printer(journal.view);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("journal.pdf");
        // The earlier file only needs distinctive bytes, since its content is later compared as
        // written.
        const QByteArray earlier = "%PDF an earlier print";
        {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(earlier), earlier.size());
        }
        QString error;
        {
            // The save runs inside the limit's scope, and Applied() confirms the limit is in
            // force.
            FileSizeLimit diskFills(1000);
            QVERIFY(diskFills.Applied());
            QVERIFY(!printer.SavePdf(pdf, &error));
        }
        // The error message names the file.
        QVERIFY2(error.contains(pdf), qPrintable(error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        // Hidden files included, the directory holds only journal.pdf, so no partial or temporary
        // file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"journal.pdf"});
    }
};

QTEST_MAIN(TestGridPrinter)
#include "tst_gridprinter.moc"
