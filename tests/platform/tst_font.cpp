/*
 * Tests TFont with Qt Test: its default state, which setters emit the Changed signal, how point
 * size and pixel height convert into each other, and how ToQFont maps the font onto a QFont. Each
 * data-driven slot is paired with a *_data function of the same name, and it fetches one row at a
 * time and builds a fresh TFont, so no row sees state left by another. Changes are passed as
 * std::function values, which is why FontChange is registered as a metatype.
 */
#include "platform/font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using FontChange = std::function<void(TFont &)>;
// Registration lets QTest store a FontChange in a data column and QFETCH it back out.
Q_DECLARE_METATYPE(FontChange)

class TestFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFont();
    void changeNotification_data();
    void changeNotification();
    void sizeAndHeight_data();
    void sizeAndHeight();
    void ownSizeKeepsTheHeight_data();
    void ownSizeKeepsTheHeight();
    void toQFontPixelSize_data();
    void toQFontPixelSize();
    void toQFontStyle();
};

void TestFont::newFont()
{
    // The default 8 pt gives a height of -11 because 8 * 4 / 3 = 10.67 rounds to 11, and a
    // negative height is how the tests express a size given in points.
    const TFont font;
    QCOMPARE(font.Name(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.Size(), 8);
    QCOMPARE(font.Height(), -11);
    QCOMPARE(font.Color(), clWindowText);
    QCOMPARE(font.Style(), TFontStyles());
}

void TestFont::changeNotification_data()
{
    QTest::addColumn<FontChange>("change");
    // emitted is how many times Changed must fire for the row's change; rows expecting zero check
    // that setting a value equal to the current one stays silent.
    QTest::addColumn<int>("emitted");

    QTest::newRow("same size") << FontChange([](TFont &f) { f.SetSize(8); }) << 0;
    // -11 is the height the default 8 pt already has, so switching units without changing the font
    // must not count as a change.
    QTest::newRow("height of the same size") << FontChange([](TFont &f) { f.SetHeight(-11); }) << 0;
    QTest::newRow("new size") << FontChange([](TFont &f) { f.SetSize(12); }) << 1;
    QTest::newRow("same name") << FontChange([](TFont &f) {
        f.SetName(QStringLiteral("MS Sans Serif"));
    }) << 0;
    QTest::newRow("new name") << FontChange([](TFont &f) {
        f.SetName(QStringLiteral("Times New Roman"));
    }) << 1;
    QTest::newRow("new colour") << FontChange([](TFont &f) { f.SetColor(clRed); }) << 1;
    QTest::newRow("same style") << FontChange([](TFont &f) { f.SetStyle({}); }) << 0;
    QTest::newRow("bold") << FontChange([](TFont &f) { f.SetStyle(fsBold); }) << 1;
    QTest::newRow("rotated") << FontChange([](TFont &f) { f.SetOrientation(900); }) << 1;
    // Assigning a font to itself or to an equal font must not emit.
    QTest::newRow("assign self") << FontChange([](TFont &f) { f.Assign(f); }) << 0;
    QTest::newRow("assign equal") << FontChange([](TFont &f) { f.Assign(TFont()); }) << 0;
    // Several properties change at once, yet the expected count is one, and the result must equal
    // the source afterwards.
    QTest::newRow("assign all changed") << FontChange([](TFont &f) {
        TFont other;
        other.SetName(QStringLiteral("Arial"));
        other.SetSize(14);
        other.SetColor(clBlue);
        other.SetStyle(fsItalic | fsUnderline);
        f.Assign(other);
        QVERIFY(f.SameAs(other));
    }) << 1;
}

void TestFont::changeNotification()
{
    QFETCH(FontChange, change);
    QFETCH(int, emitted);
    TFont font;
    // The spy is attached after construction, so only the row's change is counted.
    QSignalSpy spy(&font, &TFont::Changed);
    change(font);
    QCOMPARE(spy.count(), emitted);
}

void TestFont::sizeAndHeight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    // 96 / 72 = 4 / 3, rounded half away from zero both ways.
    QTest::newRow("8 pt") << 8 << -11;
    QTest::newRow("9 pt") << 9 << -12;
    QTest::newRow("10 pt") << 10 << -13;
    QTest::newRow("14 pt") << 14 << -19;
    QTest::newRow("24 pt") << 24 << -32;
    // A negative size is taken as a cell height: -15 * 4 / 3 = -20, and the height comes out as
    // +20, with the sign flipped as for positive sizes.
    QTest::newRow("negative size is a cell height") << -15 << 20;
}

void TestFont::sizeAndHeight()
{
    QFETCH(int, size);
    QFETCH(int, height);
    TFont font;
    // Each row is checked both ways, size to height on one font and height back to size on
    // another, so every pair must round-trip exactly.
    font.SetSize(size);
    QCOMPARE(font.Height(), height);
    TFont byHeight;
    byHeight.SetHeight(height);
    QCOMPARE(byHeight.Size(), size);
}

void TestFont::ownSizeKeepsTheHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("8 pt") << -11;
    // Between two whole points: converted back they would grow a pixel.
    QTest::newRow("14 px, 10.5 pt") << -14;
    // -18 px is 13.5 pt, which Size rounds to 14, and 14 pt converted back is 18.67, rounded to
    // 19; SetSize must recognise its own rounded value instead of growing the font.
    QTest::newRow("18 px, 13.5 pt") << -18;
    // A positive cell height must survive the same round trip.
    QTest::newRow("cell of 10 px") << 10;
}

void TestFont::ownSizeKeepsTheHeight()
{
    QFETCH(int, height);
    TFont font;
    font.SetHeight(height);
    QSignalSpy spy(&font, &TFont::Changed);
    // Feeding back the rounded Size must neither alter the stored height nor emit Changed.
    font.SetSize(font.Size());
    QCOMPARE(font.Height(), height);
    QCOMPARE(spy.count(), 0);
}

void TestFont::toQFontPixelSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::newRow("sans 8 pt") << QStringLiteral("MS Sans Serif") << -11;
    QTest::newRow("serif 14 pt") << QStringLiteral("Times New Roman") << -19;
    QTest::newRow("cell of 20 pixels") << QStringLiteral("Arial") << 20;
    QTest::newRow("cell of 40 pixels") << QStringLiteral("Times New Roman") << 40;
}

void TestFont::toQFontPixelSize()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    const QFont q = font.ToQFont();
    // A negative height maps to a QFont pixel size of its magnitude, and QFontInfo confirms the
    // resolved font kept it.
    if (height < 0) {
        QCOMPARE(q.pixelSize(), -height);
        QCOMPARE(QFontInfo(q).pixelSize(), -height);
    } else {
        // A positive height is the whole cell, so the ascent plus descent of the resolved font
        // must come within one pixel of it; on failure the message shows the measured sum.
        const QFontMetricsF metrics(q);
        QVERIFY2(qAbs(metrics.ascent() + metrics.descent() - height) <= 1.0,
                 qPrintable(QString::number(metrics.ascent() + metrics.descent())));
    }
}

void TestFont::toQFontStyle()
{
    TFont font;
    font.SetStyle(fsBold | fsStrikeOut);
    QFont q = font.ToQFont();
    QVERIFY(q.bold());
    QVERIFY(!q.italic());
    QVERIFY(!q.underline());
    QVERIFY(q.strikeOut());
    // The new style must clear the bold left by the previous one, not just add italic and
    // underline.
    font.SetStyle(fsItalic | fsUnderline);
    q = font.ToQFont();
    QVERIFY(!q.bold());
    QVERIFY(q.italic());
    QVERIFY(q.underline());
}

// QTEST_MAIN creates an application object before running the slots, which QFont, QFontInfo and
// QFontMetricsF need.
QTEST_MAIN(TestFont)
#include "tst_font.moc"
