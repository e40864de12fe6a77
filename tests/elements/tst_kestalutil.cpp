// The INI keys of pens, fonts and string lists.
#include "elements/kestalutil.h"

#include "platform/font.h"
#include "platform/inifile.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// All tests share one directory, and Write truncates, so a file reused by several data rows holds
// only the current row's bytes.
class TestKestalUtil : public QObject
{
    Q_OBJECT

private:
    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_dir;

    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Writes the exact bytes given, so tests control the keys and the CRLF endings; a failing
    // QVERIFY returns only from this helper.
    static void Write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private Q_SLOTS:
    void roundTrip()
    {
        TPen pen;
        pen.SetWidth(3);
        pen.SetColor(clSkyBlue);
        pen.SetStyle(psDashDot);
        TFont font;
        font.SetName(QStringLiteral("Times New Roman"));
        font.SetSize(14);
        font.SetColor(clBtnFace); // a system colour: negative on disk
        TStringList list;
        list.Assign(
            QStringList{QStringLiteral("50; 0"), QStringLiteral(""), QStringLiteral("Линия")});
        {
            TIniFile ini(Path("round.INI"));
            // Keys are the prefix plus a field name, as the reads below show: PenStyle, FontColor,
            // and for the list prefix P the items PL0, PL1 and PL2.
            QVERIFY(SavePenToIni(ini, QStringLiteral("Arrow5"), QStringLiteral("Pen"), pen));
            QVERIFY(SaveFontToIni(ini, QStringLiteral("Arrow5"), QStringLiteral("Font"), font));
            QVERIFY(SaveStringsToIni(ini, QStringLiteral("Arrow5"), QStringLiteral("P"), list));
            QVERIFY(ini.UpdateFile());
        }
        TIniFile ini(Path("round.INI"));
        // psDashDot is stored as its number, 3.
        QCOMPARE(ini.ReadString(QStringLiteral("Arrow5"), QStringLiteral("PenStyle"), {}),
                 QStringLiteral("3"));
        QCOMPARE(ini.ReadString(QStringLiteral("Arrow5"), QStringLiteral("FontColor"), {}),
                 QString::number(clBtnFace));
        QCOMPARE(ini.ReadString(QStringLiteral("Arrow5"), QStringLiteral("PL2"), {}),
                 QStringLiteral("Линия"));

        TPen pen2;
        TFont font2;
        TStringList list2;
        QVERIFY(LoadPenFromIni(ini, QStringLiteral("Arrow5"), QStringLiteral("Pen"), pen2));
        QVERIFY(LoadFontFromIni(ini, QStringLiteral("Arrow5"), QStringLiteral("Font"), font2));
        QVERIFY(LoadStringsFromIni(ini, QStringLiteral("Arrow5"), QStringLiteral("P"), list2));
        QVERIFY(pen2.SameAs(pen));
        QVERIFY(font2.SameAs(font));
        // The empty middle line survives the round trip.
        QCOMPARE(list2.Lines(), list.Lines());
    }

    // Each key read on its own; missing or unreadable ones keep the value.
    void readingKeepsWhatIsMissing()
    {
        // 0xFF loads as clRed; "wide" is no number, so the width stays 2; style 9 leaves the
        // default psSolid; with no size key the font keeps 12.
        Write(Path("part.INI"), "[P1]\r\nPenColor=0xFF\r\nPenWidth=wide\r\nPenStyle=9\r\n"
                                "FontName=Arial\r\n");
        TIniFile ini(Path("part.INI"));
        TPen pen;
        pen.SetWidth(2);
        LoadPenFromIni(ini, QStringLiteral("P1"), QStringLiteral("Pen"), pen);
        QCOMPARE(pen.Color(), clRed);
        QCOMPARE(pen.Width(), 2);
        QCOMPARE(pen.Style(), psSolid);
        TFont font;
        font.SetSize(12);
        LoadFontFromIni(ini, QStringLiteral("P1"), QStringLiteral("Font"), font);
        QCOMPARE(font.Name(), QStringLiteral("Arial"));
        QCOMPARE(font.Size(), 12);
    }

    void loadingStrings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("lines");
        const QStringList kept{QStringLiteral("kept")};
        // Without a Count, with a negative one, or with no section, loading fails and the list
        // keeps its old line.
        QTest::newRow("no count") << QByteArray("[S]\r\nL0=a\r\n") << false << kept;
        QTest::newRow("negative count") << QByteArray("[S]\r\nCount=-1\r\n") << false << kept;
        QTest::newRow("no section") << QByteArray("") << false << kept;
        // A valid count replaces the old contents, even with zero lines.
        QTest::newRow("empty list") << QByteArray("[S]\r\nCount=0\r\n") << true << QStringList{};
        // The missing L1 reads as "0".
        QTest::newRow("short list") << QByteArray("[S]\r\nCount=2\r\nL0=a\r\n") << true
                                    << QStringList{QStringLiteral("a"), QStringLiteral("0")};
        // A damaged count is bounded by the keys that are there.
        QTest::newRow("huge count")
            << QByteArray("[S]\r\nCount=2000000000\r\nL0=a\r\nL1=b\r\n") << true
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0")};
    }

    void loadingStrings()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, result);
        QFETCH(QStringList, lines);
        Write(Path("list.INI"), file);
        TIniFile ini(Path("list.INI"));
        TStringList list;
        list.Add(QStringLiteral("kept"));
        // An empty prefix makes the keys plain Count, L0, L1 and so on.
        QCOMPARE(LoadStringsFromIni(ini, QStringLiteral("S"), QString(), list), result);
        QCOMPARE(list.Lines(), lines);
    }
};

QTEST_MAIN(TestKestalUtil)
#include "tst_kestalutil.moc"
