/*
 * Widget-level tests for TLevelGraph. They cover storing samples by time, property setters that
 * clamp, refuse or flag a repaint, the staged new interval, automatic limits, painting, keyboard
 * and mouse input, pens kept in an INI file, demo data, and random property fuzzing. Most tests
 * call MakeChart first, which fixes a known geometry and exports once so the scales exist.
 * Painting is checked pixel by pixel on images from ExportImage or RenderOver. X, Y and At turn
 * slot numbers and values into the same pixels and times the chart uses, so expected counts can be
 * worked out by hand.
 */
#include "charts/levelgraph.h"

#include "platform/dialogrecorder.h"
#include "platform/inifile.h"
#include "platform/sound.h"

#include "picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <QTest>

#include <limits>
#include <random>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Minute = 1.0 / 1440;
constexpr TDateTime Start = 45000; // midnight

// 200 × 120 with the default margins: the plot runs from (30, 10) to
// (170, 105), 141 × 96 pixels; ten one-minute slots of 14.1 pixels; values
// 0 .. 100 at 0.96 pixels each. Series 0 is blue, the grid gray.
void MakeChart(TLevelGraph &chart)
{
    chart.resize(200, 120);
    chart.SetStartTime(Start);
    chart.SetStopTime(Start + 10 * Minute);
    chart.SetYMin(0);
    chart.SetYMax(100);
    chart.SetYLabelStep(50);
    chart.SetXLabelStep(5 * Minute);
    // Distinct colours let the pixel counters tell the series from the grid.
    chart.GetGraphPen(0)->SetColor(clBlue);
    chart.LabelNetPen()->SetColor(clGray);
    // The geometry of the picture at the control's size.
    chart.ExportImage(200, 120, false);
}

// The middle of slot j.
TDateTime At(double j)
{
    // The half-slot offset keeps every sample time away from a slot boundary.
    return Start + (j + 0.5) * Minute;
}

int X(int slot)
{
    // Truncates like the chart's pixel columns: X(1) = int(44.1) = 44 and X(5) = int(100.5) = 100.
    return int(30 + 14.1 * slot);
}

int Y(double value)
{
    // Y(50) = 57, Y(80) = int(28.2) = 28, and Y(20) = int(85.8) = 85.
    return int(105 - value * 0.96);
}

QImage Picture(TLevelGraph &chart)
{
    // copy() gives the test a deep copy of the exported image.
    return chart.ExportImage(chart.width(), chart.height(), false).copy();
}

// Pixels of `color` in the column x between rows top and bottom (inclusive).
int InColumn(const QImage &image, int x, int top, int bottom, TColor color)
{
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        n += image.pixel(x, y) == Rgb(color);
    return n;
}

int InRow(const QImage &image, int y, int left, int right, TColor color)
{
    int n = 0;
    for (int x = left; x <= right; ++x)
        n += image.pixel(x, y) == Rgb(color);
    return n;
}

// Pixels in the rectangle that differ from `background`.
int Marked(const QImage &image, const QRect &area, QRgb background)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

using Samples = QList<double>;

} // namespace

class TestLevelGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storeGuards();
    void setters_data();
    void setters();
    void repaintingSetters_data();
    void repaintingSetters();
    void stagedInterval();
    void refusedValues_data();
    void refusedValues();
    void cursorSlot();
    void autoLimits_data();
    void autoLimits();
    void strokeEnteredAtNearerExtreme();
    void brokenLine_data();
    void brokenLine();
    void alarmColour();
    void runsMatchPieces();
    void valueGridLines_data();
    void valueGridLines();
    void endLabels_data();
    void endLabels();
    void cursorAndLimits_data();
    void cursorAndLimits();
    void limitsBeforeFactors();
    void automaticStepPaintsWhateverStored();
    void exportImage();
    void screenMatchesExport();
    void storeChangesNeedUpdateChanges();
    void failedPaint_data();
    void failedPaint();
    void keys_data();
    void keys();
    void mouse_data();
    void mouse();
    void pensFile();
    void demoData();
    void pathologicalScalesEnd_data();
    void pathologicalScalesEnd();
    void fuzz();

private:
    DialogRecorder m_quiet;
};

void TestLevelGraph::storeGuards()
{
    // The chart's store operations take times and map them to slots; what a
    // slot keeps is the store's own rule (tst_pointstore).
    TLevelGraph chart;
    // Series −1 and 16 lie outside the 16 series. A time 11 minutes in is past the ten-minute
    // stop, so none of these three samples is stored.
    MakeChart(chart);
    // Outside the series, after StopTime, beyond the slots in use.
    chart.AddPoint(-1, At(1), 10, false);
    chart.AddPoint(16, At(1), 10, false);
    chart.AddPoint(0, Start + 11 * Minute, 10, false);
    QCOMPARE(chart.GetPoint(-1, At(1)), -1.0);
    QCOMPARE(chart.GetPoint(16, At(1)), -1.0);
    QCOMPARE(chart.GetPoint(0, Start + 11 * Minute), -1.0);
    // GetPoint answers −1 for an empty slot, which is ambiguous. PointValue tells the two apart
    // with nullopt.
    QCOMPARE(chart.PointValue(0, Start + 11 * Minute), std::nullopt);
    // A value of -1 is a value, not a gap.
    chart.AddPoint(5, At(2), -1, false);
    QCOMPARE(chart.PointValue(5, At(2)), std::optional<double>(-1));
    QCOMPARE(chart.PointValue(5, At(3)), std::nullopt);
    // A time after the stop gets slot 3000, not 11.
    QCOMPARE(chart.SlotIndex(Start + 11 * Minute), 3000);
    // No slot past the interval was written by the refused samples.
    for (int j = 10; j < TLevelGraph::MaxSlots; ++j)
        QVERIFY(!chart.Slot(0, j)->Present);

    // A sample before StartTime falls into slot 0.
    chart.AddPoint(0, Start - Minute, 10, true);
    QCOMPARE(chart.GetPoint(0, Start), 10.0);
    // The last argument of AddPoint sets the slot's alarm flag.
    QVERIFY(chart.Slot(0, 0)->Alarm);

    chart.DelPoint(0, Start);
    QCOMPARE(chart.GetPoint(0, Start), -1.0);
    chart.AddPoint(1, At(2), 1, false);
    chart.AddPoint(2, At(2), 2, false);
    // ResetGraph empties one series and leaves the others. ResetData empties all of them.
    chart.ResetGraph(1);
    QCOMPARE(chart.GetPoint(1, At(2)), -1.0);
    QCOMPARE(chart.GetPoint(2, At(2)), 2.0);
    chart.ResetData();
    QCOMPARE(chart.GetPoint(2, At(2)), -1.0);
}

// YMax set onto YMin pushes YMin 0.001 below it, and YMin set onto YMax pushes YMax 0.001 above
// it. SecondStep and DataStep are the same step in seconds and in days. A SecondStep of 0 becomes
// 1 second, a DataStep of 90.4 s becomes 90 s, and one below 10 ms is ignored, leaving 60.
// GraphCount clamps to 0 .. 16, while out-of-range CurrentGraph, CursorType and ArraySize values
// are refused. The read-only rows keep 600 seconds and 10 slots.
void TestLevelGraph::setters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *tag, const char *property, const QVariant &value,
                        const char *other, const QVariant &expected) {
        QTest::newRow(tag) << QByteArray(property) << value << QByteArray(other) << expected;
    };
    row("YMax onto YMin moves YMin", "YMax", 0.0, "YMin", -0.001);
    row("YMax just above YMin", "YMax", 0.0005, "YMin", 0.0005 - 0.001);
    row("YMin onto YMax moves YMax", "YMin", 100.0, "YMax", 100.001);
    row("YMin far below keeps YMax", "YMin", -50.0, "YMax", 100.0);
    row("SecondStep 0 is 1", "SecondStep", 0.0, "SecondStep", 1.0);
    row("SecondStep 0 sets DataStep", "SecondStep", 0.0, "DataStep", 1.0 / 86400);
    row("SecondStep 0.01 kept", "SecondStep", 0.01, "DataStep", 0.01 / 86400);
    row("SecondStep 30 sets DataStep", "SecondStep", 30.0, "DataStep", 30.0 / 86400);
    row("DataStep 90.4 s rounds", "DataStep", 90.4 / 86400, "SecondStep", 90.0);
    row("DataStep 0.5 s kept", "DataStep", 0.5 / 86400, "SecondStep", 0.5);
    row("DataStep below 10 ms ignored", "DataStep", 0.005 / 86400, "SecondStep", 60.0);
    row("GraphCount above 16 clamps", "GraphCount", 40, "GraphCount", 16);
    row("GraphCount below 0 clamps", "GraphCount", -3, "GraphCount", 0);
    row("CurrentGraph outside refused", "CurrentGraph", 16, "CurrentGraph", 0);
    row("CursorType outside refused", "CursorType", 3, "CursorType", int(nd_cursor_VLine));
    row("ArraySize 3000", "ArraySize", 3000, "ArraySize", 3000);
    row("ArraySize 9 refused", "ArraySize", 9, "ArraySize", 1000);
    row("IntervalSize read-only", "IntervalSize", 5, "IntervalSize", 600);
    row("IntervalPointCount read-only", "IntervalPointCount", 5, "IntervalPointCount", 10);
    row("DetectedYMax read-only", "DetectedYMax", 5.0, "DetectedYMax", 0.0);
}

void TestLevelGraph::setters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, other);
    QFETCH(QVariant, expected);
    DialogRecorder recorder;
    TLevelGraph chart;
    MakeChart(chart);
    // setProperty is expected to succeed even for the read-only properties; only the value read
    // back shows the setter's effect.
    QVERIFY(chart.setProperty(property.constData(), value));
    QCOMPARE(chart.property(other.constData()), expected);
}

void TestLevelGraph::repaintingSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("repaints");

    // The row tag doubles as the property name. A second word, as in "YMin unchanged", only makes
    // the tag unique.
    const auto row = [](const char *property, const QVariant &value, bool repaints) {
        QTest::newRow(property) << QByteArray(property) << value << repaints;
    };
    row("YMin", 10.0, true);
    row("YLabelStep", 25.0, true);
    row("GraphCount", 2, true);
    row("CursorTime", Start + Minute, true);
    row("WinLeftLimit", Start + Minute, true);
    row("ShowLegend", true, true);
    row("BackColor", int(clRed), true);
    row("AddXScaleStr", QString("x"), true);
    row("CurrentGraph", 3, false);
    row("AutoYMin", true, false);
    row("AutoYMax", true, false);
    row("StartTime", Start - Minute, false);
    row("StopTime", Start + Minute, false);
    row("NewStartTime", Start + Minute, false);
    row("NewStopTime", Start + Minute, false);
    row("NewCursorTime", Start + Minute, false);
    row("MultiScaleMode", true, false);
    row("AutoRecalcScaleK", true, false);
    row("MinDeltaY", 5.0, false);
    row("ShowSecondNet", true, false);
    row("CursorPosition", 7, false);
    // Setting YMin to the 0 it already holds must not flag a repaint.
    row("YMin unchanged", 0.0, false);
}

void TestLevelGraph::repaintingSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, repaints);
    TLevelGraph chart;
    MakeChart(chart);
    // Rendering first clears the repaint flag, so the flag afterwards reflects only the setter.
    RenderOver(chart, 0);
    QVERIFY(!chart.NeedsRepaint());
    // Takes the tag's first word as the property name.
    QVERIFY(chart.setProperty(property.split(' ').first().constData(), value));
    QCOMPARE(chart.NeedsRepaint(), repaints);
}

void TestLevelGraph::stagedInterval()
{
    TLevelGraph chart;
    MakeChart(chart);
    // While the interval is not accepted, the New* times are only held.
    chart.SetNewIntervalAccepted(false);
    chart.SetNewStartTime(Start + 1);
    chart.SetNewStopTime(Start + 2);
    chart.SetNewCursorTime(Start + 1.5);
    QCOMPARE(chart.StartTime(), Start);
    // Accepting copies all three held times into the live start, stop and cursor.
    chart.SetNewIntervalAccepted(true);
    QCOMPARE(chart.StartTime(), Start + 1);
    QCOMPARE(chart.StopTime(), Start + 2);
    QCOMPARE(chart.CursorTime(), Start + 1.5);

    // A new stop or cursor takes the acceptance back; the start does not.
    chart.SetNewStartTime(Start + 3);
    QVERIFY(chart.NewIntervalAccepted());
    chart.SetNewStopTime(Start + 4);
    QVERIFY(!chart.NewIntervalAccepted());
    chart.SetNewIntervalAccepted(true);
    QCOMPARE(chart.StartTime(), Start + 3);
    chart.SetNewCursorTime(Start + 3.5);
    QVERIFY(!chart.NewIntervalAccepted());
}

void TestLevelGraph::refusedValues_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("value");

    // Every double property is tried with NaN and −infinity. addRow formats the tag from the name.
    for (const char *property :
         {"YMin", "YMax", "YLabelStep", "MinDeltaY", "RightYMin", "RightScaleStep", "StartTime",
          "StopTime", "SecondStep", "DataStep", "XLabelStep", "CursorTime", "WinLeftLimit",
          "NewStopTime", "RightYMax", "CursorY"}) {
        QTest::addRow("%s NaN", property) << QByteArray(property) << NaN;
        QTest::addRow("%s -inf", property) << QByteArray(property) << -Inf;
    }
}

void TestLevelGraph::refusedValues()
{
    QFETCH(QByteArray, property);
    QFETCH(double, value);
    TLevelGraph chart;
    MakeChart(chart);
    const QVariant before = chart.property(property.constData());
    chart.setProperty(property.constData(), value);
    // A refused value leaves the property exactly as it read before.
    QCOMPARE(chart.property(property.constData()), before);
}

void TestLevelGraph::cursorSlot()
{
    // A cursor stepped by DataStep from an interval that does not start at a
    // whole day lands in the slot it is drawn in.
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetStartTime(Start + 0.3);
    chart.SetStopTime(Start + 0.3 + 10 * Minute);
    chart.SetCursorTime(chart.StartTime());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(chart.SlotIndex(chart.CursorTime()), k);
        // Each right arrow moves the cursor one DataStep, so after k presses it must be in slot k.
        chart.KeyDown(TLevelGraph::VK_RIGHT);
    }
}

// One case of the automatic limits as the chart applies them: the hand-set
// limits, the flags and the samples of series 0; what the limits, the step
// and the picture become. The arithmetic has its table in tst_autolimits;
// these rows show that the chart hands it its settings and the extremes of
// the slots it scans, and takes back what it gives.
struct AutoCase
{
    double YMin, YMax;
    bool AutoMin, AutoMax, AutoScale, Positive, PresentOnly;
    int NetLines;
    double MinDelta;
    Samples Data; // one slot each; NaN leaves the slot empty
    double ExpectMin, ExpectMax, ExpectStep;
    QString ExpectFormat;
};
// Lets an AutoCase travel as one column of test data.
Q_DECLARE_METATYPE(AutoCase)

void TestLevelGraph::autoLimits_data()
{
    QTest::addColumn<AutoCase>("c");
    const QString same = "###%"; // the picture untouched
    // clang-format off
    QTest::newRow("span 0.011 stretched") << AutoCase{0, 0.011, true, true, true, false, true, 4, 0, {0.0015, 0.0095}, -0.00115, 0.01215, 0.005, "#0.000"};
    // With empty slots counted as 0, the extremes are 0 and 10, and the limits come out 1.5 beyond
    // each. With empty slots skipped, only 10 is seen. AutoScale is off in both rows, so the step
    // of 50 and the format stay as MakeChart left them.
    QTest::newRow("empty slots count as 0") << AutoCase{0, 1, true, true, false, false, false, 4, 0, {NaN, 10}, -1.5, 11.5, 50, same};
    QTest::newRow("empty slots skipped") << AutoCase{0, 1, true, true, false, false, true, 4, 0, {NaN, 10}, 9.55, 10.45, 50, same};
    // clang-format on
}

void TestLevelGraph::autoLimits()
{
    QFETCH(AutoCase, c);
    TLevelGraph chart;
    MakeChart(chart);
    // YMax is set before YMin so a new YMin above the old YMax of 100 is not lifted over it.
    chart.SetYMax(c.YMax);
    chart.SetYMin(c.YMin);
    chart.SetAutoYMin(c.AutoMin);
    chart.SetAutoYMax(c.AutoMax);
    chart.SetAutoYScale(c.AutoScale);
    chart.SetPositiveY(c.Positive);
    chart.SetEnablePresentArray(c.PresentOnly);
    chart.SetBestNetLineCount(c.NetLines);
    chart.SetMinDeltaY(c.MinDelta);
    for (int j = 0; j < c.Data.size(); ++j)
        chart.AddPoint(0, At(j), c.Data[j], false);
    // The scan covers exactly the slots of the data.
    chart.SetStopTime(Start + double(qMax<qsizetype>(c.Data.size(), 1)) * Minute);
    // The automatic limits are applied while painting, so the picture must be drawn before they
    // are read back.
    Picture(chart);
    QVERIFY2(qAbs(chart.YMin() - c.ExpectMin) < 1e-9,
             qPrintable(QString::number(chart.YMin(), 'g', 17)));
    QVERIFY2(qAbs(chart.YMax() - c.ExpectMax) < 1e-9,
             qPrintable(QString::number(chart.YMax(), 'g', 17)));
    QVERIFY2(qAbs(chart.YLabelStep() - c.ExpectStep) < 1e-12,
             qPrintable(QString::number(chart.YLabelStep(), 'g', 17)));
    QCOMPARE(chart.ScaleYFormat(), c.ExpectFormat);
}

void TestLevelGraph::strokeEnteredAtNearerExtreme()
{
    // From 70 into a slot spread over 20 .. 80: the stroke enters at 80, the
    // nearer extreme, and runs down to 20.
    TLevelGraph chart;
    MakeChart(chart);
    chart.AddPoint(0, At(0), 70, false);
    chart.AddPoint(0, At(1), 20, false);
    chart.AddPoint(0, At(1), 80, false);
    const QImage image = Picture(chart);
    // mid = (30 + 44) / 2 = 37. Rows Y(80) = 28 to Y(70) = 37 must hold the entering stroke, and
    // nothing may lie below 39.
    const int mid = (X(0) + X(1)) / 2;
    QVERIFY(InColumn(image, mid, Y(80), Y(70), clBlue) >= 1);
    QCOMPARE(InColumn(image, mid, Y(70) + 2, Y(20), clBlue), 0);
    // At column 44 the vertical run fills rows 29 .. 84, that is 85 − 28 − 1 = 56 pixels.
    QCOMPARE(InColumn(image, X(1), Y(80) + 1, Y(20) - 1, clBlue), Y(20) - Y(80) - 1);
}

void TestLevelGraph::brokenLine_data()
{
    QTest::addColumn<bool>("presentOnly");
    QTest::newRow("empty slot breaks the line") << true;
    QTest::newRow("empty slot drawn as 0") << false;
}

void TestLevelGraph::brokenLine()
{
    QFETCH(bool, presentOnly);
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetEnablePresentArray(presentOnly);
    // Slot 2 stays empty and splits the data into the pieces 0–1 and 3–4.
    for (int j : {0, 1, 3, 4})
        chart.AddPoint(0, At(j), 50, false);
    const QImage image = Picture(chart);
    // Each piece fills its row from X(0) = 30 to X(1) − 1 = 43, which is 14 pixels.
    QCOMPARE(InRow(image, Y(50), X(0), X(1) - 1, clBlue), X(1) - X(0));
    QCOMPARE(InRow(image, Y(50), X(3), X(4) - 1, clBlue), X(4) - X(3));
    // Columns 46 .. 70 stay clear at row 57 in both modes. Where empty slots count as 0, the line
    // leaves that row to drop toward zero.
    QCOMPARE(InRow(image, Y(50), X(1) + 2, X(3) - 2, clBlue), 0);
    // Down to the zero line at slot 2 and up again.
    QCOMPARE(image.pixel(X(2), Y(0)) == Rgb(clBlue), !presentOnly);
}

void TestLevelGraph::alarmColour()
{
    TLevelGraph chart;
    MakeChart(chart);
    chart.AddPoint(0, At(0), 50, false);
    chart.AddPoint(0, At(1), 50, true);
    chart.AddPoint(0, At(2), 50, false);
    const QImage image = Picture(chart);
    // The piece that ends in the alarm slot is red, the next one blue.
    QCOMPARE(InRow(image, Y(50), X(0), X(1) - 1, clRed), X(1) - X(0));
    QCOMPARE(InRow(image, Y(50), X(1), X(2) - 1, clBlue), X(2) - X(1));
}

void TestLevelGraph::runsMatchPieces()
{
    // A solid thin series goes out as polylines, one per run of a colour; a
    // solid inside-frame pen of one pixel draws the same pixels piece by
    // piece. Spread slots, alarms and gaps in a day at 1900 pixels, where
    // several slots share a column.
    const auto draw = [](TPenStyle style) {
        TLevelGraph chart;
        MakeChart(chart);
        chart.SetStopTime(Start + 1);
        chart.SetXLabelStep(1);
        chart.CalcRegion();
        chart.GetGraphPen(0)->SetStyle(style);
        chart.SetAutoYMin(true);
        chart.SetAutoYMax(true);
        // The fixed seed gives both calls of draw the same samples.
        std::mt19937 random(7);
        for (int second = 0; second < 86400; second += 20) {
            // Skipping hour 5 leaves a gap of an hour in the data.
            if (second / 3600 == 5)
                continue;
            // One sample every 20 seconds gives three samples per 60-second slot, so slots are
            // spread. Roughly one in 50 is an alarm.
            chart.AddPoint(0, Start + second / 86400.0, double(random() % 1000),
                           random() % 50 == 0);
        }
        return chart.ExportImage(1900, 420, false).copy();
    };
    const QImage runs = draw(psSolid);
    const QImage pieces = draw(psInsideFrame);
    QVERIFY2(runs == pieces, PixelDifferences(runs, pieces).left(400).constData());
    int blue = 0;
    int red = 0;
    for (int y = 0; y < runs.height(); ++y) {
        blue += InRow(runs, y, 0, runs.width() - 1, clBlue);
        red += InRow(runs, y, 0, runs.width() - 1, clRed);
    }
    // These lower bounds make sure the compared images hold real series pixels, so their equality
    // means something.
    QVERIFY2(blue > 10000, qPrintable(QString::number(blue)));
    QVERIFY(red > 100);
}

void TestLevelGraph::valueGridLines_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("lines");

    // The same rows as valueLines in tst_graphscales. Column 100 meets each value line once, so
    // the gray count equals the line count.
    QTest::newRow("1700 .. 2501 by 100: 1800 .. 2500") << 1700.0 << 2501.0 << 100.0 << 8;
    QTest::newRow("none at YMin or YMax") << 0.0 << 100.0 << 25.0 << 3;
    QTest::newRow("negative range") << -1.0 << 1.0 << 0.5 << 3;
    QTest::newRow("step wider than the range") << 10.0 << 20.0 << 100.0 << 1;
}

void TestLevelGraph::valueGridLines()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, step);
    QFETCH(int, lines);
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetXLabelStep(1); // no time line inside the interval
    // YMax goes first for the same reason as in autoLimits.
    chart.SetYMax(yMax);
    chart.SetYMin(yMin);
    chart.SetYLabelStep(step);
    const QImage image = Picture(chart);
    QCOMPARE(InColumn(image, 100, 0, 119, clGray), lines);
}

void TestLevelGraph::endLabels_data()
{
    QTest::addColumn<bool>("minLabel");
    QTest::addColumn<bool>("maxLabel");
    QTest::addColumn<bool>("showScaleX");

    QTest::newRow("none") << false << false << true;
    QTest::newRow("start") << true << false << true;
    QTest::newRow("stop") << false << true << true;
    QTest::newRow("both") << true << true << true;
    QTest::newRow("both without time labels") << true << true << false;
}

void TestLevelGraph::endLabels()
{
    QFETCH(bool, minLabel);
    QFETCH(bool, maxLabel);
    QFETCH(bool, showScaleX);
    TLevelGraph chart;
    MakeChart(chart);
    // Black text stands out against the silver margin that Marked compares with.
    chart.XScaleFont()->SetColor(clBlack);
    chart.SetMinXLabel(minLabel);
    chart.SetMaxXLabel(maxLabel);
    chart.SetShowScaleX(showScaleX);
    const QImage image = Picture(chart);
    const QRgb silver = Rgb(clSilver);
    // The one time line at 00:05 is labelled under x = 100.
    QCOMPARE(Marked(image, QRect(QPoint(80, 107), QPoint(120, 119)), silver) > 0, showScaleX);
    QCOMPARE(Marked(image, QRect(QPoint(0, 107), QPoint(29, 119)), silver) > 0,
             minLabel && showScaleX);
    QCOMPARE(Marked(image, QRect(QPoint(160, 107), QPoint(199, 119)), silver) > 0,
             maxLabel && showScaleX);
}

void TestLevelGraph::cursorAndLimits_data()
{
    QTest::addColumn<bool>("showCursor");
    QTest::addColumn<bool>("leftOK");
    QTest::addColumn<bool>("rightOK");

    QTest::newRow("cursor only") << true << false << false;
    QTest::newRow("cursor and left limit") << true << true << false;
    QTest::newRow("cursor and both limits") << true << true << true;
    QTest::newRow("no cursor: no limits either") << false << true << true;
}

void TestLevelGraph::cursorAndLimits()
{
    QFETCH(bool, showCursor);
    QFETCH(bool, leftOK);
    QFETCH(bool, rightOK);
    TLevelGraph chart;
    MakeChart(chart);
    chart.CursorPen()->SetColor(clRed);
    chart.WinLimitsPen()->SetColor(clLime);
    chart.SetShowCursor(showCursor);
    chart.SetCursorTime(Start + 5.5 * Minute);
    chart.SetWinLeftLimit(Start + 2 * Minute);
    chart.SetWinRightLimit(Start + 8 * Minute);
    chart.SetWinLeftLimitOK(leftOK);
    chart.SetWinRightLimitOK(rightOK);
    const QImage image = Picture(chart);
    const int plotRows = 105 - 10; // the end pixel is left out
    // The cursor at 5.5 slots is drawn in column int(30 + 77.55) = 107. The limits are drawn at
    // X(2) = 58 and X(8) = 142, and only while the cursor is shown.
    QCOMPARE(InColumn(image, int(30 + 14.1 * 5.5), 0, 119, clRed), showCursor ? plotRows : 0);
    QCOMPARE(InColumn(image, X(2), 0, 119, clLime), showCursor && leftOK ? plotRows : 0);
    QCOMPARE(InColumn(image, X(8), 0, 119, clLime), showCursor && rightOK ? plotRows : 0);
}

void TestLevelGraph::limitsBeforeFactors()
{
    // New automatic limits take effect in the same paint: the highest sample
    // lies inside the plot, not clamped to its top row.
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetAutoYMin(true);
    chart.SetAutoYMax(true);
    chart.AddPoint(0, At(0), 0, false);
    chart.AddPoint(0, At(1), 200, false);
    chart.AddPoint(0, At(2), 200, false);
    const QImage image = RenderOver(chart, 0);
    // The samples span 0 .. 200 and the limits widen by 30 at each end, giving −30 .. 230 over 260
    // units.
    QCOMPARE(chart.YMax(), 230.0);
    // int(105 − 230 × 96 / 260) = int(20.08) = 20, well below the plot's top row 10.
    const int top = int(105 - (200 + 30) * 96.0 / 260);
    QCOMPARE(InRow(image, top, X(1), X(2) - 1, clBlue), X(2) - X(1));
    QCOMPARE(InRow(image, 10, 30, 170, clBlue), 0);
}

// A chart with an automatic step chooses it in the paint, whatever step it
// holds; one with a step of its own paints nothing with 0.
void TestLevelGraph::automaticStepPaintsWhateverStored()
{
    for (const bool automatic : {true, false}) {
        TLevelGraph chart;
        MakeChart(chart);
        chart.SetYLabelStep(0);
        chart.SetAutoYScale(automatic);
        for (int j = 0; j < 10; ++j)
            chart.AddPoint(0, At(j), 50, false);
        // CalcRegion fails on a zero step unless the step is automatic, as in tst_graphscales'
        // region rows.
        QCOMPARE(chart.CalcRegion(), automatic);
        const QImage image = RenderOver(chart, 0);
        // The automatic step chosen for 0 .. 100 is 25.
        QCOMPARE(chart.YLabelStep(), automatic ? 25.0 : 0.0);
        QCOMPARE(InRow(image, Y(50), X(1), X(8), clBlue) > 0, automatic);
        // The value grid of 0 .. 100 by 25 (a time grid line crosses it).
        QCOMPARE(InRow(image, Y(25) - 1, 40, 160, clGray) > 50, automatic);
    }
}

void TestLevelGraph::exportImage()
{
    TLevelGraph chart;
    MakeChart(chart);
    for (int j = 0; j < 10; ++j)
        chart.AddPoint(0, At(j), 50, false);
    RenderOver(chart, 0);
    // The plot of a 1000 × 500 export spans 941 × 476 pixels, so a value of 50 sits 50 × 4.76 =
    // 238 rows above 485, on row 247.
    const QImage plain = chart.ExportImage(1000, 500, true).copy();
    QCOMPARE(plain.size(), QSize(1000, 500));
    // Exporting at another size leaves the screen picture due for a repaint.
    QVERIFY(chart.NeedsRepaint());
    // Margins keep their pixels: the plot is (30, 10) .. (970, 485).
    QCOMPARE(plain.pixel(0, 0), Rgb(clBlack));
    QCOMPARE(plain.pixel(10, 300), Rgb(clWhite));
    QCOMPARE(plain.pixel(30, 300), Rgb(clBlack));
    // Row 248, just under the line on row 247, is the plain white background.
    QCOMPARE(plain.pixel(400, 485 - 50 * 476 / 100 + 1), Rgb(clWhite));
    QCOMPARE(plain.pixel(400, int(485 - 50 * 4.76)), Rgb(clBlue));

    const QImage framed = chart.ExportImage(1000, 500, false).copy();
    // The framed export paints the margin silver, where the plain one left it white.
    QCOMPARE(framed.pixel(10, 300), Rgb(clSilver));
    // The next screen paint is at the control's size again.
    QCOMPARE(RenderOver(chart, 0).size(), QSize(200, 120));
    // A zero width still yields a 1 × 1 image.
    QCOMPARE(chart.ExportImage(0, 500, false).size(), QSize(1, 1));
}

void TestLevelGraph::screenMatchesExport()
{
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetShowCursor(true);
    chart.SetCursorTime(At(3));
    // Rising values, an alarm in slot 5 and a cursor in slot 3 give the comparison something of
    // each kind to draw.
    for (int j = 0; j < 10; ++j)
        chart.AddPoint(0, At(j), j * 9, j == 5);
    const QImage exported = Picture(chart);
    const QImage screen = RenderOver(chart, 0);
    QVERIFY2(screen == exported, PixelDifferences(screen, exported).constData());
}

void TestLevelGraph::storeChangesNeedUpdateChanges()
{
    TLevelGraph chart;
    MakeChart(chart);
    const QImage empty = RenderOver(chart, 0);
    chart.AddPoint(0, At(0), 50, false);
    chart.AddPoint(0, At(1), 50, false);
    // Adding samples neither flags a repaint nor changes the next render; only UpdateChanges
    // brings them onto the screen.
    QVERIFY(!chart.NeedsRepaint());
    QCOMPARE(RenderOver(chart, 0), empty);
    chart.UpdateChanges();
    QVERIFY(RenderOver(chart, 0) != empty);
}

void TestLevelGraph::failedPaint_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("stale");

    // Shown, the failed paint beeps once over two renders and the flag is cleared. Hidden, nothing
    // is drawn and the chart stays stale.
    QTest::newRow("shown: one beep, then copies") << false << 1 << false;
    QTest::newRow("hidden: nothing drawn") << true << 0 << true;
}

void TestLevelGraph::failedPaint()
{
    QFETCH(bool, hidden);
    QFETCH(int, beeps);
    QFETCH(bool, stale);
    TLevelGraph chart;
    MakeChart(chart);
    // The time labels of an interval beyond any date cannot be written.
    chart.SetStartTime(1e8);
    chart.SetStopTime(1e8 + 10 * Minute);
    chart.UpdateChanges();
    if (hidden)
        chart.hide();
    int beeped = 0;
    // The previous hook is restored before the checks, so a failing QCOMPARE cannot leave this
    // counter installed.
    const BeepHook previous = SetBeepHook([&] { ++beeped; });
    RenderOver(chart, 0);
    RenderOver(chart, 0);
    SetBeepHook(previous);
    QCOMPARE(beeped, beeps);
    QCOMPARE(chart.NeedsRepaint(), stale);
}

void TestLevelGraph::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("changes");

    // Positions are in minutes from Start. The left arrow at the start and the right arrow at the
    // stop move nothing and raise no change.
    QTest::newRow("left") << int(Qt::Key_Left) << 5.0 << 4.0 << 1;
    QTest::newRow("right") << int(Qt::Key_Right) << 5.0 << 6.0 << 1;
    QTest::newRow("left at the start") << int(Qt::Key_Left) << 0.0 << 0.0 << 0;
    QTest::newRow("right at the stop") << int(Qt::Key_Right) << 10.0 << 10.0 << 0;
    QTest::newRow("other key") << int(Qt::Key_Up) << 5.0 << 5.0 << 0;
}

void TestLevelGraph::keys()
{
    QFETCH(int, key);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, changes);
    TLevelGraph chart;
    MakeChart(chart);
    int raised = 0;
    // The handler must receive the chart itself as its sender.
    chart.SetOnChange([&](TLevelGraph *sender) {
        QCOMPARE(sender, &chart);
        ++raised;
    });
    chart.SetCursorTime(Start + from * Minute);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &press);
    QVERIFY(qAbs(chart.CursorTime() - (Start + to * Minute)) < 1e-9);
    QCOMPARE(raised, changes);
    // The arrows are consumed even where they move nothing.
    QCOMPARE(press.isAccepted(), key != Qt::Key_Up);
    // Accepting ShortcutOverride makes Qt deliver the arrow as a key press and not as a shortcut.
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::NoModifier);
    // Cleared first, so any acceptance must come from the chart.
    shortcut.ignore();
    QCoreApplication::sendEvent(&chart, &shortcut);
    QCOMPARE(shortcut.isAccepted(), key != Qt::Key_Up);
}

void TestLevelGraph::mouse_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("cursor"); // minutes; NaN: unchanged
    QTest::addColumn<int>("handled");

    // Click column 100 maps to (100 − 30) / 14.1 ≈ 4.96 minutes. Column 16 maps to −14 / 14.1,
    // before the start, and is not clamped. A left click moves the cursor even with a mouse
    // handler set, which is not called. A right click calls the handler when one is set and then
    // leaves the cursor alone; with none, it moves the cursor like a left click.
    QTest::newRow("left click") << int(Qt::LeftButton) << false << 100 << 70 / 14.1 << 0;
    QTest::newRow("left click at the plot's left")
        << int(Qt::LeftButton) << false << 30 << 0.0 << 0;
    QTest::newRow("left of the plot: before the start")
        << int(Qt::LeftButton) << false << 16 << -14 / 14.1 << 0;
    QTest::newRow("left click with a handler")
        << int(Qt::LeftButton) << true << 100 << 70 / 14.1 << 0;
    QTest::newRow("right click with a handler") << int(Qt::RightButton) << true << 100 << NaN << 1;
    QTest::newRow("right click without one")
        << int(Qt::RightButton) << false << 100 << 70 / 14.1 << 0;
}

void TestLevelGraph::mouse()
{
    QFETCH(int, button);
    QFETCH(bool, handler);
    QFETCH(int, x);
    QFETCH(double, cursor);
    QFETCH(int, handled);
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetCursorTime(Start + 3 * Minute);
    int changes = 0;
    int handledCount = 0;
    chart.SetOnChange([&](TLevelGraph *) { ++changes; });
    if (handler)
        chart.SetOnMouseDown(
            [&](TLevelGraph *sender, Qt::MouseButtons, Qt::KeyboardModifiers, int hx, int hy) {
                QCOMPARE(sender, &chart);
                QCOMPARE(QPoint(hx, hy), QPoint(x, 50));
                ++handledCount;
            });
    QTest::mousePress(&chart, Qt::MouseButton(button), Qt::NoModifier, QPoint(x, 50));
    QCOMPARE(handledCount, handled);
    if (std::isnan(cursor)) {
        QCOMPARE(chart.CursorTime(), Start + 3 * Minute);
        QCOMPARE(changes, 0);
    } else {
        QVERIFY2(qAbs(chart.CursorTime() - (Start + cursor * Minute)) < 1e-9,
                 qPrintable(QString::number((chart.CursorTime() - Start) / Minute)));
        QCOMPARE(changes, 1);
    }
}

void TestLevelGraph::pensFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("GraphColors.INI");
    {
        TLevelGraph chart;
        chart.setObjectName("LevelGraphPLS");
        chart.SetIniName(file);
        chart.GetGraphPen(0)->SetColor(clRed);
        chart.GetGraphPen(15)->SetWidth(3);
    }
    TIniFile ini(file);
    // Keys live under the chart's object name: pc for a pen colour and pw for a width, followed by
    // the series number. An untouched pen still records its width of 1.
    QCOMPARE(ini.ReadInteger("LevelGraphPLS", "pc0", -1), int(clRed));
    QCOMPARE(ini.ReadInteger("LevelGraphPLS", "pw15", -1), 3);
    QCOMPARE(ini.ReadInteger("LevelGraphPLS", "pw1", -1), 1);
    // A colour written by hand must be picked up by the next chart that opens the file.
    ini.WriteInteger("LevelGraphPLS", "pc1", clLime);
    QVERIFY(ini.UpdateFile());

    TLevelGraph other;
    other.setObjectName("LevelGraphPLS");
    other.SetIniName(file);
    QCOMPARE(other.GetGraphPen(0)->Color(), clRed);
    QCOMPARE(other.GetGraphPen(1)->Color(), clLime);
    QCOMPARE(other.GetGraphPen(15)->Width(), 3);
    // Another chart's section is its own.
    TLevelGraph stranger;
    stranger.setObjectName("LevelGraphDSUS");
    stranger.SetIniName(file);
    // A section of another name holds none of these values, so that chart keeps the default black.
    QCOMPARE(stranger.GetGraphPen(0)->Color(), clBlack);
    stranger.SetIniName(QString());
}

void TestLevelGraph::demoData()
{
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetGraphCount(2);
    // Demo data fills every slot of the GraphCount series and no others.
    chart.SetDemoData(true);
    for (int j = 0; j < 10; ++j) {
        QVERIFY(chart.Slot(0, j)->Present);
        QVERIFY(chart.Slot(1, j)->Present);
    }
    QVERIFY(!chart.Slot(2, 0)->Present);
    chart.SetDemoData(false);
    QVERIFY(!chart.Slot(0, 0)->Present);

    // Fewer than ten slots: nothing.
    chart.SetStopTime(Start + 5 * Minute);
    chart.CalcRegion();
    chart.SetDemoData(true);
    QVERIFY(!chart.Slot(0, 0)->Present);
}

void TestLevelGraph::pathologicalScalesEnd_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("yStep");
    QTest::addColumn<double>("xStepSeconds");
    QTest::addColumn<double>("hours");

    // Steps far below the range, a huge range, and a 101 ms time step over a day would make
    // millions of grid lines unless they are thinned.
    QTest::newRow("value step below an ulp of the range")
        << 1e15 << 1e15 + 1000 << 1e-5 << 60.0 << 1.0;
    QTest::newRow("value step 1e-99") << 0.0 << 1e10 << 1e-99 << 60.0 << 1.0;
    QTest::newRow("time step 101 ms over a day") << 0.0 << 100.0 << 10.0 << 0.101 << 24.0;
    QTest::newRow("huge range") << -1e300 << 1e300 << 1.0 << 60.0 << 1.0;
}

void TestLevelGraph::pathologicalScalesEnd()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, yStep);
    QFETCH(double, xStepSeconds);
    QFETCH(double, hours);
    TLevelGraph chart;
    MakeChart(chart);
    chart.SetYMax(yMax);
    chart.SetYMin(yMin);
    chart.SetYLabelStep(yStep);
    chart.SetXLabelStep(xStepSeconds / 86400);
    chart.SetStopTime(Start + hours / 24);
    chart.AddPoint(0, At(1), yMax, false);
    // Ends, and draws at most one grid line per pixel.
    const QImage image = Picture(chart);
    // 96 is the number of plot rows 10 .. 105, so at most one gray pixel per row.
    QVERIFY(InColumn(image, 100, 10, 105, clGray) <= 96);
}

void TestLevelGraph::fuzz()
{
    // Edge values: zeros, the extremes of double, NaN, the infinities, and 2^31, one past the
    // largest int.
    const double values[] = {0,   1,    -1,  1e-300, -1e-300, 1e300, -1e300,       NaN,
                             Inf, -Inf, 0.5, 100,    1e9,     -1e9,  2147483648.0, 1e-7};
    // A fixed seed keeps every round reproducible.
    std::mt19937 random(20261212);
    const auto pick = [&] { return values[random() % std::size(values)]; };
    const char *doubles[] = {"YMin",       "YMax",           "YLabelStep",   "MinDeltaY",
                             "RightYMin",  "RightScaleStep", "SecondStep",   "DataStep",
                             "XLabelStep", "CursorTime",     "WinLeftLimit", "WinRightLimit"};
    const char *flags[] = {"AutoYMin",       "AutoYMax",   "AutoYScale",     "PositiveY",
                           "ShowRightScale", "ShowLegend", "MinXLabel",      "MaxXLabel",
                           "ShowCursor",     "ShowBorder", "MultiScaleMode", "EnablePresentArray",
                           "WinLeftLimitOK"};
    const char *ints[] = {"GraphLeft",      "GraphTop",         "GraphSubWidth",
                          "GraphSubHeight", "BestNetLineCount", "GraphCount"};
    // The test has no checks of its own: it passes when every round ends. Each round sets random
    // properties, samples series −1 .. 16 up to 3000 minutes after the start, varies the pen width
    // from 0 to 3, and exports at sizes down to 0.
    for (int round = 0; round < 200; ++round) {
        TLevelGraph chart;
        MakeChart(chart);
        chart.LegendStrings()->Assign(QStringList{"a", "b"});
        for (int i = 0; i < 6; ++i) {
            chart.setProperty(doubles[random() % std::size(doubles)], pick());
            chart.setProperty(flags[random() % std::size(flags)], bool(random() % 2));
            chart.setProperty(ints[random() % std::size(ints)],
                              int(random() % 3 == 0 ? -int(random() % 5000) : random() % 500));
        }
        if (random() % 2)
            chart.SetStopTime(chart.StartTime() + double(random() % 5000) / 1440);
        chart.CalcRegion();
        for (int k = 0; k < 40; ++k)
            chart.AddPoint(int(random() % 18) - 1,
                           chart.StartTime() + double(random() % 3000) / 1440, pick(),
                           random() % 5 == 0);
        chart.GetGraphPen(0)->SetWidth(int(random() % 4));
        Picture(chart);
        RenderOver(chart, 0);
        chart.ExportImage(int(random() % 300), int(random() % 300), random() % 2);
    }
}

QTEST_MAIN(TestLevelGraph)
#include "tst_levelgraph.moc"
