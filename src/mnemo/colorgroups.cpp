#include "mnemo/colorgroups.h"

#include "elements/factory.h"

#include <QHash>
#include <QWidget>

namespace {

// What a colour means for each class, by exact class name.
const QHash<QString, QStringList> &ColorTargets()
{
    static const QHash<QString, QStringList> targets = {
        {QStringLiteral("TArrow"), {QStringLiteral("Color")}},
        {QStringLiteral("TOutField"), {QStringLiteral("Pen.Color")}},
        {QStringLiteral("TLabel"), {QStringLiteral("Font.Color")}},
        {QStringLiteral("TConusBox"), {QStringLiteral("WaterColor")}},
        {QStringLiteral("TPump"), {QStringLiteral("Brush.Color")}},
        {QStringLiteral("TValve"), {QStringLiteral("Pen.Color"), QStringLiteral("Brush.Color")}},
        {QStringLiteral("TPoligon"), {QStringLiteral("Brush.Color")}},
        {QStringLiteral("TBladeWheel"), {QStringLiteral("BladePen.Color"), QStringLiteral("Pen.Color")}},
        {QStringLiteral("TPanel"), {QStringLiteral("Color")}},
        {QStringLiteral("TActionPanel"), {QStringLiteral("Color")}},
        {QStringLiteral("TWaterCircle"), {QStringLiteral("WaterColor")}},
        {QStringLiteral("TEBM"), {QStringLiteral("StatorBrush.Color")}},
        {QStringLiteral("TMixer"), {QStringLiteral("WaterColor")}},
        {QStringLiteral("TSeparator"), {QStringLiteral("WaterColor")}},
        {QStringLiteral("TSkat"), {QStringLiteral("Brush.Color")}},
    };
    return targets;
}

QWidget *Named(const QList<QWidget *> &components, const char *name)
{
    for (QWidget *component : components) {
        if (component->objectName() == QLatin1String(name))
            return component;
    }
    return nullptr;
}

void SetColor(const QList<QWidget *> &components, const char *name, const char *path,
              TColor color)
{
    if (QWidget *component = Named(components, name))
        WritePropertyPath(component, QLatin1String(path), color);
}

int Darkened(int channel)
{
    // 0.6 as a double lies just below 0.6, so a whole product of 3v / 5
    // truncates to one less.
    return channel > 0 ? (3 * channel + 4) / 5 - 1 : 0;
}

} // namespace

TColorSet DefaultColorSet()
{
    return {clRed, clLime, clAqua, clYellow, clBlue, clOlive, clYellow, clBlue, clAqua};
}

void ApplyTagColor(const QList<QWidget *> &components, int tag, TColor color)
{
    for (QWidget *component : components) {
        if (component->property("Tag").toInt() != tag)
            continue;
        const auto targets = ColorTargets().constFind(
            QString::fromLatin1(component->metaObject()->className()));
        if (targets == ColorTargets().constEnd())
            continue;
        for (const QString &path : *targets)
            WritePropertyPath(component, path, color);
        // A valve's colours do not repaint it by themselves.
        if (targets.key() == u"TValve")
            component->update();
    }
}

TColor DarkenedColor(TColor color)
{
    const QColor rgb = ColorToQColor(color);
    return RGBColor(Darkened(rgb.red()), Darkened(rgb.green()), Darkened(rgb.blue()));
}

void ApplyProcessColors(const QList<QWidget *> &components, const TColorSet &colors)
{
    ApplyTagColor(components, 100, colors[mdCondition]);
    ApplyTagColor(components, 200, colors[mdNonCondition]);
    ApplyTagColor(components, 300, colors[mdWater]);
    ApplyTagColor(components, 400, colors[mdHydroCyclone]);
    ApplyTagColor(components, 402, DarkenedColor(colors[mdHydroCyclone]));
    ApplyTagColor(components, 500, colors[mdShlamWater]);
    ApplyTagColor(components, 600, colors[mdGCMix]);
    ApplyTagColor(components, 900, colors[mdWaterCyrcle]);

    SetColor(components, "GFlake_REG", "WaterBrush.Color", colors[mdCondition]);
    SetColor(components, "ColumnMixer1", "WaterBrush.Color", colors[mdCondition]);
    for (const char *separator : {"EBM1", "EBM2"}) {
        SetColor(components, separator, "RotorBrush.Color", colors[mdEBMRotor]);
        SetColor(components, separator, "StatorBrush.Color", colors[mdEBMStator]);
    }
    SetColor(components, "WaterMEO_DSUS", "WaterBrush.Color", colors[mdCondition]);
    SetColor(components, "WaterMEO_DSUS", "Brush.Color", colors[mdNonCondition]);
    SetColor(components, "PumpKS", "Brush.Color", colors[mdCondition]);
    SetColor(components, "PumpNS", "Brush.Color", colors[mdNonCondition]);
    SetColor(components, "PumpNS2", "Brush.Color", colors[mdNonCondition]);
}
