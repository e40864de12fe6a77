/*
 * Tests TOutField, a panel element that shows a number formatted by a picture string as its
 * caption, drawn with its own font, turned by Alpha and placed by VAlign. Each test builds a
 * field, changes it through setters or Qt properties, and checks either the caption or what the
 * field paints. Rendered runs the field's paint event into an image over a known fill, and Ink
 * reduces that image to the box around every pixel that differs from the fill. The field also
 * keeps an off-screen picture that is reused until something drawn changes, and it can save and
 * load its look in an INI file.
 */
#include "elements/outfield.h"

#include "platform/dialogrecorder.h"

#include "paintcounter.h"
#include "repainttable.h"
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Colours as QImage::pixel returns them for Format_RGB32, whose alpha byte is always 0xFF, so each
// constant carries the full opaque value.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Green = 0xFF008000;
constexpr QRgb Red = 0xFFFF0000;
// Non-finite inputs for nonFiniteValueBlanksTheField.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using Step = std::function<void(TOutField &)>;

// Opens the off-screen picture to the test.
class Probe : public TOutField
{
public:
    using TPanelElement::Picture;
};

// The field through its own paint event, over a background of `background`.
QImage Rendered(TOutField &field, QRgb background = Green)
{
    // Format_RGB32 has no alpha, so wherever a transparent field paints nothing the fill stays,
    // and boxAndTransparency reads that Green back.
    QImage image(field.size(), QImage::Format_RGB32);
    image.fill(background);
    // render drives the widget's paintEvent without showing it on screen.
    field.render(&image);
    return image;
}

// The smallest rectangle holding every pixel that differs from `background`.
QRect Ink(const QImage &image, QRgb background)
{
    // Starts null: uniting a null rect with a 1x1 rect yields that rect, and with no ink the
    // result stays null, so callers test isEmpty or isValid.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A white box without a frame, so that only the text is ink.
void Unframed(TOutField &field)
{
    // With no frame and a white brush, a render over White leaves only the glyphs as ink.
    field.Pen()->SetStyle(psClear);
    field.Brush()->SetColor(clWhite);
}

// Size of the caption's text cell under the field's own font: advance width by line height, the
// same size OutFieldTextOrigin is given below.
QSize TextSize(const TOutField &field)
{
    const QFontMetrics metrics(field.Font()->ToQFont());
    return QSize(metrics.horizontalAdvance(field.Caption()), metrics.height());
}

// `rect` turned by quarter turns counter-clockwise about `centre`, in
// continuous coordinates (a pixel covers x .. x+1).
QRectF Turned(const QRectF &rect, QPointF centre, int quarterTurns)
{
    // Example, one turn about the origin: dx 10..20, dy -1..1 becomes x -1..1, y -20..-10, so a
    // rect right of the centre ends up above it on screen.
    QRectF turned = rect.translated(-centre);
    for (int i = 0; i < quarterTurns; ++i) {
        // (dx, dy) goes to (dy, -dx): to the right becomes upwards.
        turned = QRectF(QPointF(turned.top(), -turned.right()),
                        QPointF(turned.bottom(), -turned.left()));
    }
    // Three turns stand in for Alpha -900.
    return turned.translated(centre);
}

} // namespace

// Lets a std::function step travel through a QTest data column.
Q_DECLARE_METATYPE(Step)

class TestOutField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownFontAndDefaults();
    void valueIsFormatted_data();
    void valueIsFormatted();
    void layoutCaptionSurvives();
    void nonFiniteValueBlanksTheField_data();
    void nonFiniteValueBlanksTheField();
    void textOrigin_data();
    void textOrigin();
    void textTurnsAboutItsCentre_data();
    void textTurnsAboutItsCentre();
    void verticalPlacement_data();
    void verticalPlacement();
    void boxAndTransparency_data();
    void boxAndTransparency();
    void pictureRebuiltOnlyAfterChange_data();
    void pictureRebuiltOnlyAfterChange();
    void repaints_data();
    void repaints();
    void equalFontDoesNotRepaint();
    void persistenceRoundTrip();
    void persistenceNeverFails_data();
    void persistenceNeverFails();
};

void TestOutField::ownFontAndDefaults()
{
    TOutField field;
    // A layout's "Font.Style = [fsBold]" must reach the text's font.
    auto *font = field.property("Font").value<TFont *>();
    QCOMPARE(font, field.Font());
    QVERIFY(font != static_cast<TPanel &>(field).Font());
    // Defaults: Times New Roman at size 10, picture "###0.0", no config file.
    QCOMPARE(font->Name(), QStringLiteral("Times New Roman"));
    QCOMPARE(font->Size(), 10);
    QCOMPARE(field.OutFormat(), QStringLiteral("###0.0"));
    QVERIFY(field.ConfigName().isEmpty());

    QVERIFY(field.setProperty("VAlign", int(nd_VAlignBottom)));
    // After this write of 3, VAlign still reads back as nd_VAlignBottom.
    field.setProperty("VAlign", 3);
    QCOMPARE(field.VAlign(), int(nd_VAlignBottom));
}

void TestOutField::valueIsFormatted_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("percent") << "###0 %" << 100.0 << "100 %";
    // With no decimal places 99.6 rounds up to 100 rather than truncating.
    QTest::newRow("percent rounded to whole units") << "###0 %" << 99.6 << "100 %";
    QTest::newRow("density") << "###0 кг/м3" << 1952.0 << "1952 кг/м3";
    QTest::newRow("negative density") << "###0 кг/м3" << -1952.0 << "-1952 кг/м3";
    // Also the first write of the initial value: it still formats.
    QTest::newRow("zero section of spaces") << "###; ; " << 0.0 << " ";
    QTest::newRow("first zero") << "###0 %" << 0.0 << "0 %";
}

void TestOutField::valueIsFormatted()
{
    QFETCH(QString, picture);
    QFETCH(double, value);
    QFETCH(QString, caption);
    // The caption written first is replaced as soon as SetOutValue formats a value.
    TOutField field;
    field.SetCaption(QStringLiteral("Уровень"));
    field.SetOutFormat(picture);
    field.SetOutValue(value);
    QCOMPARE(field.Caption(), caption);
    QCOMPARE(field.OutValue(), value);
}

void TestOutField::layoutCaptionSurvives()
{
    TOutField field;
    field.SetCaption(QStringLiteral("Уровень"));
    field.SetOutFormat(QStringLiteral("###0 %"));
    // Setting the picture and painting alone never overwrite the caption.
    Rendered(field);
    QCOMPARE(field.Caption(), QStringLiteral("Уровень"));

    field.SetOutValue(5);
    QCOMPARE(field.Caption(), QStringLiteral("5 %"));
    field.SetCaption(QStringLiteral("ручной"));
    // The same value again is ignored, so the hand-written caption stays.
    field.SetOutValue(5);
    QCOMPARE(field.Caption(), QStringLiteral("ручной"));

    // A new picture waits for the next new value.
    field.SetOutFormat(QStringLiteral("##0 т"));
    QCOMPARE(field.Caption(), QStringLiteral("ручной"));
    field.SetOutValue(6);
    QCOMPARE(field.Caption(), QStringLiteral("6 т"));
}

void TestOutField::nonFiniteValueBlanksTheField_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("next");
    QTest::newRow("NaN, NaN") << NaN << NaN;
    QTest::newRow("infinity, NaN") << Inf << NaN;
    QTest::newRow("-infinity, infinity") << -Inf << Inf;
}

void TestOutField::nonFiniteValueBlanksTheField()
{
    QFETCH(double, value);
    QFETCH(double, next);
    // Records dialogs and beeps instead of showing them; the test ends by checking no beep was
    // made.
    DialogRecorder recorder;
    TOutField field;
    field.SetCaption(QStringLiteral("Уровень"));
    field.SetOutFormat(QStringLiteral("###0 %"));
    field.SetOutValue(value);
    // Any non-finite value empties the caption instead of formatting it.
    QCOMPARE(field.Caption(), QString());
    Rendered(field);

    // The same blank value again: the caption written meanwhile stays.
    field.SetCaption(QStringLiteral("x"));
    // A non-finite value after a non-finite one, even a different one, counts as no change.
    field.SetOutValue(next);
    QCOMPARE(field.Caption(), QStringLiteral("x"));

    field.SetOutValue(7);
    QCOMPARE(field.Caption(), QStringLiteral("7 %"));
    // After a finite value, a non-finite one blanks the caption again.
    field.SetOutValue(next);
    QCOMPARE(field.Caption(), QString());
    Rendered(field);
    QCOMPARE(recorder.Beeps(), 0);
}

void TestOutField::textOrigin_data()
{
    QTest::addColumn<QSize>("field");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<QPoint>("origin");
    const QSize field(60, 30);
    const QSize text(40, 16);
    // Centre: ((60-40)/2, (30-16)/2) = (10, 7), so the cell's centre is (30, 15).
    QTest::newRow("centre") << field << text << 0 << int(nd_VAlignCenter) << QPoint(10, 7);
    // Centres at y = 17 and y = 14.
    QTest::newRow("top") << field << text << 0 << int(nd_VAlignTop) << QPoint(10, 9);
    QTest::newRow("bottom") << field << text << 0 << int(nd_VAlignBottom) << QPoint(10, 6);
    // The cell turns about its top-left corner, which moves so that the
    // centre stays at (30, 15).
    QTest::newRow("quarter turn") << field << text << 900 << int(nd_VAlignCenter) << QPoint(22, 35);
    QTest::newRow("half turn") << field << text << 1800 << int(nd_VAlignCenter) << QPoint(50, 23);
    QTest::newRow("odd sizes truncate")
        << QSize(61, 31) << QSize(41, 17) << 0 << int(nd_VAlignCenter) << QPoint(10, 7);
    QTest::newRow("wider than the field truncates toward zero")
        << QSize(20, 30) << QSize(41, 16) << 0 << int(nd_VAlignCenter) << QPoint(-10, 7);
}

void TestOutField::textOrigin()
{
    QFETCH(QSize, field);
    QFETCH(QSize, text);
    QFETCH(int, alpha);
    QFETCH(int, vAlign);
    QFETCH(QPoint, origin);
    // OutFieldTextOrigin is a free function, so the placement is checked without any widget.
    QCOMPARE(OutFieldTextOrigin(field, text, alpha, vAlign), origin);
}

void TestOutField::textTurnsAboutItsCentre_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("quarterTurns");
    QTest::newRow("900") << 900 << 1;
    QTest::newRow("1800") << 1800 << 2;
    // -900 equals three counter-clockwise quarter turns, one turn clockwise.
    QTest::newRow("-900") << -900 << 3;
}

void TestOutField::textTurnsAboutItsCentre()
{
    QFETCH(int, alpha);
    QFETCH(int, quarterTurns);
    // Ink only at the start of a wide text: its place shows the direction.
    const QString caption = QStringLiteral("I      ");
    const QPointF centre(50, 30);
    TOutField level;
    level.resize(100, 60);
    Unframed(level);
    level.SetCaption(caption);
    const QRect upright = Ink(Rendered(level, White), White);
    QVERIFY(!upright.isEmpty());
    // Upright, the ink lies wholly left of the centre x = 50.
    QVERIFY(upright.right() < centre.x());
    // With Alpha 0 the text cell is centred on the field.
    const QSize text = TextSize(level);
    // Cell centred on (50, 30); the one-pixel margin below allows for antialiasing at its edges.
    const QRect cell(QPoint(50 - text.width() / 2, 30 - text.height() / 2), text);
    QVERIFY2(cell.adjusted(-1, -1, 1, 1).contains(upright),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                            .arg(upright.x())
                            .arg(upright.y())
                            .arg(upright.width())
                            .arg(upright.height())));

    TOutField turned;
    turned.resize(100, 60);
    Unframed(turned);
    turned.SetCaption(caption);
    turned.SetAlpha(alpha);
    const QRectF ink = QRectF(Ink(Rendered(turned, White), White));
    // The turned field's ink must match the upright ink turned about the field's centre, within 2
    // pixels on each edge.
    const QRectF expected = Turned(QRectF(upright), centre, quarterTurns);
    const double slack = 2;
    QVERIFY2(std::abs(ink.left() - expected.left()) <= slack &&
                 std::abs(ink.top() - expected.top()) <= slack &&
                 std::abs(ink.right() - expected.right()) <= slack &&
                 std::abs(ink.bottom() - expected.bottom()) <= slack,
             qPrintable(QStringLiteral("ink %1,%2 - %3,%4, expected %5,%6 - %7,%8")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.right())
                            .arg(expected.bottom())));
}

void TestOutField::verticalPlacement_data()
{
    QTest::addColumn<int>("vAlign");
    QTest::newRow("centre") << int(nd_VAlignCenter);
    QTest::newRow("top") << int(nd_VAlignTop);
    QTest::newRow("bottom") << int(nd_VAlignBottom);
}

void TestOutField::verticalPlacement()
{
    QFETCH(int, vAlign);
    TOutField field;
    field.resize(80, 40);
    Unframed(field);
    field.SetCaption(QStringLiteral("100 %"));
    field.SetVAlign(vAlign);
    const QSize text = TextSize(field);
    // Cell from the same origin function the field uses, at Alpha 0.
    const QRect cell(OutFieldTextOrigin(field.size(), text, 0, vAlign), text);
    const QRect ink = Ink(Rendered(field, White), White);
    QVERIFY(!ink.isEmpty());
    QVERIFY(cell.adjusted(-1, -1, 1, 1).contains(ink));
    // The panel's own alignment does not move the text.
    field.SetAlignment(taLeftJustify);
    // SetAlignment belongs to the panel; the painted text must not move at all.
    QCOMPARE(Ink(Rendered(field, White), White), ink);
}

void TestOutField::boxAndTransparency_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("corner");
    QTest::addColumn<QRgb>("inside");
    QTest::newRow("box") << false << Black << Red;
    QTest::newRow("transparent") << true << Green << Green;
}

void TestOutField::boxAndTransparency()
{
    QFETCH(bool, transparent);
    QFETCH(QRgb, corner);
    QFETCH(QRgb, inside);
    TOutField field;
    field.resize(60, 30);
    field.Brush()->SetColor(clRed);
    field.SetCaption(QStringLiteral("КС"));
    field.SetTransparent(transparent);
    // An opaque field promises to paint every pixel so Qt need not clear behind it; a transparent
    // one must drop that promise.
    QCOMPARE(field.testAttribute(Qt::WA_OpaquePaintEvent), !transparent);
    const QImage image = Rendered(field);
    // In a box the frame pen paints the corners black; a transparent field paints neither frame
    // nor brush, so the green fill shows.
    QCOMPARE(image.pixel(0, 0), corner);
    QCOMPARE(image.pixel(59, 29), corner);
    QCOMPARE(image.pixel(2, 2), inside);
    // The text is there either way.
    QVERIFY(!Ink(image.copy(10, 5, 40, 20), inside).isEmpty());
}

void TestOutField::pictureRebuiltOnlyAfterChange_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("rebuilt");
    // Each step runs after a first paint; rebuilt says whether the cached picture must be drawn
    // again.
    QTest::newRow("nothing") << Step([](TOutField &) {}) << false;
    // The field already holds 100, so this is no change.
    QTest::newRow("same value") << Step([](TOutField &f) { f.SetOutValue(100); }) << false;
    QTest::newRow("new value") << Step([](TOutField &f) { f.SetOutValue(50); }) << true;
    QTest::newRow("caption") << Step([](TOutField &f) { f.SetCaption("x"); }) << true;
    QTest::newRow("picture") << Step([](TOutField &f) { f.SetOutFormat("#0.0"); }) << true;
    QTest::newRow("pen colour") << Step([](TOutField &f) { f.Pen()->SetColor(clBlue); }) << true;
    QTest::newRow("brush colour") << Step([](TOutField &f) { f.Brush()->SetColor(clYellow); })
                                  << true;
    QTest::newRow("font style") << Step([](TOutField &f) { f.Font()->SetStyle(fsBold); }) << true;
    QTest::newRow("alpha") << Step([](TOutField &f) { f.SetAlpha(900); }) << true;
    QTest::newRow("hand writing") << Step([](TOutField &f) { f.SetHandWriting(true); }) << true;
    QTest::newRow("vertical placement")
        << Step([](TOutField &f) { f.SetVAlign(nd_VAlignTop); }) << true;
    QTest::newRow("size") << Step([](TOutField &f) { f.resize(61, 30); }) << true;
}

void TestOutField::pictureRebuiltOnlyAfterChange()
{
    QFETCH(Step, step);
    QFETCH(bool, rebuilt);
    Probe field;
    field.resize(60, 30);
    field.SetOutFormat(QStringLiteral("###0 %"));
    field.SetOutValue(100);
    Rendered(field);
    // Marks the cached picture directly: if the next paint still shows red, the cache was reused.
    field.Picture().SetPixel(1, 1, clRed);

    step(field);
    // Red survives exactly when the picture was not rebuilt.
    QCOMPARE(Rendered(field).pixel(1, 1) == Red, !rebuilt);
}

void TestOutField::repaints_data()
{
    AddRepaintRows({
        {"same value", "OutValue", 100.0, Repaint::Same},
        {"new value", "OutValue", 50.0, Repaint::Once},
        {"new value, same text", "OutValue", 99.6, Repaint::StoredOnly},
        {"same alpha", "Alpha", 0, Repaint::Same},
        {"alpha", "Alpha", 450, Repaint::Once},
        {"font colour from outside", "Font.Color", clRed, Repaint::Once},
        {"caption", "Caption", QString("x"), Repaint::Once},
        {"config name", "ConfigName", QString("a.ini"), Repaint::StoredOnly},
        {"same transparency", "Transparent", false, Repaint::Same},
        {"transparency", "Transparent", true, Repaint::Once},
    });
}

void TestOutField::repaints()
{
    TOutField field;
    field.resize(60, 30);
    field.SetOutFormat(QStringLiteral("###0 %"));
    // Rows compare against this start: value 100 under "###0 %", Alpha 0, not transparent.
    field.SetOutValue(100);
    CheckRepaintRow(field);
}

// A font assigned that equals the field's own changes nothing drawn.
void TestOutField::equalFontDoesNotRepaint()
{
    TOutField field;
    field.resize(60, 30);
    field.SetOutFormat(QStringLiteral("###0 %"));
    field.SetOutValue(100);
    // Copying the field's own font into it must cause no paint.
    QCOMPARE(PaintsOnChange(field, [&] { field.SetFont(*field.Font()); }), 0);
}

void TestOutField::persistenceRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A fresh temporary directory, so each run writes a new file.
    const QString path = dir.filePath(QStringLiteral("FormMnemo.INI"));
    TOutField saved;
    saved.setObjectName(QStringLiteral("OutField_URKS"));
    saved.SetConfigName(path);
    saved.Pen()->SetWidth(2);
    saved.Pen()->SetColor(clRed);
    saved.Pen()->SetStyle(psDot);
    saved.Font()->SetSize(12);
    saved.Font()->SetColor(clBlue);
    saved.Font()->SetName(QStringLiteral("Arial"));
    saved.Brush()->SetColor(clBtnFace);
    saved.SetOutFormat(QStringLiteral("###0 кг/м3"));
    // Sets one value for every saved key so the file's contents can be matched exactly.
    QVERIFY(saved.SaveConfig());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringDecoder cp1251("windows-1251");
    const QString text = cp1251.decode(file.readAll());
    // Written in windows-1251 with CRLF line ends: a section named after the object, then the keys
    // in this order.
    QCOMPARE(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             QStringList({"[OutField_URKS]", "PenWidth=2", "PenColor=255", "PenStyle=2",
                          "FontSize=12", "FontColor=16711680", "FontName=Arial",
                          "OutFormat=###0 кг/м3", "BrushColor=-16777201"}));

    // Another field copies the look but keeps its own picture.
    TOutField loaded;
    loaded.setObjectName(QStringLiteral("OutField_Other"));
    loaded.SetConfigName(path);
    // Loads the section named here explicitly, not its own.
    QVERIFY(loaded.LoadConfig(QStringLiteral("OutField_URKS")));
    QVERIFY(loaded.Pen()->SameAs(*saved.Pen()));
    QVERIFY(loaded.Font()->SameAs(*saved.Font()));
    QCOMPARE(loaded.Brush()->Color(), saved.Brush()->Color());
    // OutFormat stays at the default although the file holds one: only the look is copied.
    QCOMPARE(loaded.OutFormat(), QStringLiteral("###0.0"));

    // Its own section is missing: nothing changes.
    TOutField untouched;
    untouched.setObjectName(QStringLiteral("OutField_Other"));
    untouched.SetConfigName(path);
    // With an empty name the field reads its own section, absent here; the call still succeeds and
    // leaves the defaults.
    QVERIFY(untouched.LoadConfig(QString()));
    QCOMPARE(untouched.Pen()->Width(), 1);
    QCOMPARE(untouched.Font()->Name(), QStringLiteral("Times New Roman"));
}

void TestOutField::persistenceNeverFails_data()
{
    // One row has no file name; in the other a plain file stands where a directory would have to
    // be, so the INI cannot be created.
    QTest::addColumn<QString>("configName"); // relative to a temporary directory
    QTest::newRow("no file name") << QString();
    QTest::newRow("under a plain file") << "plain/Colors.INI";
}

void TestOutField::persistenceNeverFails()
{
    QFETCH(QString, configName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    TOutField field;
    field.setObjectName(QStringLiteral("OutField1"));
    // An empty name stays empty rather than becoming the directory's path.
    field.SetConfigName(configName.isEmpty() ? configName : dir.filePath(configName));
    field.Pen()->SetWidth(3);
    // Both calls report success although nothing can be written or read.
    QVERIFY(field.SaveConfig());
    QVERIFY(field.LoadConfig(QString()));
    // The failed load leaves the in-memory pen as it was.
    QCOMPARE(field.Pen()->Width(), 3);
    // Only the plain file exists afterwards: no INI file was written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("plain")});
}

QTEST_MAIN(TestOutField)
#include "tst_outfield.moc"
