/*
 * Saves a pen, a font and a string list as INI keys made of a prefix and the member's name, and
 * loads them back. Each loader passes the member's current value as the key's default, so a
 * missing key leaves that member as it was.
 */
#include "elements/kestalutil.h"

#include "platform/font.h"
#include "platform/inifile.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <algorithm>

namespace {

// Prefix "Border" and member "Width" give the key "BorderWidth".
QString Key(const QString &prefix, const char *member)
{
    return prefix + QLatin1String(member);
}

} // namespace

bool SavePenToIni(TIniFile &ini, const QString &section, const QString &prefix, const TPen &pen)
{
    ini.WriteInteger(section, Key(prefix, "Width"), pen.Width());
    ini.WriteInteger(section, Key(prefix, "Color"), pen.Color());
    ini.WriteInteger(section, Key(prefix, "Style"), pen.Style());
    return true;
}

bool LoadPenFromIni(const TIniFile &ini, const QString &section, const QString &prefix, TPen &pen)
{
    pen.SetWidth(ini.ReadInteger(section, Key(prefix, "Width"), pen.Width()));
    pen.SetColor(ini.ReadInteger(section, Key(prefix, "Color"), pen.Color()));
    // The style is read as an ordinal, matching what SavePenToIni writes.
    pen.SetStyleOrdinal(ini.ReadInteger(section, Key(prefix, "Style"), pen.Style()));
    return true;
}

bool SaveFontToIni(TIniFile &ini, const QString &section, const QString &prefix,
                   const TFont &font)
{
    ini.WriteInteger(section, Key(prefix, "Size"), font.Size());
    ini.WriteInteger(section, Key(prefix, "Color"), font.Color());
    ini.WriteString(section, Key(prefix, "Name"), font.Name());
    return true;
}

bool LoadFontFromIni(const TIniFile &ini, const QString &section, const QString &prefix,
                     TFont &font)
{
    font.SetSize(ini.ReadInteger(section, Key(prefix, "Size"), font.Size()));
    font.SetColor(ini.ReadInteger(section, Key(prefix, "Color"), font.Color()));
    font.SetName(ini.ReadString(section, Key(prefix, "Name"), font.Name()));
    return true;
}

bool SaveStringsToIni(TIniFile &ini, const QString &section, const QString &prefix,
                      const TStringList &list)
{
    ini.WriteInteger(section, Key(prefix, "Count"), list.Count());
    for (int i = 0; i < list.Count(); ++i)
        ini.WriteString(section, Key(prefix, "L") + QString::number(i), list[i]);
    return true;
}

bool LoadStringsFromIni(const TIniFile &ini, const QString &section, const QString &prefix,
                        TStringList &list)
{
    const int count = ini.ReadInteger(section, Key(prefix, "Count"), -1);
    if (count < 0)
        return false;
    // The bound counts every key of the section, the count key and other members' keys included,
    // so it only caps the size: a count of 1000 in a section of 5 keys reads 5 lines.
    const int bounded = std::min<qsizetype>(count, ini.ReadSection(section).size());
    QStringList lines;
    for (int i = 0; i < bounded; ++i)
        lines.append(ini.ReadString(section, Key(prefix, "L") + QString::number(i),
                                    QStringLiteral("0")));
    // The list is replaced as a whole, only after all lines are read.
    list.Assign(lines);
    return true;
}
