// The CSV form the windows save their tables in.
#include "platform/csvexport.h"
#include "platform/exportfolder.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected files open with the UTF-8 byte order mark, separate cells with ';' and end every
    // row, the last included, with CRLF; an empty table is the mark alone.
    void text_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain cells, an empty one")
            << QList<QStringList>{{"Смена 1", "1 234.5", ""}, {"a"}}
            << QByteArray("\xEF\xBB\xBF") + QString("Смена 1;1 234.5;\r\na\r\n").toUtf8();
        // A cell holding ';', a quote or a line break is wrapped in quotes, with each inner quote
        // doubled.
        QTest::newRow("separator, quote and line break are quoted")
            << QList<QStringList>{{"a;b", "say \"hi\"", "two\nlines", "ok"}}
            << QByteArray("\xEF\xBB\xBF\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";ok\r\n");
        // Cells starting with =, -, + or @ get a leading apostrophe unless they read as a number;
        // the apostrophe goes on first and quoting follows, as "'=a;b" shows.
        QTest::newRow("what a spreadsheet would run is text")
            << QList<QStringList>{{"=1+2", "-насос", "+7(495)", "@SUM(A1)", "-", "-1-2", "=a;b"}}
            << QByteArray("\xEF\xBB\xBF") +
                   QString("'=1+2;'-насос;'+7(495);'@SUM(A1);'-;'-1-2;\"'=a;b\"\r\n").toUtf8();
        QTest::newRow("plain numbers stay numbers")
            << QList<QStringList>{{"-3,5", "-12", "+5", "-0.25", "-1 234,5", "-1,5E+3"}}
            << QByteArray("\xEF\xBB\xBF-3,5;-12;+5;-0.25;-1 234,5;-1,5E+3\r\n");
        QTest::newRow("nothing") << QList<QStringList>{} << QByteArray("\xEF\xBB\xBF");
    }

    void text()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, text);
        QCOMPARE(CsvText(rows), text);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Numbers use a comma for the decimal point and no thousands separator; a negative that
        // rounds to zero loses its sign, and NaN gives an empty cell.
        QTest::newRow("thousands without a separator") << 1886.26 << 1 << "1886,3";
        QTest::newRow("negative") << -5.25 << 2 << "-5,25";
        QTest::newRow("whole") << 1500.0 << 0 << "1500";
        QTest::newRow("rounds to zero without a sign") << -0.04 << 1 << "0,0";
        QTest::newRow("half away from zero, as shown") << 1.45 << 1 << "1,5";
        QTest::newRow("not a number is blank") << qQNaN() << 1 << "";
        // A decimals value of -1 asks for the shortest form: at most fifteen significant digits,
        // as 1/3 shows, with an exponent for very small values.
        QTest::newRow("shortest form") << 1.0 / 3 << -1 << "0,333333333333333";
        QTest::newRow("shortest whole") << 1900.0 << -1 << "1900";
        QTest::newRow("large shortest") << 1234567.5 << -1 << "1234567,5";
        QTest::newRow("tiny shortest") << 1.5e-7 << -1 << "1,5e-07";
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(CsvNumber(value, decimals), text);
    }

    // The folder of the last file saved is where every export is offered.
    void chosenFolderIsOfferedNext()
    {
        QTemporaryDir dir;
        // The hook stands in for the file dialog; clearing it before the checks shows that the
        // remembered folder outlives the hook.
        SetCsvFileNameHook(
            [&](QWidget *, const QString &suggested) { return dir.filePath(suggested); });
        QCOMPARE(AskCsvFileName(nullptr, "table.csv"), dir.filePath("table.csv"));
        SetCsvFileNameHook({});
        QCOMPARE(ExportFolder(), QFileInfo(dir.path()).absoluteFilePath());
        QCOMPARE(ExportPath("journal.pdf"), QDir(ExportFolder()).filePath("journal.pdf"));
    }

    void unwritableFileIsSaid()
    {
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath("missing/table.csv");
        // The missing subfolder makes the write fail, and the error text must name the path.
        QVERIFY(!WriteCsvFile(path, {{"a"}}, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(WriteCsvFile(dir.filePath("table.csv"), {{"a"}}, &error));
    }
};

QTEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
