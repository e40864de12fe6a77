// The set-point command: number text both ways, the statement, and what the
// operator is told when the row is not written.
#include "core/dbworker.h"
#include "core/setpoint.h"

#include <QLocale>
#include <QtTest>

namespace {

// Indexed by the integer setPoint column of statementText_data: 0 is the density row and 1 the
// level row, so the order here must match those rows.
const TSetPoint *const SetPoints[] = {&SetPointPLSZ, &SetPoint_URNSZ};

} // namespace

class TestSetPoint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every data row, so each row starts in the US English locale.
    // Without it, the German default left by formatSqlNumber's loop, or a row's Russian locale,
    // would carry into the next row.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The expected texts follow C's %.15g shape: up to 15 significant digits, no trailing zeros,
    // and exponent form below 1e-4 or from 1e15 up. For example, 0.1 + 0.2 is 0.30000000000000004
    // in binary and rounds to 0.3. The 16-digit 1234567890123456 rounds to 1.23456789012346e+15.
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
            // FormatSqlNumber takes no locale argument, so the only way to vary the separators it
            // could see is the process default. Russian and German use a comma, so a
            // locale-following conversion would turn 1450.5 into 1450,5.
            QLocale::setDefault(locale);
            QCOMPARE(FormatSqlNumber(value), expected);
        }
    }

    // The rows define the parse rules. Surrounding spaces are trimmed, and in both locales either
    // a dot or a comma serves as the decimal mark, so en_US accepts "1450,5". Any group separator
    // is refused: a comma with a dot, a space, a no-break space, or a dot with a comma. A second
    // comma, as in "1,900,5", is also refused. Infinities, NaN and overflow ("1e999") are refused
    // too, so an accepted set point is always finite.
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
            {"en_US", "1450,5", true, 1450.5},   {"en_US", "1,450.5", false, 0},
            {"en_US", "1 450", false, 0},        {"en_US", "", false, 0},
            {"en_US", "   ", false, 0},          {"en_US", "abc", false, 0},
            {"en_US", "12a", false, 0},          {"en_US", "inf", false, 0},
            {"en_US", "-inf", false, 0},         {"en_US", "nan", false, 0},
            {"en_US", "1e999", false, 0},        {"ru_RU", "1450,5", true, 1450.5},
            {"ru_RU", "-3", true, -3},           {"ru_RU", "1,5e3", true, 1500},
            {"ru_RU", " 1450,5 ", true, 1450.5}, {"ru_RU", "1450.5", true, 1450.5},
            {"ru_RU", "1\u00a0450", false, 0},   {"ru_RU", "1 450", false, 0},
            {"ru_RU", "1.450,5", false, 0},      {"ru_RU", "", false, 0},
            {"ru_RU", "abc", false, 0},          {"ru_RU", "inf", false, 0},
            {"ru_RU", "nan", false, 0},          {"ru_RU", "1e999", false, 0},
            {"ru_RU", "1900,5", true, 1900.5},   {"ru_RU", "1,900,5", false, 0},
        };
        // Row names are built from locale and text, for example en_US "1,450.5", so a failing row
        // shows its input.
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
        // For refused rows, only the absence of a value is checked.
        if (accepted)
            QCOMPARE(*parsed, value);
    }

    // The value in the statement is formatted as in formatSqlNumber, so -3.0 becomes "-3". The
    // text keeps CRLF line ends and a trailing space after the closing parenthesis.
    void statementText_data()
    {
        QTest::addColumn<int>("setPoint");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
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
        // The Russian default makes any locale-following formatting show up here as 1450,5 in the
        // density row.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTEST(SetPointStatement(*SetPoints[setPoint], value), "expected");
    }

    // Expected messages. Success gives an empty text. A non-blank error is shown as the server
    // gave it. When no statement answered, the operator is told that the value was not written,
    // with the client's reason added in parentheses unless it is blank, and "  " counts as blank.
    // A lost link after one statement had answered means the outcome is unknown, and the operator
    // is asked to check the current data.
    void refusal_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("linkLost");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("answered"); // statements that ran before it failed
        QTest::addColumn<QString>("expected");
        // The value appears in the message in the same text as in the statement, matching the
        // 1450.5 passed to SetPointRefusal in refusal().
        const QString lost = "Сервер базы данных не отвечает или связь с ним потеряна.\n"
                             "Задание 1450.5 не записано.";
        QTest::newRow("written") << true << false << QString() << 2 << QString();
        QTest::newRow("the server's own words")
            << false << false << "Table 'vastrel.control_vector' doesn't exist" << 1
            << "Table 'vastrel.control_vector' doesn't exist";
        QTest::newRow("no answer, with the client's reason")
            << false << true << "Lost connection to server during query" << 0
            << lost + "\n(Lost connection to server during query)";
        QTest::newRow("link lost without words") << false << true << "  " << 0 << lost;
        QTest::newRow("refused without words") << false << false << QString() << 0 << lost;
        QTest::newRow("lost during the insert")
            << false << true << QString() << 1
            << "Связь с сервером базы данных потеряна во время записи задания.\n"
               "Записано ли задание 1450.5, неизвестно: проверьте его по текущим данным.";
    }

    void refusal()
    {
        QFETCH(bool, ok);
        QFETCH(bool, linkLost);
        QFETCH(QString, error);
        QFETCH(int, answered);
        TDbResult result;
        // Only the number of result sets matters to SetPointRefusal here, so the answered count
        // becomes that many default-constructed sets.
        result.Sets.resize(answered);
        result.Ok = ok;
        result.LinkLost = linkLost;
        result.Error = error;
        QTEST(SetPointRefusal(result, 1450.5), "expected");
    }
};

QTEST_GUILESS_MAIN(TestSetPoint)
#include "tst_setpoint.moc"
