/*
 * Checks the day-count form of moments: TDateTime counts days from 1899-12-30 and holds the time
 * of day as the fraction. EncodeDate and EncodeTime, DecodeDateTime, the QDateTime conversions and
 * FormatDateTime must all agree on that form. Decoding rounds to the nearest millisecond, and for
 * negative values the fraction runs away from zero. Out-of-range fields and values throw
 * EConvertError, and the format tests fix one moment and vary only the picture.
 */
#include "platform/datetime.h"

#include "platform/errors.h"
#include "platform/formatdatetime.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Prints the fields in one fixed layout, so a decoded moment compares as a single string.
QString FieldsText(const TDateTimeFields &f)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", f.Year, f.Month, f.Day, f.Hour,
                             f.Minute, f.Second, f.MSec);
}

// 07:00:00 plus 11:59:59 as doubles: 18:59:58.9996, a hair short of 18:59:59.
TDateTime SevenPlusElevenFiftyNine()
{
    // The sum is not exact in binary, which checks that decoding and formatting round rather than
    // truncate.
    return EncodeTime(7, 0, 0, 0) + EncodeTime(11, 59, 59, 0);
}

// One millisecond as a fraction of a day, for building values just off a boundary.
constexpr double OneMSec = 1.0 / MSecsPerDay;

} // namespace

class TestDateTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void encodeRejects_data();
    void encodeRejects();
    void decode_data();
    void decode();
    void decodeRejects_data();
    void decodeRejects();
    void qDateTimeRoundTrip_data();
    void qDateTimeRoundTrip();
    void format_data();
    void format();
    void formatRejectsInvalid();
};

void TestDateTime::encode_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("expected");

    QTest::newRow("zero") << QDate(1899, 12, 30) << QTime(0, 0) << 0.0;
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << QTime(0, 0) << 2.0;
    // 18:00 is three quarters of a day, so 2000-01-01, day 36526, becomes 36526.75.
    QTest::newRow("2000-01-01 18:00") << QDate(2000, 1, 1) << QTime(18, 0) << 36526.75;
    QTest::newRow("day before zero") << QDate(1899, 12, 29) << QTime(0, 0) << -1.0;
    // 1 January of year 1 and 31 December 9999 bound the range; the reject rows test one day past
    // each end.
    QTest::newRow("first day") << QDate(1, 1, 1) << QTime(0, 0) << -693593.0;
    QTest::newRow("last day") << QDate(9999, 12, 31) << QTime(0, 0) << 2958465.0;
    QTest::newRow("noon") << QDate(1899, 12, 30) << QTime(12, 0) << 0.5;
    QTest::newRow("last millisecond")
        << QDate(1899, 12, 30) << QTime(23, 59, 59, 999) << 86399999.0 / MSecsPerDay;
}

void TestDateTime::encode()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, expected);
    const double value = EncodeDate(date.year(), date.month(), date.day()) +
                         EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
    QCOMPARE(value, expected);
}

void TestDateTime::encodeRejects_data()
{
    // When isDate is set, the ints are year, month and day, with d unused; otherwise they are
    // hour, minute, second and millisecond.
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("d");

    QTest::newRow("29 February of a common year") << true << 2023 << 2 << 29 << 0;
    QTest::newRow("month 13") << true << 2023 << 13 << 1 << 0;
    QTest::newRow("month 0") << true << 2023 << 0 << 1 << 0;
    QTest::newRow("day 32") << true << 2023 << 1 << 32 << 0;
    QTest::newRow("year 0") << true << 0 << 1 << 1 << 0;
    QTest::newRow("year 10000") << true << 10000 << 1 << 1 << 0;
    QTest::newRow("hour 24") << false << 24 << 0 << 0 << 0;
    QTest::newRow("hour -1") << false << -1 << 0 << 0 << 0;
    QTest::newRow("minute 60") << false << 0 << 60 << 0 << 0;
    QTest::newRow("second 60") << false << 0 << 0 << 60 << 0;
    QTest::newRow("millisecond 1000") << false << 0 << 0 << 0 << 1000;
}

void TestDateTime::encodeRejects()
{
    QFETCH(bool, isDate);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    if (isDate)
        QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(a, b, c));
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeTime(a, b, c, d));
}

void TestDateTime::decode_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *tag, double value, const char *expected) {
        QTest::newRow(tag) << value << QString::fromLatin1(expected);
    };
    row("zero", 0.0, "1899-12-30 00:00:00.000");
    row("2000-01-01 18:00", 36526.75, "2000-01-01 18:00:00.000");
    row("sum of times rounds to the second", SevenPlusElevenFiftyNine(), "1899-12-30 18:59:59.000");
    row("milliseconds", EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 45),
        "2024-03-05 07:08:09.045");
    // 0.4 ms before midnight rounds up to the next day, and exactly half a millisecond rounds up
    // to 1 ms.
    row("just below midnight rounds to next day", 1.0 - 0.4 * OneMSec, "1899-12-31 00:00:00.000");
    row("half a millisecond rounds up", 0.5 * OneMSec, "1899-12-30 00:00:00.001");
    // -1.25 is day -1 (1899-12-29) plus a quarter day taken as time, which gives 06:00. -0.5 stays
    // on day zero at 12:00 because the integer part is cut toward zero.
    row("negative with time", -1.25, "1899-12-29 06:00:00.000");
    row("negative fraction of day zero", -0.5, "1899-12-30 12:00:00.000");
    // -2.0 plus 0.4 ms is day -1 with a fraction of 23:59:59.9996, which rounds to midnight and so
    // lands on 1899-12-30.
    row("negative rounds to next day", -2.0 + 0.4 * OneMSec, "1899-12-30 00:00:00.000");
    row("long before zero", -18261.75, "1849-12-31 18:00:00.000");
    row("first day", -693593.0, "0001-01-01 00:00:00.000");
    row("last millisecond", 2958465.0 + 86399999.0 * OneMSec, "9999-12-31 23:59:59.999");
}

void TestDateTime::decode()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FieldsText(DecodeDateTime(value)), expected);
}

void TestDateTime::decodeRejects_data()
{
    QTest::addColumn<double>("value");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::nan("");
    QTest::newRow("infinity") << inf;
    QTest::newRow("minus infinity") << -inf;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e300") << -1e300;
    // -693594 is one day before the first day and 2958466 one day after the last. The last row is
    // the last day plus 86399999.6 ms, which rounds to a whole extra day.
    QTest::newRow("year 0") << -693594.0;
    QTest::newRow("year 10000") << 2958466.0;
    QTest::newRow("rounds into year 10000") << 2958465.0 + 86399999.6 * OneMSec;
}

void TestDateTime::decodeRejects()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(EConvertError, DecodeDateTime(value));
    // Both entry points must throw, so neither converts these values on its own path.
    QVERIFY_THROWS_EXCEPTION(EConvertError, DateTimeToQDateTime(value));
}

void TestDateTime::qDateTimeRoundTrip_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("value");

    // After zero the time adds to the day; before zero, 1850-06-01 10:30 is stored as that day
    // minus 10.5/24.
    QTest::newRow("after zero") << QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30, 250))
                                << EncodeDate(2024, 3, 15) + EncodeTime(13, 45, 30, 250);
    QTest::newRow("zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    // Before the zero date the time of day counts away from zero.
    QTest::newRow("before zero") << QDateTime(QDate(1850, 6, 1), QTime(10, 30))
                                 << EncodeDate(1850, 6, 1) - EncodeTime(10, 30, 0, 0);
}

void TestDateTime::qDateTimeRoundTrip()
{
    QFETCH(QDateTime, moment);
    QFETCH(double, value);
    // The conversion must be exact both ways for each of these moments.
    QCOMPARE(QDateTimeToDateTime(moment), value);
    QCOMPARE(DateTimeToQDateTime(value), moment);
    // Another time zone names the same local moment.
    QCOMPARE(QDateTimeToDateTime(moment.toUTC()), value);
}

void TestDateTime::format_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const double moment = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 45);
    const auto row = [moment](const char *picture, const QString &expected) {
        QTest::newRow(picture) << QString::fromUtf8(picture) << moment << expected;
    };
    row("dd.mm.yyyy", QStringLiteral("05.03.2024"));
    row("dd.mm.yyyy hh:nn", QStringLiteral("05.03.2024 07:08"));
    row("dd.mm.yyyy hh:nn:ss", QStringLiteral("05.03.2024 07:08:09"));
    row("hh:nn:ss", QStringLiteral("07:08:09"));
    // mm right after hh means minutes, so hh:mm gives 07:08; in "hh dd mm" the mm follows dd and
    // means the month.
    row("hh:mm", QStringLiteral("07:08"));
    row("yyyy-mm-dd hh:nn:ss", QStringLiteral("2024-03-05 07:08:09"));
    // Digits and letters outside the picture codes are copied as they are, as is text in single or
    // double quotes, and the codes match in any case.
    row("yyyy-mm-dd hh:00:00", QStringLiteral("2024-03-05 07:00:00"));
    row("yyyy-mm-dd hh:59:59", QStringLiteral("2024-03-05 07:59:59"));
    row("d.m.yy h:n:s", QStringLiteral("5.3.24 7:8:9"));
    row("ss.zzz", QStringLiteral("09.045"));
    row("DD.MM.YYYY HH:NN", QStringLiteral("05.03.2024 07:08"));
    row("hh dd mm", QStringLiteral("07 05 03"));
    row("'Смена' dd", QStringLiteral("Смена 05"));
    row("\"hh:mm\" hh", QStringLiteral("hh:mm 07"));
    row("за dd.mm", QStringLiteral("за 05.03"));

    QTest::newRow("sum of times") << QStringLiteral("hh:nn:ss") << SevenPlusElevenFiftyNine()
                                  << QStringLiteral("18:59:59");
    QTest::newRow("negative") << QStringLiteral("dd.mm.yyyy hh:nn") << -1.25
                              << QStringLiteral("29.12.1899 06:00");
}

void TestDateTime::format()
{
    QFETCH(QString, picture);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatDateTime(picture, value), expected);
}

void TestDateTime::formatRejectsInvalid()
{
    // The SQL text drops milliseconds rather than rounding them, so 23:59:59.999 stays on 5 March.
    QCOMPARE(DateTimeToSqlText(EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59, 999)),
             QStringLiteral("2024-03-05 23:59:59"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, FormatDateTime(QStringLiteral("hh:nn"), std::nan("")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, DateTimeToSqlText(-1e300));
}

// No widgets are used, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
