/*
 * Finds, once per window, each colour property that shows a process medium, and later rewrites
 * them from a colour set. The constructor walks the tag groups, then a list of named elements. It
 * resolves each dotted property path with FindPropertyPath and stores the result with its medium,
 * so Apply only reads the set and writes. Targets are held through QPointer, so an element
 * destroyed after the lookup is skipped rather than written.
 */
#include "mnemo/colorgroups.h"

#include "elements/factory.h"

#include <QHash>
#include <QWidget>

namespace {

// What a colour means for each class, by exact class name.
const QHash<QString, QStringList> &ColorTargets()
{
    // Keys are exact metaObject class names, so a subclass of a listed class matches nothing.
    // Where a class has several paths, each is coloured with the same medium.
    static const QHash<QString, QStringList> targets = {
        {QStringLiteral("TArrow"), {QStringLiteral("Color")}},
        {QStringLiteral("TOutField"), {QStringLiteral("Pen.Color")}},
        {QStringLiteral("TLabel"), {QStringLiteral("Font.Color")}},
        {QStringLiteral("TConusBox"), {QStringLiteral("WaterColor")}},
        {QStringLiteral("TPump"), {QStringLiteral("Brush.Color")}},
        {QStringLiteral("TValve"), {QStringLiteral("Pen.Color"), QStringLiteral("Brush.Color")}},
        {QStringLiteral("TPoligon"), {QStringLiteral("Brush.Color")}},
        {QStringLiteral("TBladeWheel"),
         {QStringLiteral("BladePen.Color"), QStringLiteral("Pen.Color")}},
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
    // The first component with that object name is returned; null when none matches.
    for (QWidget *component : components) {
        if (component->objectName() == QLatin1String(name))
            return component;
    }
    return nullptr;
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
    // One colour per medium, in TMedium order starting with mdCondition.
    return {clRed, clLime, clAqua, clYellow, clBlue, clOlive, clYellow, clBlue, clAqua};
}

TColor DarkenedColor(TColor color)
{
    const QColor rgb = ColorToQColor(color);
    // The colour goes through ColorToQColor before its channels are read, so a system colour is
    // darkened by its RGB value.
    return RGBColor(Darkened(rgb.red()), Darkened(rgb.green()), Darkened(rgb.blue()));
}

TProcessColorTargets::TProcessColorTargets(const QList<QWidget *> &components)
{
    // Groups form the outer loop, so targets are stored group by group and in component order
    // within each. Tags 400 and 402 are both hydrocyclone, but only 402 gets the darkened colour.
    const std::pair<int, TMedium> groups[] = {
        {100, mdCondition},    {200, mdNonCondition}, {300, mdWater}, {400, mdHydroCyclone},
        {402, mdHydroCyclone}, {500, mdShlamWater},   {600, mdGCMix}, {900, mdWaterCyrcle}};
    for (const auto &[tag, medium] : groups) {
        for (QWidget *component : components) {
            // A component without a Tag property reads as 0 and matches no group.
            if (component->property("Tag").toInt() != tag)
                continue;
            const auto paths =
                ColorTargets().constFind(QString::fromLatin1(component->metaObject()->className()));
            if (paths == ColorTargets().constEnd())
                continue;
            for (const QString &path : *paths)
                Add(component, path, medium, tag == 402);
        }
    }
    // Named targets are stored after the tag groups. If one of these properties was also found
    // through a group, Apply writes it twice, the named entry last.
    const std::tuple<const char *, const char *, TMedium> named[] = {
        {"GFlake_REG", "WaterBrush.Color", mdCondition},
        {"ColumnMixer1", "WaterBrush.Color", mdCondition},
        {"EBM1", "RotorBrush.Color", mdEBMRotor},
        {"EBM1", "StatorBrush.Color", mdEBMStator},
        {"EBM2", "RotorBrush.Color", mdEBMRotor},
        {"EBM2", "StatorBrush.Color", mdEBMStator},
        {"WaterMEO_DSUS", "WaterBrush.Color", mdCondition},
        {"WaterMEO_DSUS", "Brush.Color", mdNonCondition},
        {"PumpKS", "Brush.Color", mdCondition},
        {"PumpNS", "Brush.Color", mdNonCondition},
        {"PumpNS2", "Brush.Color", mdNonCondition},
    };
    for (const auto &[name, path, medium] : named) {
        // Only the first component with the name is used, and a missing one adds nothing.
        if (QWidget *component = Named(components, name))
            Add(component, QLatin1String(path), medium, false);
    }
}

void TProcessColorTargets::Add(QWidget *component, const QString &path, TMedium medium,
                               bool darkened)
{
    QObject *object = component;
    QMetaProperty property;
    // When the path resolves, `object` and `property` as FindPropertyPath left them are what Apply
    // writes; otherwise nothing is added.
    if (!FindPropertyPath(object, path, property))
        return;
    // Only valves keep a widget to repaint; for every other target the field stays null.
    const bool valve = qstrcmp(component->metaObject()->className(), "TValve") == 0;
    m_targets.append({object, property, medium, darkened, valve ? component : nullptr});
}

void TProcessColorTargets::Apply(const TColorSet &colors) const
{
    QList<QWidget *> repaint;
    for (const TTarget &target : m_targets) {
        // A target whose object has been destroyed reads as null through QPointer and is skipped.
        if (!target.Object)
            continue;
        const TColor color =
            target.Darkened ? DarkenedColor(colors[target.Medium]) : colors[target.Medium];
        // Comparing as int skips the write when the colour is already set, so applying an
        // unchanged set on every tick writes nothing.
        if (target.Property.read(target.Object).toInt() == color)
            continue;
        target.Property.write(target.Object, color);
        // Each valve is queued once, so it gets one update per Apply even when both its pen and
        // brush changed.
        if (target.Repaint && !repaint.contains(target.Repaint))
            repaint.append(target.Repaint);
    }
    for (QWidget *valve : std::as_const(repaint))
        valve->update();
}
