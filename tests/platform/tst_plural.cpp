// Counts with the Russian form of their noun.
#include "platform/plural.h"

#include <QtTest>

class TestPlural : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show the rule CountText follows. If the last two digits are 11 to 14 it takes the
    // third form. Otherwise a last digit of 1 takes the first form, 2 to 4 the second, and any
    // other digit the third. For 574 the last two digits are 74, and the last digit 4 picks the
    // second form.
    void forms_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 записей";
        QTest::newRow("one") << qint64(1) << "1 запись";
        QTest::newRow("few") << qint64(3) << "3 записи";
        QTest::newRow("many") << qint64(5) << "5 записей";
        QTest::newRow("eleven to fourteen take many") << qint64(11) << "11 записей";
        QTest::newRow("twelve") << qint64(12) << "12 записей";
        QTest::newRow("fourteen") << qint64(114) << "114 записей";
        QTest::newRow("twenty-one") << qint64(21) << "21 запись";
        QTest::newRow("five hundred seventy-four") << qint64(574) << "574 записи";
        QTest::newRow("forty-three thousand seven hundred eighty-two")
            << qint64(43782) << "43782 записи";
        QTest::newRow("a million and one") << qint64(1000001) << "1000001 запись";
    }

    void forms()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        // The forms are passed for one, few and many, in that order, and the count is printed
        // before the chosen form with one space.
        QCOMPARE(CountText(count, u"запись", u"записи", u"записей"), text);
    }
};

QTEST_MAIN(TestPlural)
#include "tst_plural.moc"
