#pragma once

#include "platform/datetime.h"

#include <QRect>
#include <QSize>
#include <QtGlobal>

// Grid lines at (q0 + k) × step for k = 0, m, 2m, ... below an end: m thins
// them to at most one line per pixel. Each value is computed from k, never
// by repeated addition, so a step too small to advance a double still ends.
struct TGridRun
{
    double Q0 = 0;
    double Step = 0;
    qint64 Count = 0; // lines before the end
    qint64 Every = 1; // m

    double Value(qint64 k) const { return (Q0 + double(k)) * Step; }
};

// The lines from (q0 × step) below `end`, thinned for `pixels`; none when
// the step is not positive or the numbers are not finite.
TGridRun GridRun(double q0, double step, double end, int pixels);

// What the chart's region is computed from besides the limits: the
// picture, the chart's margins and its label steps.
struct TRegionSettings
{
    QSize Picture;
    int GraphLeft = 30;
    int GraphTop = 10;
    int GraphSubWidth = 30;
    int GraphSubHeight = 15;
    TDateTime XLabelStep = 0;
    double YLabelStep = 0;
    // The painting chooses the value step, so none need be stored.
    bool AutoYScale = false;
};

// The scales of the trend chart: the time interval and value range it
// shows, the plot rectangle inside the picture and the mappings between
// times, slots, values and pixels. Timestamps are days since 30 December
// 1899; slot i covers StartTime + i × SecondStep seconds.
class TGraphScales
{
public:
    // The interval and the range, as the chart's properties set them; the
    // geometry follows at the next CalcRegion (the value factor also at
    // CalcFactors).
    struct TLimits
    {
        TDateTime StartTime = 0;
        TDateTime StopTime = 0;
        double SecondStep = 60;
        double YMin = 0;
        double YMax = 0;
    };
    TLimits Limits;

    // The plot rectangle, the slots of the interval and the factors for a
    // picture; false when there is nothing to paint (no slots, a time label
    // step of 100 ms or less, no value label step unless AutoYScale chooses
    // it) or the interval is beyond any count of seconds (a beep).
    bool CalcRegion(const TRegionSettings &settings);
    // The factors of the plot rectangle for the present limits.
    void CalcFactors();

    // The fractional slot of a time (0 with a beep when it gives no number).
    double TimeToIndex(TDateTime time) const;
    // Pixels, clamped to the plot rectangle.
    double IndexToScreenX(double index) const;
    double TimeToScreenX(TDateTime time) const;
    double YToScreen(double value) const;
    // Back from pixels; 0 while the factor is not positive.
    double ScreenToIX(double x) const;
    // The time of a column; the present moment, with a beep, when it gives
    // no date.
    TDateTime ScreenToTime(double x) const;
    double ScreenToY(double y) const;

    // The first grid line after a: 0 when step <= 0 or a = 0; for a > 0
    // (floor(a/step + 1e-9) + 1) × step; for a < 0 round-half-even(a/step)
    // × step.
    static double CalcStartNetPoint(double a, double step);
    // v from lo..hi onto outLo..outHi, clamped to the ends.
    static double TranslateVal(double v, double lo, double hi, double outLo, double outHi);

    // The horizontal grid lines for a value step: from the middle of the
    // range (rounded to the step) down to the first line above YMin, up to
    // the last below YMax.
    TGridRun ValueLines(double step) const;
    // The vertical grid lines for a time step, from FirstTimeLine to the
    // last before StopTime.
    TGridRun TimeLines(TDateTime step) const;

    // The plot rectangle's edges, inclusive.
    int PlotLeft() const { return m_plotLeft; }
    int PlotTop() const { return m_plotTop; }
    int PlotRight() const { return m_plotRight; }
    int PlotBottom() const { return m_plotBottom; }
    QRect PlotRect() const;
    double XPixelsPerIndex() const { return m_xPixelsPerIndex; }
    double YPixelsPerUnit() const { return m_yPixelsPerUnit; }
    TDateTime FirstTimeLine() const { return m_firstTimeLine; }
    // Whole seconds of the interval and the slots in use (at most 3000).
    int IntervalSize() const { return m_intervalSize; }
    int IntervalPointCount() const { return m_intervalPointCount; }

private:
    int m_plotLeft = 0;
    int m_plotTop = 0;
    int m_plotRight = 0;
    int m_plotBottom = 0;
    double m_xPixelsPerIndex = 0;
    double m_yPixelsPerUnit = 0;
    TDateTime m_firstTimeLine = 0;
    int m_intervalSize = 0;
    int m_intervalPointCount = 0;
};
