/*
 * Formats numbers with a picture of up to three ";"-separated sections for positive, negative and
 * zero values. FormatFloat picks a section, Round turns the magnitude into decimal digit strings
 * at the section's number of decimals, and Emit walks the section's tokens placing those digits.
 * The decimal separator is one shared character, read once from the system locale and replaceable
 * through SetDecimalSeparator; TryStrToFloat and FloatToStr convert plain text both ways.
 */
#include "platform/formatfloat.h"

#include <QList>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

QChar &Separator()
{
    // Set once on first use from the system locale, '.' when the locale gives none.
    static QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QLatin1Char('.') : point.at(0);
    }();
    return separator;
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Position of the closing quote of the quote at `open`, or the end of the text.
qsizetype QuoteEnd(QStringView text, qsizetype open)
{
    const qsizetype close = text.indexOf(text.at(open), open + 1);
    return close < 0 ? text.size() : close;
}

// The first three ";"-separated sections; a ";" inside quotes separates nothing.
QList<QStringView> Sections(QStringView picture)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (IsQuote(picture.at(i))) {
            // Jumping to the closing quote keeps a ";" inside quotes from separating; an unclosed
            // quote ends the scan.
            i = QuoteEnd(picture, i);
        } else if (picture.at(i) == QLatin1Char(';')) {
            sections.append(picture.sliced(start, i - start));
            start = i + 1;
            // Any text after the third ";" is dropped.
            if (sections.size() == 3)
                return sections;
        }
    }
    sections.append(picture.sliced(start));
    return sections;
}

struct Token
{
    enum Kind
    {
        Digit,
        Point,
        Text
    } kind;
    QStringView text; // for Text
};

struct Section
{
    QList<Token> tokens;
    int intPlaces = 0; // digit placeholders before the point
    int intMin = 0;    // integer digits always shown
    int fracPlaces = 0;
    int fracMin = 0;

    bool HasDigits() const { return intPlaces + fracPlaces > 0; }
};

Section ParseSection(QStringView text)
{
    Section s;
    bool afterPoint = false;
    int firstIntZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsQuote(c)) {
            const qsizetype close = QuoteEnd(text, i);
            s.tokens.append(Token{Token::Text, text.sliced(i + 1, close - i - 1)});
            i = close;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            s.tokens.append(Token{Token::Digit, {}});
            if (afterPoint) {
                // Each "0" after the point raises the minimum to its position, so "0.0#" shows at
                // least one decimal and at most two.
                ++s.fracPlaces;
                if (zero)
                    s.fracMin = s.fracPlaces;
            } else {
                if (zero && firstIntZero < 0)
                    firstIntZero = s.intPlaces;
                ++s.intPlaces;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            s.tokens.append(Token{Token::Point, {}});
            afterPoint = true;
        } else {
            s.tokens.append(Token{Token::Text, text.sliced(i, 1)});
        }
    }
    if (firstIntZero >= 0)
        s.intMin = s.intPlaces - firstIntZero;
    return s;
}

// A non-negative finite value rounded to `fracDigits` decimals: its integer
// digits without leading zeros and exactly `fracDigits` decimals.
struct Rounded
{
    QString intDigits;
    QString fracDigits;

    bool IsZero() const
    {
        return intDigits.isEmpty() && std::all_of(fracDigits.cbegin(), fracDigits.cend(),
                                                  [](QChar c) { return c == QLatin1Char('0'); });
    }
};

Rounded Round(double magnitude, int fracDigits)
{
    // "d.dddddddddddddde±x": the value is d.ddd... times ten to the power exp.
    const QString text = QString::number(magnitude, 'e', 14);
    // Fifteen significant digits: the leading one and the 14 after the point.
    QString digits = text.left(1) + text.mid(2, 14);
    int exp = text.mid(text.indexOf(QLatin1Char('e')) + 1).toInt();

    // keep counts significant digits up to the last wanted decimal; e.g. 1234.5678 with 2 decimals
    // has exp 3, keep 6, and the "8" at index 6 rounds "123456" up to "123457", giving integer
    // "1234" and decimals "57".
    const qsizetype keep = qsizetype(exp) + 1 + fracDigits;
    if (keep < 0) {
        // A negative keep means the value lies below half of the last decimal, so every digit
        // becomes zero.
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            qsizetype i = keep - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9'))
                digits[i--] = QLatin1Char('0');
            // All nines carry into a new leading 1 and one more power of ten; e.g. 0.996 with 2
            // decimals becomes "100" with exp 0, that is 1.00, and 0.006 (keep 0) becomes "1" with
            // exp -2, that is 0.01.
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++exp;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            }
        }
    }
    const auto digitAt = [&](qsizetype j) {
        // Positions before the first or after the last kept digit read as zero.
        return j >= 0 && j < digits.size() ? digits.at(j) : QLatin1Char('0');
    };
    Rounded r;
    for (qsizetype j = 0; j <= exp; ++j)
        r.intDigits += digitAt(j);
    // Leading zeros are stripped, so a value below one has empty integer digits, which IsZero and
    // Emit rely on.
    while (r.intDigits.startsWith(QLatin1Char('0')))
        r.intDigits.remove(0, 1);
    r.fracDigits.reserve(fracDigits);
    for (int k = 0; k < fracDigits; ++k)
        r.fracDigits += digitAt(qsizetype(exp) + 1 + k);
    return r;
}

QString Emit(const Section &s, const Rounded &r)
{
    // The integer digits are padded with zeros up to intMin.
    const qsizetype width = std::max<qsizetype>(r.intDigits.size(), s.intMin);
    const QString intDigits = QString(width - r.intDigits.size(), QLatin1Char('0')) + r.intDigits;
    // How many more integer digits there are than placeholders; negative when there are fewer.
    const qsizetype offset = width - s.intPlaces;
    // Decimals shown run from fracMin to the last nonzero one; e.g. "0.0##" shows 1.2 as "1.2" and
    // 1.25 as "1.25".
    qsizetype fracShown = s.fracMin;
    for (qsizetype k = r.fracDigits.size() - 1; k >= fracShown; --k) {
        if (r.fracDigits.at(k) != QLatin1Char('0')) {
            fracShown = k + 1;
            break;
        }
    }

    QString out;
    bool afterPoint = false;
    bool digitWritten = false;
    qsizetype intIndex = 0;
    qsizetype fracIndex = 0;
    for (const Token &t : s.tokens) {
        switch (t.kind) {
        case Token::Digit:
            if (afterPoint) {
                if (fracIndex < fracShown)
                    out += r.fracDigits.at(fracIndex++);
            } else {
                // The first placeholder takes every digit beyond the others.
                const qsizetype first = intIndex == 0 ? 0 : intIndex + offset;
                for (qsizetype j = std::max<qsizetype>(first, 0); j <= intIndex + offset; ++j) {
                    out += intDigits.at(j);
                    digitWritten = true;
                }
                ++intIndex;
            }
            break;
        case Token::Point:
            // With no integer placeholders the whole integer part is written at the point, e.g.
            // ".00" shows 12.5 as "12.50".
            if (s.intPlaces == 0)
                out += intDigits;
            // The separator appears only when at least one decimal follows.
            if (fracShown > 0)
                out += DecimalSeparator();
            afterPoint = true;
            break;
        case Token::Text:
            // Text between integer placeholders is kept only once a digit has been written, so it
            // disappears along with leading digits that are not shown.
            if (afterPoint || intIndex == 0 || intIndex == s.intPlaces || digitWritten)
                out += t.text;
            break;
        }
    }
    return out;
}

} // namespace

QChar DecimalSeparator()
{
    return Separator();
}

void SetDecimalSeparator(QChar separator)
{
    Separator() = separator;
}

QString FormatFloat(const QString &picture, double value)
{
    // NaN and infinities bypass the picture.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QList<QStringView> texts = Sections(picture);
    const Section positive = ParseSection(texts.at(0));
    const bool negative = value < 0;
    // A negative section is used only when present and not empty; it is then written as it stands,
    // with no minus added.
    const bool ownNegative = negative && texts.size() > 1 && !texts.at(1).isEmpty();
    const Section section = ownNegative ? ParseSection(texts.at(1)) : positive;

    const Rounded rounded = Round(std::fabs(value), section.fracPlaces);
    // Zero is tested after rounding, so -0.001 under "0.00" takes the zero section, or the
    // positive one, and gets no minus sign.
    if (rounded.IsZero()) {
        const bool ownZero = texts.size() > 2 && !texts.at(2).isEmpty();
        const Section zero = ownZero ? ParseSection(texts.at(2)) : positive;
        return Emit(zero, Round(0.0, zero.fracPlaces));
    }
    const QString text = Emit(section, rounded);
    // The minus is added only to a section with digit placeholders.
    return negative && !ownNegative && section.HasDigits() ? QLatin1Char('-') + text : text;
}

bool TryStrToFloat(const QString &text, double &value)
{
    QString plain = text.trimmed();
    // Either comma or point is taken as the decimal mark, read in the C locale; infinite and NaN
    // results are refused and leave `value` unchanged.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString FloatToStr(double value)
{
    // Up to 15 significant digits, with the shared separator in place of the point.
    QString text = QString::number(value, 'G', 15);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}
