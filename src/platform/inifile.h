#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

// Maps a path written the Windows way (".\config\FormMnemo.INI",
// ".\Colors.INI") to an absolute path of this system: backslashes become
// "/", a relative path is taken from the current directory (which the
// program sets to its own directory). The case of names is kept. An empty
// path stays empty.
QString NativeIniPath(const QString &classicPath);

// An INI profile file with the classic semantics.
//
// The file is Windows-1251 on disk; a character that the code page lacks is
// written as "?". It is read whole when constructed; writes change the copy
// in memory and UpdateFile() (or the destructor) writes the whole file at
// once through a temporary file renamed over the old one, so a failed write
// never leaves a truncated file. A missing file reads as empty. A file that
// exists but cannot be read also reads as empty and is never overwritten:
// UpdateFile() returns false.
//
// Lines: "[Name]" starts a section (text after "]" is ignored); "Key=Value"
// inside a section is a key, split at the first "="; the key and the value
// lose their surrounding white space, and a value between a pair of the same
// quotes ("D:\Temp" or 'x') reads without them, as the classic profile reader
// gives it; a line break written in a value becomes a space. A line whose first non-blank
// character is ";" is a comment. Comments, blank lines and lines that are none of the above (no
// "=", text before the first section, a "[" without "]") are ignored when reading and kept byte for
// byte when writing. Lines may end in "\r\n" or "\n"; the file is written with "\r\n" after every
// line.
//
// Section and key names match case-insensitively and the first match wins:
// of two sections or keys with the same name the first is read and written.
class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    // The mapped path of the file.
    QString FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "0x" or "$", with an optional sign and
    // surrounding spaces. A value from 0x80000000 to 0xFFFFFFFF wraps to the
    // negative int of the same bits. Anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // The same reading for callers that must tell a bad value from a missing
    // one: a missing key leaves `value` as it is and gives true; a value that
    // is not an integer leaves it as it is and gives false.
    bool TryReadInteger(const QString &section, const QString &key, int &value) const;
    // An integer as above; any non-zero value is true.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // A finite real with "," or "." as the decimal separator.
    double ReadFloat(const QString &section, const QString &key, double def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The key names of a section and the section names, in file order, each
    // name once.
    QStringList ReadSection(const QString &section) const;
    QStringList ReadSections() const;

    // A new key goes at the end of its section, before the blank lines that
    // close it; a new section at the end of the file. A changed key keeps the
    // spelling of its name in the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // The shortest text that reads back as the same double, with
    // DecimalSeparator() as the decimal separator.
    void WriteFloat(const QString &section, const QString &key, double value);
    // Removes every section of that name with all its lines.
    void EraseSection(const QString &section);
    // Removes every line of that key from the (first) section.
    void DeleteKey(const QString &section, const QString &key);

    // The file exists but could not be read (it then reads as empty).
    bool Unreadable() const { return m_unreadable; }
    // Writes the file when something changed. False when it cannot be
    // written or was not readable.
    bool UpdateFile();

private:
    struct Line
    {
        enum Kind
        {
            Other,
            Section,
            Key
        } kind = Other;
        QByteArray raw; // as on disk, without the line end
        QString name;   // of the section or key
        QString value;  // of a key
    };

    void Parse(const QByteArray &data);
    Line ParseLine(QByteArray raw);
    QByteArray Encode(const QString &text);
    // Index of the first section header of that name, or -1.
    qsizetype FindSection(const QString &section) const;
    // One past the last line of the section that starts at `header`.
    qsizetype SectionEnd(qsizetype header) const;
    // Index of the first line of the key in a section, or -1.
    qsizetype FindKey(const QString &section, const QString &key) const;

    QString m_fileName;
    QList<Line> m_lines;
    bool m_unreadable = false;
    bool m_modified = false;
    QStringDecoder m_decoder;
    QStringEncoder m_encoder;
};
