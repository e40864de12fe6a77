/*
 * Tests the density meter, covering these areas: its defaults and property order; the pixels of
 * its bar of cells, its face and its value box; the formatted, centred texts; how the cell colour
 * list is read, with one message per faulty text; which changes repaint; paint failures that beep
 * and show the parent's background; and saving to and loading from an INI file. MakeMeter gives
 * most tests a 100 x 80 meter with distinct colours and ten colour lines. The tests render it over
 * magenta and compare pixels or whole images. initTestCase fixes the decimal separator, so
 * formatted values and saved reals are written with a dot.
 */
#include "equipment/densmeter.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"
#include "platform/panel.h"

#include "paintcounter.h"
#include "picture.h"
#include "repainttable.h"

#include <QColor>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <QTest>

#include <functional>
#include <limits>

namespace {

// Matches no colour a row expects, so any pixel the meter fails to paint shows up.
constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the element painted
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The infinities and int extremes feed the overflow rows in paintErrors_data.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

using Step = std::function<void(TDensMeter &)>;
using Colors = QList<TColor>;
using Pixels = QList<std::pair<QPoint, TColor>>;

// A new meter's colours: ten times red.
const QStringList RedLines(TDensMeter::MaxCells, QStringLiteral("0x000000FF"));

// One colour a cell, written in every form a line may take.
const QStringList CellLines = {"255",      "0x00FF00", "$00FFFF", "clAqua",  "8388608",
                               "0x008080", "clPurple", "$808000", "8421504", "0x80"};
// CellColors[i] is what CellLines[i] must read as, so the two lists must keep the same length and
// order.
const Colors CellColors = {clRed,   clLime,   clYellow, clAqua, clNavy,
                           clOlive, clPurple, clTeal,   clGray, clMaroon};

// 100 x 80 on silver: the bar from x = 10 to 90 (y 20 .. 30) outlined in
// fuchsia, on black; the value box from (20, 35) to (80, 75).
void MakeMeter(TDensMeter &meter)
{
    // The geometry stays at its defaults, so the bar and value box sit where the comment above
    // says.
    meter.resize(100, 80);
    meter.SetColor(clSilver);
    meter.TermoPen()->SetColor(clFuchsia);
    // Assigning the list reads all ten colours, so each cell gets its own colour.
    meter.StrCellColors()->Assign(CellLines);
}

QImage Render(TDensMeter &meter)
{
    // Passes empty QWidget::RenderFlags, where the column mixer tests use the default flags.
    return RenderOver(meter, Magenta, QWidget::RenderFlags());
}

QStringList PropertyNames(const QObject &object)
{
    QStringList names;
    const QMetaObject *meta = object.metaObject();
    // Starting at propertyOffset lists only the properties TDensMeter declares itself, not
    // inherited ones such as objectName or Color, in declaration order.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names.append(QLatin1String(meta->property(i).name()));
    return names;
}

} // namespace

// Needed so a lambda can be stored in a QTest column and fetched back.
Q_DECLARE_METATYPE(Step)

class TestDensMeter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaults();
    void picture_data();
    void picture();
    void valueText_data();
    void valueText();
    void textsCentred();
    void cellColors_data();
    void cellColors();
    void faultyColorsKeepPicture();
    void faultReportedOncePerText();
    void repaints_data();
    void repaints();
    void listsAndAssignedPensRepaint_data();
    void listsAndAssignedPensRepaint();
    void paintErrors_data();
    void paintErrors();
    void persistence();
    void persistenceWithoutFile();

private:
    // No test may wait on a real message box.
    DialogRecorder m_quiet;
};

void TestDensMeter::initTestCase()
{
    // Fixes the separator so "100.0" in valueText and "OutMax=2000.5" in persistence do not depend
    // on the machine's locale.
    SetDecimalSeparator(QLatin1Char('.'));
}

void TestDensMeter::defaults()
{
    DialogRecorder recorder;
    TDensMeter meter;
    QCOMPARE(meter.ConfigName(), QStringLiteral(".\\Colors.INI"));
    QCOMPARE(meter.TermoTop(), 20);
    QCOMPARE(meter.TermoHeight(), 10);
    QCOMPARE(meter.TermoXSpace(), 10);
    QCOMPARE(meter.OutTop(), 35);
    QCOMPARE(meter.OutXSpace(), 20);
    QCOMPARE(meter.OutHeight(), 40);
    QVERIFY(meter.OutFont()->SameAs(TFont()));
    QCOMPARE(meter.OutFormat(), QStringLiteral("##0.0"));
    QCOMPARE(meter.TermoCellCount(), 4);
    QVERIFY(meter.TermoPen()->SameAs(TPen()));
    QCOMPARE(meter.OutMin(), 0.0);
    QCOMPARE(meter.OutMax(), 200.0);
    QVERIFY(meter.Pen()->SameAs(TPen()));
    QCOMPARE(meter.OutValue(), 0.0);
    QCOMPARE(meter.TermoBackColor(), clBlack);
    QCOMPARE(meter.StrCellColors()->Lines(), RedLines);
    QCOMPARE(meter.CellCount(), 4);
    QCOMPARE(meter.OutBrush()->Color(), clWhite);
    QCOMPARE(meter.OutBrush()->Style(), bsSolid);
    QVERIFY(meter.OutPen()->SameAs(TPen()));
    // The size a new meter has, independent of the 100 x 80 that MakeMeter sets.
    QCOMPARE(meter.size(), QSize(185, 41));
    // The default list is read on creation.
    for (int i = 0; i < TDensMeter::MaxCells; ++i)
        QCOMPARE(meter.CellColor(i), clRed);
    // The default red lines read without a fault, so no message box appears.
    QVERIFY(recorder.Messages().isEmpty());

    // The editors list the properties in this order.
    QCOMPARE(PropertyNames(meter),
             QStringList(
                 {"ConfigName",     "TermoTop",      "TermoHeight", "TermoXSpace", "OutTop",
                  "OutXSpace",      "OutHeight",     "OutFont",     "OutFormat",   "TermoCellCount",
                  "TermoPen",       "OutMin",        "OutMax",      "Pen",         "OutValue",
                  "TermoBackColor", "StrCellColors", "CellCount",   "OutBrush",    "OutPen"}));
}

void TestDensMeter::picture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("outMin");
    QTest::addColumn<double>("outMax");
    QTest::addColumn<double>("value");
    QTest::addColumn<Pixels>("pixels");
    QTest::addColumn<Step>("restyle");

    // restyle defaults to an empty Step, which picture() skips.
    const auto row = [](const char *tag, int width, int cells, double outMin, double outMax,
                        double value, const Pixels &pixels, const Step &restyle = {}) {
        QTest::newRow(tag) << width << cells << outMin << outMax << value << pixels << restyle;
    };

    // Inside the bar on row 25. A cell's rectangle has its outline on its
    // first and last column, and a border line runs down each of its ends.
    constexpr TColor pen = clFuchsia;
    // The default TermoBackColor, which shows in cells the value does not reach.
    constexpr TColor empty = clBlack;

    // 100 wide: x0 = 10, x1 = 90, cells of 20 from 10, 30, 50, 70.
    row("100 of 200: the first two cells", 100, 4, 0, 200, 100,
        {{{9, 25}, clSilver},
         {{10, 25}, pen},
         {{11, 25}, clRed},
         {{28, 25}, clRed},
         {{29, 25}, pen},
         {{30, 25}, pen},
         {{31, 25}, clLime},
         {{48, 25}, clLime},
         {{49, 25}, pen},
         {{50, 25}, pen},
         {{51, 25}, empty},
         {{69, 25}, empty},
         {{70, 25}, pen},
         {{71, 25}, empty},
         {{89, 25}, pen},
         {{90, 25}, pen},
         {{91, 25}, clSilver}});
    // x = 10 + 50 × 80 / 200 = 30, exactly the end of the first cell.
    row("50 of 200: the first cell, nothing of the second", 100, 4, 0, 200, 50,
        {{{11, 25}, clRed},
         {{28, 25}, clRed},
         {{30, 25}, pen},
         {{31, 25}, empty},
         {{48, 25}, empty}});
    // x = 10 + 120 * 80 / 200 = 58: the third cell's rectangle ends there.
    row("120 of 200: part of the third cell", 100, 4, 0, 200, 120,
        {{{48, 25}, clLime},
         {{50, 25}, pen},
         {{51, 25}, clYellow},
         {{56, 25}, clYellow},
         {{57, 25}, pen},
         {{58, 25}, empty},
         {{69, 25}, empty},
         {{70, 25}, pen}});
    // x = 10 + 875 * 80 / 1000 = 80, half-way through the last cell.
    row("a range of its own", 100, 4, 1000, 2000, 1875,
        {{{68, 25}, clYellow},
         {{71, 25}, clAqua},
         {{78, 25}, clAqua},
         {{79, 25}, pen},
         {{80, 25}, empty}});
    // A value below OutMin fills nothing.
    row("below the range: no cell", 100, 4, 0, 200, -50, {{{11, 25}, empty}, {{31, 25}, empty}});
    // A value far above OutMax fills every cell but does not spill past the bar.
    row("far above the range: every cell", 100, 4, 0, 200, 1e300,
        {{{11, 25}, clRed}, {{71, 25}, clAqua}, {{88, 25}, clAqua}});
    // An inverted or zero-width range fills nothing and is not treated as a paint failure (picture
    // checks for no beeps).
    row("range not positive: no cell", 100, 4, 200, 0, 100, {{{11, 25}, empty}, {{31, 25}, empty}});
    row("empty range: no cell", 100, 4, 50, 50, 100, {{{11, 25}, empty}});

    // 90 wide: cells of 17.5; l = trunc(i * 17.5 + 10) and r = trunc(l + 17.5)
    // give 10-27, 27-44, 45-62, 62-79, so column 44 is the second cell's
    // border line and 45 the third's.
    row("fractional cells truncate", 90, 4, 0, 200, 100,
        {{{25, 25}, clRed},
         {{26, 25}, pen},
         {{27, 25}, pen},
         {{28, 25}, clLime},
         {{42, 25}, clLime},
         {{43, 25}, pen},
         {{44, 25}, pen},
         {{45, 25}, pen},
         {{46, 25}, empty},
         {{61, 25}, empty},
         {{62, 25}, pen},
         {{78, 25}, empty},
         {{79, 25}, pen},
         {{80, 25}, clSilver}});

    // Ten cells of 8 from x = 10, each in its own colour.
    Pixels ten;
    // 80 px over ten cells gives 8 px each; the middle of cell i is at 10 + 8i + 4.
    for (int i = 0; i < TDensMeter::MaxCells; ++i)
        ten.append({QPoint(10 + 8 * i + 4, 25), CellColors[i]});
    row("ten cells, ten colours", 100, 10, 0, 200, 200, ten);
    // Twelve cells give the same pixels as ten, so the cell width stays 8. The count is capped at
    // MaxCells before the bar is divided.
    row("more cells than colours draw ten", 100, 12, 0, 200, 200, ten);
    // x = 10 + 150 × 80 / 200 = 70, so the single cell's fill ends just before its outline at 69.
    row("one cell", 100, 1, 0, 200, 150,
        {{{11, 25}, clRed},
         {{68, 25}, clRed},
         {{69, 25}, pen},
         {{70, 25}, empty},
         {{88, 25}, empty}});

    // The border lines reach 4 pixels below the bar, its last row excluded.
    row("border lines below the bar", 100, 4, 0, 200, 0,
        {{{10, 29}, pen},
         {{10, 33}, pen},
         {{10, 34}, clSilver},
         {{11, 31}, clSilver},
         {{30, 31}, pen},
         {{50, 33}, pen},
         {{70, 30}, pen},
         {{90, 30}, pen},
         {{90, 33}, pen},
         {{90, 34}, clSilver},
         {{91, 31}, clSilver},
         {{30, 19}, clSilver}});

    // The face's outline and the value box (20, 35) to (80, 75), its text
    // blank.
    row("face and value box", 100, 4, 0, 200, 0,
        {{{0, 0}, clMaroon},
         {{99, 79}, clMaroon},
         {{50, 0}, clMaroon},
         {{1, 1}, clSilver},
         {{98, 78}, clSilver},
         {{60, 25}, clNavy},
         {{19, 50}, clSilver},
         {{20, 50}, clGreen},
         {{21, 50}, clCream},
         {{78, 73}, clCream},
         {{79, 74}, clGreen},
         {{80, 50}, clSilver},
         {{50, 35}, clGreen},
         {{50, 34}, clSilver},
         {{50, 74}, clGreen},
         {{50, 75}, clSilver}},
        [](TDensMeter &m) {
            // The maroon Pen draws the face's outline, seen at the corners and at (50, 0).
            m.Pen()->SetColor(clMaroon);
            m.OutPen()->SetColor(clGreen);
            m.OutBrush()->SetColor(clCream);
            m.SetTermoBackColor(clNavy);
            // A quoted blank is a literal with no visible glyphs, so the value box shows only the
            // cream brush inside its green outline.
            m.SetOutFormat("' '");
        });
}

void TestDensMeter::picture()
{
    QFETCH(int, width);
    QFETCH(int, cells);
    QFETCH(double, outMin);
    QFETCH(double, outMax);
    QFETCH(double, value);
    QFETCH(Pixels, pixels);
    QFETCH(Step, restyle);
    DialogRecorder recorder;
    TDensMeter meter;
    MakeMeter(meter);
    // The width is set after MakeMeter so the fractional-cell row can use 90.
    meter.resize(width, 80);
    meter.SetCellCount(cells);
    meter.SetOutMin(outMin);
    meter.SetOutMax(outMax);
    meter.SetOutValue(value);
    if (restyle)
        restyle(meter);
    const QImage image = Render(meter);
    Pixels seen;
    for (const auto &[pixel, color] : pixels)
        seen.append({pixel, QColorToColor(QColor(image.pixel(pixel)))});
    QCOMPARE(seen, pixels);
    // No row here, not even the out-of-range ones, counts as a paint failure.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestDensMeter::valueText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("default picture") << "##0.0" << 100.0 << "100.0";
    // 99.96 rounds up to a one-decimal "100.0".
    QTest::newRow("rounded") << "##0.0" << 99.96 << "100.0";
    QTest::newRow("negative") << "##0.0" << -5.0 << "-5.0";
    // Text after the digit placeholders is copied as it is; 1452.4 rounds to 1452.
    QTest::newRow("density in kg/m3") << "###0 кг/м3" << 1452.4 << "1452 кг/м3";
    // In a picture split by ';', the third section is used for zero.
    QTest::newRow("zero section") << "##0.0;-##0.0;нет" << 0.0 << "нет";
}

void TestDensMeter::valueText()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, shown);
    // The same meter with a picture that is nothing but the expected text.
    TDensMeter meter;
    MakeMeter(meter);
    meter.SetOutValue(value);
    meter.SetOutFormat(format);
    TDensMeter expected;
    MakeMeter(expected);
    expected.SetOutValue(value);
    // Wrapping the expected text in double quotes makes it a literal, so both meters draw the same
    // string with the same font and placement.
    expected.SetOutFormat('"' + shown + '"');
    const QImage image = Render(meter);
    QCOMPARE(image, Render(expected));
    // And it is there.
    expected.SetOutFormat(QStringLiteral("' '"));
    // Rendering against a blank literal proves the value text is actually drawn and the two images
    // are not equal by accident.
    QVERIFY(image != Render(expected));
}

void TestDensMeter::textsCentred()
{
    // The caption in the panel's font from y = 4, the value in OutFont in
    // the middle of its box (20, 35) to (80, 75), both centred on x = 50.
    TDensMeter meter;
    MakeMeter(meter);
    meter.Font()->SetSize(7);
    meter.OutFont()->SetSize(16);
    meter.SetOutFormat(QStringLiteral("' '"));
    // Rendered with a blank value and no caption, this image is the base onto which the expected
    // texts are drawn by hand.
    QImage expected = Render(meter);

    const QString caption = QStringLiteral("Плотность");
    const QString value = QStringLiteral("1452");
    meter.SetCaption(caption);
    meter.SetOutFormat('\'' + value + '\'');
    {
        // The braces end the canvas before expected is compared.
        TCanvas canvas(&expected);
        canvas.Font().Assign(*meter.Font());
        canvas.TextOut(50 - canvas.TextWidth(caption) / 2, 4, caption);
        canvas.Font().Assign(*meter.OutFont());
        const QSize extent = canvas.TextExtent(value);
        // 35 + 20 is the box's top plus half of its 40 px height, so the text is centred
        // vertically on row 55.
        canvas.TextOut(50 - extent.width() / 2, 35 + 20 - extent.height() / 2, value);
    }
    const QImage image = Render(meter);
    // PixelDifferences supplies a readable failure message when the images differ.
    QVERIFY2(image == expected, PixelDifferences(image, expected).constData());
}

void TestDensMeter::cellColors_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Colors>("colors");
    QTest::addColumn<QString>("message");

    // The same red that RedLines gives a new meter.
    const Colors red(TCellColors::Size, clRed);
    QTest::newRow("every form of a line") << CellLines << CellColors << QString();
    // The blanks around a number are ignored, and the negative value reads as the system colour
    // clBtnFace.
    QTest::newRow("blanks and a system colour")
        << QStringList{" 0xFF00 ", "-16777201"} << (Colors{clLime, clBtnFace} + red.mid(2))
        << QString();
    // Only the lines given are read; cells 3 to 10 keep the red they had.
    QTest::newRow("fewer lines: the rest keep theirs")
        << QStringList{"0x00FF00", "0"} << (Colors{clLime, clBlack} + red.mid(2)) << QString();
    QTest::newRow("no lines") << QStringList() << red << QString();
    // The eleventh line is not parsed, so its bad text raises no message.
    QTest::newRow("lines past the tenth are not read")
        << (CellLines + QStringList{"no colour"}) << CellColors << QString();
    // One bad line rejects the whole read: every cell keeps red, and the message names the 1-based
    // cell number, here 4.
    QTest::newRow("a faulty line keeps every colour")
        << QStringList{"0x00FF00", "255", "clLime", "zz"} << red
        << "Цвет ячейки 4 указан неверно: \"zz\".";
    QTest::newRow("empty line") << QStringList{"255", ""} << red
                                << "Цвет ячейки 2 указан неверно: \"\".";
    QTest::newRow("a prefix without digits")
        << QStringList{"0x"} << red << "Цвет ячейки 1 указан неверно: \"0x\".";
    // A value needing more than 32 bits is rejected rather than truncated.
    QTest::newRow("beyond 32 bits")
        << QStringList{"0x100000000"} << red << "Цвет ячейки 1 указан неверно: \"0x100000000\".";
    QTest::newRow("a real") << QStringList{"255.0"} << red
                            << "Цвет ячейки 1 указан неверно: \"255.0\".";
}

void TestDensMeter::cellColors()
{
    QFETCH(QStringList, lines);
    QFETCH(Colors, colors);
    QFETCH(QString, message);
    DialogRecorder recorder;
    // As a new meter holds them.
    TCellColors cells;
    // Reading RedLines first leaves the list as a new meter holds it, so rows that keep their
    // colours expect red.
    cells.Read(RedLines);
    cells.Read(lines);
    Colors read;
    for (int i = 0; i < TCellColors::Size; ++i)
        read.append(cells.At(i));
    QCOMPARE(read, colors);
    QStringList shown;
    for (const DialogRecorder::Message &box : recorder.Messages())
        shown.append(box.Text);
    // At most one message box is expected for a whole read.
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestDensMeter::faultyColorsKeepPicture()
{
    DialogRecorder recorder;
    TDensMeter meter;
    MakeMeter(meter);
    meter.SetOutValue(200);
    const QImage before = Render(meter);
    // An exception out of the list's change would end the program.
    meter.StrCellColors()->SetStrings(2, QStringLiteral("жёлтый"));
    QCOMPARE(recorder.Messages().size(), 1);
    QCOMPARE(meter.CellColor(2), clYellow);
    QCOMPARE(Render(meter), before);
    // A faulty colour list is reported by a message, never by a paint-failure beep.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestDensMeter::faultReportedOncePerText()
{
    DialogRecorder recorder;
    TDensMeter meter;
    MakeMeter(meter);
    QStringList faulty = CellLines;
    // Index 5 is reported as cell 6, because messages count cells from 1.
    faulty[5] = QStringLiteral("x");
    meter.StrCellColors()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 1);

    // Every change of a pen, a brush, the font or the panel reads the list
    // again.
    meter.TermoPen()->SetColor(clWhite);
    meter.OutBrush()->SetColor(clYellow);
    meter.OutFont()->SetSize(12);
    meter.SetColor(clGray);
    meter.SetOutValue(150);
    TStringList same;
    same.Assign(faulty);
    // Assigning an equal copy of the same faulty text is not news either.
    meter.SetStrCellColors(same);
    // Lines past the tenth are not read: no new text.
    meter.StrCellColors()->Add(QStringLiteral("also no colour"));
    QCOMPARE(recorder.Messages().size(), 1);

    // Another fault is news.
    faulty[7] = QStringLiteral("y");
    // A new faulty text brings a second message. It still names cell 6, because the first faulty
    // line found is the one reported.
    meter.StrCellColors()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 2);
    QCOMPARE(recorder.Messages().last().Text,
             QStringLiteral("Цвет ячейки 6 указан неверно: \"x\"."));

    // Once a text has been good, the same fault is news again.
    meter.StrCellColors()->Assign(CellLines);
    meter.StrCellColors()->Assign(faulty);
    QCOMPARE(recorder.Messages().size(), 3);
    // Every faulty read kept the colours of the last good one, CellLines.
    for (int i = 0; i < TDensMeter::MaxCells; ++i)
        QCOMPARE(meter.CellColor(i), CellColors[i]);
}

void TestDensMeter::repaints_data()
{
    // The "unchanged" rows repeat the values from MakeMeter, the defaults, or the 100 that
    // repaints() sets. CellCount, OutFormat and ConfigName are stored without a repaint, while
    // TermoCellCount and the sub-object properties repaint.
    AddRepaintRows({
        {"OutValue", "OutValue", 120.0, Repaint::Once},
        {"OutValue unchanged", "OutValue", 100.0, Repaint::Same},
        {"TermoTop", "TermoTop", 21, Repaint::Once},
        {"TermoTop unchanged", "TermoTop", 20, Repaint::Same},
        {"TermoHeight", "TermoHeight", 12, Repaint::Once},
        {"TermoXSpace", "TermoXSpace", 5, Repaint::Once},
        {"OutTop", "OutTop", 40, Repaint::Once},
        {"OutXSpace", "OutXSpace", 10, Repaint::Once},
        {"OutHeight", "OutHeight", 30, Repaint::Once},
        {"OutHeight unchanged", "OutHeight", 40, Repaint::Same},
        {"TermoCellCount", "TermoCellCount", 5, Repaint::Once},
        {"OutMin", "OutMin", 50.0, Repaint::Once},
        {"OutMax", "OutMax", 150.0, Repaint::Once},
        {"OutMax unchanged", "OutMax", 200.0, Repaint::Same},
        {"TermoBackColor", "TermoBackColor", clNavy, Repaint::Once},
        {"TermoBackColor unchanged", "TermoBackColor", clBlack, Repaint::Same},
        {"CellCount is stored only", "CellCount", 6, Repaint::StoredOnly},
        {"OutFormat is stored only", "OutFormat", QString("#0"), Repaint::StoredOnly},
        {"ConfigName", "ConfigName", QString("a.ini"), Repaint::StoredOnly},
        {"TermoPen", "TermoPen.Width", 2, Repaint::Once},
        {"Pen", "Pen.Color", clRed, Repaint::Once},
        {"OutPen", "OutPen.Style", int(psDot), Repaint::Once},
        {"OutBrush", "OutBrush.Color", clYellow, Repaint::Once},
        {"OutFont", "OutFont.Size", 14, Repaint::Once},
        {"Caption", "Caption", QString("ПЛ"), Repaint::Once},
        {"panel Color", "Color", clGray, Repaint::Once},
    });
}

void TestDensMeter::repaints()
{
    TDensMeter meter;
    MakeMeter(meter);
    // Sets the value that the "OutValue unchanged" row writes again.
    meter.SetOutValue(100);
    CheckRepaintRow(meter);
}

void TestDensMeter::listsAndAssignedPensRepaint_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("repaints");

    // Assigning a pen equal to the current one does not repaint.
    QTest::newRow("equal pen") << Step([](TDensMeter &m) { m.SetPen(TPen()); }) << false;
    QTest::newRow("a colour line")
        << Step([](TDensMeter &m) { m.StrCellColors()->SetStrings(0, "0xFF"); }) << true;
    QTest::newRow("the same colours")
        << Step([](TDensMeter &m) { m.StrCellColors()->Assign(CellLines); }) << false;
    // A faulty line repaints even though the colours it would set are rejected.
    QTest::newRow("a faulty colour line")
        << Step([](TDensMeter &m) { m.StrCellColors()->SetStrings(0, "?"); }) << true;
}

void TestDensMeter::listsAndAssignedPensRepaint()
{
    QFETCH(Step, step);
    QFETCH(bool, repaints);
    TDensMeter meter;
    MakeMeter(meter);
    meter.SetOutValue(100);
    QCOMPARE(PaintsOnChange(meter, [&] { step(meter); }), repaints ? 1 : 0);
}

// Each row pairs a fault that makes painting fail with a mend that makes it work again, so
// recovery is tested too.
void TestDensMeter::paintErrors_data()
{
    QTest::addColumn<Step>("fault");
    QTest::addColumn<Step>("mend");

    const auto row = [](const char *tag, const Step &fault, const Step &mend) {
        QTest::newRow(tag) << fault << mend;
    };
    row(
        "no cells", [](TDensMeter &m) { m.SetCellCount(0); },
        [](TDensMeter &m) { m.SetCellCount(4); });
    row(
        "negative cells", [](TDensMeter &m) { m.SetCellCount(-3); },
        [](TDensMeter &m) { m.SetCellCount(1); });
    row(
        "OutValue NaN", [](TDensMeter &m) { m.SetOutValue(NaN); },
        [](TDensMeter &m) { m.SetOutValue(100); });
    row(
        "OutValue infinite", [](TDensMeter &m) { m.SetOutValue(Inf); },
        [](TDensMeter &m) { m.SetOutValue(1e300); });
    row(
        "OutValue minus infinity", [](TDensMeter &m) { m.SetOutValue(-Inf); },
        [](TDensMeter &m) { m.SetOutValue(-1e300); });
    row(
        "OutMin NaN", [](TDensMeter &m) { m.SetOutMin(NaN); },
        [](TDensMeter &m) { m.SetOutMin(0); });
    row(
        "OutMax infinite", [](TDensMeter &m) { m.SetOutMax(Inf); },
        [](TDensMeter &m) { m.SetOutMax(1e300); });
    // OutMax - OutMin is 2e308, more than a double can hold, so the span is infinite. Setting
    // OutMin to 0 makes it 1e308 again.
    row(
        "range beyond a double",
        [](TDensMeter &m) {
            m.SetOutMin(-1e308);
            m.SetOutMax(1e308);
            m.SetOutValue(1e308);
        },
        [](TDensMeter &m) { m.SetOutMin(0); });
    row(
        "TermoTop beyond any pixel", [](TDensMeter &m) { m.SetTermoTop(IntMax); },
        [](TDensMeter &m) { m.SetTermoTop(20); });
    // The default TermoTop of 20 plus IntMax overflows an int.
    row(
        "TermoTop + TermoHeight overflowing an int",
        [](TDensMeter &m) { m.SetTermoHeight(IntMax); },
        [](TDensMeter &m) { m.SetTermoHeight(10); });
    row(
        "TermoXSpace overflowing an int", [](TDensMeter &m) { m.SetTermoXSpace(IntMin); },
        [](TDensMeter &m) { m.SetTermoXSpace(10); });
    row(
        "OutXSpace overflowing an int", [](TDensMeter &m) { m.SetOutXSpace(IntMin); },
        [](TDensMeter &m) { m.SetOutXSpace(20); });
    row(
        "OutTop + OutHeight overflowing an int", [](TDensMeter &m) { m.SetOutHeight(IntMax); },
        [](TDensMeter &m) { m.SetOutHeight(40); });
}

void TestDensMeter::paintErrors()
{
    QFETCH(Step, fault);
    QFETCH(Step, mend);
    DialogRecorder recorder;
    TPanel parent;
    parent.SetColor(clGreen);
    parent.resize(200, 200);
    // A child of the green panel, so a failed paint leaves the panel's green showing.
    TDensMeter meter(&parent);
    MakeMeter(meter);
    meter.SetOutValue(100);
    fault(meter);

    const QImage background = FilledImage(meter.size(), Rgb(clGreen));
    QCOMPARE(Render(meter), background);
    QCOMPARE(recorder.Beeps(), 1);
    // Every paint of the faulty state fails alike.
    QCOMPARE(Render(meter), background);
    // The second paint beeps again; a paint failure is not reported only once, unlike faulty
    // colour lines.
    QCOMPARE(recorder.Beeps(), 2);

    mend(meter);
    // The face's outline at (0, 0) is drawn in the default Pen's black, proving painting works
    // again.
    QCOMPARE(Render(meter).pixel(0, 0), Rgb(clBlack));
    QCOMPARE(recorder.Beeps(), 2);
    // Paint failures beep only; none of them opens a message box.
    QVERIFY(recorder.Messages().isEmpty());
}

void TestDensMeter::persistence()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Colors.INI"));
    TDensMeter saved;
    // The object name is the INI section the meter writes to.
    saved.setObjectName(QStringLiteral("DensMeter1"));
    saved.SetConfigName(path);
    saved.SetTermoTop(22);
    saved.SetTermoHeight(12);
    saved.SetTermoXSpace(8);
    saved.SetOutTop(40);
    saved.SetTermoCellCount(6);
    saved.SetCellCount(5);
    saved.SetTermoBackColor(clNavy);
    saved.SetOutXSpace(15);
    saved.SetOutHeight(30);
    saved.SetOutMin(1000);
    saved.SetOutMax(2000.5);
    saved.SetOutValue(1452.25);
    saved.SetOutFormat(QStringLiteral("###0 кг/м3"));
    saved.TermoPen()->SetColor(clRed);
    saved.Pen()->SetWidth(2);
    saved.OutFont()->SetName(QStringLiteral("Arial"));
    saved.OutFont()->SetSize(14);
    saved.StrCellColors()->Assign(QStringList{"0x00FF00", "clAqua"});
    QVERIFY(saved.SaveConfig());

    const TIniFile ini(path);
    const QString section = QStringLiteral("DensMeter1");
    QStringList written;
    for (const QString &key : ini.ReadSection(section))
        written.append(key + '=' + ini.ReadString(section, key, QString()));
    // Keys come in a fixed order. Colours are written as decimal numbers, and the colour list as a
    // count plus L0, L1 and so on.
    QCOMPARE(written, QStringList({"TermoTop=22",
                                   "TermoHeight=12",
                                   "TermoXSpace=8",
                                   "OutTop=40",
                                   "TermoCellCount=6",
                                   "CellCount=5",
                                   "TermoBackColor=8388608",
                                   "OutXSpace=15",
                                   "OutHeight=30",
                                   "OutMin=1000",
                                   "OutMax=2000.5",
                                   "OutValue=1452.25",
                                   "OutFormat=###0 кг/м3",
                                   "TermoPenWidth=1",
                                   "TermoPenColor=255",
                                   "TermoPenStyle=0",
                                   "PenWidth=2",
                                   "PenColor=0",
                                   "PenStyle=0",
                                   "OutFontSize=14",
                                   "OutFontColor=-16777208",
                                   "OutFontName=Arial",
                                   "StrCellColorsCount=2",
                                   "StrCellColorsL0=0x00FF00",
                                   "StrCellColorsL1=clAqua"}));

    // Another meter takes everything from that section.
    TDensMeter loaded;
    loaded.setObjectName(QStringLiteral("DensMeter2"));
    loaded.SetConfigName(path);
    // The section is named explicitly, so this meter reads DensMeter1 even though its own name is
    // DensMeter2.
    QVERIFY(loaded.LoadConfig(QStringLiteral("DensMeter1")));
    for (const char *name :
         {"TermoTop", "TermoHeight", "TermoXSpace", "OutTop", "TermoCellCount", "CellCount",
          "TermoBackColor", "OutXSpace", "OutHeight", "OutMin", "OutMax", "OutValue", "OutFormat"})
        QVERIFY2(loaded.property(name) == saved.property(name), name);
    QVERIFY(loaded.TermoPen()->SameAs(*saved.TermoPen()));
    QVERIFY(loaded.Pen()->SameAs(*saved.Pen()));
    QVERIFY(loaded.OutFont()->SameAs(*saved.OutFont()));
    QCOMPARE(loaded.StrCellColors()->Lines(), saved.StrCellColors()->Lines());
    QCOMPARE(loaded.CellColor(1), clAqua);
    // Only two lines were saved, so the third cell keeps the default red.
    QCOMPARE(loaded.CellColor(2), clRed);
    // Equal images confirm that nothing used in painting was left unsaved.
    QCOMPARE(Render(loaded), Render(saved));

    // Its own section is missing: nothing changes.
    TDensMeter untouched;
    untouched.setObjectName(QStringLiteral("DensMeter2"));
    untouched.SetConfigName(path);
    // An empty section name means the meter's own name. DensMeter2 is not in the file, yet the
    // call still reports success.
    QVERIFY(untouched.LoadConfig(QString()));
    QCOMPARE(untouched.TermoTop(), 20);
    QCOMPARE(untouched.StrCellColors()->Lines(), RedLines);
}

void TestDensMeter::persistenceWithoutFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TDensMeter meter;
    meter.setObjectName(QStringLiteral("DensMeter1"));
    meter.SetConfigName(QString());
    // With no file name, both saving and loading report failure.
    QVERIFY(!meter.SaveConfig());
    QVERIFY(!meter.LoadConfig(QString()));
    // A file that is not there reads as the present values.
    meter.SetConfigName(dir.filePath(QStringLiteral("missing.INI")));
    meter.SetOutValue(7);
    // Loading succeeds, and the value set just before is kept.
    QVERIFY(meter.LoadConfig(QString()));
    QCOMPARE(meter.OutValue(), 7.0);
    QCOMPARE(meter.StrCellColors()->Lines(), RedLines);
}

// The .moc include is required for the Q_OBJECT test class declared in this file.
QTEST_MAIN(TestDensMeter)
#include "tst_densmeter.moc"
