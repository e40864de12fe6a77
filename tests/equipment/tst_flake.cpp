/*
 * Tests TFlake, a vessel control that draws an outlined body with a ledge and a sloping bottom,
 * then fills it with liquid up to WaterLevel. Each test builds a configured Flake, alone or as the
 * child of a green Parent panel, and renders it over magenta or grabs it from the screen. The
 * results are checked against polygons drawn through TCanvas, single probe pixels, or the parent's
 * plain colour. A DialogRecorder counts beeps from unreadable pattern files and from abandoned
 * paints. CurrentDir changes the working directory so that relative WaterBrushFile paths resolve
 * inside a temporary directory.
 */
#include "equipment/flake.h"

#include "elements/factory.h"
#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/panel.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPolygon>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// liquidGeometry compares whole images against a black-filled picture, so any pixel left in this
// colour makes that comparison fail.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the vessel painted
// Used as a level or dimension to force an abandoned paint in degenerate and
// screenKeepsNoOldLiquid.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// degenerate expects an abandoned paint to leave exactly this colour over the whole flake area.
constexpr TColor ParentColor = clGreen;

// The collector КС as the diagram has it: 140 x 158, ledge at (75, 70),
// flat bottom 50, blue outline, grey interior, red liquid, black background.
class Flake : public TFlake
{
public:
    // These settings place the ledge at row 47 and the bottom's right end at x 70, which is where
    // liquidGeometry's polygons put them.
    explicit Flake(QWidget *parent = nullptr)
        : TFlake(parent)
    {
        resize(140, 158);
        SetX2(75);
        SetY2(70);
        SetBottomWidth(50);
        Pen()->SetColor(clBlue);
        BackBrush()->SetColor(clGray);
        WaterBrush()->SetColor(clRed);
        SetColor(clBlack);
    }
};

// Every offscreen picture in these tests uses the same magenta backdrop.
QImage Render(QWidget &widget)
{
    return RenderOver(widget, Magenta);
}

// A green panel without bevels holding the vessel at (10, 10).
class Parent : public TPanel
{
public:
    Parent()
    {
        // At (10, 10), this size leaves a margin of green round the 140 x 158 flake on every side.
        resize(160, 180);
        SetBevelOuter(bvNone);
        SetColor(ParentColor);
    }
    // Members are destroyed before the TPanel base destructor runs, so the flake is already gone
    // before the panel would clean up its children.
    Flake flake{this};
};

// The flake's part of the parent's picture.
QImage FlakeArea(Parent &parent)
{
    // The flake is moved first, so that geometry() is in the parent's coordinates when copy() cuts
    // the flake's rectangle out of the parent's picture.
    parent.flake.move(10, 10);
    return Render(parent).copy(parent.flake.geometry());
}

QImage Filled(QSize size, TColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Rgb(color));
    return image;
}

// What the screen shows now, read from the window's backing store, so that
// only what was really repainted has changed.
QImage OnScreen(QWidget &widget)
{
    // Pending paints are settled first, so the grab reflects the latest property change.
    SettlePaints();
    QWidget *window = widget.window();
    // grabWindow takes coordinates relative to the window, so the widget's origin is mapped up to
    // the top-level window.
    const QRect area(widget.mapTo(window, QPoint()), widget.size());
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool WriteBmp(const QString &path, const QImage &image)
{
    // The pattern files are written as BMP because unreadablePatternBeepsOnce expects a PNG to be
    // refused.
    return image.save(path, "BMP");
}

// A 2 x 2 chequer of blue and lime, blue at the top left.
QImage Chequer()
{
    // When the pattern is tiled from the control's corner, even (x, y) pairs such as (30, 130) and
    // (31, 131) land on blue, and odd ones such as (31, 130) land on lime.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Rgb(clLime));
    image.setPixel(0, 0, Rgb(clBlue));
    image.setPixel(1, 1, Rgb(clBlue));
    return image;
}

// Runs a test in another current directory, where classic relative paths
// lead.
class CurrentDir
{
public:
    // The previous directory is saved before the change and restored by the destructor, so later
    // tests start from the directory they expect.
    explicit CurrentDir(const QString &path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

class TestFlake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void published();
    void liquidGeometry_data();
    void liquidGeometry();
    void waterPatternReadOncePerPath_data();
    void waterPatternReadOncePerPath();
    void patternStaysInTheLiquid();
    void unreadablePatternBeepsOnce_data();
    void unreadablePatternBeepsOnce();
    void transparentShowsParent_data();
    void transparentShowsParent();
    void screenKeepsNoOldLiquid_data();
    void screenKeepsNoOldLiquid();
    void repaints_data();
    void repaints();
    void degenerate_data();
    void degenerate();
};

// Starting at propertyOffset lists only the properties TFlake declares, in declaration order, so
// inherited panel properties do not upset the list.
void TestFlake::published()
{
    TFlake flake;
    const QMetaObject *meta = flake.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    QCOMPARE(names, QStringList({"Pen", "WaterBrush", "WaterLevel", "X2", "BottomWidth", "Y2",
                                 "XFlip", "Transparent", "BackBrush", "WaterBrushFile"}));

    // These defaults are the values that the "unchanged" rows in repaints_data set again.
    QCOMPARE(flake.Pen()->Color(), clRed);
    QCOMPARE(flake.WaterBrush()->Style(), bsSolid);
    QCOMPARE(flake.WaterBrush()->Color(), clYellow);
    QCOMPARE(flake.WaterLevel(), 10.0);
    QCOMPARE(flake.X2(), 70.0);
    QCOMPARE(flake.BottomWidth(), 50.0);
    QCOMPARE(flake.Y2(), 90.0);
    QCOMPARE(flake.XFlip(), false);
    QCOMPARE(flake.Transparent(), false);
    QCOMPARE(flake.BackBrush()->Style(), bsSolid);
    QCOMPARE(flake.BackBrush()->Color(), clBlack);
    QCOMPARE(flake.WaterBrushFile(), QString());
    // An opaque flake paints every pixel itself, so the parent is not painted beneath it.
    QVERIFY(flake.testAttribute(Qt::WA_OpaquePaintEvent));
}

// Each row's polygons are painted with TCanvas onto a black image, and the rendered flake must
// match that image pixel for pixel.
void TestFlake::liquidGeometry_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("bottomWidth");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPolygon>("body");
    QTest::addColumn<QPolygon>("liquid");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<TColor>("probeColor");

    // Corners on the right and bottom edges are pulled in by the pen width:
    // x 100 is 139, y 0 is 157; the ledge's height 70 is row 47.
    const QPolygon body{{0, 157}, {0, 0}, {139, 0}, {139, 47}, {105, 47}, {70, 157}};
    // Level 35 gives row 157 − 0.35 × 157 = 102.05, which becomes 102. The slope from (105, 47) to
    // (70, 157) crosses row 102 at 70 + 35 × 55 / 110 = 87.5, which becomes 87.
    QTest::newRow("35 meets the slope at 62.5")
        << 35.0 << 50.0 << false << 1 << body << QPolygon{{0, 157}, {0, 102}, {87, 102}, {70, 157}}
        << QPoint(30, 130) << clRed;
    QTest::newRow("at the ledge's height the right edge is X2")
        << 70.0 << 50.0 << false << 1 << body << QPolygon{{0, 157}, {0, 47}, {105, 47}, {70, 157}}
        << QPoint(100, 50) << clRed;
    // Level 80 gives row 31, which is above the ledge's row 47, so the liquid spans the full width
    // and then follows the ledge down.
    QTest::newRow("80 fills the width above the ledge")
        << 80.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 157}, {0, 31}, {139, 31}, {139, 47}, {105, 47}, {70, 157}}
        << QPoint(120, 40) << clRed;
    // The probe at (120, 60) is below the ledge and outside the body, so it shows the control's
    // black Color.
    QTest::newRow("ledge stays dry under 80")
        << 80.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 157}, {0, 31}, {139, 31}, {139, 47}, {105, 47}, {70, 157}}
        << QPoint(120, 60) << clBlack;
    // A level over 100 is drawn as if it were at the top row.
    QTest::newRow("above the range at the top")
        << 120.0 << 50.0 << false << 1 << body
        << QPolygon{{0, 157}, {0, 0}, {139, 0}, {139, 47}, {105, 47}, {70, 157}} << QPoint(120, 2)
        << clRed;
    // At level 0 the liquid collapses onto the bottom row, so a pixel just above it stays grey
    // interior.
    QTest::newRow("empty at 0") << 0.0 << 50.0 << false << 1 << body
                                << QPolygon{{0, 157}, {0, 157}, {70, 157}, {70, 157}}
                                << QPoint(30, 155) << clGray;
    // At −7 the right end, 66, lies on the slope's line extended below the bottom, about 70 − 35 ×
    // 11 / 110, while every row stays at 157.
    QTest::newRow("below the range on the bottom")
        << -7.0 << 50.0 << false << 1 << body << QPolygon{{0, 157}, {0, 157}, {66, 157}, {70, 157}}
        << QPoint(30, 155) << clGray;
    // A bottom width of 60 moves the bottom's end to 84, and row 102 then meets the slope at 84 +
    // 21 × 55 / 110 = 94.5, which becomes 94.
    QTest::newRow("NS collector's wider bottom")
        << 35.0 << 60.0 << false << 1
        << QPolygon{{0, 157}, {0, 0}, {139, 0}, {139, 47}, {105, 47}, {84, 157}}
        << QPolygon{{0, 157}, {0, 102}, {94, 102}, {84, 157}} << QPoint(90, 110) << clRed;
    // Flipped, the slope runs from (35, 47) to (70, 157), so row 102 meets it at 70 − 17.5 = 52.5,
    // which becomes 52.
    QTest::newRow("flipped") << 35.0 << 50.0 << true << 1
                             << QPolygon{{139, 157}, {139, 0}, {0, 0}, {0, 47}, {35, 47}, {70, 157}}
                             << QPolygon{{139, 157}, {139, 102}, {52, 102}, {70, 157}}
                             << QPoint(110, 130) << clRed;
    QTest::newRow("flipped ledge on the left")
        << 80.0 << 50.0 << true << 1
        << QPolygon{{139, 157}, {139, 0}, {0, 0}, {0, 47}, {35, 47}, {70, 157}}
        << QPolygon{{139, 157}, {139, 31}, {0, 31}, {0, 47}, {35, 47}, {70, 157}} << QPoint(20, 40)
        << clRed;
    // With a 3-pixel pen the right and bottom edges move in to 137 and 155, and the probe at x 138
    // falls on the widened blue outline.
    QTest::newRow("3-pixel pen kept inside")
        << 35.0 << 50.0 << false << 3
        << QPolygon{{0, 155}, {0, 0}, {137, 0}, {137, 47}, {105, 47}, {70, 155}}
        << QPolygon{{0, 155}, {0, 102}, {87, 102}, {70, 155}} << QPoint(138, 20) << clBlue;
}

// The probe pixel is checked before the whole image, so a failure first reports one meaningful
// colour.
void TestFlake::liquidGeometry()
{
    QFETCH(double, level);
    QFETCH(double, bottomWidth);
    QFETCH(bool, xFlip);
    QFETCH(int, penWidth);
    QFETCH(QPolygon, body);
    QFETCH(QPolygon, liquid);
    QFETCH(QPoint, probe);
    QFETCH(TColor, probeColor);
    DialogRecorder recorder;
    Flake flake;
    flake.SetWaterLevel(level);
    flake.SetBottomWidth(bottomWidth);
    flake.SetXFlip(xFlip);
    flake.Pen()->SetWidth(penWidth);
    const QImage image = Render(flake);

    QImage expected = Filled(flake.size(), clBlack);
    // The flake's own pen is used, and the body is painted before the liquid, so the overlapping
    // outline matches what the control draws.
    TCanvas canvas(&expected);
    canvas.Pen().Assign(*flake.Pen());
    canvas.Brush().SetColor(clGray);
    canvas.Polygon(body);
    canvas.Brush().SetColor(clRed);
    canvas.Polygon(liquid);
    canvas.Finish();

    QCOMPARE(image.pixel(probe), Rgb(probeColor));
    QCOMPARE(image, expected);
    // Sound geometry must never abandon the paint.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestFlake::waterPatternReadOncePerPath_data()
{
    // An empty name stands for the absolute path of the written file.
    QTest::addColumn<QString>("name"); // as WaterBrushFile gives it

    QTest::newRow("absolute path") << QString();
    QTest::newRow("classic relative path") << ".\\patterns\\water.bmp";
}

void TestFlake::waterPatternReadOncePerPath()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("patterns"));
    const QString file = dir.filePath("patterns/water.bmp");
    QVERIFY(WriteBmp(file, Chequer()));
    // Declared after dir, this is destroyed first, so the working directory is restored before the
    // temporary directory is removed.
    const CurrentDir current(dir.path());
    const QString path = name.isEmpty() ? file : name;

    DialogRecorder recorder;
    Flake flake;
    flake.SetWaterLevel(35);
    flake.SetWaterBrushFile(path);
    // The chequer is laid from the control's corner.
    QImage image = Render(flake);
    QCOMPARE(image.pixel(30, 130), Rgb(clBlue));
    QCOMPARE(image.pixel(31, 130), Rgb(clLime));
    QCOMPARE(image.pixel(31, 131), Rgb(clBlue));
    QCOMPARE(image.pixel(30, 80), Rgb(clGray));

    // The file is not read again while the path stays.
    QVERIFY(WriteBmp(file, Filled(QSize(2, 2), clWhite)));
    QCOMPARE(Render(flake).pixel(31, 130), Rgb(clLime));

    // An empty path reads nothing and leaves the pattern.
    flake.SetWaterBrushFile(QString());
    QCOMPARE(Render(flake).pixel(31, 130), Rgb(clLime));

    // Given again, the path is read again.
    flake.SetWaterBrushFile(path);
    image = Render(flake);
    QCOMPARE(image.pixel(30, 130), Rgb(clWhite));
    QCOMPARE(image.pixel(31, 130), Rgb(clWhite));

    // A path that cannot be read keeps the pattern as it was.
    flake.SetWaterBrushFile(dir.filePath("missing.bmp"));
    QCOMPARE(Render(flake).pixel(31, 130), Rgb(clWhite));
    // Only the missing file beeped; the successful reads and the empty path made no sound.
    QCOMPARE(recorder.Beeps(), 1);
}

void TestFlake::patternStaysInTheLiquid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("water.bmp");
    QVERIFY(WriteBmp(file, Chequer()));
    Flake flake;
    flake.SetWaterLevel(35);
    flake.SetWaterBrushFile(file);
    const QImage first = Render(flake);
    QCOMPARE(first.pixel(30, 130), Rgb(clBlue));
    QCOMPARE(first.pixel(130, 140), Rgb(clBlack)); // beside the slope
    // The next paint starts from the liquid's brush left on the picture.
    const QImage second = Render(flake);
    // PixelDifferences turns any mismatch into a readable failure message.
    QVERIFY2(second == first, PixelDifferences(second, first).constData());
}

void TestFlake::unreadablePatternBeepsOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no such file

    // The PNG is encoded into memory through QBuffer, so the file holds real PNG bytes under a
    // .png name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Chequer().save(&buffer, "PNG");

    QTest::newRow("missing file") << "missing.bmp" << QByteArray();
    QTest::newRow("not a picture") << "text.bmp" << QByteArray("not a picture");
    QTest::newRow("a PNG, not a BMP") << "water.png" << png;
    // filePath(".") names the temporary directory itself, so the path exists but is not a file.
    QTest::newRow("a directory") << "." << QByteArray();
}

void TestFlake::unreadablePatternBeepsOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // A row with empty content writes no file, so the path is either missing or the directory
    // itself.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    DialogRecorder recorder;
    Flake flake;
    flake.SetWaterLevel(35);
    flake.SetWaterBrushFile(path);
    QImage image = Render(flake);
    QCOMPARE(recorder.Beeps(), 1);
    // The rest of the paint goes on with the colour fill.
    QCOMPARE(image.pixel(30, 130), Rgb(clRed));
    QCOMPARE(image.pixel(31, 130), Rgb(clRed));
    QCOMPARE(image.pixel(30, 80), Rgb(clGray));

    // Not tried again until the path changes.
    image = Render(flake);
    QCOMPARE(recorder.Beeps(), 1);
    QCOMPARE(image.pixel(30, 130), Rgb(clRed));
    // A new path clears the remembered failure, so it is tried once more and beeps once more.
    flake.SetWaterBrushFile(path + "2");
    Render(flake);
    QCOMPARE(recorder.Beeps(), 2);
}

void TestFlake::transparentShowsParent_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<TColor>("beside"); // right of the sloping bottom

    QTest::newRow("opaque: the control's Color") << false << clBlack;
    QTest::newRow("transparent: the parent") << true << ParentColor;
}

// Pixel (130, 140) lies right of the slope, so it shows the control's Color when opaque and the
// parent's green when transparent; (0, 80) lies on the blue outline.
void TestFlake::transparentShowsParent()
{
    QFETCH(bool, transparent);
    QFETCH(TColor, beside);
    Parent parent;
    parent.flake.SetWaterLevel(35);
    parent.flake.SetTransparent(transparent);
    QCOMPARE(parent.flake.testAttribute(Qt::WA_OpaquePaintEvent), !transparent);
    const QImage image = FlakeArea(parent);
    QCOMPARE(image.pixel(130, 140), Rgb(beside));
    QCOMPARE(image.pixel(30, 80), Rgb(clGray));
    QCOMPARE(image.pixel(30, 130), Rgb(clRed));
    QCOMPARE(image.pixel(0, 80), Rgb(clBlue));
}

void TestFlake::screenKeepsNoOldLiquid_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<double>("level"); // after 80
    QTest::addColumn<TColor>("shown"); // where the liquid of 80 was

    // The interior is not filled, so whatever lies behind it shows.
    QTest::newRow("opaque, level falls") << false << 20.0 << clBlack;
    QTest::newRow("transparent, level falls") << true << 20.0 << ParentColor;
    QTest::newRow("opaque, paint abandoned") << false << NaN << ParentColor;
    QTest::newRow("transparent, paint abandoned") << true << NaN << ParentColor;
}

// The screen's backing store is read instead of an offscreen render, so only areas that were
// really repainted change. With BackBrush clear, stale liquid at (30, 60) and (120, 40), which
// level 80 covered and level 20 does not, would stay red.
void TestFlake::screenKeepsNoOldLiquid()
{
    QFETCH(bool, transparent);
    QFETCH(double, level);
    QFETCH(TColor, shown);
    DialogRecorder recorder;
    Parent parent;
    parent.flake.move(10, 10);
    parent.flake.BackBrush()->SetStyle(bsClear);
    parent.flake.SetTransparent(transparent);
    parent.flake.SetWaterLevel(80);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The liquid must be visible on screen first; otherwise a later absence of red would prove
    // nothing.
    QCOMPARE(OnScreen(parent.flake).pixel(30, 60), Rgb(clRed));

    parent.flake.SetWaterLevel(level);
    const QImage image = OnScreen(parent.flake);
    QCOMPARE(image.pixel(30, 60), Rgb(shown));
    QCOMPARE(image.pixel(120, 40), Rgb(shown));
}

void TestFlake::repaints_data()
{
    // Each row gives a property path, a new value and the expected repaint. The "unchanged" values
    // equal the defaults checked in published, so setting them must not repaint.
    AddRepaintRows({
        {"WaterLevel", "WaterLevel", 50.0, Repaint::Once},
        {"WaterLevel unchanged", "WaterLevel", 10.0, Repaint::Same},
        {"X2", "X2", 60.0, Repaint::Once},
        {"X2 unchanged", "X2", 70.0, Repaint::Same},
        {"BottomWidth", "BottomWidth", 40.0, Repaint::Once},
        {"BottomWidth unchanged", "BottomWidth", 50.0, Repaint::Same},
        {"Y2", "Y2", 80.0, Repaint::Once},
        {"Y2 unchanged", "Y2", 90.0, Repaint::Same},
        {"XFlip", "XFlip", true, Repaint::Once},
        {"XFlip unchanged", "XFlip", false, Repaint::Same},
        {"Transparent", "Transparent", true, Repaint::Once},
        {"Transparent unchanged", "Transparent", false, Repaint::Same},
        {"WaterBrushFile stored only", "WaterBrushFile", QString("water.bmp"), Repaint::StoredOnly},
        {"Pen.Color", "Pen.Color", clLime, Repaint::Once},
        {"Pen.Width", "Pen.Width", 2, Repaint::Once},
        {"Pen.Color unchanged", "Pen.Color", clRed, Repaint::Same},
        {"WaterBrush.Color", "WaterBrush.Color", clLime, Repaint::Once},
        {"WaterBrush.Style", "WaterBrush.Style", 2, Repaint::Once},
        {"BackBrush.Color", "BackBrush.Color", clLime, Repaint::Once},
        {"panel Color", "Color", clRed, Repaint::Once},
    });
}

void TestFlake::repaints()
{
    DialogRecorder recorder;
    // A plain TFlake is used so that its defaults match the "unchanged" rows.
    TFlake flake;
    flake.resize(140, 158);
    CheckRepaintRow(flake);
}

// When fails is set, the paint must beep exactly once and leave the parent's colour untouched over
// the whole area.
void TestFlake::degenerate_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("bottomWidth");
    QTest::addColumn<double>("y2");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("fails");

    // With the ledge at 0, a level at or below it abandons the paint, but level 5 still draws.
    QTest::newRow("ledge at 0, level 0") << 0.0 << 75.0 << 50.0 << 0.0 << 1 << false << true;
    QTest::newRow("ledge at 0, level below") << -5.0 << 75.0 << 50.0 << 0.0 << 1 << false << true;
    QTest::newRow("ledge at 0, level above it draws")
        << 5.0 << 75.0 << 50.0 << 0.0 << 1 << false << false;
    QTest::newRow("ledge at 0, transparent") << 0.0 << 75.0 << 50.0 << 0.0 << 1 << true << true;
    QTest::newRow("level NaN") << NaN << 75.0 << 50.0 << 70.0 << 1 << false << true;
    QTest::newRow("level NaN, transparent") << NaN << 75.0 << 50.0 << 70.0 << 1 << true << true;
    QTest::newRow("X2 NaN") << 35.0 << NaN << 50.0 << 70.0 << 1 << false << true;
    QTest::newRow("BottomWidth NaN") << 35.0 << 75.0 << NaN << 70.0 << 1 << false << true;
    QTest::newRow("Y2 NaN") << 35.0 << 75.0 << 50.0 << NaN << 1 << true << true;
    // Unlike NaN, infinities are treated as levels past either end of the range.
    QTest::newRow("level infinite draws at the top")
        << Inf << 75.0 << 50.0 << 70.0 << 1 << false << false;
    QTest::newRow("level minus infinite draws at the bottom")
        << -Inf << 75.0 << 50.0 << 70.0 << 1 << false << false;
    // Minus infinity draws when X2 is 75 and BottomWidth 50, but it is abandoned when both are 50.
    QTest::newRow("level minus infinite on an upright slope")
        << -Inf << 50.0 << 50.0 << 70.0 << 1 << false << true;
    // Both pen-width extremes must abandon the paint without crashing.
    QTest::newRow("pen far wider than the control")
        << 35.0 << 75.0 << 50.0 << 70.0 << std::numeric_limits<int>::max() << false << true;
    QTest::newRow("pen width far below zero")
        << 35.0 << 75.0 << 50.0 << 70.0 << std::numeric_limits<int>::min() << true << true;
}

void TestFlake::degenerate()
{
    QFETCH(double, level);
    QFETCH(double, x2);
    QFETCH(double, bottomWidth);
    QFETCH(double, y2);
    QFETCH(int, penWidth);
    QFETCH(bool, transparent);
    QFETCH(bool, fails);
    DialogRecorder recorder;
    Parent parent;
    parent.flake.SetWaterLevel(level);
    parent.flake.SetX2(x2);
    parent.flake.SetBottomWidth(bottomWidth);
    parent.flake.SetY2(y2);
    parent.flake.Pen()->SetWidth(penWidth);
    parent.flake.SetTransparent(transparent);
    const QImage image = FlakeArea(parent);
    // A failed paint beeps once, and a good one stays silent.
    QCOMPARE(recorder.Beeps(), fails ? 1 : 0);
    // An abandoned paint leaves the parent's background, nothing half drawn.
    QCOMPARE(image == Filled(image.size(), ParentColor), fails);
}

// The moc output is included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestFlake)
#include "tst_flake.moc"
