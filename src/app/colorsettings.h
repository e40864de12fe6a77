#pragma once

#include "mnemo/colorgroups.h"

#include "platform/color.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>

// One process medium of the diagram: its key in the settings file and its
// row title on the colours page, in the order of the colour sets (TMedium).
struct TProcessMedium
{
    QLatin1String Key;
    QStringView Title;
};

inline constexpr int ProcessMediaCount = MediumCount;
inline constexpr std::array<TProcessMedium, ProcessMediaCount> ProcessMedia{{
    {QLatin1String("Condition"), u"Кондиция"},
    {QLatin1String("NonCondition"), u"Некондиция"},
    {QLatin1String("Water"), u"Техническая вода"},
    {QLatin1String("HydroCyclone"), u"Гидроциклон"},
    {QLatin1String("ShlamWater"), u"Шламовая вода"},
    {QLatin1String("GC_mix"), u"Смесь"},
    {QLatin1String("EBM_rotor"), u"Ротор ЭБМ"},
    {QLatin1String("EBM_stator"), u"Статор ЭБМ"},
    {QLatin1String("WaterCyrcle"), u"Брызгала"},
}};

// The label font of the diagram when the settings file does not give it.
inline constexpr QStringView DefaultLabelFontName = u"Courier New Cyr";
inline constexpr int DefaultLabelFontSize = 8;
inline constexpr TColor DefaultLabelFontColor = clLime;

// A colour as the settings file keeps it: "0x" and eight upper-case
// hexadecimal digits of its 32 bits ("0x000000FF" for red).
QString ColorToIniText(TColor color);

// The looks of the diagram that the settings file keeps beside the program's
// own keys: the colours of the process media while the section runs
// ([OnColors]) and while it stands ([OffColors]), indexed as ProcessMedia,
// and the font of the diagram's labels ([AdvLabels]). The main window owns
// them; the configuration window reads, edits and writes them.
struct TColorSettings
{
    TColorSet OnColors = DefaultColorSet();
    TColorSet OffColors = DefaultColorSet();
    QString LabelFontName = DefaultLabelFontName.toString();
    int LabelFontSize = DefaultLabelFontSize;
    TColor LabelFontColor = DefaultLabelFontColor;

    // Reads the three sections. A value that is not an integer ends the
    // reading of its section there. A missing colour keeps the current one;
    // a missing font key gives its default.
    void Load(const QString &iniFileName);
    // Writes the three sections, keeping every other line of the file; false
    // when the file cannot be written.
    bool Save(const QString &iniFileName) const;
};
