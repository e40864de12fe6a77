/*
 * Keeps an INI file in memory as a list of lines, each holding its raw bytes and, for a header or
 * key, its decoded name and value. The constructor reads the whole file, and Parse splits it into
 * lines through ParseLine. Every read finds its line with FindSection, SectionEnd and FindKey,
 * which scan from the top, so the first case-insensitive match wins. Writes rebuild a line by
 * feeding newly encoded bytes back through ParseLine, which keeps the raw text and the parsed
 * fields in step, and set m_modified. UpdateFile, also run by the destructor, joins the raw lines
 * with CRLF and writes them out only when the copy was modified and the file was readable.
 */
#include "platform/inifile.h"

#include "platform/formatfloat.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives the value of an ASCII decimal or hex digit, or -1 when the character is no digit or its
// value reaches the base. The 99 marks a non-digit so that it fails for every base up to 16. For
// example, 'B' in base 10 gives 11, which is not below 10, so the result is -1.
int AsciiDigit(QChar c, int base)
{
    const char16_t u = c.unicode();
    int digit = 99;
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    return digit < base ? digit : -1;
}

// Accepts an optional sign, then an optional "0x" or "$" prefix, then at least one digit, all
// after trimming. Any other character, an empty digit run or a magnitude above 32 bits gives no
// value. The sign must come before the prefix: "-$10" reads as -16, while "$-10" fails.
std::optional<int> ParseInteger(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    } else if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = AsciiDigit(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + quint64(digit);
        // Checking after every digit keeps the 64-bit accumulator far from overflow, because
        // before the test it holds at most 0xFFFFFFFF times 16 plus 15.
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // A negative magnitude may reach 0x80000000, which is the lowest int, so "-0x80000000" reads
    // as that value. A larger negative magnitude such as "-0xFFFFFFFF" fails instead of wrapping.
    if (negative)
        return magnitude <= 0x80000000u ? std::optional<int>(int(-qint64(magnitude)))
                                        : std::nullopt;
    // 0x80000000 to 0xFFFFFFFF are the negative values of the same bits.
    return qint32(quint32(magnitude));
}

} // namespace

// absoluteFilePath leaves an absolute path as it is and puts the current directory in front of a
// relative one. cleanPath then removes "." and ".." parts, so ".\Colors.INI" becomes the current
// directory followed by "/Colors.INI".
QString NativeIniPath(const QString &classicPath)
{
    if (classicPath.isEmpty())
        return {};
    QString path = classicPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// m_unreadable is set only when the file exists but opening or reading it fails. A missing file
// leaves m_lines empty and still writable, so UpdateFile can create the file later.
TIniFile::TIniFile(const QString &fileName)
    : m_fileName(NativeIniPath(fileName))
    , m_decoder("windows-1251")
    , m_encoder("windows-1251")
{
    QFile file(m_fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    Parse(data);
}

TIniFile::~TIniFile()
{
    UpdateFile();
}

// A final "\n" adds no empty trailing line, because the loop stops once start passes the end. A
// last line without a line end is still kept. A blank line inside the file becomes an empty Other
// line, which is written back as it was.
void TIniFile::Parse(const QByteArray &data)
{
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray raw = data.sliced(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        m_lines.append(ParseLine(std::move(raw)));
        start = end + 1;
    }
}

// Whatever the line is classified as, its untrimmed raw bytes are kept, so Other lines and
// unchanged keys are written back byte for byte.
TIniFile::Line TIniFile::ParseLine(QByteArray raw)
{
    Line line;
    const QByteArray text = raw.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        // Once "]" is found this always holds, since index 0 is the "["; "[]" therefore gives a
        // section with an empty name.
        if (close > 0) {
            line.kind = Line::Section;
            line.name = m_decoder.decode(text.sliced(1, close - 1).trimmed());
        }
    } else if (!text.startsWith(';')) {
        const qsizetype equals = text.indexOf('=');
        const QByteArray key = text.left(equals).trimmed();
        // equals > 0 rejects both a missing "=" (index -1) and a line that starts with "=".
        if (equals > 0 && !key.isEmpty()) {
            line.kind = Line::Key;
            line.name = m_decoder.decode(key);
            line.value = m_decoder.decode(text.sliced(equals + 1).trimmed());
        }
    }
    line.raw = std::move(raw);
    return line;
}

// Encodes one code point at a time, so an unmappable character becomes a single "?" and does not
// affect its neighbours. A surrogate pair is passed whole, so a character outside the basic plane
// also gives exactly one "?".
QByteArray TIniFile::Encode(const QString &text)
{
    // One line per entry: a line break would split it.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QStringView codePoint = QStringView(text).sliced(i, pair ? 2 : 1);
        i += codePoint.size();
        if (codePoint == u"\r" || codePoint == u"\n") {
            out += ' ';
            continue;
        }
        // The converter writes SUB (0x1A) for a character outside the code page.
        const QByteArray byte = m_encoder.encode(codePoint);
        const bool mapped = byte.size() == 1 && (byte.at(0) != '\x1a' || codePoint == u"\x1a");
        out += mapped ? byte.at(0) : '?';
    }
    return out;
}

qsizetype TIniFile::FindSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).kind == Line::Section && SameName(m_lines.at(i).name, section))
            return i;
    }
    return -1;
}

// Stops at the next header of any name. A later header with the same name therefore starts a
// separate block that FindKey never searches.
qsizetype TIniFile::SectionEnd(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < m_lines.size() && m_lines.at(end).kind != Line::Section)
        ++end;
    return end;
}

qsizetype TIniFile::FindKey(const QString &section, const QString &key) const
{
    const qsizetype header = FindSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines.at(i).kind == Line::Key && SameName(m_lines.at(i).name, key))
            return i;
    }
    return -1;
}

namespace {

// A value written between a pair of the same quotes ("..." or '...') reads
// without them, as the classic profile reader gives it.
QString Unquoted(const QString &value)
{
    // Both ends must hold the same quote character, and there must be at least two characters. A
    // lone quote stays as it is, and a value opened with one kind of quote and closed with the
    // other keeps both.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const qsizetype i = FindKey(section, key);
    return i < 0 ? def : Unquoted(m_lines.at(i).value);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const qsizetype i = FindKey(section, key);
    return i < 0 ? def : ParseInteger(Unquoted(m_lines.at(i).value)).value_or(def);
}

bool TIniFile::TryReadInteger(const QString &section, const QString &key, int &value) const
{
    const qsizetype i = FindKey(section, key);
    if (i < 0)
        return true;
    const std::optional<int> parsed = ParseInteger(Unquoted(m_lines.at(i).value));
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

// A value that is not an integer falls back to def through ReadInteger, so "yes" read with def
// true gives true.
bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    const qsizetype i = FindKey(section, key);
    if (i < 0)
        return def;
    // TryStrToFloat leaves value untouched when it fails, so a malformed or non-finite entry gives
    // def.
    double value = def;
    TryStrToFloat(Unquoted(m_lines.at(i).value), value);
    return value;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKey(section, key) >= 0;
}

// Lists only the first section of that name. A key repeated in it appears once, in the spelling of
// its first line.
QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const qsizetype header = FindSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Line::Key && !keys.contains(line.name, Qt::CaseInsensitive))
            keys.append(line.name);
    }
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList sections;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Section && !sections.contains(line.name, Qt::CaseInsensitive))
            sections.append(line.name);
    }
    return sections;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Set even when the new value equals the old one, so UpdateFile then rewrites the file.
    m_modified = true;
    const QByteArray encodedValue = Encode(value);
    const qsizetype existing = FindKey(section, key);
    if (existing >= 0) {
        const QByteArray &raw = m_lines.at(existing).raw;
        // The new line is built from the file's own name bytes, trimmed, which keeps their
        // spelling. Leading indentation and blanks around "=" are lost.
        const QByteArray name = raw.left(raw.indexOf('=')).trimmed();
        m_lines[existing] = ParseLine(name + '=' + encodedValue);
        return;
    }
    const Line line = ParseLine(Encode(key) + '=' + encodedValue);
    const qsizetype header = FindSection(section);
    if (header < 0) {
        m_lines.append(ParseLine('[' + Encode(section) + ']'));
        m_lines.append(line);
        return;
    }
    qsizetype at = SectionEnd(header);
    // The scan stops just after the header, so a section holding only blank lines gets the key
    // directly below its header. Only blank lines are stepped over: a trailing comment stays above
    // the new key.
    while (at > header + 1 && m_lines.at(at - 1).raw.trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // FloatingPointShortest gives the fewest digits that read back as the same double. With "," as
    // the separator, ReadFloat still reads the value back, because TryStrToFloat accepts either
    // "," or ".".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    WriteString(section, key, text);
}

void TIniFile::EraseSection(const QString &section)
{
    // Searching again from the top after each removal catches every section of that name, since
    // the removal shifts the later indices. m_modified is set only when something was removed.
    for (qsizetype header = FindSection(section); header >= 0; header = FindSection(section)) {
        m_lines.remove(header, SectionEnd(header) - header);
        m_modified = true;
    }
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    // Repeats only within the first section of that name, because FindKey searches no other.
    for (qsizetype i = FindKey(section, key); i >= 0; i = FindKey(section, key)) {
        m_lines.removeAt(i);
        m_modified = true;
    }
}

bool TIniFile::UpdateFile()
{
    // An unreadable file is never written, so its unseen contents are not replaced by the empty
    // copy in memory. An unmodified file gives true without touching the disk, and the target
    // directory is created before writing.
    if (m_unreadable)
        return false;
    if (!m_modified)
        return true;
    if (m_fileName.isEmpty() || !QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        return false;
    QByteArray data;
    for (const Line &line : m_lines)
        data += line.raw + "\r\n";
    // A full disk leaves the old file, whole: never half a settings file.
    if (!WriteFileWhole(m_fileName, data))
        return false;
    // Cleared only after a successful write, so a later call, or the destructor, tries the write
    // again.
    m_modified = false;
    return true;
}
