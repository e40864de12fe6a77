/*
 * Parses layout text into elements and their properties. A line starting at column 0 is a header
 * "Class Name" or "Class Name in Parent", and an indented line is "Property = value" for the last
 * header. A value with open brackets may continue on further indented lines. TValueReader turns
 * each value text into a tree of strings, identifiers, numbers and lists, keeping numbers as
 * written for later conversion. Faults go into the error list with their line number, and parsing
 * carries on with the next line.
 */
#include "elements/layout.h"

#include <QRegularExpression>

namespace {

QString LineError(int line, const QString &text)
{
    return QStringLiteral("строка %1: %2").arg(line).arg(text);
}

bool IsIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Reads values from one text; false with a message on the first fault.
class TValueReader
{
public:
    // The reader holds a reference to text, so the text must outlive it; ParseLayout uses it as a
    // temporary over a local string.
    explicit TValueReader(const QString &text)
        : m_text(text)
    {
    }

    // A top-level comma list becomes a List and a single item stays itself: "10, 20, 80, 30" and
    // "[10, 20, 80, 30]" both give a four-item List, while "[10]" is a List but "10" a Number.
    bool ReadAll(TLayoutValue &value, QString &error)
    {
        QList<TLayoutValue> items;
        if (!ReadItems(items, QChar(), error))
            return false;
        SkipBlanks();
        // Anything left after the last item, as in "1 2", is an error rather than ignored.
        if (m_pos < m_text.size()) {
            error = QStringLiteral("лишний текст «%1»").arg(m_text.mid(m_pos));
            return false;
        }
        if (items.size() == 1) {
            value = items.constFirst();
        } else {
            value.Kind = TLayoutValue::List;
            value.Items = items;
        }
        return true;
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Comma-separated items up to `end` (or the end of the text).
    bool ReadItems(QList<TLayoutValue> &items, QChar end, QString &error)
    {
        SkipBlanks();
        // An empty list arises only when the closing mark comes first; a trailing comma as in
        // "[1,]" makes ReadItem fail on the ]. At the top level end is null, so empty text fails
        // in ReadItem with its own message.
        if (!end.isNull() && m_pos < m_text.size() && m_text.at(m_pos) == end)
            return true; // an empty list
        for (;;) {
            TLayoutValue item;
            if (!ReadItem(item, error))
                return false;
            items.append(item);
            SkipBlanks();
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            // Stops at anything but a comma, leaving the caller to check for ] or the end of the
            // text.
            return true;
        }
    }

    bool ReadItem(TLayoutValue &item, QString &error)
    {
        SkipBlanks();
        if (m_pos >= m_text.size()) {
            error = QStringLiteral("нет значения");
            return false;
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('"'))
            return ReadString(item, error);
        if (c == QLatin1Char('[')) {
            ++m_pos;
            item.Kind = TLayoutValue::List;
            if (!ReadItems(item.Items, QLatin1Char(']'), error))
                return false;
            SkipBlanks();
            if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char(']')) {
                error = QStringLiteral("список не закрыт знаком «]»");
                return false;
            }
            ++m_pos;
            return true;
        }
        // Identifiers are tried before numbers, so e5 is a name while 1e5 is a number.
        if (IsIdentifierStart(c)) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && IsIdentifierChar(m_text.at(m_pos)))
                ++m_pos;
            item.Kind = TLayoutValue::Identifier;
            item.Text = m_text.mid(start, m_pos - start);
            return true;
        }
        // Matches a signed decimal with optional fraction and exponent, or hexadecimal after 0x or
        // $. The anchored match must start exactly at m_pos.
        static const QRegularExpression number(QStringLiteral(
            R"([+-]?(0[xX][0-9A-Fa-f]+|\$[0-9A-Fa-f]+|(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
        const QRegularExpressionMatch match =
            number.match(m_text, m_pos, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            error = QStringLiteral("непонятное значение «%1»").arg(m_text.mid(m_pos));
            return false;
        }
        item.Kind = TLayoutValue::Number;
        // The token is kept as written; ToInteger and TryStrToFloat convert it later.
        item.Text = match.captured();
        m_pos += match.capturedLength();
        return true;
    }

    bool ReadString(TLayoutValue &item, QString &error)
    {
        ++m_pos; // the opening quote
        item.Kind = TLayoutValue::String;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c != QLatin1Char('"')) {
                item.Text.append(c);
                continue;
            }
            // A doubled quote inside a string stands for one quote: "a""b" reads as a"b.
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                item.Text.append(c);
                ++m_pos;
                continue;
            }
            return true;
        }
        error = QStringLiteral("строка в кавычках не закрыта");
        return false;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

// How many brackets of the text stay open, outside strings.
int OpenBrackets(const QString &text)
{
    // Each quote toggles the quoted state, so a doubled quote toggles twice and leaves it as it
    // was. The count goes negative on extra ], and the caller then stops gathering.
    int open = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            ++open;
        else if (!quoted && c == QLatin1Char(']'))
            --open;
    }
    return open;
}

} // namespace

QList<TLayoutElement> ParseLayout(const QString &text, QStringList &errors)
{
    static const QRegularExpression header(
        QStringLiteral(R"(^([A-Za-z_]\w*)\s+([A-Za-z_]\w*)(?:\s+in\s+([A-Za-z_]\w*))?\s*$)"));
    static const QRegularExpression property(QStringLiteral(R"(^\s+([A-Za-z_][\w.]*)\s*=(.*)$)"));

    // Any line-end style splits lines, and reported numbers are 1-based indexes into this list.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QList<TLayoutElement> elements;
    bool inElement = false;
    bool headerFailed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const QString &line = lines.at(i);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;

        // trimmed is not empty here, so line has a first character to test.
        if (!line.at(0).isSpace()) {
            const QRegularExpressionMatch match = header.match(line);
            inElement = match.hasMatch();
            // After a bad header inElement is false, so its properties are dropped, and
            // headerFailed keeps them from being reported a second time.
            headerFailed = !inElement;
            if (!inElement) {
                errors.append(
                    LineError(lineNumber, QStringLiteral("ожидается «Класс Имя» или «Класс Имя in "
                                                         "Родитель», а не «%1»")
                                              .arg(trimmed)));
                continue;
            }
            TLayoutElement element;
            element.Line = lineNumber;
            element.ClassName = match.captured(1);
            element.Name = match.captured(2);
            element.Parent = match.captured(3);
            elements.append(element);
            continue;
        }

        const QRegularExpressionMatch match = property.match(line);
        if (!match.hasMatch()) {
            errors.append(LineError(lineNumber, QStringLiteral("ожидается «Свойство = значение», "
                                                               "а не «%1»")
                                                    .arg(trimmed)));
            continue;
        }
        // A list may run over the indented lines that follow, up to the
        // next property or element.
        QString source = match.captured(2).trimmed();
        // Blank and comment lines inside it are skipped as everywhere else.
        while (OpenBrackets(source) > 0 && i + 1 < lines.size()) {
            const QString &next = lines.at(i + 1);
            const QString nextTrimmed = next.trimmed();
            if (nextTrimmed.isEmpty() || nextTrimmed.startsWith(QLatin1Char('#'))) {
                ++i;
                continue;
            }
            // Gathering stops at a new header or a new property line, so an unclosed list does not
            // swallow the next property; the reader then reports the open bracket.
            if (!next.at(0).isSpace() || property.match(next).hasMatch())
                break;
            source += QLatin1Char(' ') + nextTrimmed;
            ++i;
        }
        // The continuation lines were consumed above even here, so they are not read again as
        // separate properties.
        if (!inElement) {
            if (!headerFailed) // else its element was reported already
                errors.append(LineError(lineNumber, QStringLiteral("свойство вне элемента")));
            continue;
        }
        TLayoutProperty entry;
        // A property keeps the number of its first line even when its value spans several.
        entry.Line = lineNumber;
        entry.Name = match.captured(1);
        entry.Source = source;
        QString error;
        if (!TValueReader(source).ReadAll(entry.Value, error)) {
            errors.append(LineError(
                lineNumber,
                QStringLiteral("%1: %2: %3").arg(elements.constLast().Name, entry.Name, error)));
            continue;
        }
        // A property with a faulty value is left out while the rest of the element stays.
        elements.last().Properties.append(entry);
    }
    return elements;
}
