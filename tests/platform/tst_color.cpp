/*
 * Checks the conversions between TColor values, their cl names, text and QColor. Names must parse
 * in any letter case and print back under one spelling, and text may also be decimal or hex with a
 * 0x or $ prefix. Channels pack red into the low byte, system colours follow the application
 * palette, and clNone and clDefault map to transparency and the window colour.
 */
#include "platform/color.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

class TestColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedColors_data();
    void namedColors();
    void aliasesParseButAreNotNamed();
    void stringToColor_data();
    void stringToColor();
    void rgbChannels();
    void systemColorsFollowPalette();
    void specialValues();
};

void TestColor::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TColor>("value");
    // Red sits in the low byte, so clRed is 255 and clBlue is 16711680 (0xFF0000); the system
    // colours are negative because their high byte is 0xFF, as in clBtnFace, which is 0xFF00000F.
    QTest::newRow("red") << QStringLiteral("clRed") << TColor(255);
    QTest::newRow("lime") << QStringLiteral("clLime") << TColor(65280);
    QTest::newRow("blue") << QStringLiteral("clBlue") << TColor(16711680);
    QTest::newRow("green") << QStringLiteral("clGreen") << TColor(32768);
    QTest::newRow("navy") << QStringLiteral("clNavy") << TColor(8388608);
    QTest::newRow("white") << QStringLiteral("clWhite") << TColor(16777215);
    QTest::newRow("money green") << QStringLiteral("clMoneyGreen") << TColor(0xC0DCC0);
    QTest::newRow("sky blue") << QStringLiteral("clSkyBlue") << TColor(0xF0CAA6);
    QTest::newRow("cream") << QStringLiteral("clCream") << TColor(0xF0FBFF);
    QTest::newRow("medium grey") << QStringLiteral("clMedGray") << TColor(0xA4A0A0);
    QTest::newRow("none") << QStringLiteral("clNone") << TColor(0x1FFFFFFF);
    QTest::newRow("button face") << QStringLiteral("clBtnFace") << TColor(-16777201);
    QTest::newRow("scroll bar") << QStringLiteral("clScrollBar") << TColor(-16777216);
    QTest::newRow("info background") << QStringLiteral("clInfoBk") << TColor(-16777192);
}

void TestColor::namedColors()
{
    QFETCH(QString, name);
    QFETCH(TColor, value);
    // No expected value is -1, so a parse that reported success without writing its output would
    // fail the compare.
    TColor parsed = -1;
    QVERIFY(IdentToColor(name, parsed));
    QCOMPARE(parsed, value);
    // The upper-case retry shows that the lookup ignores case, and the reverse lookup must give
    // the mixed-case spelling listed in the row.
    QVERIFY(IdentToColor(name.toUpper(), parsed));
    QCOMPARE(parsed, value);
    QCOMPARE(ColorToIdent(value), name);
}

void TestColor::aliasesParseButAreNotNamed()
{
    TColor value = 0;
    // clLtGray and clDkGray are extra spellings: they parse, but ColorToIdent prints the main
    // name, and a colour with no name prints as an empty string.
    QVERIFY(IdentToColor(QStringLiteral("clLtGray"), value));
    QCOMPARE(value, clSilver);
    QCOMPARE(ColorToIdent(value), QStringLiteral("clSilver"));
    QVERIFY(IdentToColor(QStringLiteral("cldkgray"), value));
    QCOMPARE(ColorToIdent(value), QStringLiteral("clGray"));
    QCOMPARE(ColorToIdent(RGBColor(1, 2, 3)), QString());
    QVERIFY(!IdentToColor(QStringLiteral("clRedish"), value));
}

void TestColor::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TColor>("value");
    // Spaces around the text are dropped. Hex is read as 32 bits, so 0xFF0000FF wraps to
    // -16776961, while decimal text past the int range, such as 4278190095, is rejected.
    QTest::newRow("name") << QStringLiteral(" clred ") << true << clRed;
    QTest::newRow("decimal") << QStringLiteral("255") << true << clRed;
    QTest::newRow("negative decimal") << QStringLiteral("-16777201") << true << clBtnFace;
    QTest::newRow("0x hex") << QStringLiteral("0xFF") << true << clRed;
    QTest::newRow("0X lower digits") << QStringLiteral("0Xff0000") << true << clBlue;
    QTest::newRow("dollar hex") << QStringLiteral("$8000") << true << clGreen;
    QTest::newRow("hex wraps to negative")
        << QStringLiteral("0xFF0000FF") << true << TColor(-16776961);
    QTest::newRow("system colour in hex") << QStringLiteral("$FF00000F") << true << clBtnFace;
    QTest::newRow("hex of nine digits") << QStringLiteral("0x1FF0000FF") << false << TColor(7);
    QTest::newRow("hex with sign") << QStringLiteral("0x-FF") << false << TColor(7);
    QTest::newRow("bare prefix") << QStringLiteral("$") << false << TColor(7);
    QTest::newRow("decimal overflow") << QStringLiteral("4278190095") << false << TColor(7);
    QTest::newRow("garbage") << QStringLiteral("red") << false << TColor(7);
    QTest::newRow("empty") << QString() << false << TColor(7);
}

void TestColor::stringToColor()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(TColor, value);
    // 7 matches none of the successful values, so the failing rows show that the output is left as
    // it was when parsing fails.
    TColor parsed = 7;
    QCOMPARE(StringToColor(text, parsed), ok);
    QCOMPARE(parsed, value);
}

void TestColor::rgbChannels()
{
    const TColor color = RGBColor(0x12, 0x34, 0x56);
    // 0x12 red, 0x34 green and 0x56 blue pack into 0x563412, with red in the low byte and blue in
    // the third.
    QCOMPARE(color, TColor(0x563412));
    QCOMPARE(ColorToQColor(color), QColor(0x12, 0x34, 0x56));
    QCOMPARE(QColorToColor(QColor(0x12, 0x34, 0x56)), color);
    QCOMPARE(ColorToQColor(clRed), QColor(Qt::red));
}

void TestColor::systemColorsFollowPalette()
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    // The system colours are resolved at conversion time, so the new Button and Text roles show
    // through clBtnFace and clWindowText.
    QApplication::setPalette(palette);
    QCOMPARE(ColorToQColor(clBtnFace), QColor(1, 2, 3));
    QCOMPARE(ColorToQColor(clWindowText), QColor(4, 5, 6));
    // The desktop has no palette role: the fixed colour.
    QCOMPARE(ColorToQColor(clBackground), QColor(58, 110, 165));
}

void TestColor::specialValues()
{
    // clNone becomes a fully transparent QColor, and both a transparent and an invalid QColor come
    // back as clNone; clDefault resolves like clWindow.
    QCOMPARE(ColorToQColor(clNone).alpha(), 0);
    QCOMPARE(QColorToColor(QColor(Qt::transparent)), clNone);
    QCOMPARE(QColorToColor(QColor()), clNone);
    QCOMPARE(ColorToQColor(clDefault), ColorToQColor(clWindow));
}

QTEST_MAIN(TestColor)
#include "tst_color.moc"
