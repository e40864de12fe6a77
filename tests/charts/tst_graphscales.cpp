/*
 * Unit tests for TGraphScales, which converts between slot indices, times, values and plot pixels,
 * derives the plot rectangle and factors from a picture size, and lays out the value and time grid
 * lines. Most tests start from TenMinutes, which sets the limits and then calls CalcRegion. After
 * that they call one group of mappings or grid methods and compare the results with hand-worked
 * numbers. BeepCounter swaps the beep hook for its own lifetime, so a row can state how many beeps
 * a call gives. Each data-driven test has a _data slot that fills named columns and a test slot
 * that fetches them per row.
 */
#include "charts/graphscales.h"

#include "platform/sound.h"

#include <QTest>

#include <limits>

namespace {

// Used both as an input with no number and as Map's result for a mapping outside the enum.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Times are in days, as the divisions by 24 and 86400 below show, so one minute is 1/1440.
constexpr double Minute = 1.0 / 1440;
constexpr TDateTime Start = 45000; // midnight

// A 200 × 120 picture with the chart's default margins: the plot runs from
// (30, 10) to (170, 105), 141 × 96 pixels.
TRegionSettings Region(QSize picture = QSize(200, 120))
{
    TRegionSettings settings;
    settings.Picture = picture;
    // A five-minute label step puts exactly one time line inside the ten-minute interval, at
    // 00:05.
    settings.XLabelStep = 5 * Minute;
    settings.YLabelStep = 50;
    return settings;
}

// Ten one-minute slots of 14.1 pixels; values 0 .. 100 at 0.96 pixels each.
TGraphScales TenMinutes()
{
    TGraphScales scales;
    // Ten minutes at a 60-second step give the ten slots. CalcRegion must run after the limits are
    // set, because before it every factor is 0 (see withoutRegion).
    scales.Limits = {.StartTime = Start,
                     .StopTime = Start + 10 * Minute,
                     .SecondStep = 60,
                     .YMin = 0,
                     .YMax = 100};
    // Worked numbers: 141 pixels / 10 slots = 14.1, and 96 pixels / 100 units = 0.96.
    scales.CalcRegion(Region());
    return scales;
}

// Counts the beeps while it lives.
class BeepCounter
{
public:
    // SetBeepHook returns the hook it replaces. That hook is kept so the destructor can put it
    // back, which limits counting to this object's lifetime.
    BeepCounter()
        : m_previous(SetBeepHook([this] { ++Count; }))
    {
    }
    ~BeepCounter() { SetBeepHook(m_previous); }
    int Count = 0;

private:
    BeepHook m_previous;
};

// Lets one data-driven test choose, row by row, which TGraphScales method it calls.
enum class Mapping
{
    IndexToScreenX,
    TimeToScreenX,
    YToScreen,
    ScreenToIX,
    ScreenToTime,
    ScreenToY,
    TimeToIndex
};

double Map(const TGraphScales &scales, Mapping mapping, double in)
{
    switch (mapping) {
    case Mapping::IndexToScreenX:
        return scales.IndexToScreenX(in);
    case Mapping::TimeToScreenX:
        return scales.TimeToScreenX(in);
    case Mapping::YToScreen:
        return scales.YToScreen(in);
    case Mapping::ScreenToIX:
        return scales.ScreenToIX(in);
    case Mapping::ScreenToTime:
        return scales.ScreenToTime(in);
    case Mapping::ScreenToY:
        return scales.ScreenToY(in);
    case Mapping::TimeToIndex:
        return scales.TimeToIndex(in);
    }
    // Reached only for a value outside the enum. It also keeps the function from ending without a
    // return.
    return NaN;
}

} // namespace

// Needed so QTest::addColumn<Mapping> and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(Mapping)

class TestGraphScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappings_data();
    void mappings();
    void withoutRegion();
    void timeWithoutDate();
    void region_data();
    void region();
    void plotRect_data();
    void plotRect();
    void startNetPoint_data();
    void startNetPoint();
    void valueLines_data();
    void valueLines();
    void timeLines_data();
    void timeLines();
    void translateVal_data();
    void translateVal();
};

// Worked rows: slot 5 gives 30 + 5 × 14.1 = 100.5, and value 50 gives 105 − 50 × 0.96 = 57. Slots,
// times and values outside the limits are clamped to the plot's edges, and a NaN value lands on
// the bottom row. TimeToIndex of NaN answers 0 and beeps once.
void TestGraphScales::mappings_data()
{
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("beeps");

    using M = Mapping;
    QTest::newRow("slot 0 at the left edge") << M::IndexToScreenX << 0.0 << 30.0 << 0;
    QTest::newRow("slot 5") << M::IndexToScreenX << 5.0 << 100.5 << 0;
    QTest::newRow("slot -1 kept at the left") << M::IndexToScreenX << -1.0 << 30.0 << 0;
    QTest::newRow("slot 10 kept at the right") << M::IndexToScreenX << 10.0 << 170.0 << 0;
    QTest::newRow("time before the start") << M::TimeToScreenX << Start - 1 << 30.0 << 0;
    QTest::newRow("time after the stop") << M::TimeToScreenX << Start + 1 << 170.0 << 0;
    QTest::newRow("time without a number: a beep") << M::TimeToIndex << NaN << 0.0 << 1;
    QTest::newRow("value 0 on the bottom") << M::YToScreen << 0.0 << 105.0 << 0;
    QTest::newRow("value 50") << M::YToScreen << 50.0 << 57.0 << 0;
    QTest::newRow("value 100 kept at the top") << M::YToScreen << 100.0 << 10.0 << 0;
    QTest::newRow("value below YMin kept at the bottom") << M::YToScreen << -50.0 << 105.0 << 0;
    QTest::newRow("value NaN on the bottom") << M::YToScreen << NaN << 105.0 << 0;
    QTest::newRow("left edge: slot 0") << M::ScreenToIX << 30.0 << 0.0 << 0;
    QTest::newRow("past the right edge: slot 10") << M::ScreenToIX << 171.0 << 10.0 << 0;
    QTest::newRow("left edge: the start") << M::ScreenToTime << 30.0 << Start << 0;
    QTest::newRow("past the right: the stop")
        << M::ScreenToTime << 171.0 << Start + 10 * Minute << 0;
    QTest::newRow("bottom: 0") << M::ScreenToY << 105.0 << 0.0 << 0;
    QTest::newRow("above the top: 100") << M::ScreenToY << 9.0 << 100.0 << 0;
}

void TestGraphScales::mappings()
{
    QFETCH(Mapping, mapping);
    QFETCH(double, in);
    QFETCH(double, expected);
    QFETCH(int, beeps);
    // The scales are built before the counter, so only the mapped call's beeps are counted.
    const TGraphScales scales = TenMinutes();
    BeepCounter beep;
    const double out = Map(scales, mapping, in);
    // Uses a tolerance because the factors are not exact in binary. On failure it prints the
    // result to 17 digits.
    QVERIFY2(qAbs(out - expected) < 1e-6, qPrintable(QString::number(out, 'g', 17)));
    QCOMPARE(beep.Count, beeps);
}

void TestGraphScales::withoutRegion()
{
    // Before any region the factors are 0: nothing divides by them.
    TGraphScales scales;
    QCOMPARE(scales.ScreenToIX(100), 0.0);
    QCOMPARE(scales.ScreenToY(100), 0.0);
    QCOMPARE(scales.IndexToScreenX(5), 0.0);
}

void TestGraphScales::timeWithoutDate()
{
    // A column whose time gives no date answers the present moment, with a
    // beep.
    TGraphScales scales = TenMinutes();
    // A step of 1e308 seconds per slot makes column 1e6 lie far beyond any representable date.
    scales.Limits.SecondStep = 1e308;
    BeepCounter beep;
    // Taken before the call, so a present moment returned by the call cannot be earlier.
    const TDateTime before = Now();
    QVERIFY(scales.ScreenToTime(1e6) >= before);
    QCOMPARE(beep.Count, 1);
}

// size is the interval in seconds and count is size / secondStep, capped at 3000. For three days,
// 259200 / 60 = 4320 is cut to 3000. CalcRegion fails on an empty or reversed interval, a value
// step of 0, or a time step of 100 ms or less. Size and count are still computed when only a step
// is at fault.
void TestGraphScales::region_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("secondStep");
    QTest::addColumn<double>("yLabelStep");
    QTest::addColumn<double>("xLabelSeconds");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");

    QTest::newRow("a day at 60 s") << 24.0 << 60.0 << 50.0 << 3600.0 << true << 86400 << 1440;
    QTest::newRow("half a day") << 12.0 << 60.0 << 50.0 << 3600.0 << true << 43200 << 720;
    QTest::newRow("three days: the store's 3000")
        << 72.0 << 60.0 << 50.0 << 3600.0 << true << 259200 << 3000;
    QTest::newRow("no interval") << 0.0 << 60.0 << 50.0 << 3600.0 << false << 0 << 0;
    QTest::newRow("reversed") << -1.0 << 60.0 << 50.0 << 3600.0 << false << 0 << 0;
    QTest::newRow("value step 0") << 1.0 << 60.0 << 0.0 << 3600.0 << false << 3600 << 60;
    QTest::newRow("time step 100 ms") << 1.0 << 60.0 << 50.0 << 0.1 << false << 3600 << 60;
    QTest::newRow("time step 101 ms") << 1.0 << 60.0 << 50.0 << 0.101 << true << 3600 << 60;
}

void TestGraphScales::region()
{
    QFETCH(double, hours);
    QFETCH(double, secondStep);
    QFETCH(double, yLabelStep);
    QFETCH(double, xLabelSeconds);
    QFETCH(bool, ok);
    QFETCH(int, size);
    QFETCH(int, count);
    TGraphScales scales = TenMinutes();
    scales.Limits.StopTime = Start + hours / 24;
    scales.Limits.SecondStep = secondStep;
    TRegionSettings settings = Region();
    settings.YLabelStep = yLabelStep;
    settings.XLabelStep = xLabelSeconds / 86400;
    QCOMPARE(scales.CalcRegion(settings), ok);
    QCOMPARE(scales.IntervalSize(), size);
    QCOMPARE(scales.IntervalPointCount(), count);
    // The plot rectangle depends only on the picture and margins, so it holds even when CalcRegion
    // fails.
    QCOMPARE(scales.PlotRect(), QRect(QPoint(30, 10), QPoint(170, 105)));

    // An automatic value step is chosen by the painting: none stored is fine.
    settings.AutoYScale = true;
    // Only a zero value step with slots present turns false into true. For "value step 0" that
    // gives true, while "no interval" (count 0) and the 100 ms row stay false.
    QCOMPARE(scales.CalcRegion(settings), ok || (count > 0 && yLabelStep == 0));
}

// Factors are plot pixels over slots or units. For 201 × 121 the plot is 142 × 97, giving 14.2 and
// 0.97. For 61 × 26 the plot is 2 × 2, giving 0.2 and 0.02, so slot 5 is at 30 + 1 = 31 and value
// 50 at 11 − 1 = 10.
void TestGraphScales::plotRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<double>("xFactor");
    QTest::addColumn<double>("yFactor");
    QTest::addColumn<double>("slot5");
    QTest::addColumn<double>("value50");

    QTest::newRow("200 × 120") << QSize(200, 120) << QRect(QPoint(30, 10), QPoint(170, 105)) << 14.1
                               << 0.96 << 100.5 << 57.0;
    QTest::newRow("odd 201 × 121") << QSize(201, 121) << QRect(QPoint(30, 10), QPoint(171, 106))
                                   << 14.2 << 0.97 << 101.0 << 57.5;
    QTest::newRow("one pixel wider than the margins")
        << QSize(61, 26) << QRect(QPoint(30, 10), QPoint(31, 11)) << 0.2 << 0.02 << 31.0 << 10.0;
    // Nothing to draw in: every mapping stays on the plot's corner.
    QTest::newRow("smaller than the margins")
        << QSize(21, 11) << QRect(QPoint(30, 10), QPoint(-9, -4)) << -3.8 << -0.13 << 30.0 << -4.0;
}

void TestGraphScales::plotRect()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, plot);
    QFETCH(double, xFactor);
    QFETCH(double, yFactor);
    QFETCH(double, slot5);
    QFETCH(double, value50);
    TGraphScales scales = TenMinutes();
    scales.CalcRegion(Region(picture));
    QCOMPARE(scales.PlotRect(), plot);
    QCOMPARE(scales.PlotLeft(), plot.left());
    QCOMPARE(scales.PlotRight(), plot.right());
    QCOMPARE(scales.PlotBottom(), plot.bottom());
    QVERIFY(qAbs(scales.XPixelsPerIndex() - xFactor) < 1e-9);
    QVERIFY(qAbs(scales.YPixelsPerUnit() - yFactor) < 1e-9);
    QVERIFY(qAbs(scales.IndexToScreenX(5) - slot5) < 1e-9);
    QVERIFY(qAbs(scales.YToScreen(50) - value50) < 1e-9);
}

// The positive rows go to the next multiple of step above a, even when a already lies on one: 1800
// gives 1900. The negative halves show a/step rounded to even (−2.5 to −2, −3.5 to −4), which
// gives −200 and −400. A step of 0 gives 0.
void TestGraphScales::startNetPoint_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");

    QTest::newRow("1700 by 100") << 1700.0 << 100.0 << 1800.0;
    QTest::newRow("-250 by 100: -2.5 to even") << -250.0 << 100.0 << -200.0;
    QTest::newRow("-350 by 100: -3.5 to even") << -350.0 << 100.0 << -400.0;
    QTest::newRow("0") << 0.0 << 100.0 << 0.0;
    QTest::newRow("step 0") << 1700.0 << 0.0 << 0.0;
    QTest::newRow("on a line: the next one") << 1800.0 << 100.0 << 1900.0;
    // A shift from 07:00 with a 2-hour step: the first line at 08:00.
    QTest::newRow("07:00 by 2 h") << Start + 7.0 / 24 << 1.0 / 12 << Start + 8.0 / 24;
    QTest::newRow("00:00 by 1 h") << Start << 1.0 / 24 << Start + 1.0 / 24;
}

void TestGraphScales::startNetPoint()
{
    QFETCH(double, a);
    QFETCH(double, step);
    QFETCH(double, expected);
    // Day fractions such as 7/24 are inexact, hence the tolerance.
    QVERIFY2(qAbs(TGraphScales::CalcStartNetPoint(a, step) - expected) < 1e-9,
             qPrintable(QString::number(TGraphScales::CalcStartNetPoint(a, step), 'g', 17)));
}

// The first line is strictly above YMin and the last strictly below YMax: 0 .. 100 by 25 gives 25,
// 50 and 75. Every thins the run to about one line per pixel: 999999 / 96 ≈ 10416.7, rounded up to
// 10417. With no step the run is empty.
void TestGraphScales::valueLines_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("first");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("every");

    QTest::newRow("1700 .. 2501 by 100: 1800 .. 2500")
        << 1700.0 << 2501.0 << 100.0 << 1800.0 << qint64(8) << qint64(1);
    QTest::newRow("none at YMin or YMax") << 0.0 << 100.0 << 25.0 << 25.0 << qint64(3) << qint64(1);
    QTest::newRow("negative range") << -1.0 << 1.0 << 0.5 << -0.5 << qint64(3) << qint64(1);
    QTest::newRow("step wider than the range: the centre's line")
        << 10.0 << 20.0 << 100.0 << 0.0 << qint64(1) << qint64(1);
    // 999999 lines on 96 pixels: every 10417th.
    QTest::newRow("thinned to a line a pixel")
        << 0.0 << 1e6 << 1.0 << 1.0 << qint64(999999) << qint64(10417);
    QTest::newRow("no step") << 0.0 << 100.0 << 0.0 << 0.0 << qint64(0) << qint64(1);
}

void TestGraphScales::valueLines()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, step);
    QFETCH(double, first);
    QFETCH(qint64, count);
    QFETCH(qint64, every);
    TGraphScales scales = TenMinutes();
    // The limits change without a new CalcRegion, so the run is laid out on the 96-pixel plot of
    // TenMinutes.
    scales.Limits.YMin = yMin;
    scales.Limits.YMax = yMax;
    const TGridRun run = scales.ValueLines(step);
    QCOMPARE(run.Count, count);
    QCOMPARE(run.Every, every);
    if (count > 0) {
        QCOMPARE(run.Value(0), first);
        // Value(count) is one past the last line, so these two checks fix the run's end just below
        // YMax.
        QVERIFY(run.Value(count - 1) < yMax);
        QVERIFY(!(run.Value(count) < yMax));
    }
}

void TestGraphScales::timeLines_data()
{
    QTest::addColumn<double>("fromHour");
    QTest::addColumn<double>("toHour");
    QTest::addColumn<double>("stepHours");
    QTest::addColumn<double>("firstHour");
    QTest::addColumn<qint64>("count");

    // In hours from midnight. Lines fall on multiples of the step after the start and before the
    // stop. 0 .. 4 by 1 gives 1, 2 and 3. A first line at 3 h after a 2 h stop leaves none.
    QTest::newRow("07:00 .. 13:00 by 2 h: 08, 10, 12") << 7.0 << 13.0 << 2.0 << 8.0 << qint64(3);
    QTest::newRow("none on the stop") << 0.0 << 4.0 << 1.0 << 1.0 << qint64(3);
    QTest::newRow("step longer than the interval") << 1.0 << 2.0 << 3.0 << 3.0 << qint64(0);
}

void TestGraphScales::timeLines()
{
    QFETCH(double, fromHour);
    QFETCH(double, toHour);
    QFETCH(double, stepHours);
    QFETCH(double, firstHour);
    QFETCH(qint64, count);
    TGraphScales scales;
    // Built by hand because each row needs its own interval.
    scales.Limits = {.StartTime = Start + fromHour / 24,
                     .StopTime = Start + toHour / 24,
                     .SecondStep = 60,
                     .YMin = 0,
                     .YMax = 100};
    TRegionSettings settings = Region();
    settings.XLabelStep = stepHours / 24;
    QVERIFY(scales.CalcRegion(settings));
    // FirstTimeLine is set by CalcRegion from the label step just passed in settings.
    QVERIFY(qAbs(scales.FirstTimeLine() - (Start + firstHour / 24)) < 1e-9);
    const TGridRun run = scales.TimeLines(settings.XLabelStep);
    QCOMPARE(run.Count, count);
    if (count > 0)
        QVERIFY(qAbs(run.Value(0) - scales.FirstTimeLine()) < 1e-9);
}

void TestGraphScales::translateVal_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("expected");

    // A linear map of lo .. hi onto 0 .. 100 with clamping, so 5 in 0 .. 10 gives 50. An empty
    // range answers the low end and does not divide by zero.
    QTest::newRow("middle") << 5.0 << 0.0 << 10.0 << 50.0;
    QTest::newRow("below: the low end") << -5.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("above: the high end") << 15.0 << 0.0 << 10.0 << 100.0;
    QTest::newRow("empty range: the low end") << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestGraphScales::translateVal()
{
    QFETCH(double, v);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, expected);
    QCOMPARE(TGraphScales::TranslateVal(v, lo, hi, 0, 100), expected);
}

// Q_OBJECT in a .cpp file needs the moc output included here.
QTEST_MAIN(TestGraphScales)
#include "tst_graphscales.moc"
