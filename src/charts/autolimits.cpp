#include "charts/autolimits.h"

#include <cmath>

void CheckDeltaY(double minDeltaY, double &yMin, double &yMax)
{
    if (minDeltaY > 0 && yMax - yMin < minDeltaY) {
        const double c = yMin + (yMax - yMin) / 2;
        yMin = c - minDeltaY / 2;
        yMax = c + minDeltaY / 2;
    }
}

TValueLimits AutoLimits(const TAutoLimitSettings &settings, const TValueLimits &present,
                        const std::optional<TValueRange> &data)
{
    const TAutoLimitSettings &s = settings;
    TValueLimits r = present;
    double &yMin = r.YMin;
    double &yMax = r.YMax;
    const auto checkDeltaY = [&] { CheckDeltaY(s.MinDeltaY, yMin, yMax); };

    // 1. The extremes of the data, 0 and 0 without data.
    double lo = data ? data->Low : 0;
    double hi = data ? data->High : 0;

    // 2. The automatic limits at the extremes.
    if (s.AutoYMin)
        yMin = lo;
    if (s.AutoYMax)
        yMax = hi;
    checkDeltaY();

    // 3. A range without span.
    double span = yMax - yMin;
    if (span < 0.001) {
        if (yMax != 0) {
            const double b = std::abs(yMax) * 0.15;
            if (s.AutoYMin)
                yMin -= b;
            if (s.AutoYMax)
                yMax += b;
            span = yMax - yMin;
        } else {
            yMax = yMin + 1;
            hi = yMax;
            span = 1;
        }
    }

    // 4. A margin of 15 % of the span on either side.
    const double m = span * 0.15;
    lo -= m;
    hi += m;
    if (s.PositiveY && lo < 0)
        lo = 0;
    if (s.AutoYMin)
        yMin = lo;
    if (s.AutoYMax)
        yMax = hi;
    checkDeltaY();

    // 5. The step only when it is automatic.
    if (s.AutoYScale) {
        // 6. Half a unit of the decade below the span's decade, and how many
        // of them make one of the wanted intervals.
        span = yMax - yMin;
        if (span < 0.001)
            span = 0.01;
        const double e = std::trunc(std::log10(span));
        const int n = s.BestNetLineCount < 3 ? 5 : s.BestNetLineCount;
        const double s0 = span / n;
        const double h = 0.5 * std::pow(10.0, e - 1);
        const double g = std::trunc(s0 / h);

        // 7. The step: a whole multiple of that unit, or the unit itself with
        // the range stretched when it holds fewer than three of them.
        double step = h;
        if (g != 0) {
            step = g * h;
        } else if (!(span / h >= 3)) {
            const double k = 1.1 - s0 / h;
            if (s.AutoYMin && s.AutoYMax) {
                yMin -= h * k * 0.5;
                yMax += h * k * 0.5;
                if (s.PositiveY && yMin < 0) {
                    yMax -= yMin;
                    yMin = 0;
                }
            } else {
                if (s.AutoYMax)
                    yMax += h * k;
                if (s.AutoYMin)
                    yMin -= h * k;
            }
        }

        // 8. The label step.
        r.YLabelStep = step;
        checkDeltaY();

        // 9. At least one step in the range.
        span = yMax - yMin;
        if (span / step < 1) {
            if (s.AutoYMin && s.AutoYMax) {
                yMin -= step;
                yMax += step;
            } else {
                if (s.AutoYMax)
                    yMax += step;
                if (s.AutoYMin)
                    yMin -= step;
            }
        }

        // 10. The label picture for the span before that widening.
        if (s.AutoYScaleFormat) {
            QString picture = QStringLiteral("###0");
            if (span < 10.1)
                picture = QStringLiteral("#0.0");
            if (span < 2.1)
                picture = QStringLiteral("#0.00");
            if (span < 0.5)
                picture = QStringLiteral("#0.000");
            r.ScaleYFormat = picture;
        }
    }

    // Data at the edge of the double range give no usable limits.
    if (!std::isfinite(yMin) || !std::isfinite(yMax) || !std::isfinite(r.YLabelStep) ||
        !std::isfinite(yMax - yMin)) {
        r.YMin = present.YMin;
        r.YMax = present.YMax;
        r.YLabelStep = present.YLabelStep;
    }
    return r;
}
