#pragma once

#include <QString>

class TIniFile;
class TPen;
class TFont;
class TStringList;

// The INI keys of a pen, a font and a string list, as every element writes
// them: the key is the prefix followed by the member's name. Readers take
// the object's current value as the default of each key.

// prefix+"Width", prefix+"Color", prefix+"Style" (the style's ordinal).
bool SavePenToIni(TIniFile &ini, const QString &section, const QString &prefix, const TPen &pen);
bool LoadPenFromIni(const TIniFile &ini, const QString &section, const QString &prefix, TPen &pen);

// prefix+"Size" (points), prefix+"Color", prefix+"Name".
bool SaveFontToIni(TIniFile &ini, const QString &section, const QString &prefix,
                   const TFont &font);
bool LoadFontFromIni(const TIniFile &ini, const QString &section, const QString &prefix,
                     TFont &font);

// prefix+"Count", then prefix+"L0", prefix+"L1", ...
bool SaveStringsToIni(TIniFile &ini, const QString &section, const QString &prefix,
                      const TStringList &list);
// False, the list unchanged, when the count key is missing or negative.
// Otherwise the list gets Count lines, "0" for each missing line key; the
// count is bounded by the number of keys the section holds, so a damaged
// count cannot make a huge list.
bool LoadStringsFromIni(const TIniFile &ini, const QString &section, const QString &prefix,
                        TStringList &list);
