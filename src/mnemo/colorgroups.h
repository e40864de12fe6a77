#pragma once

#include "platform/color.h"

#include <QList>

#include <array>

class QWidget;

// The process media whose colours the operator chooses, in the order of
// the colour sets and of the settings file.
enum TMedium
{
    mdCondition,
    mdNonCondition,
    mdWater,
    mdHydroCyclone,
    mdShlamWater,
    mdGCMix,
    mdEBMRotor,
    mdEBMStator,
    mdWaterCyrcle,
    MediumCount
};

// One colour per medium: the running set or the stopped set.
using TColorSet = std::array<TColor, MediumCount>;

// The colours on creation of both sets.
TColorSet DefaultColorSet();

// Colours every component with this tag (in the order given, the window's
// creation order) by its exact class: the pipe's colour, a value field's
// frame, a caption's text, a vessel's water and so on. Classes without a
// colour rule are left alone, whatever their tag.
void ApplyTagColor(const QList<QWidget *> &components, int tag, TColor color);

// The hydrocyclones' second layer: each channel of the colour (a system
// colour taken as what it stands for) times 0.6, truncated as the classic
// arithmetic does it (v > 0 becomes ceil(3v / 5) - 1).
TColor DarkenedColor(TColor color);

// Colours the diagram's groups and named elements from one colour set. A
// named element that the window lacks is skipped.
void ApplyProcessColors(const QList<QWidget *> &components, const TColorSet &colors);
