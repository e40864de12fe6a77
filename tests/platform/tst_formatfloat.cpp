/*
 * Tests FormatFloat, which renders a double through a picture of digit placeholders, literal text
 * and up to three sections separated by semicolons, using a global decimal separator. A table of
 * picture, value and expected text covers rounding, signs, section choice, placeholders, quoting
 * and non-finite values; decimalSeparator checks the separator setting, and fuzz feeds random
 * pictures and values to catch crashes and stray characters. Because the separator is global, init
 * resets it to a point before each test and cleanupTestCase restores the value saved when the
 * object was built.
 */
#include "platform/formatfloat.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

class TestFormatFloat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test function, so a test that changes the separator cannot leak into
    // the next one.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }
    void cleanupTestCase() { SetDecimalSeparator(m_saved); }

    void pictures_data();
    void pictures();
    void decimalSeparator();
    void fuzz();

private:
    // Captured when the test object is built, before any slot runs, so it holds the separator the
    // process started with.
    QChar m_saved = DecimalSeparator();
};

void TestFormatFloat::pictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // row keeps each entry on one line and fixes the argument types to the column types, so an
    // integer literal such as 100 is streamed as a double, as the double column requires.
    const auto row = [](const char *tag, const QString &picture, double value,
                        const QString &expected) {
        QTest::newRow(tag) << picture << value << expected;
    };
    const double inf = std::numeric_limits<double>::infinity();

    // The pictures of the layouts.
    const QString percent = QStringLiteral("###0 %");
    // Ties round half away from zero: 99.6 gives 100, -12.35 gives -12.4, 2.5 gives 3 and -2.5
    // gives -3.
    row("percent 100", percent, 100, QStringLiteral("100 %"));
    row("percent 99.6 rounds up", percent, 99.6, QStringLiteral("100 %"));
    row("percent zero", percent, 0, QStringLiteral("0 %"));
    row("percent negative", percent, -5, QStringLiteral("-5 %"));
    // A negative value that rounds to zero prints without a minus sign, and so does negative zero
    // below.
    row("percent -0.4 rounds to zero", percent, -0.4, QStringLiteral("0 %"));
    row("percent large", percent, 12345678, QStringLiteral("12345678 %"));

    const QString density = QStringLiteral("###0 кг/м3");
    row("density", density, 1952, QStringLiteral("1952 кг/м3"));
    row("density negative", density, -1952.4, QStringLiteral("-1952 кг/м3"));
    row("density zero", density, 0, QStringLiteral("0 кг/м3"));

    const QString one = QStringLiteral("###0.0");
    row("0.0 positive", one, 12.34, QStringLiteral("12.3"));
    row("0.0 negative tie", one, -12.35, QStringLiteral("-12.4"));
    row("0.0 zero", one, 0, QStringLiteral("0.0"));
    row("0.0 negative zero", one, -0.0, QStringLiteral("0.0"));
    row("0.0 -0.04 rounds to zero", one, -0.04, QStringLiteral("0.0"));
    row("0.0 0.05 rounds up", one, 0.05, QStringLiteral("0.1"));
    // As a double 0.15 is slightly below 0.15, yet the expected text is 0.2, so rounding works on
    // the value's decimal form; 9.995 and 1.0005 below depend on the same rule.
    row("0.0 0.15 as typed", one, 0.15, QStringLiteral("0.2"));
    // 1e300 prints all 301 integer digits with no exponent, which is why fuzz allows text far
    // longer than its picture.
    row("0.0 1e300", one, 1e300,
        QLatin1Char('1') + QString(300, QLatin1Char('0')) + QStringLiteral(".0"));
    row("0.0 -1e20", one, -1e20, QStringLiteral("-100000000000000000000.0"));

    const QString two = QStringLiteral("###0.00");
    row("0.00 pi", two, 3.14159, QStringLiteral("3.14"));
    row("0.00 0.125 tie", two, 0.125, QStringLiteral("0.13"));
    row("0.00 -0.005 tie", two, -0.005, QStringLiteral("-0.01"));
    row("0.00 -0.004 rounds to zero", two, -0.004, QStringLiteral("0.00"));
    // 9.995 carries through every digit to 10.00, gaining an integer digit.
    row("0.00 carry 9.995", two, 9.995, QStringLiteral("10.00"));
    // The smallest denormal rounds to zero, and in the next row its negative loses the sign.
    row("0.00 denormal", two, 5e-324, QStringLiteral("0.00"));
    row("0.00 negative denormal", two, -5e-324, QStringLiteral("0.00"));

    row("#0.0", QStringLiteral("#0.0"), 5, QStringLiteral("5.0"));
    row("#0.0 negative", QStringLiteral("#0.0"), -0.06, QStringLiteral("-0.1"));
    row("#0.00", QStringLiteral("#0.00"), 0.5, QStringLiteral("0.50"));
    row("#0.000 tie", QStringLiteral("#0.000"), 1.0005, QStringLiteral("1.001"));
    row("#0.000 large", QStringLiteral("#0.000"), 123456.7891, QStringLiteral("123456.789"));

    const QString tons = QStringLiteral("##0 т");
    row("tons", tons, 123.5, QStringLiteral("124 т"));
    row("tons 2.5 tie", tons, 2.5, QStringLiteral("3 т"));
    // The integer part is never cut to the number of placeholders; extra digits are added on the
    // left.
    row("tons beyond placeholders", tons, 1234, QStringLiteral("1234 т"));

    // Sections are positive;negative;zero: here a negative value prints the single space of the
    // second section, and zero, including a value that rounds to zero, prints the two spaces of
    // the third.
    const QString hidden = QStringLiteral("##0.0 %; ;  ");
    row("hidden positive", hidden, 45.67, QStringLiteral("45.7 %"));
    row("hidden negative", hidden, -3, QStringLiteral(" "));
    row("hidden zero", hidden, 0, QStringLiteral("  "));
    // The zero section is chosen after rounding, so 0.04 at one decimal counts as zero.
    row("hidden 0.04 rounds to zero", hidden, 0.04, QStringLiteral("  "));
    row("hidden -0.04 rounds to zero", hidden, -0.04, QStringLiteral("  "));

    // Spaces between placeholders act as a group separator, and grouping continues to the left
    // past the last placeholder for larger numbers.
    const QString groups = QStringLiteral("# ### ##0.0; ;  ");
    row("groups millions", groups, 1234567.8, QStringLiteral("1 234 567.8"));
    row("groups thousand", groups, 1000, QStringLiteral("1 000.0"));
    row("groups small", groups, 12.3, QStringLiteral("12.3"));
    row("groups below one", groups, 0.5, QStringLiteral("0.5"));
    row("groups beyond placeholders", groups, 12345678.9, QStringLiteral("12 345 678.9"));
    row("groups negative", groups, -5, QStringLiteral(" "));
    row("groups zero", groups, 0, QStringLiteral("  "));

    // With its own negative section the value is formatted by magnitude, so the section's minus is
    // literal text and only one sign appears; the empty fourth section changes nothing.
    const QString signedGroups = QStringLiteral("# ### ##0.0 ;-# ### ##0.0 ;  ;");
    row("signed groups positive", signedGroups, 1234.5, QStringLiteral("1 234.5 "));
    row("signed groups negative", signedGroups, -1234.5, QStringLiteral("-1 234.5 "));
    row("signed groups small negative", signedGroups, -7.25, QStringLiteral("-7.3 "));
    row("signed groups zero", signedGroups, 0, QStringLiteral("  "));
    // -0.01 at one decimal rounds to zero, so the zero section wins although the value is
    // negative.
    row("signed groups -0.01 rounds to zero", signedGroups, -0.01, QStringLiteral("  "));

    const QString blank = QStringLiteral("###; ; ");
    row("blank zero", blank, 0, QStringLiteral(" "));
    row("blank negative", blank, -7, QStringLiteral(" "));
    row("blank positive", blank, 7.5, QStringLiteral("8"));
    row("blank 0.2 rounds to zero", blank, 0.2, QStringLiteral(" "));

    // With only # placeholders a zero integer part produces no digits, leaving only the literal
    // text.
    row("###% zero", QStringLiteral("###%"), 0, QStringLiteral("%"));
    row("###% positive", QStringLiteral("###%"), 5, QStringLiteral("5%"));
    row("###% negative", QStringLiteral("###%"), -5, QStringLiteral("-5%"));
    row("###0 zero", QStringLiteral("###0"), 0, QStringLiteral("0"));
    // 0.5 at zero decimals is a tie and rounds up to 1, while 0.49 rounds down to 0.
    row("###0 0.5 tie", QStringLiteral("###0"), 0.5, QStringLiteral("1"));
    row("###0 0.49", QStringLiteral("###0"), 0.49, QStringLiteral("0"));
    row("###0 -2.5 tie", QStringLiteral("###0"), -2.5, QStringLiteral("-3"));

    // Sections.
    row("explicit negative section", QStringLiteral("0;(0)"), -5, QStringLiteral("(5)"));
    row("empty negative section", QStringLiteral("0;;z"), -5, QStringLiteral("-5"));
    row("empty negative section zero", QStringLiteral("0;;z"), 0, QStringLiteral("z"));
    row("empty zero section", QStringLiteral("0;(0);"), 0, QStringLiteral("0"));
    row("negative section rounds to zero", QStringLiteral("0.0;(0.0);zero"), -0.01,
        QStringLiteral("zero"));
    // The zero section uses its own placeholders, so zero prints with one decimal, not two.
    row("zero section with digits", QStringLiteral("0.00;-0.00;0.0"), 0, QStringLiteral("0.0"));
    row("fourth section ignored", QStringLiteral("0;0;z;X"), 0, QStringLiteral("z"));
    // A picture without placeholders is copied as it stands, and the sign is dropped.
    row("text only ignores sign", QStringLiteral("abc"), -5, QStringLiteral("abc"));

    // Placeholders, point and quotes.
    row("optional decimals shown", QStringLiteral("0.##"), 1.5, QStringLiteral("1.5"));
    // When every optional decimal is dropped, the decimal point goes too.
    row("optional decimals hide point", QStringLiteral("0.##"), 1, QStringLiteral("1"));
    row("required then optional", QStringLiteral("0.0#"), 1.2, QStringLiteral("1.2"));
    row("required then optional full", QStringLiteral("0.0#"), 1.25, QStringLiteral("1.25"));
    // The leftmost 0 sets the minimum digit count: two positions here, so 5 prints as 05 although
    // a # follows.
    row("leftmost zero pads", QStringLiteral("#0#"), 5, QStringLiteral("05"));
    row("no integer placeholder", QStringLiteral(".00"), 12.5, QStringLiteral("12.50"));
    // Only the first point is the decimal point; a later one is literal text and the fraction
    // digits continue after it, so 1.25 prints as 1.2.5.
    row("second point is text", QStringLiteral("0.0.0"), 1.25, QStringLiteral("1.2.5"));
    // Text in single or double quotes is copied verbatim, semicolons and placeholder characters
    // included.
    row("quoted text", QStringLiteral("0 'kg;#0'"), 5, QStringLiteral("5 kg;#0"));
    row("double-quoted text", QStringLiteral("\"#\"0"), 5, QStringLiteral("#5"));
    // An unclosed quote runs to the end of the picture and hides the semicolon, leaving one
    // section, so the minus is added.
    row("unterminated quote", QStringLiteral("0 'a;0"), -5, QStringLiteral("-5 a;0"));

    // Non-finite values print as NAN, INF and -INF instead of digits.
    row("NaN", QStringLiteral("###0.0"), std::nan(""), QStringLiteral("NAN"));
    row("infinity", QStringLiteral("###0.0"), inf, QStringLiteral("INF"));
    row("minus infinity", QStringLiteral("###0.0"), -inf, QStringLiteral("-INF"));
}

void TestFormatFloat::pictures()
{
    QFETCH(QString, picture);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatFloat(picture, value), expected);
}

void TestFormatFloat::decimalSeparator()
{
    // The comma set here stays only until the next init resets the separator.
    SetDecimalSeparator(QLatin1Char(','));
    QCOMPARE(DecimalSeparator(), QLatin1Char(','));
    QCOMPARE(FormatFloat(QStringLiteral("# ### ##0.0"), 1234.5), QStringLiteral("1 234,5"));
    // Only the decimal point takes the separator; a literal point stays.
    QCOMPARE(FormatFloat(QStringLiteral("0.0'.'"), 1.25), QStringLiteral("1,3."));
}

// Random pictures and values: nothing may crash or trip a sanitizer, and the
// text holds only digits, signs, the separator and characters of the picture.
void TestFormatFloat::fuzz()
{
    // The alphabet mixes placeholders, points, semicolons, both quote kinds, signs, exponent
    // letters, Cyrillic and a tab, so random pictures hit quoting and section edge cases.
    const QString alphabet = QStringLiteral("0#.;, '\"%-кгЖ9eE\t");
    // A fixed seed gives the same pictures and values on every run, so a failure can be
    // reproduced.
    std::mt19937_64 random(20240611);
    // below(n) yields a value from 0 to n - 1.
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const double inf = std::numeric_limits<double>::infinity();
    const double special[] = {0.0,    -0.0,    std::nan(""), inf,     -inf,     1e300,
                              -1e300, 5e-324,  -5e-324,      1.7e308, -1.7e308, 0.5,
                              -0.5,   9.99999, 999999.95,    2.5e-10};

    for (int round = 0; round < 20000; ++round) {
        QString picture;
        const int parts = below(8);
        for (int p = 0; p < parts; ++p) {
            const QChar c = alphabet.at(below(int(alphabet.size())));
            // One part in twenty repeats its character up to 2999 times, to stress long runs of
            // placeholders or text.
            picture += below(20) == 0 ? QString(below(3000), c) : QString(c);
        }
        // A third of the values come from the special list; the rest reinterpret 64 random bits as
        // a double, which can produce NaNs, infinities and denormals.
        const double value = below(3) == 0 ? special[below(std::size(special))]
                                           : std::bit_cast<double>(quint64(random()));

        const QString text = FormatFloat(picture, value);
        // The output may use the picture's characters plus digits, minus, the point and the
        // letters of NAN and INF; the point is allowed because init leaves the separator at a
        // point.
        QSet<QChar> known(picture.cbegin(), picture.cend());
        for (QChar c : QStringLiteral("0123456789-.NAIF"))
            known.insert(c);
        // The 330 extra characters leave room for the 309 integer digits of values near 1.7e308,
        // plus a sign, a point and rounding carry.
        const bool sane = text.size() <= picture.size() + 330 &&
                          std::all_of(text.cbegin(), text.cend(),
                                      [&known](QChar c) { return known.contains(c); });
        if (!sane)
            QFAIL(qPrintable(picture + QStringLiteral(" -> ") + text));
    }
}

// QTEST_APPLESS_MAIN runs the slots without an application object, since formatting needs none.
QTEST_APPLESS_MAIN(TestFormatFloat)
#include "tst_formatfloat.moc"
