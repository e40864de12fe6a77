#pragma once

#include "platform/color.h"

#include <QList>
#include <QMetaProperty>
#include <QPointer>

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

// The hydrocyclones' second layer: each channel of the colour (a system
// colour taken as what it stands for) times 0.6, truncated as the classic
// arithmetic does it (v > 0 becomes ceil(3v / 5) - 1).
TColor DarkenedColor(TColor color);

// What the process media colour among a window's elements, found once, as
// the diagram applies a colour set on every tick while the section runs
// without coal. The groups are coloured by tag (in the window's creation
// order) and exact class: the pipe's colour, a value field's frame, a
// caption's text, a vessel's water and so on; classes without a colour rule
// are left alone, whatever their tag. Then the named elements (the
// regulating tank, the mixer, the drums, the divider, the pumps); one that
// the window lacks is skipped.
class TProcessColorTargets
{
public:
    explicit TProcessColorTargets(const QList<QWidget *> &components);

    // Writes the colours of the set. A colour already in place is not
    // written again, and a valve, whose colours do not repaint it by
    // themselves, is repainted only when one of them changed.
    void Apply(const TColorSet &colors) const;

private:
    struct TTarget
    {
        QPointer<QObject> Object; // the element, or its pen, brush or font
        QMetaProperty Property;
        TMedium Medium = mdCondition;
        bool Darkened = false;     // the hydrocyclones' second layer
        QPointer<QWidget> Repaint; // a valve
    };

    void Add(QWidget *component, const QString &path, TMedium medium, bool darkened);

    QList<TTarget> m_targets;
};
