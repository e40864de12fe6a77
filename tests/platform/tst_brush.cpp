/*
 * Qt Test cases for TBrush. They check which setters emit Changed, how each brush style maps to a
 * Qt brush style in ToQBrush, and that a pattern image overrides the style. changeNotification
 * applies one lambda from the data table to a brush that already carries a red 8x8 pattern. It
 * counts Changed emissions with a QSignalSpy that is attached only after that setup.
 */
#include "platform/brush.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using BrushChange = std::function<void(TBrush &)>;
// Registering the std::function type lets a QTest data column carry lambdas, one brush change per
// row.
Q_DECLARE_METATYPE(BrushChange)

namespace {

// Two calls with the same colour give equal images, which the "equal pattern" row uses to show
// that an equal pattern emits nothing.
QImage Pattern(QRgb color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestBrush : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeNotification_data();
    void changeNotification();
    void toQBrush_data();
    void toQBrush();
    void bitmapOverridesStyle();
};

void TestBrush::changeNotification_data()
{
    QTest::addColumn<BrushChange>("change");
    QTest::addColumn<int>("emitted");

    // The brush under test starts solid white with a red pattern.
    QTest::newRow("same colour") << BrushChange([](TBrush &b) { b.SetColor(clWhite); }) << 0;
    QTest::newRow("new colour") << BrushChange([](TBrush &b) { b.SetColor(clYellow); }) << 1;
    QTest::newRow("same style") << BrushChange([](TBrush &b) { b.SetStyle(bsSolid); }) << 0;
    QTest::newRow("new style") << BrushChange([](TBrush &b) { b.SetStyle(bsClear); }) << 1;
    QTest::newRow("equal pattern")
        << BrushChange([](TBrush &b) { b.SetBitmap(Pattern(qRgb(255, 0, 0))); }) << 0;
    QTest::newRow("new pattern") << BrushChange([](TBrush &b) {
        b.SetBitmap(Pattern(qRgb(0, 0, 255)));
    }) << 1;
    // Replacing the pattern with a null image removes it, which counts as one change.
    QTest::newRow("pattern removed") << BrushChange([](TBrush &b) { b.SetBitmap(QImage()); }) << 1;
    QTest::newRow("assign self") << BrushChange([](TBrush &b) { b.Assign(b); }) << 0;
    // Colour, style and pattern all differ from the brush's, yet Assign is expected to emit
    // Changed once; the checks inside show the pattern's absence and the style are copied too.
    QTest::newRow("assign two changes") << BrushChange([](TBrush &b) {
        TBrush other;
        other.SetColor(clNavy);
        other.SetStyle(bsCross);
        b.Assign(other);
        QVERIFY(b.Bitmap().isNull());
        QCOMPARE(b.Style(), bsCross);
    }) << 1;
}

void TestBrush::changeNotification()
{
    QFETCH(BrushChange, change);
    QFETCH(int, emitted);
    TBrush brush;
    brush.SetBitmap(Pattern(qRgb(255, 0, 0)));
    // The spy is created after SetBitmap so that signals from the setup itself are not counted.
    QSignalSpy spy(&brush, &TBrush::Changed);
    change(brush);
    QCOMPARE(spy.count(), emitted);
}

void TestBrush::toQBrush_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("qtStyle");
    QTest::newRow("solid") << int(bsSolid) << int(Qt::SolidPattern);
    QTest::newRow("clear") << int(bsClear) << int(Qt::NoBrush);
    QTest::newRow("horizontal") << int(bsHorizontal) << int(Qt::HorPattern);
    QTest::newRow("vertical") << int(bsVertical) << int(Qt::VerPattern);
    QTest::newRow("forward diagonal") << int(bsFDiagonal) << int(Qt::FDiagPattern);
    QTest::newRow("backward diagonal") << int(bsBDiagonal) << int(Qt::BDiagPattern);
    QTest::newRow("cross") << int(bsCross) << int(Qt::CrossPattern);
    QTest::newRow("diagonal cross") << int(bsDiagCross) << int(Qt::DiagCrossPattern);
}

void TestBrush::toQBrush()
{
    QFETCH(int, style);
    QFETCH(int, qtStyle);
    TBrush brush;
    brush.SetColor(clGreen);
    brush.SetStyle(TBrushStyle(style));
    const QBrush q = brush.ToQBrush();
    QCOMPARE(int(q.style()), qtStyle);
    // With NoBrush the colour plays no part, so it is compared only for the other styles; clGreen
    // gives QColor(0,128,0).
    if (q.style() != Qt::NoBrush)
        QCOMPARE(q.color(), QColor(0, 128, 0));
}

void TestBrush::bitmapOverridesStyle()
{
    TBrush brush;
    brush.SetStyle(bsClear);
    // The style is clear, yet with a pattern set ToQBrush is expected to give a texture brush
    // built from that image.
    brush.SetBitmap(Pattern(qRgb(0, 0, 255)));
    const QBrush q = brush.ToQBrush();
    QCOMPARE(q.style(), Qt::TexturePattern);
    QCOMPARE(q.textureImage().pixel(3, 3), qRgb(0, 0, 255));
}

QTEST_MAIN(TestBrush)
#include "tst_brush.moc"
