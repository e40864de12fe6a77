// The flow arrow: its picture, the bubbles travelling along a chain of
// arrows, its appearance in INI files and when it repaints.
#include "elements/arrow.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/formatfloat.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include <QFile>
#include <QTemporaryDir>

#include <QtTest>

#include <climits>
#include <limits>

namespace {

constexpr QRgb Background = 0xFF808080;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;

// Paints straight into an image, so that whatever an arrow draws beyond its
// own bounds shows.
class PaintedArrow : public TArrow
{
public:
    QImage Draw(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Background);
        TCanvas canvas(&image);
        Paint(canvas);
        return image;
    }
};

// Through the arrow's own paint event, where a paint error ends in a beep.
QImage Rendered(TArrow &arrow)
{
    return RenderOver(arrow, Background);
}

// The smallest rectangle of the pixels of a colour, or of every pixel that
// is not the background when `color` is the background.
QRect Ink(const QImage &image, QRgb color = Background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (color == Background ? pixel != Background : pixel == color)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The rows of column x that hold the colour, as top and bottom; an empty
// pair when none does.
QPair<int, int> ColumnSpan(const QImage &image, int x, QRgb color)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == color) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

QPair<int, int> RowSpan(const QImage &image, int y, QRgb color)
{
    return ColumnSpan(image.transformed(QTransform(0, 1, 1, 0, 0, 0)), y, color);
}

// The picture as text for failure messages: '.' background, 'R' red,
// 'W' white.
QByteArray Dump(const QImage &image)
{
    QByteArray text("\n");
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            text += c == Background ? '.' : c == Red ? 'R' : c == White ? 'W' : '#';
        }
        text += '\n';
    }
    return text;
}

QStringList Bubbles(TArrow &arrow)
{
    return arrow.BubbleList()->Lines();
}

QString ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

void WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestArrow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void valuesOnCreation_data();
    void valuesOnCreation();

    void defaultArrow();
    void verticalArrow();
    void direction_data();
    void direction();
    void noHead_data();
    void noHead();
    void headWidth_data();
    void headWidth();
    void bubblesAreDrawn();
    void degenerateGeometryBeepsOnce_data();
    void degenerateGeometryBeepsOnce();

    void bubbleChain_data();
    void bubbleChain();
    void chainedSourceStartsNothing();
    void steppingOneArrow_data();
    void steppingOneArrow();
    void loopingChainStepsOnceRound_data();
    void loopingChainStepsOnceRound();
    void deletedNextArrowIsForgotten();
    void bubbleListIsCopied();

    void saveThenLoad();
    void loadConfig_data();
    void loadConfig();
    void configFailures_data();
    void configFailures();

    void repaints_data();
    void repaints();
    void bubblesRepaintOnlyWhenStepped();
};

void TestArrow::initTestCase()
{
    // Bubble positions are compared as text.
    SetDecimalSeparator(QLatin1Char('.'));
}

void TestArrow::valuesOnCreation_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("ConfigName") << QByteArray("ConfigName") << QVariant(".\\Colors.INI");
    QTest::newRow("Angle") << QByteArray("Angle") << QVariant(0.0);
    QTest::newRow("Color") << QByteArray("Color") << QVariant(clRed);
    QTest::newRow("ArrowWidth") << QByteArray("ArrowWidth") << QVariant(3);
    QTest::newRow("EdgeLength") << QByteArray("EdgeLength") << QVariant(5);
    QTest::newRow("EdgeAngle") << QByteArray("EdgeAngle") << QVariant(60);
    QTest::newRow("BubbleLen") << QByteArray("BubbleLen") << QVariant(3);
    QTest::newRow("BubbleSpeed") << QByteArray("BubbleSpeed") << QVariant(2.0);
    QTest::newRow("BubbleInterval") << QByteArray("BubbleInterval") << QVariant(5);
    QTest::newRow("BubbleColor") << QByteArray("BubbleColor") << QVariant(clWhite);
    QTest::newRow("BubbleSource") << QByteArray("BubbleSource") << QVariant(false);
    QTest::newRow("size") << QByteArray("size") << QVariant(QSize(50, 50));
}

// Layout data sets and reads the arrow by these names.
void TestArrow::valuesOnCreation()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    TArrow arrow;
    const QVariant actual = arrow.property(property);
    QVERIFY(actual.isValid());
    QCOMPARE(actual, value);
}

// 50 by 50 at angle 0: R = 24, tail (1, 25), head base (44, 25), tip (49, 25).
void TestArrow::defaultArrow()
{
    PaintedArrow arrow;
    const QImage image = arrow.Draw(QSize(60, 60));
    const QByteArray dump = Dump(image.copy(0, 20, 60, 11));

    // The shaft, 3 pixels wide, from the tail to the head.
    for (int x = 1; x <= 43; ++x)
        QVERIFY2(ColumnSpan(image, x, Red) == qMakePair(24, 26), dump);
    // The head: filled from its base (44, 22) .. (44, 28) to the tip.
    QCOMPARE(ColumnSpan(image, 44, Red), qMakePair(22, 28));
    QCOMPARE(ColumnSpan(image, 47, Red), qMakePair(24, 26));
    QCOMPARE(ColumnSpan(image, 49, Red), qMakePair(25, 25));
    QCOMPARE(image.pixel(45, 23), Red);
    QCOMPARE(image.pixel(45, 27), Red);
    // Red only, and nothing beyond the tip or outside the head's rows.
    QCOMPARE(Ink(image), Ink(image, Red));
    QVERIFY2(Ink(image).right() == 49, dump);
    QCOMPARE(Ink(image).top(), 22);
    QCOMPARE(Ink(image).bottom(), 28);
}

// 32 by 270 at angle 90: R = 134, the shaft along x = 16 from (16, 269) up
// to the head base (16, 6), the tip at (16, 1).
void TestArrow::verticalArrow()
{
    PaintedArrow arrow;
    arrow.resize(32, 270);
    arrow.SetAngle(90);
    const QImage image = arrow.Draw(QSize(40, 280));

    for (int y = 7; y <= 269; ++y)
        QCOMPARE(RowSpan(image, y, Red), qMakePair(15, 17));
    // The head points upwards: its base is 7 wide, its tip one pixel.
    QCOMPARE(RowSpan(image, 1, Red), qMakePair(16, 16));
    QCOMPARE(RowSpan(image, 6, Red).first, 13);
    QCOMPARE(RowSpan(image, 6, Red).second, 19);
    QCOMPARE(Ink(image).top(), 1);
    QCOMPARE(Ink(image).left(), 13);
}

void TestArrow::direction_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPoint>("tail");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<QPoint>("beyondTip");

    // The centre is half the size in whole pixels, R half the longer side
    // less one.
    QTest::newRow("50 by 50, to the right")
        << QSize(50, 50) << 0.0 << QPoint(1, 25) << QPoint(49, 25) << QPoint(50, 25);
    QTest::newRow("51 by 31, odd sizes")
        << QSize(51, 31) << 0.0 << QPoint(1, 15) << QPoint(50, 15) << QPoint(51, 15);
    QTest::newRow("31 by 51, downwards")
        << QSize(31, 51) << -90.0 << QPoint(15, 1) << QPoint(15, 50) << QPoint(15, 51);
    QTest::newRow("50 by 50, to the left")
        << QSize(50, 50) << 180.0 << QPoint(49, 25) << QPoint(1, 25) << QPoint(0, 25);
    QTest::newRow("50 by 50, up and to the right")
        << QSize(50, 50) << 45.0 << QPoint(8, 42) << QPoint(42, 8) << QPoint(43, 7);
}

void TestArrow::direction()
{
    QFETCH(QSize, size);
    QFETCH(double, angle);
    QFETCH(QPoint, tail);
    QFETCH(QPoint, tip);
    QFETCH(QPoint, beyondTip);
    PaintedArrow arrow;
    arrow.resize(size);
    arrow.SetAngle(angle);
    const QImage image = arrow.Draw(QSize(60, 60));
    const QByteArray dump = Dump(image);

    QVERIFY2(image.pixel(tail) == Red, dump);
    QVERIFY2(image.pixel((tail + tip) / 2) == Red, dump);
    QVERIFY2(image.pixel(tip) == Red, dump);
    QVERIFY2(image.pixel(beyondTip) == Background, dump);
}

void TestArrow::noHead_data()
{
    QTest::addColumn<int>("edgeLength");

    QTest::newRow("edge length 0") << 0;
    QTest::newRow("negative edge length") << -3;
}

// Without a head the shaft runs to the far side of the circle, (49, 25).
void TestArrow::noHead()
{
    QFETCH(int, edgeLength);
    PaintedArrow arrow;
    arrow.SetEdgeLength(edgeLength);
    const QImage image = arrow.Draw(QSize(60, 60));

    QCOMPARE(arrow.EdgeLength(), 0);
    QCOMPARE(Ink(image).top(), 24);
    QCOMPARE(Ink(image).bottom(), 26);
    for (int x = 1; x <= 49; ++x)
        QCOMPARE(ColumnSpan(image, x, Red), qMakePair(24, 26));
}

void TestArrow::headWidth_data()
{
    QTest::addColumn<int>("edgeAngle");
    QTest::addColumn<int>("edgeLength");
    QTest::addColumn<int>("baseX");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");

    // The base is 2 tan(EdgeAngle / 2) EdgeLength wide about the shaft.
    QTest::newRow("60 degrees, 5 long: 5.8 wide") << 60 << 5 << 44 << 22 << 28;
    QTest::newRow("90 degrees, 5 long: 10 wide") << 90 << 5 << 44 << 20 << 30;
    QTest::newRow("60 degrees, 10 long: 11.5 wide") << 60 << 10 << 39 << 19 << 31;
    QTest::newRow("170 degrees, 1 long: 22.9 wide") << 170 << 1 << 48 << 14 << 36;
    QTest::newRow("20 degrees, 5 long: narrower than the shaft") << 20 << 5 << 44 << 24 << 26;
}

void TestArrow::headWidth()
{
    QFETCH(int, edgeAngle);
    QFETCH(int, edgeLength);
    QFETCH(int, baseX);
    QFETCH(int, top);
    QFETCH(int, bottom);
    PaintedArrow arrow;
    arrow.SetEdgeAngle(edgeAngle);
    arrow.SetEdgeLength(edgeLength);
    const QImage image = arrow.Draw(QSize(60, 60));

    QVERIFY2(ColumnSpan(image, baseX, Red) == qMakePair(top, bottom), Dump(image));
    QCOMPARE(Ink(image).top(), top);
    QCOMPARE(Ink(image).bottom(), bottom);
    QCOMPARE(Ink(image).right(), 49);
}

// Bubbles are dashes of BubbleLen in BubbleColor at their distance from
// the tail; a line that is no number is left out.
void TestArrow::bubblesAreDrawn()
{
    PaintedArrow arrow;
    arrow.BubbleList()->Assign(QStringList{"10", "no bubble", "30.5"});
    const QImage image = arrow.Draw(QSize(50, 50));

    // From (11, 25) to (14, 25) and from (31, 25) to (34, 25), 3 wide with
    // round ends.
    QCOMPARE(RowSpan(image.copy(0, 0, 22, 50), 25, White), qMakePair(10, 15));
    QCOMPARE(RowSpan(image.copy(22, 0, 28, 50), 25, White), qMakePair(30 - 22, 35 - 22));
    QCOMPARE(ColumnSpan(image, 12, White), qMakePair(24, 26));
    QCOMPARE(image.pixel(20, 25), Red);
    QCOMPARE(image.pixel(40, 25), Red);
}

void TestArrow::degenerateGeometryBeepsOnce_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QString>("bubble");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("blank");

    const QSize square(50, 50);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("angle NaN") << square << QVariantMap{{"Angle", nan}} << "" << 1 << true;
    QTest::newRow("angle infinite") << square << QVariantMap{{"Angle", -inf}} << "" << 1 << true;
    QTest::newRow("head longer than any picture")
        << square << QVariantMap{{"EdgeLength", INT_MAX}} << "" << 1 << true;
    // The shaft is drawn, the head that cannot exist is not.
    QTest::newRow("head opening 180")
        << square << QVariantMap{{"EdgeAngle", 180}} << "" << 1 << false;
    QTest::newRow("head opening 270")
        << square << QVariantMap{{"EdgeAngle", 270}} << "" << 1 << false;
    QTest::newRow("head opening 0") << square << QVariantMap{{"EdgeAngle", 0}} << "" << 1 << false;
    QTest::newRow("head opening -60")
        << square << QVariantMap{{"EdgeAngle", -60}} << "" << 1 << false;
    QTest::newRow("bubble far away") << square << QVariantMap() << "1e9" << 1 << false;
    QTest::newRow("longest bubble")
        << square << QVariantMap{{"BubbleLen", INT_MAX}} << "0" << 1 << false;
    // Without a head its opening does not matter.
    QTest::newRow("no head, opening 200")
        << square << QVariantMap{{"EdgeLength", 0}, {"EdgeAngle", 200}} << "" << 0 << false;
    QTest::newRow("1 by 1") << QSize(1, 1) << QVariantMap() << "" << 0 << false;
    QTest::newRow("200 by 1, bubble") << QSize(200, 1) << QVariantMap() << "5" << 0 << false;
    QTest::newRow("1 by 200 at 90 degrees")
        << QSize(1, 200) << QVariantMap{{"Angle", 90.0}} << "" << 0 << false;
}

// A geometry that cannot give pixels ends the paint with one beep and never
// becomes an int.
void TestArrow::degenerateGeometryBeepsOnce()
{
    QFETCH(QSize, size);
    QFETCH(QVariantMap, properties);
    QFETCH(QString, bubble);
    QFETCH(int, beeps);
    QFETCH(bool, blank);
    TArrow arrow;
    arrow.resize(size);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        QVERIFY(arrow.setProperty(it.key().toLatin1(), it.value()));
    if (!bubble.isEmpty())
        arrow.BubbleList()->Add(bubble);

    DialogRecorder recorder;
    const QImage image = Rendered(arrow);
    QCOMPARE(recorder.Beeps(), beeps);
    QCOMPARE(Ink(image).isEmpty(), blank);
}

void TestArrow::bubbleChain_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");

    // A and B are 50 by 50 (L = 48), BubbleLen 5, BubbleSpeed 2: a new bubble
    // starts at -5 once the newest has passed 5, and a bubble leaving A on a
    // whole position beyond 43 enters B at p - 48.
    QTest::newRow("1: first bubble") << 1 << QStringList{"-4"} << QStringList{};
    QTest::newRow("2: moved by the speed") << 2 << QStringList{"-2"} << QStringList{};
    QTest::newRow("6: newest passed 5") << 6 << QStringList{"6", "-5"} << QStringList{};
    QTest::newRow("25: handed over at 44")
        << 25 << QStringList{"44.1", "33", "21", "9", "-3"} << QStringList{"-4"};
    QTest::newRow("26: marked, not handed over again")
        << 26 << QStringList{"46.1", "35", "23", "11", "-1"} << QStringList{"-2"};
    QTest::newRow("27: gone beyond 48")
        << 27 << QStringList{"37", "25", "13", "1"} << QStringList{"0"};
    QTest::newRow("31: handed over at 45")
        << 31 << QStringList{"45.1", "33", "21", "9", "-3"} << QStringList{"8", "-3"};
    // B has no next arrow: its bubbles stay up to 48 and then leave.
    QTest::newRow("51: B at its end")
        << 51 << QStringList{"37", "25", "13", "1"} << QStringList{"48", "37", "25", "13", "1"};
    QTest::newRow("52: B's first has left")
        << 52 << QStringList{"39", "27", "15", "3"} << QStringList{"39", "27", "15", "3"};
}

void TestArrow::bubbleChain()
{
    QFETCH(int, steps);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    TArrow arrowA;
    TArrow arrowB;
    Rendered(arrowA); // the length of an arrow is known from its last paint
    Rendered(arrowB);
    arrowA.SetBubbleSource(true);
    arrowA.SetBubbleLen(5);
    arrowA.SetBubbleSpeed(2);
    arrowA.SetNextArrow(&arrowB);

    for (int step = 0; step < steps; ++step)
        arrowA.BubbleStep(false);
    QCOMPARE(Bubbles(arrowA), a);
    QCOMPARE(Bubbles(arrowB), b);
    // The chain's bubbles look alike.
    QCOMPARE(arrowB.BubbleLen(), 5);
    QCOMPARE(arrowB.BubbleSpeed(), 2.0);
}

// Only the arrow a window steps starts bubbles, never one stepped by its
// chain.
void TestArrow::chainedSourceStartsNothing()
{
    TArrow first;
    TArrow second;
    second.SetBubbleSource(true);
    first.SetNextArrow(&second);
    first.BubbleStep(false);
    QCOMPARE(Bubbles(second), QStringList());
    second.BubbleStep(false);
    QCOMPARE(Bubbles(second), QStringList{"-2"});
}

void TestArrow::steppingOneArrow_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<int>("bubbleLen");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("what is no number is dropped")
        << false << 3 << 2.0 << QStringList{"x", "10", "", "1e999"} << QStringList{"12"};
    QTest::newRow("comma read as the point")
        << false << 3 << 2.0 << QStringList{"10,5"} << QStringList{"12.5"};
    QTest::newRow("kept up to the end, not beyond")
        << false << 3 << 1.0 << QStringList{"47", "48"} << QStringList{"48"};
    QTest::newRow("no next arrow, no hand-over")
        << false << 3 << 2.0 << QStringList{"44"} << QStringList{"46"};
    QTest::newRow("speed NaN") << false << 3 << nan << QStringList{"10"} << QStringList{};
    QTest::newRow("speed infinite") << false << 3 << inf << QStringList{"10"} << QStringList{};
    QTest::newRow("speed backwards") << false << 3 << -2.0 << QStringList{"10"} << QStringList{"8"};
    QTest::newRow("first bubble of the shortest length")
        << true << INT_MIN << 2.0 << QStringList{} << QStringList{"2147483649"};
    QTest::newRow("first bubble of the longest length")
        << true << INT_MAX << 2.0 << QStringList{} << QStringList{"-2147483646"};
    QTest::newRow("next bubble of the shortest length")
        << true << INT_MIN << 0.0 << QStringList{"6"} << QStringList{"6", "2147483648"};
}

// One 50 by 50 arrow (L = 48) without a next arrow, one step.
void TestArrow::steppingOneArrow()
{
    QFETCH(bool, source);
    QFETCH(int, bubbleLen);
    QFETCH(double, speed);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TArrow arrow;
    Rendered(arrow);
    arrow.SetBubbleSource(source);
    arrow.SetBubbleLen(bubbleLen);
    arrow.SetBubbleSpeed(speed);
    arrow.BubbleList()->Assign(before);
    arrow.BubbleStep(false);
    QCOMPARE(Bubbles(arrow), after);
}

void TestArrow::loopingChainStepsOnceRound_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");

    // As in the straight chain, but what leaves the end comes back in at
    // the tail, after the bubbles that were there, and waits for the next
    // step.
    QTest::newRow("arrow into itself, handed over")
        << false << 25 << QStringList{"44.1", "33", "21", "9", "-3", "-4"} << QStringList{};
    QTest::newRow("arrow into itself, one step on")
        << false << 26 << QStringList{"46.1", "35", "23", "11", "-1", "-2"} << QStringList{};
    QTest::newRow("two arrows into each other, back in the first")
        << true << 49 << QStringList{"45.1", "33", "21", "9", "-3", "-4"}
        << QStringList{"44.1", "33", "21", "9", "-3"};
    QTest::newRow("two arrows into each other, one step on")
        << true << 50 << QStringList{"47.1", "35", "23", "11", "-1", "-2"}
        << QStringList{"46.1", "35", "23", "11", "-1"};
}

void TestArrow::loopingChainStepsOnceRound()
{
    QFETCH(bool, pair);
    QFETCH(int, steps);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    TArrow arrowA;
    TArrow arrowB;
    Rendered(arrowA);
    Rendered(arrowB);
    arrowA.SetBubbleSource(true);
    arrowA.SetBubbleLen(5);
    arrowA.SetBubbleSpeed(2);
    arrowA.SetNextArrow(pair ? &arrowB : &arrowA);
    arrowB.SetNextArrow(&arrowA);

    for (int step = 0; step < steps; ++step)
        arrowA.BubbleStep(false);
    QCOMPARE(Bubbles(arrowA), a);
    QCOMPARE(Bubbles(arrowB), b);
}

void TestArrow::deletedNextArrowIsForgotten()
{
    TArrow arrow;
    auto *next = new TArrow;
    arrow.SetNextArrow(next);
    arrow.SetBubbleSource(true);
    delete next;
    QVERIFY(!arrow.NextArrow());
    arrow.BubbleStep(false);
    QCOMPARE(Bubbles(arrow), QStringList{"-2"});
}

// The arrow keeps its own copy: the caller's list may change or go.
void TestArrow::bubbleListIsCopied()
{
    TArrow arrow;
    {
        TStringList list;
        list.Add("7");
        arrow.SetBubbleList(list);
        list.Add("9");
        QVERIFY(arrow.BubbleList() != &list);
    }
    QCOMPARE(Bubbles(arrow), QStringList{"7"});
    arrow.SetBubbleList(*arrow.BubbleList());
    QCOMPARE(Bubbles(arrow), QStringList{"7"});
    Rendered(arrow);
}

void TestArrow::saveThenLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Colors.INI");
    TArrow saved;
    saved.setObjectName("Arrow5");
    saved.SetConfigName(path);
    saved.SetArrowWidth(7);
    saved.SetColor(clBlue);
    saved.SetEdgeLength(9);
    saved.SetEdgeAngle(90);
    QVERIFY(saved.SaveConfig());
    QCOMPARE(ReadAll(path), "[Arrow5]\r\nArrowWidth=7\r\nColor=16711680\r\nEdgeLength=9\r\n"
                            "EdgeAngle=90\r\n");

    TArrow loaded;
    loaded.setObjectName("Arrow5");
    loaded.SetConfigName(path);
    QVERIFY(loaded.LoadConfig(QString()));
    QCOMPARE(loaded.ArrowWidth(), 7);
    QCOMPARE(loaded.Color(), clBlue);
    // Written, but not read back.
    QCOMPARE(loaded.EdgeLength(), 5);
    QCOMPARE(loaded.EdgeAngle(), 60);
}

void TestArrow::loadConfig_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("width");
    QTest::addColumn<TColor>("color");

    // The arrow is Arrow5 with ArrowWidth 3 and Color clBlue.
    QTest::newRow("empty section: own name, colour in hex") << true << "" << 4 << clRed;
    QTest::newRow("another arrow's section") << true << "Arrow7" << 8 << clLime;
    QTest::newRow("missing section") << true << "Arrow9" << 3 << clBlue;
    QTest::newRow("values that are no numbers") << true << "Arrow8" << 3 << clBlue;
    QTest::newRow("missing file") << false << "" << 3 << clBlue;
}

void TestArrow::loadConfig()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, section);
    QFETCH(int, width);
    QFETCH(TColor, color);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Colors.INI");
    if (fileExists)
        WriteFile(path, "[Arrow5]\r\nArrowWidth=4\r\nColor=0xFF\r\nEdgeLength=9\r\nEdgeAngle=90\r\n"
                        "[Arrow7]\r\nArrowWidth=8\r\nColor=65280\r\n"
                        "[Arrow8]\r\nArrowWidth=wide\r\nColor=\r\n");
    TArrow arrow;
    arrow.setObjectName("Arrow5");
    arrow.SetConfigName(path);
    arrow.SetColor(clBlue);

    QVERIFY(arrow.LoadConfig(section));
    QCOMPARE(arrow.ArrowWidth(), width);
    QCOMPARE(arrow.Color(), color);
    QCOMPARE(arrow.EdgeLength(), 5);
    QCOMPARE(arrow.EdgeAngle(), 60);
}

void TestArrow::configFailures_data()
{
    QTest::addColumn<QString>("configName"); // under the temporary directory
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("no ConfigName") << "" << false << false;
    QTest::newRow("a directory") << "folder" << false << false;
    QTest::newRow("below a file") << "plain.INI/Colors.INI" << false << true;
}

// Nothing is changed when the file cannot be read or written.
void TestArrow::configFailures()
{
    QFETCH(QString, configName);
    QFETCH(bool, saved);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    WriteFile(dir.filePath("plain.INI"), "[Arrow5]\r\nArrowWidth=4\r\n");
    TArrow arrow;
    arrow.setObjectName("Arrow5");
    arrow.SetConfigName(configName.isEmpty() ? QString() : dir.filePath(configName));

    QCOMPARE(arrow.SaveConfig(), saved);
    QCOMPARE(arrow.LoadConfig(QString()), loaded);
    QCOMPARE(arrow.ArrowWidth(), 3);
    QCOMPARE(arrow.Color(), clRed);
    QCOMPARE(ReadAll(dir.filePath("plain.INI")), "[Arrow5]\r\nArrowWidth=4\r\n");
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"folder", "plain.INI"}));
    QVERIFY(QDir(dir.filePath("folder")).isEmpty());
}

void TestArrow::repaints_data()
{
    AddRepaintRows({
        {"Angle unchanged", "Angle", 0.0, Repaint::Same},
        {"Angle", "Angle", 45.0, Repaint::Once},
        {"Color unchanged", "Color", clRed, Repaint::Same},
        {"Color", "Color", clBlue, Repaint::Once},
        {"ArrowWidth unchanged", "ArrowWidth", 3, Repaint::Same},
        {"ArrowWidth", "ArrowWidth", 4, Repaint::Once},
        {"EdgeLength unchanged", "EdgeLength", 5, Repaint::Same},
        {"EdgeLength", "EdgeLength", 6, Repaint::Once},
        {"EdgeAngle unchanged", "EdgeAngle", 60, Repaint::Same},
        {"EdgeAngle", "EdgeAngle", 90, Repaint::Once},
        {"BubbleLen", "BubbleLen", 7, Repaint::StoredOnly},
        {"BubbleSpeed", "BubbleSpeed", 3.5, Repaint::StoredOnly},
        {"BubbleInterval", "BubbleInterval", 9, Repaint::StoredOnly},
        {"BubbleColor", "BubbleColor", clBlack, Repaint::StoredOnly},
        {"BubbleSource", "BubbleSource", true, Repaint::StoredOnly},
        {"ConfigName", "ConfigName", "x.INI", Repaint::StoredOnly},
    });
}

void TestArrow::repaints()
{
    QWidget host;
    host.resize(100, 100);
    auto *arrow = new TArrow(&host);
    CheckRepaintRow(*arrow, ReadBack::Same);
}

// The bubble list and the chain are stored only; a step repaints, except the
// one that starts the first bubble.
void TestArrow::bubblesRepaintOnlyWhenStepped()
{
    QWidget host;
    host.resize(100, 100);
    auto *arrow = new TArrow(&host);
    auto *next = new TArrow(&host);
    next->move(50, 0);
    const int stored = PaintsOnChange(*arrow, [&] {
        arrow->setProperty("NextArrow", QVariant::fromValue(next));
        TStringList list;
        list.Add("3");
        arrow->SetBubbleList(list);
        arrow->BubbleList()->Clear();
        arrow->SetBubbleSource(true);
        arrow->BubbleStep(false);
    });
    QCOMPARE(stored, 0);
    QCOMPARE(arrow->NextArrow(), next);
    QCOMPARE(Bubbles(*arrow), QStringList{"-2"});

    QCOMPARE(PaintsOnChange(*arrow, [&] { arrow->BubbleStep(false); }), 1);
}

QTEST_MAIN(TestArrow)
#include "tst_arrow.moc"
