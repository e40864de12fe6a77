// The CSV form the windows save their tables in.
#include "platform/csvexport.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain cells, an empty one")
            << QList<QStringList>{{"Смена 1", "1 234.5", ""}, {"a"}}
            << QByteArray("\xEF\xBB\xBF") + QString("Смена 1;1 234.5;\r\na\r\n").toUtf8();
        QTest::newRow("separator, quote and line break are quoted")
            << QList<QStringList>{{"a;b", "say \"hi\"", "two\nlines", "ok"}}
            << QByteArray("\xEF\xBB\xBF\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";ok\r\n");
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

    void unwritableFileIsSaid()
    {
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath("missing/table.csv");
        QVERIFY(!WriteCsvFile(path, {{"a"}}, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(WriteCsvFile(dir.filePath("table.csv"), {{"a"}}, &error));
    }
};

QTEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
