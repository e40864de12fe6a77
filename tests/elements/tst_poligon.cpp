#include "elements/poligon.h"

#include "platform/dialogrecorder.h"
#include "platform/errors.h"
#include "platform/inifile.h"

#include "paintcounter.h"
#include "picture.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <QTest>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;

const QStringList SpecimenLines = {"0; 0", "99; 35", "99; 65", "0;99"};
const QString TooManyPoints = "Слишком большое количество точек!";
const QString BadCoordinates = "Правильно указываете координаты точек.\n\r";

// The element alone on a white image, as its parent would show it.
QImage Render(TPoligon &poligon)
{
    return RenderOver(poligon, White);
}

QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1; %2").arg(i % 100).arg(i / 2));
    return lines;
}

QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Touch
{
    BrushColor,
    PenWidth,
    XFlipToggled,
    XFlipUnchanged
};

} // namespace

class TestPoligon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void corners_data();
    void corners();
    void painting_data();
    void painting();
    void faultyListKeepsShape_data();
    void faultyListKeepsShape();
    void faultReportedOncePerText();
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
    QCOMPARE(poligon.Corners(), QPolygon({{50, 0}, {0, 100}, {100, 100}}));
    QVERIFY(recorder.Messages().isEmpty());
}

void TestPoligon::corners_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPolygon>("expected");

    QTest::newRow("percent of 53 x 51, truncated")
        << SpecimenLines << false << QSize(53, 51)
        << QPolygon({{0, 0}, {52, 17}, {52, 33}, {0, 50}});
    QTest::newRow("mirrored: 100, 1, 1, 100 percent")
        << SpecimenLines << true << QSize(100, 100)
        << QPolygon({{100, 0}, {1, 35}, {1, 65}, {100, 99}});
    QTest::newRow("mirrored in 53 x 51") << SpecimenLines << true << QSize(53, 51)
                                         << QPolygon({{53, 0}, {0, 17}, {0, 33}, {53, 50}});
    QTest::newRow("decimal comma") << QStringList{"99,5; 35", "0; 0", "0; 100"} << false
                                   << QSize(200, 100) << QPolygon({{199, 35}, {0, 0}, {0, 100}});
    QTest::newRow("decimal point") << QStringList{"99.5; 35", "0; 0", "0; 100"} << false
                                   << QSize(200, 100) << QPolygon({{199, 35}, {0, 0}, {0, 100}});
    QTest::newRow("blanks around the numbers")
        << QStringList{"  10 ;20  ", "20\t; 30", "30;40"} << false << QSize(100, 100)
        << QPolygon({{10, 20}, {20, 30}, {30, 40}});
    QTest::newRow("outside the element, toward zero")
        << QStringList{"-10; 0", "50; 150", "0; 0"} << false << QSize(53, 51)
        << QPolygon({{-5, 0}, {26, 76}, {0, 0}});
    QTest::newRow("two lines: no shape")
        << QStringList{"0; 0", "99; 99"} << false << QSize(100, 100) << QPolygon();
    QTest::newRow("empty list: no shape")
        << QStringList() << false << QSize(100, 100) << QPolygon();

    QPolygon hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(QPoint(i, i / 2));
    QTest::newRow("a hundred corners") << NumberedLines(100) << false << QSize(100, 100) << hundred;
}

void TestPoligon::corners()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, xFlip);
    QFETCH(QSize, size);
    QFETCH(QPolygon, expected);
    DialogRecorder recorder;
    TPoligon poligon;
    poligon.resize(size);
    poligon.SetXFlip(xFlip);
    poligon.PointList()->Assign(lines);
    QCOMPARE(poligon.Corners(), expected);
    QVERIFY(recorder.Messages().isEmpty());
}

void TestPoligon::painting_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("corner (0, 0)") << SpecimenLines << false << QPoint(0, 0) << Red;
    QTest::newRow("corner (52, 17)") << SpecimenLines << false << QPoint(52, 17) << Red;
    QTest::newRow("right edge down to 33") << SpecimenLines << false << QPoint(52, 32) << Red;
    QTest::newRow("right edge ends at 33") << SpecimenLines << false << QPoint(52, 34) << White;
    QTest::newRow("corner (0, 50)") << SpecimenLines << false << QPoint(0, 50) << Red;
    QTest::newRow("inside") << SpecimenLines << false << QPoint(20, 25) << Yellow;
    QTest::newRow("above the top edge") << SpecimenLines << false << QPoint(52, 5) << White;
    QTest::newRow("below the bottom edge") << SpecimenLines << false << QPoint(30, 48) << White;
    QTest::newRow("mirrored: left edge") << SpecimenLines << true << QPoint(0, 25) << Red;
    QTest::newRow("mirrored: inside") << SpecimenLines << true << QPoint(40, 25) << Yellow;
    QTest::newRow("mirrored: above the left edge")
        << SpecimenLines << true << QPoint(0, 5) << White;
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

void TestPoligon::faultyListKeepsShape_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("101 lines") << NumberedLines(101) << TooManyPoints;
    QTest::newRow("no separator after good lines")
        << QStringList{"10; 10", "20; 20", "50"} << BadCoordinates;
    QTest::newRow("separator first") << QStringList{"10; 10", ";50", "20; 20"} << BadCoordinates;
    QTest::newRow("x not a number") << QStringList{"10; 10", "x; 50", "20; 20"} << BadCoordinates;
    QTest::newRow("y missing") << QStringList{"10; 10", "20; 20", "30;"} << BadCoordinates;
    QTest::newRow("second separator")
        << QStringList{"10; 10", "20; 20; 30", "30; 30"} << BadCoordinates;
}

void TestPoligon::faultyListKeepsShape()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    DialogRecorder recorder;
    TPoligon poligon;
    poligon.resize(53, 51);
    poligon.PointList()->Assign(SpecimenLines);
    const QPolygon before = poligon.Corners();

    poligon.PointList()->Assign(lines);
    QCOMPARE(poligon.Corners(), before);
    QCOMPARE(recorder.Messages().size(), 1);
    const DialogRecorder::Message &shown = recorder.Messages().first();
    QCOMPARE(shown.Text, message);
    QCOMPARE(shown.Caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.Icon, mtError);
    QCOMPARE(shown.Buttons, TMsgDlgButtons(mbOK));
}

void TestPoligon::faultReportedOncePerText()
{
    DialogRecorder recorder;
    TPoligon poligon;
    const QStringList faulty = {"10; 10", "20; 20", "50"};
    poligon.PointList()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 1);

    // Each of these parses the same faulty list again.
    poligon.Brush()->SetColor(clLime);
    poligon.Pen()->SetWidth(2);
    poligon.SetXFlip(true);
    QCOMPARE(recorder.Messages().size(), 1);

    poligon.PointList()->Assign(NumberedLines(101));
    QCOMPARE(recorder.Messages().size(), 2);
    QCOMPARE(recorder.Messages().last().Text, TooManyPoints);

    // Once a list has been good, the same fault is news again.
    poligon.PointList()->Assign(SpecimenLines);
    poligon.PointList()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 3);
    QCOMPARE(recorder.Messages().last().Text, BadCoordinates);
}

void TestPoligon::changesReparseAndRepaint_data()
{
    QTest::addColumn<Touch>("touch");
    QTest::addColumn<bool>("reparses");

    QTest::newRow("Brush.Color") << Touch::BrushColor << true;
    QTest::newRow("Pen.Width") << Touch::PenWidth << true;
    QTest::newRow("XFlip toggled") << Touch::XFlipToggled << true;
    QTest::newRow("XFlip set to its value") << Touch::XFlipUnchanged << false;
}

void TestPoligon::changesReparseAndRepaint()
{
    QFETCH(Touch, touch);
    QFETCH(bool, reparses);
    TPoligon poligon;
    poligon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&poligon));
    const QPolygon before = poligon.Corners();

    // Inside an update the list announces nothing, so only the change
    // under test can make the element read the new lines.
    poligon.PointList()->BeginUpdate();
    poligon.PointList()->Assign(QStringList{"0; 0", "100; 0", "0; 100"});
    QCoreApplication::processEvents();
    PaintCounter counter(&poligon);
    switch (touch) {
    case Touch::BrushColor:
        poligon.Brush()->SetColor(clLime);
        break;
    case Touch::PenWidth:
        poligon.Pen()->SetWidth(3);
        break;
    case Touch::XFlipToggled:
        poligon.SetXFlip(true);
        break;
    case Touch::XFlipUnchanged:
        poligon.SetXFlip(false);
        break;
    }
    QTest::qWait(50);
    QCOMPARE(poligon.Corners() != before, reparses);
    QCOMPARE(counter.Paints > 0, reparses);
    poligon.PointList()->EndUpdate();
}

void TestPoligon::hugeCoordinateBeepsOnce()
{
    DialogRecorder recorder;
    TPoligon poligon;
    poligon.PointList()->Assign(QStringList{"1e300; 0", "0; 100", "100; 100"});
    QVERIFY_THROWS_EXCEPTION(EPaintError, poligon.Corners());
    const QImage image = Render(poligon);
    QCOMPARE(recorder.Beeps(), 1);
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
    QVERIFY(saved.SaveConfig());
    QCOMPARE(FileContent(path), QByteArray("[Poligon3]\r\nPenWidth=3\r\nPenColor=16711680\r\n"
                                           "PenStyle=1\r\nBrushColor=65280\r\n"));

    TPoligon loaded;
    loaded.setObjectName("Poligon3");
    loaded.SetConfigName(path);
    QVERIFY(loaded.LoadConfig(QString()));
    QCOMPARE(loaded.Pen()->Width(), 3);
    QCOMPARE(loaded.Pen()->Color(), clBlue);
    QCOMPARE(loaded.Pen()->Style(), psDash);
    QCOMPARE(loaded.Brush()->Color(), clLime);

    // Another element's section copies its look.
    TPoligon other;
    other.setObjectName("Poligon9");
    other.SetConfigName(path);
    QVERIFY(other.LoadConfig("Poligon3"));
    QCOMPARE(other.Brush()->Color(), clLime);
}

void TestPoligon::configHandEditedAndMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Poligon1]\r\nPenColor=0xFF\r\nBrushColor=0xFF\r\n");
    file.close();

    TPoligon poligon;
    poligon.setObjectName("Poligon1");
    poligon.SetConfigName(path);
    QVERIFY(poligon.LoadConfig(QString()));
    QCOMPARE(poligon.Pen()->Color(), clRed);
    QCOMPARE(poligon.Brush()->Color(), clRed);
    QCOMPARE(poligon.Pen()->Width(), 1);

    TPoligon untouched;
    untouched.SetConfigName(dir.filePath("Missing.INI"));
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
    poligon.SetConfigName(dir.filePath("config/Colors.INI"));
    QVERIFY(!poligon.SaveConfig());

    poligon.SetConfigName(QString());
    QVERIFY(!poligon.SaveConfig());
}

QTEST_MAIN(TestPoligon)
#include "tst_poligon.moc"
