#include "charts/graphscales.h"

#include "charts/pointstore.h"
#include "platform/sound.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

constexpr double SecondsPerDay = 86400;
// A time label step must exceed this (100 ms in days).
constexpr double LeastXLabelStep = 0.1 / SecondsPerDay;

} // namespace

TGridRun GridRun(double q0, double step, double end, int pixels)
{
    TGridRun run{q0, step};
    if (!(step > 0) || !std::isfinite(q0) || !std::isfinite(end) || !(run.Value(0) < end))
        return run;
    const double count = std::ceil(end / step - q0);
    if (!std::isfinite(count) || count > 1e15)
        return run;
    // The quotient may land one off where it is inexact.
    qint64 n = std::max<qint64>(qint64(count), 1);
    for (int i = 0; i < 2 && n > 1 && !(run.Value(n - 1) < end); ++i)
        --n;
    for (int i = 0; i < 2 && run.Value(n) < end; ++i)
        ++n;
    run.Count = n;
    const qint64 most = std::max(pixels, 1);
    if (n > most)
        run.Every = (n + most - 1) / most;
    return run;
}

// Mappings.

double TGraphScales::TimeToIndex(TDateTime time) const
{
    const std::optional<double> index =
        TPointStore::TimeToIndex(time, Limits.StartTime, Limits.StopTime, Limits.SecondStep);
    if (!index) {
        Beep();
        return 0;
    }
    return *index;
}

double TGraphScales::IndexToScreenX(double index) const
{
    return std::clamp(m_plotLeft + m_xPixelsPerIndex * index, double(m_plotLeft),
                      double(std::max(m_plotLeft, m_plotRight)));
}

double TGraphScales::TimeToScreenX(TDateTime time) const
{
    return IndexToScreenX(TimeToIndex(time));
}

double TGraphScales::YToScreen(double value) const
{
    const double y = m_plotBottom - (value - Limits.YMin) * m_yPixelsPerUnit;
    if (std::isnan(y))
        return m_plotBottom;
    return std::clamp(y, double(std::min(m_plotTop, m_plotBottom)), double(m_plotBottom));
}

double TGraphScales::ScreenToIX(double x) const
{
    return m_xPixelsPerIndex > 0 ? (x - m_plotLeft) / m_xPixelsPerIndex : 0;
}

TDateTime TGraphScales::ScreenToTime(double x) const
{
    const TDateTime time = Limits.StartTime + Limits.SecondStep * ScreenToIX(x) / SecondsPerDay;
    if (!std::isfinite(time)) {
        Beep();
        return Now();
    }
    return time;
}

double TGraphScales::ScreenToY(double y) const
{
    return m_yPixelsPerUnit > 0 ? (m_plotBottom - y) / m_yPixelsPerUnit : 0;
}

double TGraphScales::CalcStartNetPoint(double a, double step)
{
    if (!(step > 0) || a == 0)
        return 0;
    // Above zero the first line strictly after a, also when a/step comes out
    // a hair below a whole number.
    const double q = a > 0 ? std::floor(a / step + 1e-9) + 1 : std::nearbyint(a / step);
    return q * step;
}

double TGraphScales::TranslateVal(double v, double lo, double hi, double outLo, double outHi)
{
    if (v <= lo)
        return outLo;
    if (v >= hi)
        return outHi;
    if (hi == lo)
        return outLo;
    return outLo + (v - lo) * (outHi - outLo) / (hi - lo);
}

// Grid lines.

TGridRun TGraphScales::ValueLines(double step) const
{
    // From the rounded centre down, a step at a time, while the line below
    // stays above YMin: q = min(centre, the first multiple above YMin).
    const double centre = std::nearbyint((Limits.YMin + Limits.YMax) * 0.5 / step);
    const double above = std::floor(Limits.YMin / step) + 1;
    if (!std::isfinite(centre) || !std::isfinite(above))
        return TGridRun{0, step};
    double q = std::min(centre, above);
    for (int i = 0; i < 2 && q < centre && q * step <= Limits.YMin; ++i)
        ++q;
    for (int i = 0; i < 2 && (q - 1) * step > Limits.YMin; ++i)
        --q;
    return GridRun(q, step, Limits.YMax, m_plotBottom - m_plotTop + 1);
}

TGridRun TGraphScales::TimeLines(TDateTime step) const
{
    return GridRun(std::nearbyint(m_firstTimeLine / step), step, Limits.StopTime,
                   m_plotRight - m_plotLeft + 1);
}

// The region.

QRect TGraphScales::PlotRect() const
{
    return QRect(QPoint(m_plotLeft, m_plotTop), QPoint(m_plotRight, m_plotBottom));
}

void TGraphScales::CalcFactors()
{
    const double plotWidth = m_plotRight - m_plotLeft + 1;
    const double plotHeight = m_plotBottom - m_plotTop + 1;
    m_xPixelsPerIndex = m_intervalPointCount > 0 ? plotWidth / m_intervalPointCount : 0;
    const double span = Limits.YMax - Limits.YMin;
    m_yPixelsPerUnit = span > 0 ? plotHeight / span : 0;
    if (!std::isfinite(m_yPixelsPerUnit))
        m_yPixelsPerUnit = 0;
}

bool TGraphScales::CalcRegion(const TRegionSettings &settings)
{
    m_plotLeft = settings.GraphLeft;
    m_plotTop = settings.GraphTop;
    m_plotRight = settings.Picture.width() - settings.GraphSubWidth;
    m_plotBottom = settings.Picture.height() - settings.GraphSubHeight;

    // Whole seconds; a microsecond of tolerance keeps an hour given in days
    // (1/24, not exact in binary) at 3600 s rather than 3599.
    const double seconds = std::trunc((Limits.StopTime - Limits.StartTime) * SecondsPerDay + 1e-6);
    if (!std::isfinite(seconds) || seconds > INT_MAX) {
        Beep();
        m_intervalSize = 0;
        m_intervalPointCount = 0;
        CalcFactors();
        return false;
    }
    m_intervalSize = seconds > 0 ? int(seconds) : 0;
    m_intervalPointCount = 0;
    if (m_intervalSize > 0 && Limits.SecondStep > 0)
        m_intervalPointCount = int(std::min(std::trunc(m_intervalSize / Limits.SecondStep),
                                            double(TPointStore::MaxSlots)));
    CalcFactors();
    // An automatic step is chosen in the paint before anything uses it, so
    // whatever step is stored does not keep the chart from painting.
    const bool stepMissing = !settings.AutoYScale && settings.YLabelStep <= 1e-100;
    if (m_intervalPointCount == 0 || stepMissing || settings.XLabelStep <= LeastXLabelStep)
        return false;
    m_firstTimeLine = CalcStartNetPoint(Limits.StartTime, settings.XLabelStep);
    return true;
}
