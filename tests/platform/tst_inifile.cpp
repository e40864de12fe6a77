/*
 * Tests TIniFile, which loads an INI file, answers typed reads and writes changes back on
 * UpdateFile or destruction, and NativeIniPath, which turns a backslash path into an absolute one.
 * init gives each test a fresh temporary folder; WriteFile puts raw bytes at Path(), the object is
 * built over them, and FileContent reads the bytes back, so the results are compared byte for
 * byte. The decimal separator is set to a point in init and restored in cleanup, because ReadFloat
 * and WriteFloat depend on it. Cases cover case-insensitive cp1251 names, duplicates, quoting,
 * number parsing, rewrites that keep untouched lines, failure reporting and a fuzz loop over
 * random bytes.
 */
#include "platform/inifile.h"

#include "platform/formatfloat.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// Encodes text in the windows-1251 code page, the encoding the tests expect in the file, so
// Cyrillic content can be written and compared as raw bytes.
QByteArray Cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { SetDecimalSeparator(m_separator); }

    void readString_data();
    void readString();
    void readNumbers_data();
    void readNumbers();
    void readFloat_data();
    void readFloat();
    void listsSectionsAndKeys();
    void missingFile();
    void unreadableFile();
    void write_data();
    void write();
    void typedWritesReadBack();
    void eraseSectionAndDeleteKey();
    void destructorFlushes();
    void failedWriteReportsFalse();
    void nativePath_data();
    void nativePath();
    void classicPathUsesCurrentDirectory();
    void fuzz();

private:
    QString Path() const { return m_dir->filePath(QStringLiteral("Test.INI")); }
    void WriteFile(const QByteArray &content) const;
    QByteArray FileContent() const;

    // Owned here so that each init can replace it; QTemporaryDir deletes its folder and files when
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Captured at construction so cleanup can restore the separator the process started with.
    QChar m_separator = DecimalSeparator();
};

void TestIniFile::init()
{
    // Replacing the pointer removes the previous test's folder before a new one is made.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SetDecimalSeparator(QLatin1Char('.'));
}

void TestIniFile::WriteFile(const QByteArray &content) const
{
    QFile file(Path());
    // A failed check returns from this helper only; the calling test keeps running but is already
    // marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray TestIniFile::FileContent() const
{
    QFile file(Path());
    // A missing or unreadable file reads as the marker <missing>, which equals no expected
    // content, so it cannot pass as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // An expected value equal to def means the key must be absent, and readString checks
    // ValueExists against that.
    const QString def = QStringLiteral("<default>");
    const auto row = [](const char *tag, const QByteArray &content, const char *section,
                        const char *key, const QString &expected) {
        QTest::newRow(tag) << content << QString::fromUtf8(section) << QString::fromUtf8(key)
                           << expected;
    };
    row("exact", "[Main]\r\nColor=255\r\n", "Main", "Color", QStringLiteral("255"));
    row("names ignore case", "[Main]\r\nColor=255\r\n", "MAIN", "color", QStringLiteral("255"));
    // The file holds cp1251 bytes and the query differs in case, so names are matched after
    // decoding, with case ignored beyond ASCII.
    row("cyrillic names ignore case", Cp1251(QStringLiteral("[Цвета]\r\nФон=Синий\r\n")), "ЦВЕТА",
        "фон", QStringLiteral("Синий"));
    // Within a section the first key wins, and a later section with the same name in any case is
    // not merged: its keys cannot be found.
    row("duplicate key first wins", "[A]\nk=1\nK=2\n", "a", "k", QStringLiteral("1"));
    row("duplicate section first wins", "[A]\nk=1\n[a]\nk=2\n", "A", "k", QStringLiteral("1"));
    row("keys of a duplicate section hidden", "[A]\nk=1\n[a]\nj=3\n", "A", "j", def);
    // Blanks and tabs around section names, keys and values are trimmed, but inner runs stay.
    row("surrounding blanks trimmed", "[ A ]\n \tk  =  a  b \t\n", "A", "k",
        QStringLiteral("a  b"));
    row("double quotes dropped", "[A]\nk = \"D:\\Temp\" \n", "A", "k", QStringLiteral("D:\\Temp"));
    row("single quotes dropped", "[A]\nk='x y'\n", "A", "k", QStringLiteral("x y"));
    // Only one matching pair of outer quotes is removed; mismatched or lone quotes are kept.
    row("only one pair dropped", "[A]\nk=\"\"x\"\"\n", "A", "k", QStringLiteral("\"x\""));
    row("unmatched quotes kept", "[A]\nk=\"x'\n", "A", "k", QStringLiteral("\"x'"));
    row("a lone quote kept", "[A]\nk=\"\n", "A", "k", QStringLiteral("\""));
    row("empty quotes", "[A]\nk=\"\"\n", "A", "k", QString());
    row("value holds equals", "[A]\nk=a=b\n", "A", "k", QStringLiteral("a=b"));
    // An empty value still exists and returns an empty string, not the default.
    row("empty value is not the default", "[A]\nk=\n", "A", "k", QString());
    row("missing key", "[A]\nk=1\n", "A", "j", def);
    row("missing section", "[A]\nk=1\n", "B", "k", def);
    row("key of the next section", "[A]\n[B]\nk=1\n", "A", "k", def);
    row("key before any section", "k=1\n[A]\n", "A", "k", def);
    row("comment", "[A]\n;k=1\n", "A", "k", def);
    // A line starting with [ but lacking ] opens no section, so the key still belongs to A.
    row("bracket without close stays in section", "[A]\n[B\nk=1\n", "A", "k", QStringLiteral("1"));
    row("text after the bracket", "[A] ; note\nk=1\n", "A", "k", QStringLiteral("1"));
    row("last line without end", "[A]\r\nk=1", "A", "k", QStringLiteral("1"));
    // The explicit length of 10 keeps the NUL byte and what follows it, and the value must carry
    // the NUL through.
    row("NUL in value", QByteArray("[A]\nk=a\0b\n", 10), "A", "k",
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    WriteFile(content);
    const TIniFile ini(Path());
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("<default>")), expected);
    // ValueExists must be true exactly when ReadString did not return the default.
    QCOMPARE(ini.ValueExists(section, key), expected != QStringLiteral("<default>"));
}

// Integers read with a default of -7, booleans with a default of true.
void TestIniFile::readNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    QTest::newRow("decimal") << QByteArray("255") << 255 << true;
    QTest::newRow("negative") << QByteArray("-16777216") << -16777216 << true;
    QTest::newRow("plus sign") << QByteArray("+3") << 3 << true;
    // Booleans follow the integer: zero reads false, any other integer true, and an unparsable
    // value gives the default true.
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("spaces") << QByteArray("  42  ") << 42 << true;
    // Hex is accepted after 0x, 0X or $, also behind a minus sign.
    QTest::newRow("hex 0x") << QByteArray("0xFF") << 255 << true;
    QTest::newRow("hex 0X lower digits") << QByteArray("0Xff") << 255 << true;
    QTest::newRow("hex dollar") << QByteArray("$10") << 16 << true;
    QTest::newRow("negative hex") << QByteArray("-$10") << -16 << true;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647 << true;
    QTest::newRow("int min") << QByteArray("-2147483648") << int(0x80000000) << true;
    // Values that fit 32 unsigned bits wrap into int: 0xFF00000F is 4278190095 - 4294967296 =
    // -16777201, and 4294967295 is -1; anything wider, or below int min, gives the default.
    QTest::newRow("system colour wraps") << QByteArray("0xFF00000F") << -16777201 << true;
    QTest::newRow("decimal wraps") << QByteArray("4294967295") << -1 << true;
    QTest::newRow("above 32 bits") << QByteArray("4294967296") << -7 << true;
    QTest::newRow("hex above 32 bits") << QByteArray("$100000000") << -7 << true;
    QTest::newRow("below int min") << QByteArray("-2147483649") << -7 << true;
    QTest::newRow("empty") << QByteArray("") << -7 << true;
    QTest::newRow("prefix only") << QByteArray("0x") << -7 << true;
    QTest::newRow("letters") << QByteArray("abc") << -7 << true;
    // Trailing text, a fraction or an inner space makes the whole value invalid.
    QTest::newRow("trailing text") << QByteArray("12px") << -7 << true;
    QTest::newRow("real") << QByteArray("1.5") << -7 << true;
    QTest::newRow("inner space") << QByteArray("1 2") << -7 << true;
}

void TestIniFile::readNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    WriteFile("[S]\r\nK=" + value + "\r\n");
    const TIniFile ini(Path());
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -7), integer);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true), boolean);
    // TryReadInteger tells a bad value from a good one and keeps the old value.
    int tried = -7;
    const bool good = ini.TryReadInteger(QStringLiteral("S"), QStringLiteral("K"), tried);
    QCOMPARE(tried, integer);
    // Rows expecting -7 are the invalid ones, so good must be false for them; this holds because
    // no valid row parses to -7.
    QCOMPARE(good, integer != -7);
    int missing = 3;
    // A missing key is not an error: TryReadInteger returns true and leaves the variable
    // untouched.
    QVERIFY(ini.TryReadInteger(QStringLiteral("S"), QStringLiteral("Missing"), missing));
    QCOMPARE(missing, 3);
}

void TestIniFile::readFloat_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("point") << QByteArray("1.5") << 1.5;
    // Point and comma are both accepted as the decimal mark, although init has set the separator
    // to a point.
    QTest::newRow("comma") << QByteArray("1,5") << 1.5;
    QTest::newRow("negative") << QByteArray("-0,25") << -0.25;
    QTest::newRow("integer") << QByteArray("1952") << 1952.0;
    QTest::newRow("exponent") << QByteArray("1e+20") << 1e20;
    QTest::newRow("spaces") << QByteArray(" 2.5 ") << 2.5;
    // Mixed separators, words such as nan and inf, and overflow to infinity are all rejected and
    // give the default -9.
    QTest::newRow("two separators") << QByteArray("1.000,5") << -9.0;
    QTest::newRow("text") << QByteArray("abc") << -9.0;
    QTest::newRow("empty") << QByteArray("") << -9.0;
    QTest::newRow("nan") << QByteArray("nan") << -9.0;
    QTest::newRow("inf") << QByteArray("inf") << -9.0;
    QTest::newRow("overflow") << QByteArray("1e999") << -9.0;
}

void TestIniFile::readFloat()
{
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    WriteFile("[S]\r\nK=" + value + "\r\n");
    const TIniFile ini(Path());
    QCOMPARE(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("K"), -9.0), expected);
}

void TestIniFile::listsSectionsAndKeys()
{
    // The content has a key before any section, a duplicate key differing only in case, a comment,
    // an empty section and a second spelling of A.
    WriteFile("junk=1\r\n[A]\r\nx=1\r\ny=2\r\nX=3\r\n;z=4\r\n[B]\r\n[a]\r\nw=5\r\n");
    const TIniFile ini(Path());
    // Sections are listed once each, in file order, with their first spelling; the later [a] is
    // not repeated.
    QCOMPARE(ini.ReadSections(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // Lookup ignores case, and the list keeps only the first of duplicate keys, skips the
    // commented one and leaves out the keys of the later [a].
    QCOMPARE(ini.ReadSection(QStringLiteral("a")),
             QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // An empty section and a missing one both give an empty list; only SectionExists tells them
    // apart.
    QCOMPARE(ini.ReadSection(QStringLiteral("B")), QStringList());
    QCOMPARE(ini.ReadSection(QStringLiteral("C")), QStringList());
    QVERIFY(ini.SectionExists(QStringLiteral("b")));
    QVERIFY(!ini.SectionExists(QStringLiteral("C")));
}

void TestIniFile::missingFile()
{
    const QString path = m_dir->filePath(QStringLiteral("config/sub/Missing.INI"));
    {
        TIniFile ini(path);
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 5), 5);
        QVERIFY(!ini.SectionExists(QStringLiteral("S")));
        QVERIFY(ini.UpdateFile()); // nothing to write
        // With nothing changed, UpdateFile succeeds without creating the file.
        QVERIFY(!QFile::exists(path));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        QVERIFY(ini.UpdateFile()); // creates the missing folders
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A new file gets the section and key with CR LF line ends.
    QCOMPARE(file.readAll(), QByteArray("[S]\r\nK=v\r\n"));
}

void TestIniFile::unreadableFile()
{
    const QByteArray content("[S]\r\nK=1\r\n");
    WriteFile(content);
    // Clearing every permission makes the file unreadable for an ordinary user; the probe detects
    // when that does not hold.
    QFile::setPermissions(Path(), QFileDevice::Permissions());
    QFile probe(Path());
    if (probe.open(QIODevice::ReadOnly)) {
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSKIP("File permissions do not block reading here (running as root)");
    }
    {
        TIniFile ini(Path());
        // An unreadable file behaves as empty for reads, so the default comes back.
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 2);
        // UpdateFile must refuse to write a file it could not read, since writing would replace
        // content it never loaded.
        QVERIFY(!ini.UpdateFile());
    } // nor does the destructor overwrite it
    // Permissions are restored so the content can be compared and the temporary folder removed.
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(FileContent(), content);
}

// A write changes one line or adds lines; every other line stays as it was,
// ending in CR LF.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    const auto row = [](const char *tag, const QByteArray &content, const char *section,
                        const char *key, const QString &value, const QByteArray &expected) {
        QTest::newRow(tag) << content << QString::fromUtf8(section) << QString::fromUtf8(key)
                           << value << expected;
    };
    row("replace keeps other lines", "; settings\r\n[A]\r\nk=1\r\nj=2\r\n\r\n[B]\r\nk=2\r\n", "A",
        "k", QStringLiteral("5"), "; settings\r\n[A]\r\nk=5\r\nj=2\r\n\r\n[B]\r\nk=2\r\n");
    // The key keeps its spelling from the file, while the blanks around key and value are dropped
    // on rewrite.
    row("replace keeps key spelling", "[A]\r\n  Color = 1 \r\n", "a", "COLOR", QStringLiteral("2"),
        "[A]\r\nColor=2\r\n");
    row("replace first duplicate", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", QStringLiteral("9"),
        "[A]\r\nk=9\r\nk=2\r\n");
    row("replace in first duplicate section", "[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
        QStringLiteral("9"), "[A]\r\nk=9\r\n[A]\r\nk=2\r\n");
    // A new key goes after the last non-blank line of its section: ahead of blank lines, after a
    // trailing comment, straight after the header of an empty section.
    row("new key before blank lines", "[A]\r\nk=1\r\n\r\n\r\n[B]\r\n", "A", "j",
        QStringLiteral("2"), "[A]\r\nk=1\r\nj=2\r\n\r\n\r\n[B]\r\n");
    row("new key after comment", "[A]\r\nk=1\r\n; end of A\r\n[B]\r\n", "A", "j",
        QStringLiteral("2"), "[A]\r\nk=1\r\n; end of A\r\nj=2\r\n[B]\r\n");
    row("new key in empty section", "[A]\r\n\r\n[B]\r\n", "A", "j", QStringLiteral("2"),
        "[A]\r\nj=2\r\n\r\n[B]\r\n");
    // A last line without an end gets CR LF before the new line is added.
    row("new key at end of file", "[A]\r\nk=1", "A", "j", QStringLiteral("2"),
        "[A]\r\nk=1\r\nj=2\r\n");
    // A new section is appended at the end of the file, after any blank lines.
    row("new section at end", "[A]\r\nk=1\r\n\r\n", "B", "j", QStringLiteral("2"),
        "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n");
    row("new section in empty file", "", "B", "j", QStringLiteral("2"), "[B]\r\nj=2\r\n");
    // Lines that are neither key nor section, including an unclosed bracket, are kept byte for
    // byte, and the key after them is still found in A.
    row("garbage kept", "junk\r\n[A]\r\nno equals\r\n[B\r\n=x\r\nk=1\r\n", "A", "k",
        QStringLiteral("2"), "junk\r\n[A]\r\nno equals\r\n[B\r\n=x\r\nk=2\r\n");
    // Every line end is written as CR LF, including the ends of untouched lines.
    row("LF ends become CR LF", "[A]\nk=1\n;c\n", "A", "k", QStringLiteral("2"),
        "[A]\r\nk=2\r\n;c\r\n");
    // High bytes and a NUL on an untouched line are written back unchanged.
    row("other bytes kept",
        "[A]\r\n;" + Cp1251(QStringLiteral("Примечание")) +
            QByteArrayLiteral("\x98\x00\xFF\r\nk=1\r\n"),
        "A", "k", QStringLiteral("2"),
        "[A]\r\n;" + Cp1251(QStringLiteral("Примечание")) +
            QByteArrayLiteral("\x98\x00\xFF\r\nk=2\r\n"));
    row("cyrillic written in cp1251", "", "Цвета", "Фон", QStringLiteral("Синий"),
        Cp1251(QStringLiteral("[Цвета]\r\nФон=Синий\r\n")));
    // Characters the code page cannot hold are written as ?.
    row("outside code page becomes ?", "", "A", "k", QStringLiteral("a中€😀z"),
        "[A]\r\nk=a?\x88?z\r\n");
    // CR and LF in a value each become a space, keeping the value on one line, so a\r\nb is
    // written as a  b.
    row("line break becomes space", "", "A", "k", QStringLiteral("a\r\nb"), "[A]\r\nk=a  b\r\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    WriteFile(content);
    TIniFile ini(Path());
    ini.WriteString(section, key, value);
    QVERIFY(ini.UpdateFile());
    QCOMPARE(FileContent(), expected);
}

void TestIniFile::typedWritesReadBack()
{
    const QString s = QStringLiteral("S");
    {
        TIniFile ini(Path());
        ini.WriteInteger(s, QStringLiteral("Int"), -16777201);
        ini.WriteBool(s, QStringLiteral("Yes"), true);
        ini.WriteBool(s, QStringLiteral("No"), false);
        // Floats are written with the current separator, so the comma set here appears in the
        // file, and ReadFloat below accepts it.
        SetDecimalSeparator(QLatin1Char(','));
        ini.WriteFloat(s, QStringLiteral("Real"), 1.5);
        // 0.1 must be written in its shortest form and read back as the same double.
        ini.WriteFloat(s, QStringLiteral("Tenth"), 0.1);
        QVERIFY(ini.UpdateFile());
    }
    // Booleans are stored as 1 and 0.
    QCOMPARE(FileContent(),
             QByteArray("[S]\r\nInt=-16777201\r\nYes=1\r\nNo=0\r\nReal=1,5\r\nTenth=0,1\r\n"));
    const TIniFile ini(Path());
    QCOMPARE(ini.ReadInteger(s, QStringLiteral("Int"), 0), -16777201);
    QCOMPARE(ini.ReadBool(s, QStringLiteral("Yes"), false), true);
    QCOMPARE(ini.ReadBool(s, QStringLiteral("No"), true), false);
    QCOMPARE(ini.ReadFloat(s, QStringLiteral("Real"), 0), 1.5);
    QCOMPARE(ini.ReadFloat(s, QStringLiteral("Tenth"), 0), 0.1);
}

void TestIniFile::eraseSectionAndDeleteKey()
{
    WriteFile("[A]\r\nk=1\r\nj=2\r\nK=3\r\n[B]\r\nk=4\r\n; b\r\n[a]\r\nm=5\r\n");
    TIniFile ini(Path());
    // Every key of A matching k in any case is removed, both k=1 and K=3, as the file content
    // below shows, while k in B stays.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("K"));
    QVERIFY(!ini.ValueExists(QStringLiteral("A"), QStringLiteral("k")));
    QCOMPARE(ini.ReadString(QStringLiteral("B"), QStringLiteral("k"), QString()),
             QStringLiteral("4"));
    // Erasing a section removes its header and every line in it, the comment too; erasing a
    // missing section does nothing.
    ini.EraseSection(QStringLiteral("B"));
    ini.EraseSection(QStringLiteral("none"));
    QVERIFY(!ini.SectionExists(QStringLiteral("B")));
    QVERIFY(ini.UpdateFile());
    QCOMPARE(FileContent(), QByteArray("[A]\r\nj=2\r\n[a]\r\nm=5\r\n"));
    ini.EraseSection(QStringLiteral("A")); // both spellings
    QVERIFY(ini.UpdateFile());
    // The file is left existing and empty, since a missing file would read as <missing>.
    QCOMPARE(FileContent(), QByteArray());
}

void TestIniFile::destructorFlushes()
{
    WriteFile("[A]\r\nk=1\r\n");
    {
        TIniFile ini(Path());
        // Without an UpdateFile call, the change reaches the disk only through the destructor at
        // the end of this scope.
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    }
    QCOMPARE(FileContent(), QByteArray("[A]\r\nk=2\r\n"));
}

void TestIniFile::failedWriteReportsFalse()
{
    // A plain file stands where a folder is needed, so the target cannot be created, and the plain
    // file must be left as it was.
    WriteFile("not a folder");
    TIniFile ini(Path() + QStringLiteral("/Inside.INI"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    QVERIFY(!ini.UpdateFile());
    QCOMPARE(FileContent(), QByteArray("not a folder"));

    // An empty file name gives nothing to write to, so UpdateFile fails.
    TIniFile unnamed(QString{});
    unnamed.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    QVERIFY(!unnamed.UpdateFile());

    // A disk that fills while the file is written keeps the old file whole.
    WriteFile("[A]\r\nk=old\r\n");
    TIniFile full(Path());
    full.WriteString(QStringLiteral("A"), QStringLiteral("k"), QString(1500, QLatin1Char('x')));
    {
        // The limit holds for this scope only; UpdateFile must fail under it, and the old content
        // must survive, so a failed rewrite leaves no partly written file.
        const FileSizeLimit limit(1000);
        QVERIFY(limit.Applied());
        QVERIFY(!full.UpdateFile());
    }
    QCOMPARE(FileContent(), QByteArray("[A]\r\nk=old\r\n"));
}

void TestIniFile::nativePath_data()
{
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QString>("expected");

    // Expected paths are built from the current folder while the data is made; the test function
    // runs in the same folder.
    const QString cwd = QDir::currentPath();
    QTest::newRow("config file") << QStringLiteral(".\\config\\FormMnemo.INI")
                                 << cwd + QStringLiteral("/config/FormMnemo.INI");
    QTest::newRow("current folder")
        << QStringLiteral(".\\Colors.INI") << cwd + QStringLiteral("/Colors.INI");
    QTest::newRow("bare name") << QStringLiteral("GraphColors.INI")
                               << cwd + QStringLiteral("/GraphColors.INI");
    QTest::newRow("relative folder")
        << QStringLiteral("config\\Форма.ini") << cwd + QStringLiteral("/config/Форма.ini");
    // An absolute path is returned unchanged.
    QTest::newRow("absolute") << QStringLiteral("/etc/vastrel/X.INI")
                              << QStringLiteral("/etc/vastrel/X.INI");
    // An empty path stays empty and does not turn into the current folder.
    QTest::newRow("empty") << QString() << QString();
}

void TestIniFile::nativePath()
{
    QFETCH(QString, classic);
    QFETCH(QString, expected);
    QCOMPARE(NativeIniPath(classic), expected);
}

void TestIniFile::classicPathUsesCurrentDirectory()
{
    QDir(m_dir->path()).mkdir(QStringLiteral("config"));
    QFile file(m_dir->filePath(QStringLiteral("config/FormMnemo.INI")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Arrow5]\r\nColor=255\r\n");
    file.close();

    const QString saved = QDir::currentPath();
    // The object is built while the temporary folder is current, which is then restored at once;
    // FileName shows the path was made absolute at construction, and the read still succeeds
    // afterwards.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const TIniFile ini(QStringLiteral(".\\config\\FormMnemo.INI"));
    QDir::setCurrent(saved);
    QCOMPARE(ini.FileName(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow5"), QStringLiteral("Color"), 0), 255);
}

// Random bytes with INI punctuation, invalid code page bytes, NULs and huge
// lines: every read and a write back must work, and what was written reads
// back from the rewritten file.
void TestIniFile::fuzz()
{
    // A fixed seed gives the same inputs on every run, so failures can be reproduced.
    std::mt19937 random(1899);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const QByteArray pieces[] = {
        "[",    "]",        "=",  ";",     "\r\n",    "\n", "\r",  " ", QByteArray(1, '\0'),
        "\x98", "\xC0\xFF", "0x", "$",     "-",       "1",  "7,5", "A", "k",
        "[A]",  "[a]\n",    "k=", "K=1\n", "\xFF\xFE"};
    const QStringList names = {QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("Фон"),
                               QStringLiteral("New")};
    const QString value = QStringLiteral("x=1;Синий");

    for (int round = 0; round < 2000; ++round) {
        QByteArray content;
        const int count = below(60);
        for (int p = 0; p < count; ++p) {
            switch (below(10)) {
            case 0:
                // One run in a hundred is 200000 bytes long, to produce a huge line.
                content += QByteArray(below(100) == 0 ? 200000 : below(50), char(below(256)));
                break;
            case 1:
                content += char(below(256));
                break;
            default:
                // Most parts are INI punctuation, all three kinds of line end, number prefixes,
                // invalid code page bytes and ready-made section and key lines.
                content += pieces[below(std::size(pieces))];
            }
        }
        WriteFile(content);

        const QString section = names.at(below(int(names.size())));
        const QString key = names.at(below(int(names.size())));
        {
            TIniFile ini(Path());
            // Every key that ReadSection lists must exist, and every typed read of it must run,
            // whatever the value holds.
            for (const QString &s : ini.ReadSections()) {
                for (const QString &k : ini.ReadSection(s)) {
                    QVERIFY(ini.ValueExists(s, k));
                    ini.ReadString(s, k, QString());
                    ini.ReadInteger(s, k, 0);
                    ini.ReadBool(s, k, false);
                    ini.ReadFloat(s, k, 0.0);
                }
            }
            // Random erases and deletes are mixed in, so the write may have to recreate a section
            // or key just removed.
            if (below(4) == 0)
                ini.EraseSection(names.at(below(int(names.size()))));
            if (below(4) == 0)
                ini.DeleteKey(section, names.at(below(int(names.size()))));
            // The value holds =, ; and Cyrillic, all of which must survive the write and the read
            // back.
            ini.WriteString(section, key, value);
            // UpdateFile must succeed on any content, since the file is readable and its folder
            // writable.
            QVERIFY(ini.UpdateFile());
        }
        const TIniFile reread(Path());
        // A fresh object over the rewritten file must find the value, so each write must land
        // where a later read looks first.
        QCOMPARE(reread.ReadString(section, key, QString()), value);
    }
}

// QTEST_GUILESS_MAIN creates only a core application, enough for files and encoders.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
