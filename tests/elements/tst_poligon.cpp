/*
 * Tests the polygon element: its default look, how its point list becomes corners scaled to its
 * size and mirrored by XFlip, which pixels it paints, how it treats a faulty list or a huge
 * coordinate, when a property write repaints, and how it saves and loads its look in an INI
 * section. Every test builds its own element. A DialogRecorder catches message boxes and beeps so
 * the checks can count them. Pictures come from RenderOver on a white image, so unpainted pixels
 * read back as White.
 */
#include "elements/poligon.h"

#include "platform/dialogrecorder.h"
#include "platform/inifile.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <QTest>

namespace {

// Opaque ARGB values, as QImage::pixel returns them, so they compare directly with rendered
// pixels.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;

// Points as "x; y" lines on a 0 to 99 scale. The spacing around the semicolon varies on purpose:
// the last line has none.
const QStringList SpecimenLines = {"0; 0", "99; 35", "99; 65", "0;99"};
// The exact text of the single message a faulty list produces, trailing control characters
// included.
const QString BadCoordinates = "Правильно указываете координаты точек.\n\r";

// The element alone on a white image, as its parent would show it.
QImage Render(TPoligon &poligon)
{
    return RenderOver(poligon, White);
}

// Returns an empty array when the file cannot be opened, so a missing file fails the content
// comparison rather than the open.
QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot is one test; each *_data slot fills the table its namesake reads with QFETCH.
class TestPoligon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void cornersFollowSizeAndFlip();
    void painting_data();
    void painting();
    void faultyListKeepsShape();
    void changesReparseAndRepaint_data();
    void changesReparseAndRepaint();
    void hugeCoordinateBeepsOnce();
    void configRoundTrip();
    void configHandEditedAndMissing();
    void configSaveFailures();

private:
    // No test may wait on a real message box.
    DialogRecorder m_quiet;
};

void TestPoligon::defaults()
{
    DialogRecorder recorder;
    TPoligon poligon;
    QCOMPARE(poligon.size(), QSize(100, 100));
    QCOMPARE(poligon.Brush()->Color(), clYellow);
    QCOMPARE(poligon.Brush()->Style(), bsSolid);
    QCOMPARE(poligon.Pen()->Color(), clRed);
    QCOMPARE(poligon.Pen()->Width(), 1);
    QCOMPARE(poligon.ConfigName(), QStringLiteral(".\\Colors.INI"));
    QCOMPARE(poligon.XFlip(), false);
    // With the default list and a 100 x 100 size, the shape is a triangle with its apex at the top
    // centre.
    QCOMPARE(poligon.Corners(), QPolygon({{50, 0}, {0, 100}, {100, 100}}));
    QVERIFY(recorder.Messages().isEmpty());
}

// The element hands its size and XFlip to the list's corners.
void TestPoligon::cornersFollowSizeAndFlip()
{
    DialogRecorder recorder;
    TPoligon poligon;
    poligon.resize(53, 51);
    poligon.SetXFlip(true);
    poligon.PointList()->Assign(SpecimenLines);
    // The expected corners show the mapping: with XFlip, list x 0 lands on 53, the full width, and
    // x 99 on 0. List y 99 lands on 50, one short of the height.
    QCOMPARE(poligon.Corners(), QPolygon({{53, 0}, {0, 17}, {0, 33}, {53, 50}}));
    QVERIFY(recorder.Messages().isEmpty());
}

void TestPoligon::painting_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    // Pen pixels on the outline read Red, brush pixels inside read Yellow, and untouched ones stay
    // White.
    QTest::newRow("corner (0, 0)") << SpecimenLines << false << QPoint(0, 0) << Red;
    QTest::newRow("corner (52, 17)") << SpecimenLines << false << QPoint(52, 17) << Red;
    QTest::newRow("right edge down to 33") << SpecimenLines << false << QPoint(52, 32) << Red;
    // The corner lies at y 33, so one pixel past it the right column is outside the shape.
    QTest::newRow("right edge ends at 33") << SpecimenLines << false << QPoint(52, 34) << White;
    QTest::newRow("corner (0, 50)") << SpecimenLines << false << QPoint(0, 50) << Red;
    QTest::newRow("inside") << SpecimenLines << false << QPoint(20, 25) << Yellow;
    QTest::newRow("above the top edge") << SpecimenLines << false << QPoint(52, 5) << White;
    QTest::newRow("below the bottom edge") << SpecimenLines << false << QPoint(30, 48) << White;
    QTest::newRow("mirrored: left edge") << SpecimenLines << true << QPoint(0, 25) << Red;
    QTest::newRow("mirrored: inside") << SpecimenLines << true << QPoint(40, 25) << Yellow;
    QTest::newRow("mirrored: above the left edge")
        << SpecimenLines << true << QPoint(0, 5) << White;
    // Two points enclose no area, so not even the first point is painted.
    QTest::newRow("two lines draw nothing")
        << QStringList{"0; 0", "100; 100"} << false << QPoint(0, 0) << White;
}

void TestPoligon::painting()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, xFlip);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TPoligon poligon;
    poligon.resize(53, 51);
    poligon.SetXFlip(xFlip);
    poligon.PointList()->Assign(lines);
    QCOMPARE(Render(poligon).pixel(pixel), color);
}

// A faulty list is told to the operator once, however often a change of the
// look reads it again, and the shape stays.
void TestPoligon::faultyListKeepsShape()
{
    DialogRecorder recorder;
    TPoligon poligon;
    poligon.resize(53, 51);
    poligon.PointList()->Assign(SpecimenLines);
    const QPolygon before = poligon.Corners();

    // The third line has no second coordinate, which makes the whole list unreadable.
    poligon.PointList()->Assign(QStringList{"10; 10", "20; 20", "50"});
    // Each of these three changes to the look makes the element read the list again; none may
    // raise a second message or change the shape.
    poligon.Brush()->SetColor(clLime);
    poligon.Pen()->SetWidth(2);
    poligon.SetXFlip(true);
    QCOMPARE(poligon.Corners(), before);
    QCOMPARE(recorder.Messages().size(), 1);
    QCOMPARE(recorder.Messages().first().Text, BadCoordinates);
}

void TestPoligon::changesReparseAndRepaint_data()
{
    // Each row gives a tag, the property path, the value written and the expected repaint. XFlip
    // false equals the default, so that write must change nothing.
    AddRepaintRows({
        {"Brush.Color", "Brush.Color", clLime, Repaint::Once},
        {"Pen.Width", "Pen.Width", 3, Repaint::Once},
        {"XFlip toggled", "XFlip", true, Repaint::Once},
        {"XFlip set to its value", "XFlip", false, Repaint::Same},
    });
}

void TestPoligon::changesReparseAndRepaint()
{
    QFETCH(Repaint, expect);
    TPoligon poligon;
    const QPolygon before = poligon.Corners();

    // Inside an update the list announces nothing, so only the change
    // under test can make the element read the new lines.
    poligon.PointList()->BeginUpdate();
    poligon.PointList()->Assign(QStringList{"0; 0", "100; 0", "0; 100"});
    CheckRepaintRow(poligon);
    // Corners change exactly when the write repaints, because only a repainting change reparses
    // the held lines.
    QCOMPARE(poligon.Corners() != before, expect == Repaint::Once);
    // EndUpdate comes after the check, so the list's own announcement cannot stand in for the
    // change under test.
    poligon.PointList()->EndUpdate();
}

void TestPoligon::hugeCoordinateBeepsOnce()
{
    DialogRecorder recorder;
    TPoligon poligon;
    // 1e300 cannot be held in an integer pixel coordinate, so painting must give up instead of
    // drawing.
    poligon.PointList()->Assign(QStringList{"1e300; 0", "0; 100", "100; 100"});
    const QImage image = Render(poligon);
    QCOMPARE(recorder.Beeps(), 1);
    // The default triangle would cover (50, 99); White shows that nothing was drawn, and the beep
    // count shows the failure was reported only once.
    QCOMPARE(image.pixel(50, 99), White);
}

void TestPoligon::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    TPoligon saved;
    saved.setObjectName("Poligon3");
    saved.SetConfigName(path);
    saved.Pen()->SetWidth(3);
    saved.Pen()->SetColor(clBlue);
    saved.Pen()->SetStyle(psDash);
    saved.Brush()->SetColor(clLime);
    // The expected content shows the format: lines end in CR LF, and colours are decimal integers
    // with blue in the high byte. clBlue gives 16711680 (0xFF0000), clLime 65280 and psDash 1. The
    // brush style is not written.
    QVERIFY(saved.SaveConfig());
    QCOMPARE(FileContent(path), QByteArray("[Poligon3]\r\nPenWidth=3\r\nPenColor=16711680\r\n"
                                           "PenStyle=1\r\nBrushColor=65280\r\n"));

    TPoligon loaded;
    loaded.setObjectName("Poligon3");
    loaded.SetConfigName(path);
    // An empty section name means the element's own object name.
    QVERIFY(loaded.LoadConfig(QString()));
    QCOMPARE(loaded.Pen()->Width(), 3);
    QCOMPARE(loaded.Pen()->Color(), clBlue);
    QCOMPARE(loaded.Pen()->Style(), psDash);
    QCOMPARE(loaded.Brush()->Color(), clLime);

    // Another element's section copies its look.
    TPoligon other;
    other.setObjectName("Poligon9");
    other.SetConfigName(path);
    // A named section lets an element with another object name take that look.
    QVERIFY(other.LoadConfig("Poligon3"));
    QCOMPARE(other.Brush()->Color(), clLime);
}

void TestPoligon::configHandEditedAndMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Hand-written hex values: 0xFF sets the low byte, which the loaded colours show to be red.
    file.write("[Poligon1]\r\nPenColor=0xFF\r\nBrushColor=0xFF\r\n");
    file.close();

    TPoligon poligon;
    poligon.setObjectName("Poligon1");
    poligon.SetConfigName(path);
    QVERIFY(poligon.LoadConfig(QString()));
    QCOMPARE(poligon.Pen()->Color(), clRed);
    QCOMPARE(poligon.Brush()->Color(), clRed);
    // A key absent from the section leaves the pen width at its default.
    QCOMPARE(poligon.Pen()->Width(), 1);

    TPoligon untouched;
    untouched.SetConfigName(dir.filePath("Missing.INI"));
    // A missing file still loads successfully and changes nothing.
    QVERIFY(untouched.LoadConfig("Poligon1"));
    QCOMPARE(untouched.Brush()->Color(), clYellow);
    QCOMPARE(untouched.Pen()->Color(), clRed);
}

void TestPoligon::configSaveFailures()
{
    QTemporaryDir dir;
    TPoligon poligon;
    poligon.setObjectName("Poligon1");
    // A plain file where the directory should be.
    QFile blocker(dir.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a plain file, so the file cannot be created and SaveConfig reports
    // false.
    poligon.SetConfigName(dir.filePath("config/Colors.INI"));
    QVERIFY(!poligon.SaveConfig());

    poligon.SetConfigName(QString());
    // An empty config name also makes the save fail.
    QVERIFY(!poligon.SaveConfig());
}

QTEST_MAIN(TestPoligon)
#include "tst_poligon.moc"
