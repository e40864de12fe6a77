#pragma once

#include <QString>

#include <optional>

// What a chart's value axis is told to find by itself.
struct TAutoLimitSettings
{
    bool AutoYMin = false;
    bool AutoYMax = false;
    // Choose the label step and stretch the range to fit it.
    bool AutoYScale = false;
    // With AutoYScale, also choose the label picture.
    bool AutoYScaleFormat = true;
    // Keep a lower limit taken from the data at or above 0.
    bool PositiveY = false;
    // When above 0, the least span YMax - YMin.
    double MinDeltaY = 0;
    // The wanted number of value grid intervals; below 3 counts as 5.
    int BestNetLineCount = 4;
};

// A value axis: its limits, the step of its labels and their picture.
struct TValueLimits
{
    double YMin = 0;
    double YMax = 0;
    double YLabelStep = 0;
    QString ScaleYFormat;
};

// The lowest and the highest value of the data shown.
struct TValueRange
{
    double Low = 0;
    double High = 0;
};

// Widens yMin..yMax to minDeltaY about its centre when it is narrower; a
// minDeltaY of 0 or below leaves them.
void CheckDeltaY(double minDeltaY, double &yMin, double &yMax);

// The limits, label step and picture of an axis whose settings ask for
// automatic limits or step, from its present values and the data's extremes
// (none when there is no data). Limits that come out not finite keep the
// present limits and step.
TValueLimits AutoLimits(const TAutoLimitSettings &settings, const TValueLimits &present,
                        const std::optional<TValueRange> &data);
