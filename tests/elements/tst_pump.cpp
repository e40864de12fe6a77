/*
 * Tests the pump element. An Outline lists the shapes a pump should draw; Draw paints them
 * straight onto a canvas, and the element's own rendering must match that picture pixel for pixel,
 * both unflipped and with VertFlip. Single-pixel rows then check the shapes' edges. Further tests
 * check that tiny sizes paint without a beep, which property writes repaint, and how the look is
 * saved to and loaded from an INI section. Both Render and Draw start from a white image, so the
 * two pictures differ only where the shapes do.
 */
#include "elements/pump.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <QTest>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;

QImage Render(TPump &pump)
{
    return RenderOver(pump, White);
}

// The drawing of a pump as integer coordinates, corners as the canvas takes
// them (right and bottom excluded).
struct Outline
{
    // Outlet is drawn as a rectangle and Body as an ellipse in that box, both with the red pen and
    // the yellow brush.
    QRect Outlet;
    QRect Body;
    // The arc is cut from the ellipse in ArcBox, running from ArcFrom to ArcTo.
    QRect ArcBox;
    QPoint ArcFrom;
    QPoint ArcTo;
    // Channel is filled with the brush alone, with no outline. It is filled after the body, so it
    // covers the body's outline where the two overlap.
    QRect Channel;
    // Walls is an open polyline drawn with the pen from its first point. Draw needs at least one
    // point.
    QPolygon Walls;
};

// Lets the rows give both corners, as the canvas takes them, instead of a position and a size.
QRect Corners(int x1, int y1, int x2, int y2)
{
    return Rect(x1, y1, x2, y2);
}

// The reference picture: the outline drawn straight onto a canvas.
QImage Draw(const Outline &outline, QSize size)
{
    // The background matches Render's, so only the shapes can differ between the two pictures.
    QImage image = FilledImage(size, White);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clRed);
    canvas.Brush().SetColor(clYellow);
    canvas.Rectangle(outline.Outlet);
    canvas.Ellipse(outline.Body);
    const QRect &box = outline.ArcBox;
    // Canvas Arc takes the excluded right and bottom corners, which left plus width and top plus
    // height give.
    canvas.Arc(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(),
               outline.ArcFrom.x(), outline.ArcFrom.y(), outline.ArcTo.x(), outline.ArcTo.y());
    canvas.FillRect(outline.Channel);
    canvas.MoveTo(outline.Walls.first().x(), outline.Walls.first().y());
    for (qsizetype i = 1; i < outline.Walls.size(); ++i)
        canvas.LineTo(outline.Walls[i].x(), outline.Walls[i].y());
    canvas.Finish();
    return image;
}

} // namespace

// Registers Outline so it can be a QTest column type and travel through QFETCH.
Q_DECLARE_METATYPE(Outline)

class TestPump : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void outline_data();
    void outline();
    void pixels_data();
    void pixels();
    void tinySizesPaintQuietly_data();
    void tinySizesPaintQuietly();
    void changesRepaint_data();
    void changesRepaint();
    void configRoundTrip();
    void configHandEditedColour();
    void configSaveFailures();
};

void TestPump::defaults()
{
    TPump pump;
    QCOMPARE(pump.size(), QSize(50, 50));
    QCOMPARE(pump.Brush()->Color(), clYellow);
    QCOMPARE(pump.Brush()->Style(), bsSolid);
    QCOMPARE(pump.Pen()->Color(), clRed);
    QCOMPARE(pump.Pen()->Width(), 1);
    QCOMPARE(pump.VertFlip(), false);
    QCOMPARE(pump.ConfigName(), QStringLiteral(".\\Colors.INI"));
}

void TestPump::outline_data()
{
    QTest::addColumn<bool>("vertFlip");
    QTest::addColumn<Outline>("expected");

    // Fractions of the 50-pixel default size are truncated. The thirds of 50, 16.67 and 33.33,
    // become 16 and 33, and 41.67 becomes 41.
    QTest::newRow("outlet right, inlet from the left")
        << false
        << Outline{Corners(33, 0, 50, 33),
                   Corners(16, 16, 50, 50),
                   Corners(16, 25, 33, 41),
                   {25, 41},
                   {25, 25},
                   Corners(0, 25, 25, 41),
                   QPolygon({{25, 41}, {0, 41}, {0, 25}, {25, 25}})};
    // 50 - 50/3 - 50/6 comes out as 24.99999... in double, so the mirrored
    // inlet ends one pixel further left than the unmirrored one.
    QTest::newRow("flipped: outlet left, inlet from the right")
        << true
        << Outline{Corners(0, 0, 16, 33),
                   Corners(0, 16, 33, 50),
                   Corners(16, 25, 33, 41),
                   {24, 25},
                   {24, 41},
                   Corners(24, 25, 50, 41),
                   QPolygon({{24, 41}, {49, 41}, {49, 25}, {24, 25}})};
}

void TestPump::outline()
{
    QFETCH(bool, vertFlip);
    QFETCH(Outline, expected);
    TPump pump;
    pump.SetVertFlip(vertFlip);
    const QImage actual = Render(pump);
    const QImage reference = Draw(expected, pump.size());
    // On a mismatch, the message lists the pixels that differ.
    QVERIFY2(actual == reference, PixelDifferences(actual, reference).constData());
}

void TestPump::pixels_data()
{
    QTest::addColumn<bool>("vertFlip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    // The right and bottom corners are excluded, so the outlet's last column is 49, not 50.
    QTest::newRow("outlet top left") << false << QPoint(33, 0) << Red;
    QTest::newRow("outlet top right") << false << QPoint(49, 0) << Red;
    QTest::newRow("outlet left edge") << false << QPoint(33, 10) << Red;
    QTest::newRow("outlet right edge") << false << QPoint(49, 10) << Red;
    QTest::newRow("outlet inside") << false << QPoint(41, 8) << Yellow;
    // This is the column just left of the outlet, so it stays background.
    QTest::newRow("left of the outlet") << false << QPoint(32, 5) << White;
    QTest::newRow("body's right extreme") << false << QPoint(49, 33) << Red;
    QTest::newRow("body's bottom extreme") << false << QPoint(33, 49) << Red;
    QTest::newRow("body inside") << false << QPoint(40, 40) << Yellow;
    // This pixel lies inside the body's box but outside its curve.
    QTest::newRow("outside the body") << false << QPoint(47, 47) << White;
    // The channel fill covers the body's outline here, so the pixel reads Yellow, not Red.
    QTest::newRow("channel over the body's outline") << false << QPoint(17, 33) << Yellow;
    QTest::newRow("channel") << false << QPoint(5, 33) << Yellow;
    QTest::newRow("upper wall") << false << QPoint(10, 25) << Red;
    QTest::newRow("lower wall") << false << QPoint(10, 41) << Red;
    QTest::newRow("end wall") << false << QPoint(0, 33) << Red;
    QTest::newRow("above the inlet") << false << QPoint(10, 24) << White;
    QTest::newRow("below the inlet") << false << QPoint(10, 42) << White;

    // VertFlip moves the outlet to the left and the inlet to the right.
    QTest::newRow("flipped: outlet top left") << true << QPoint(0, 0) << Red;
    QTest::newRow("flipped: outlet right edge") << true << QPoint(15, 10) << Red;
    QTest::newRow("flipped: outlet inside") << true << QPoint(8, 5) << Yellow;
    // Column 16 is the outlet's excluded right corner, so it is background.
    QTest::newRow("flipped: right of the outlet") << true << QPoint(16, 5) << White;
    QTest::newRow("flipped: body's left extreme") << true << QPoint(0, 33) << Red;
    QTest::newRow("flipped: body's bottom extreme") << true << QPoint(16, 49) << Red;
    QTest::newRow("flipped: channel") << true << QPoint(40, 33) << Yellow;
    // The flipped walls stop at 49, one short of the width, where the unflipped end wall sits at
    // 0.
    QTest::newRow("flipped: end wall at 49") << true << QPoint(49, 33) << Red;
    QTest::newRow("flipped: upper wall reaches 49") << true << QPoint(49, 25) << Red;
    QTest::newRow("flipped: lower wall") << true << QPoint(40, 41) << Red;
    QTest::newRow("flipped: below the inlet") << true << QPoint(45, 42) << White;
}

void TestPump::pixels()
{
    QFETCH(bool, vertFlip);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TPump pump;
    pump.SetVertFlip(vertFlip);
    QCOMPARE(Render(pump).pixel(pixel), color);
}

void TestPump::tinySizesPaintQuietly_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("vertFlip");

    // At sizes down to 1 x 1 the fractions round to zero-sized shapes, and painting them must not
    // count as a failure.
    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    QTest::newRow("1 x 1 flipped") << QSize(1, 1) << true;
    QTest::newRow("2 x 3") << QSize(2, 3) << false;
    QTest::newRow("3 x 2 flipped") << QSize(3, 2) << true;
}

void TestPump::tinySizesPaintQuietly()
{
    QFETCH(QSize, size);
    QFETCH(bool, vertFlip);
    DialogRecorder recorder;
    TPump pump;
    pump.resize(size);
    pump.SetVertFlip(vertFlip);
    Render(pump);
    // A beep would mean the element treated the tiny size as broken geometry.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestPump::changesRepaint_data()
{
    // VertFlip false is the default, so writing it must not repaint.
    AddRepaintRows({
        {"Brush.Color", "Brush.Color", clLime, Repaint::Once},
        {"Pen.Style", "Pen.Style", int(psDot), Repaint::Once},
        {"VertFlip toggled", "VertFlip", true, Repaint::Once},
        {"VertFlip set to its value", "VertFlip", false, Repaint::Same},
    });
}

void TestPump::changesRepaint()
{
    TPump pump;
    CheckRepaintRow(pump);
}

void TestPump::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    TPump saved;
    saved.setObjectName("PumpKS");
    saved.SetConfigName(path);
    saved.Pen()->SetWidth(2);
    saved.Pen()->SetColor(clNavy);
    saved.Pen()->SetStyle(psDot);
    saved.Brush()->SetColor(clGreen);
    QVERIFY(saved.SaveConfig());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // clNavy is written as 8388608 (0x800000) and clGreen as 32768 (0x008000), blue in the high
    // byte; psDot is stored as 2.
    QCOMPARE(file.readAll(), QByteArray("[PumpKS]\r\nPenWidth=2\r\nPenColor=8388608\r\n"
                                        "PenStyle=2\r\nBrushColor=32768\r\n"));

    TPump loaded;
    loaded.setObjectName("PumpNS");
    loaded.SetConfigName(path);
    // The loading pump has another object name, so only the explicit section name finds the saved
    // look.
    QVERIFY(loaded.LoadConfig("PumpKS"));
    QCOMPARE(loaded.Pen()->Width(), 2);
    QCOMPARE(loaded.Pen()->Color(), clNavy);
    QCOMPARE(loaded.Pen()->Style(), psDot);
    QCOMPARE(loaded.Brush()->Color(), clGreen);

    // Its own section does not exist: nothing changes.
    TPump untouched;
    untouched.setObjectName("PumpNS2");
    untouched.SetConfigName(path);
    // Loading succeeds even though no section PumpNS2 exists, and the defaults stay.
    QVERIFY(untouched.LoadConfig(QString()));
    QCOMPARE(untouched.Brush()->Color(), clYellow);
    QCOMPARE(untouched.Pen()->Color(), clRed);
}

void TestPump::configHandEditedColour()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two hex notations: 0xFF sets the low byte, which reads back as red, and $FF0000 sets the
    // high byte, which reads back as blue.
    file.write("[PumpKS]\r\nBrushColor=0xFF\r\nPenColor=$FF0000\r\n");
    file.close();

    TPump pump;
    pump.setObjectName("PumpKS");
    pump.SetConfigName(path);
    QVERIFY(pump.LoadConfig(QString()));
    QCOMPARE(pump.Brush()->Color(), clRed);
    QCOMPARE(pump.Pen()->Color(), clBlue);
}

void TestPump::configSaveFailures()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TPump pump;
    pump.setObjectName("PumpKS");
    pump.SetConfigName(dir.filePath("config/Colors.INI"));
    // A plain file named config stands where the directory should be, so the save cannot create
    // its file.
    QVERIFY(!pump.SaveConfig());

    pump.SetConfigName(QString());
    // An empty config name makes the save fail as well.
    QVERIFY(!pump.SaveConfig());
}

QTEST_MAIN(TestPump)
#include "tst_pump.moc"
