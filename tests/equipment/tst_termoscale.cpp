/*
 * Checks TTermoScale, a vertical scale drawn as a centre line, a boxed label with a line at each
 * label's height, and short lines midway between labels. MakeScale gives every part its own
 * colour, so lines() can read the layout from single pixels. labels() compares the text placement
 * with a reference drawn by TCanvas over a render with empty labels. Other tests cover scales
 * drawn as background only, property writes that repaint, degenerate percents that beep once per
 * paint, and which values reach the INI file.
 */
#include "equipment/termoscale.h"

#include "platform/canvas.h"
#include "platform/dialogrecorder.h"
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

constexpr QRgb Magenta = 0xFFFF00FF; // what was there before the element painted
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using Step = std::function<void(TTermoScale &)>;
using Pixels = QList<std::pair<QPoint, TColor>>;

// A colour for every part: the centre line red, the lines at the labels
// lime, the short lines blue, the boxes fuchsia on yellow, the background
// navy over a grey panel. The labels are `labels`.
void MakeScale(TTermoScale &scale, QSize size, const QStringList &labels)
{
    // Every pixel expectation in the tables depends on this size being set.
    scale.resize(size);
    // Gray shows only where the brush is clear, as in the last lines row.
    scale.SetColor(clGray);
    scale.VPen()->SetColor(clRed);
    scale.WPen()->SetColor(clLime);
    scale.SPen()->SetColor(clBlue);
    scale.TextPen()->SetColor(clFuchsia);
    scale.TextBrush()->SetColor(clYellow);
    scale.Brush()->SetColor(clNavy);
    // The number of labels decides how many boxes and lines are drawn.
    scale.Lines()->Assign(labels);
}

QImage Render(TTermoScale &scale)
{
    return RenderOver(scale, Magenta, QWidget::RenderFlags());
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestTermoScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void lines_data();
    void lines();
    void backgroundOnly_data();
    void backgroundOnly();
    void labels_data();
    void labels();
    void repaints_data();
    void repaints();
    void labelsAndAssignedPensRepaint_data();
    void labelsAndAssignedPensRepaint();
    void paintErrors_data();
    void paintErrors();
    void persistence();
};

void TestTermoScale::defaults()
{
    TTermoScale scale;
    QCOMPARE(scale.size(), QSize(50, 100));
    QCOMPARE(scale.Lines()->Count(), 0);
    // SameAs compares against default-constructed pens and brushes; TextBrush is also pinned to
    // white.
    QVERIFY(scale.TextPen()->SameAs(TPen()));
    QCOMPARE(scale.Transparent(), false);
    QVERIFY(scale.Brush()->SameAs(TBrush()));
    QVERIFY(scale.TextBrush()->SameAs(TBrush()));
    QCOMPARE(scale.TextBrush()->Color(), clWhite);
    QVERIFY(scale.SPen()->SameAs(TPen()));
    QVERIFY(scale.VPen()->SameAs(TPen()));
    QCOMPARE(scale.TextWPercent(), 40.0);
    QCOMPARE(scale.TextHPercent(), 10.0);
    QVERIFY(scale.WPen()->SameAs(TPen()));
    QCOMPARE(scale.SLineXPercent(), 60.0);
    QCOMPARE(scale.ConfigName(), QStringLiteral(".\\Colors.INI"));
    // The scale declares opaque painting, so Qt does not erase behind it before each paint.
    QVERIFY(scale.testAttribute(Qt::WA_OpaquePaintEvent));

    QStringList names;
    const QMetaObject *meta = scale.metaObject();
    // Starting at propertyOffset lists only the properties TTermoScale declares itself, in
    // declaration order, so both names and order are pinned.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names.append(QLatin1String(meta->property(i).name()));
    QCOMPARE(names,
             QStringList({"Lines", "TextPen", "Transparent", "Brush", "TextBrush", "SPen", "VPen",
                          "TextWPercent", "TextHPercent", "WPen", "SLineXPercent", "ConfigName"}));
}

void TestTermoScale::lines_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Pixels>("pixels");

    // Rows needing nothing beyond MakeScale use this no-op step. In the first row, boxes are 40 %
    // of 50 = 20 wide and 10 % of 100 = 10 high. Their tops are (100 - 10) / (3 - 1) = 45 apart.
    // Short lines are 60 % of 50 = 30 long, from 25 - 15 = 10, at the midpoints 27.5 and 72.5.
    const Step none = [](TTermoScale &) {};

    // cx = 25, boxes 20 x 10 from x = 15 at y = 0, 45 and 90; lines at the
    // labels at y = 5, 50 and 95; short lines 30 long at y = 27 and 72.
    QTest::newRow("3 labels, 50 x 100")
        << QSize(50, 100) << 3 << none
        << Pixels{{{5, 5}, clLime},      {{14, 5}, clLime},     {{15, 5}, clFuchsia},
                  {{16, 5}, clYellow},   {{34, 5}, clFuchsia},  {{35, 5}, clLime},
                  {{49, 5}, clLime},     {{5, 4}, clNavy},      {{5, 6}, clNavy},
                  {{5, 50}, clLime},     {{45, 50}, clLime},    {{5, 95}, clLime},
                  {{9, 27}, clNavy},     {{10, 27}, clBlue},    {{39, 27}, clBlue},
                  {{40, 27}, clNavy},    {{25, 27}, clBlue},    {{12, 72}, clBlue},
                  {{25, 20}, clRed},     {{25, 60}, clRed},     {{24, 20}, clNavy},
                  {{26, 20}, clNavy},    {{25, 10}, clRed},     {{15, 0}, clFuchsia},
                  {{34, 9}, clFuchsia},  {{15, 45}, clFuchsia}, {{15, 99}, clFuchsia},
                  {{34, 99}, clFuchsia}, {{20, 30}, clNavy}};
    // cx = 30, th = 13, step = 39: lines at 6.5, 45.5, 84.5 and 123.5 and
    // short lines at 26, 65 and 104 truncate; boxes from 18 to 42.
    QTest::newRow("4 labels, 60 x 130: truncated")
        << QSize(60, 130) << 4 << none
        << Pixels{{{5, 6}, clLime},      {{5, 7}, clNavy},      {{5, 45}, clLime},
                  {{5, 84}, clLime},     {{5, 123}, clLime},    {{5, 124}, clNavy},
                  {{17, 6}, clLime},     {{18, 6}, clFuchsia},  {{41, 6}, clFuchsia},
                  {{42, 6}, clLime},     {{11, 26}, clNavy},    {{12, 26}, clBlue},
                  {{47, 65}, clBlue},    {{48, 65}, clNavy},    {{30, 104}, clBlue},
                  {{18, 39}, clFuchsia}, {{41, 51}, clFuchsia}, {{41, 52}, clNavy},
                  {{30, 13}, clRed},     {{30, 20}, clRed},     {{18, 129}, clFuchsia}};
    // Boxes 40 x 20 from x = 5 at y = 0 and 80; lines at 10 and 90; one
    // short line across the whole width at 50, over the centre line.
    QTest::newRow("2 labels, percents of their own")
        << QSize(50, 100) << 2 << Step([](TTermoScale &s) {
               // 80 % of 50 gives 40-wide boxes from x = 5; 20 % of 100 gives 20-high boxes at
               // tops 0 and 80.
               s.SetTextWPercent(80);
               s.SetTextHPercent(20);
               // At 100 % the single short line spans all 50 pixels and covers the centre line at
               // (25, 50); the centre line still shows just above and below.
               s.SetSLineXPercent(100);
           })
        << Pixels{{{4, 10}, clLime},   {{5, 10}, clFuchsia}, {{45, 10}, clLime},
                  {{4, 90}, clLime},   {{4, 95}, clNavy},    {{44, 95}, clFuchsia},
                  {{0, 50}, clBlue},   {{49, 50}, clBlue},   {{25, 50}, clBlue},
                  {{25, 49}, clRed},   {{25, 51}, clRed},    {{5, 79}, clNavy},
                  {{5, 80}, clFuchsia}};
    // 50 x 33.3 % = 16.65: the box from trunc(25 - 8.325) to trunc(25 + 8.325).
    QTest::newRow("fractional box width")
        << QSize(50, 100) << 3 << Step([](TTermoScale &s) { s.SetTextWPercent(33.3); })
        << Pixels{{{15, 5}, clLime}, {{16, 5}, clFuchsia}, {{32, 5}, clFuchsia}, {{33, 5}, clLime}};
    // Without the navy fill, the magenta under the scale shows at (20, 30) while the lines are
    // still drawn.
    QTest::newRow("transparent: the parent shows")
        << QSize(50, 100) << 3 << Step([](TTermoScale &s) { s.SetTransparent(true); })
        << Pixels{{{20, 30}, TColor(0xFF00FF)}, {{5, 5}, clLime}, {{25, 20}, clRed}};
    // A clear brush leaves the navy unused, so the gray Color from MakeScale shows instead.
    QTest::newRow("a clear brush shows the panel's colour")
        << QSize(50, 100) << 3 << Step([](TTermoScale &s) { s.Brush()->SetStyle(bsClear); })
        << Pixels{{{20, 30}, clGray}, {{5, 5}, clLime}};
}

void TestTermoScale::lines()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(Step, setup);
    QFETCH(Pixels, pixels);
    DialogRecorder recorder;
    TTermoScale scale;
    // Empty labels: nothing but the boxes.
    MakeScale(scale, size, QStringList(count, QString()));
    setup(scale);
    const QImage image = Render(scale);
    Pixels seen;
    for (const auto &[pixel, color] : pixels)
        seen.append({pixel, QColorToColor(QColor(image.pixel(pixel)))});
    QCOMPARE(seen, pixels);
    QCOMPARE(recorder.Beeps(), 0);
}

void TestTermoScale::backgroundOnly_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("background");

    // With fewer than two labels only the navy brush remains, or the magenta beneath when
    // transparent.
    QTest::newRow("no labels") << QStringList() << false << Rgb(clNavy);
    QTest::newRow("one label") << QStringList{"100"} << false << Rgb(clNavy);
    QTest::newRow("one label, transparent") << QStringList{"100"} << true << Magenta;
}

void TestTermoScale::backgroundOnly()
{
    QFETCH(QStringList, labels);
    QFETCH(bool, transparent);
    QFETCH(QRgb, background);
    DialogRecorder recorder;
    TTermoScale scale;
    MakeScale(scale, QSize(50, 100), labels);
    scale.SetTransparent(transparent);
    // Percents that a scale of two labels could not draw are not used.
    scale.SetTextWPercent(NaN);
    QCOMPARE(Render(scale), FilledImage(scale.size(), background));
    // No beep either, since the NaN percent is never used.
    QCOMPARE(recorder.Beeps(), 0);
}

void TestTermoScale::labels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("fontSize");
    // The label boxes from the top: their tops, their height, centred on
    // x = width div 2.
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("boxHeight");

    // Boxes are 10 % of 300 = 30 high and (300 - 30) / 2 = 135 apart. In the 90 x 250 row they are
    // 25 high and (250 - 25) / 3 = 75 apart.
    QTest::newRow("0, 50, 100 from the bottom up")
        << QSize(100, 300) << QStringList{"0", "50", "100"} << 8 << QList<int>{0, 135, 270} << 30;
    QTest::newRow("a larger font") << QSize(100, 300) << QStringList{"-20", "1500", "7"} << 14
                                   << QList<int>{0, 135, 270} << 30;
    QTest::newRow("4 labels, 90 x 250") << QSize(90, 250) << QStringList{"1", "2", "3", "4"} << 8
                                        << QList<int>{0, 75, 150, 225} << 25;
}

void TestTermoScale::labels()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, labels);
    QFETCH(int, fontSize);
    QFETCH(QList<int>, tops);
    QFETCH(int, boxHeight);
    TTermoScale scale;
    MakeScale(scale, size, QStringList(labels.size(), QString()));
    scale.Font()->SetSize(fontSize);
    // The reference is the same scale rendered with empty labels, so only the text can differ
    // between the two images.
    QImage expected = Render(scale);

    // The last label in the top box, each in the panel's font.
    scale.Lines()->Assign(labels);
    {
        TCanvas canvas(&expected);
        canvas.Font().Assign(*scale.Font());
        for (int i = 0; i < tops.size(); ++i) {
            // Labels run from the bottom up, so i counts boxes from the top and takes labels from
            // the end.
            const QString &label = labels[labels.size() - 1 - i];
            const QSize extent = canvas.TextExtent(label);
            // Text is centred with integer division on both axes; any one-pixel difference in
            // placement fails the comparison.
            canvas.TextOut(size.width() / 2 - extent.width() / 2,
                           tops[i] + (boxHeight - extent.height()) / 2, label);
        }
    }
    const QImage image = Render(scale);
    QVERIFY2(image == expected, PixelDifferences(image, expected).constData());
}

void TestTermoScale::repaints_data()
{
    AddRepaintRows({
        {"TextPen", "TextPen.Color", clRed, Repaint::Once},
        {"SPen", "SPen.Width", 2, Repaint::Once},
        {"VPen", "VPen.Style", int(psDash), Repaint::Once},
        {"WPen", "WPen.Color", clRed, Repaint::Once},
        {"Brush", "Brush.Color", clNavy, Repaint::Once},
        {"TextBrush", "TextBrush.Style", int(bsCross), Repaint::Once},
        {"Transparent", "Transparent", true, Repaint::Once},
        {"Transparent unchanged", "Transparent", false, Repaint::Same},
        {"TextWPercent", "TextWPercent", 50.0, Repaint::Once},
        {"TextWPercent unchanged", "TextWPercent", 40.0, Repaint::Same},
        {"TextHPercent", "TextHPercent", 12.5, Repaint::Once},
        {"SLineXPercent", "SLineXPercent", 30.0, Repaint::Once},
        {"SLineXPercent unchanged", "SLineXPercent", 60.0, Repaint::Same},
        {"Font", "Font.Size", 12, Repaint::Once},
        {"ConfigName", "ConfigName", QString("a.ini"), Repaint::StoredOnly},
    });
}

void TestTermoScale::repaints()
{
    TTermoScale scale;
    // Three labels give the scale boxes and lines to draw, so changes to percents and pens can
    // alter the picture.
    scale.Lines()->Assign(QStringList{"0", "50", "100"});
    CheckRepaintRow(scale);
}

void TestTermoScale::labelsAndAssignedPensRepaint_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("repaints");

    // Changing one label repaints. Reassigning identical labels, or assigning a pen equal to the
    // current one, does not.
    QTest::newRow("a label") << Step([](TTermoScale &s) { s.Lines()->SetStrings(1, "60"); })
                             << true;
    QTest::newRow("the same labels") << Step([](TTermoScale &s) {
        s.Lines()->Assign(QStringList{"0", "50", "100"});
    }) << false;
    QTest::newRow("equal pen") << Step([](TTermoScale &s) { s.SetWPen(TPen()); }) << false;
}

void TestTermoScale::labelsAndAssignedPensRepaint()
{
    QFETCH(Step, step);
    QFETCH(bool, repaints);
    TTermoScale scale;
    scale.Lines()->Assign(QStringList{"0", "50", "100"});
    // PaintsOnChange counts the paints caused by the step; exactly one or none is expected.
    QCOMPARE(PaintsOnChange(scale, [&] { step(scale); }), repaints ? 1 : 0);
}

void TestTermoScale::paintErrors_data()
{
    QTest::addColumn<Step>("fault");
    QTest::addColumn<bool>("transparent");

    // transparent defaults to false; only the last row sets it.
    const auto row = [](const char *tag, const Step &fault, bool transparent = false) {
        QTest::newRow(tag) << fault << transparent;
    };
    row("TextWPercent NaN", [](TTermoScale &s) { s.SetTextWPercent(NaN); });
    row("TextWPercent infinite", [](TTermoScale &s) { s.SetTextWPercent(Inf); });
    // 1e300 is finite but maps to no pixel, so it is treated like NaN.
    row("TextWPercent beyond any pixel", [](TTermoScale &s) { s.SetTextWPercent(1e300); });
    row("TextHPercent NaN", [](TTermoScale &s) { s.SetTextHPercent(NaN); });
    row("TextHPercent minus infinity", [](TTermoScale &s) { s.SetTextHPercent(-Inf); });
    row("TextHPercent beyond any pixel", [](TTermoScale &s) { s.SetTextHPercent(1e300); });
    row("SLineXPercent NaN", [](TTermoScale &s) { s.SetSLineXPercent(NaN); });
    row("SLineXPercent beyond any pixel", [](TTermoScale &s) { s.SetSLineXPercent(-1e300); });
    row(
        "transparent: nothing half-drawn", [](TTermoScale &s) { s.SetSLineXPercent(NaN); }, true);
}

void TestTermoScale::paintErrors()
{
    QFETCH(Step, fault);
    QFETCH(bool, transparent);
    DialogRecorder recorder;
    // The opaque case expects the panel's green, not the scale's navy or gray, so a failed paint
    // leaves the parent's colour.
    TPanel parent;
    parent.SetColor(clGreen);
    parent.resize(200, 200);
    TTermoScale scale(&parent);
    MakeScale(scale, QSize(50, 100), {"0", "50", "100"});
    scale.SetTransparent(transparent);
    fault(scale);

    // An opaque scale gives way to its parent's colour; a transparent one
    // leaves what lay below.
    const QImage background = FilledImage(scale.size(), transparent ? Magenta : Rgb(clGreen));
    // Each failed paint beeps once, so the count is 1 after the first render and 2 after the
    // second.
    QCOMPARE(Render(scale), background);
    QCOMPARE(recorder.Beeps(), 1);
    QCOMPARE(Render(scale), background);
    QCOMPARE(recorder.Beeps(), 2);

    // With one label none of the percents is used.
    scale.Lines()->Assign(QStringList{"0"});
    // (20, 30) is open background: navy brush, or magenta when transparent. The beep count stays
    // at 2 because one label draws nothing that uses the percents.
    QCOMPARE(Render(scale).pixel(20, 30), transparent ? Magenta : Rgb(clNavy));
    QCOMPARE(recorder.Beeps(), 2);
}

void TestTermoScale::persistence()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Colors.INI"));
    TTermoScale saved;
    saved.setObjectName(QStringLiteral("TermoScale1"));
    saved.SetConfigName(path);
    saved.TextPen()->SetColor(clRed);
    saved.SPen()->SetWidth(2);
    saved.VPen()->SetStyle(psDot);
    saved.WPen()->SetColor(clBlue);
    saved.Brush()->SetColor(clNavy);
    saved.TextBrush()->SetColor(clYellow);
    saved.Font()->SetName(QStringLiteral("Arial"));
    saved.Font()->SetSize(12);
    saved.Font()->SetColor(clLime);
    // Not persisted.
    saved.Lines()->Assign(QStringList{"0", "100"});
    saved.SetTextWPercent(55);
    // SaveConfig succeeds because ConfigName points into the temporary directory.
    QVERIFY(saved.SaveConfig());

    const TIniFile ini(path);
    const QString section = QStringLiteral("TermoScale1");
    QStringList written;
    // Keys are collected in the order ReadSection returns them, so the comparison pins key order
    // as well as values.
    for (const QString &key : ini.ReadSection(section))
        written.append(key + '=' + ini.ReadString(section, key, QString()));
    // Lines, TextWPercent, TextHPercent, SLineXPercent and Transparent do not appear among the
    // keys.
    QCOMPARE(
        written,
        QStringList({"TextPenWidth=1", "TextPenColor=255", "TextPenStyle=0", "SPenWidth=2",
                     "SPenColor=0", "SPenStyle=0", "VPenWidth=1", "VPenColor=0", "VPenStyle=2",
                     "WPenWidth=1", "WPenColor=16711680", "WPenStyle=0", "BrushColor=8388608",
                     "TextBrushColor=65535", "FontSize=12", "FontColor=65280", "FontName=Arial"}));

    TTermoScale loaded;
    loaded.setObjectName(QStringLiteral("TermoScale2"));
    loaded.SetConfigName(path);
    // The section is named explicitly because loaded's objectName is TermoScale2.
    QVERIFY(loaded.LoadConfig(QStringLiteral("TermoScale1")));
    QVERIFY(loaded.TextPen()->SameAs(*saved.TextPen()));
    QVERIFY(loaded.SPen()->SameAs(*saved.SPen()));
    QVERIFY(loaded.VPen()->SameAs(*saved.VPen()));
    QVERIFY(loaded.WPen()->SameAs(*saved.WPen()));
    QCOMPARE(loaded.Brush()->Color(), clNavy);
    QCOMPARE(loaded.TextBrush()->Color(), clYellow);
    QVERIFY(loaded.Font()->SameAs(*saved.Font()));
    // The unpersisted settings keep loaded's own defaults: no labels and a TextWPercent of 40.
    QCOMPARE(loaded.Lines()->Count(), 0);
    QCOMPARE(loaded.TextWPercent(), 40.0);

    // Its own section is missing: nothing changes. No file name: nothing
    // is written or read.
    TTermoScale untouched;
    untouched.setObjectName(QStringLiteral("TermoScale2"));
    untouched.SetConfigName(path);
    // LoadConfig still returns true although the section is absent, and the default white brush
    // stays.
    QVERIFY(untouched.LoadConfig(QString()));
    QCOMPARE(untouched.Brush()->Color(), clWhite);
    untouched.SetConfigName(QString());
    // With an empty ConfigName both calls return false and the brush stays unchanged.
    QVERIFY(!untouched.SaveConfig());
    QVERIFY(!untouched.LoadConfig(QStringLiteral("TermoScale1")));
    QCOMPARE(untouched.Brush()->Color(), clWhite);
}

QTEST_MAIN(TestTermoScale)
#include "tst_termoscale.moc"
