/*
 * Reads and writes the diagram's colour sets and label font in the ini file through TIniFile. Both
 * directions walk ProcessMedia in table order, so a colour's key in the file always matches its
 * index in a TColorSet. Load leaves a value unchanged when its read fails and stops early at the
 * first unreadable font size or colour. Save writes every key of the three sections and returns
 * whether the file could be written.
 */
#include "app/colorsettings.h"

#include "platform/inifile.h"

namespace {

const QString SectionOnColors = QStringLiteral("OnColors");
const QString SectionOffColors = QStringLiteral("OffColors");
const QString SectionAdvLabels = QStringLiteral("AdvLabels");

// Reads a section in table order; a value that is not an integer ends it
// there, a missing key keeps the current colour.
void ReadColorSection(const TIniFile &ini, const QString &section, TColorSet &set)
{
    for (int i = 0; i < ProcessMediaCount; ++i) {
        // A failed read returns at once, so this medium and every later one in the section keep
        // their current colours.
        if (!ini.TryReadInteger(section, ProcessMedia[i].Key, set[i]))
            return;
    }
}

void WriteColorSection(TIniFile &ini, const QString &section, const TColorSet &set)
{
    for (int i = 0; i < ProcessMediaCount; ++i)
        ini.WriteString(section, ProcessMedia[i].Key, ColorToIniText(set[i]));
}

} // namespace

QString ColorToIniText(TColor color)
{
    // Eight hex digits, zero-padded, then upper-cased: 255 gives "0x000000FF".
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

void TColorSettings::Load(const QString &iniFileName)
{
    const TIniFile ini(iniFileName);
    ReadColorSection(ini, SectionOnColors, OnColors);
    ReadColorSection(ini, SectionOffColors, OffColors);
    LabelFontName = ini.ReadString(SectionAdvLabels, QStringLiteral("FontName"),
                                   DefaultLabelFontName.toString());
    int size = DefaultLabelFontSize;
    // A FontSize that cannot be read returns here, so FontColor is not read at all and both keep
    // the values they already had.
    if (!ini.TryReadInteger(SectionAdvLabels, QStringLiteral("FontSize"), size))
        return;
    LabelFontSize = size;
    TColor color = DefaultLabelFontColor;
    if (!ini.TryReadInteger(SectionAdvLabels, QStringLiteral("FontColor"), color))
        return;
    LabelFontColor = color;
}

bool TColorSettings::Save(const QString &iniFileName) const
{
    TIniFile ini(iniFileName);
    WriteColorSection(ini, SectionOnColors, OnColors);
    WriteColorSection(ini, SectionOffColors, OffColors);
    ini.WriteString(SectionAdvLabels, QStringLiteral("FontName"), LabelFontName);
    ini.WriteInteger(SectionAdvLabels, QStringLiteral("FontSize"), LabelFontSize);
    ini.WriteInteger(SectionAdvLabels, QStringLiteral("FontColor"), LabelFontColor);
    // Nothing reaches the disk until this call; its result is what Save reports.
    return ini.UpdateFile();
}
