/*
 * Reads and writes a control's published Font in an INI file per window. The font is reached
 * through the "Font" property as a QObject and must be a TFont. The file is named after the
 * control's parent, and the section after the control itself.
 */
#include "mnemo/controlfont.h"

#include "elements/kestalutil.h"

#include "platform/font.h"
#include "platform/inifile.h"

#include <QWidget>

namespace {

QString FontFile(const QWidget &control)
{
    const QWidget *parent = control.parentWidget();
    // A control without a parent gets ".\config\.INI"; the path keeps its backslashes as written.
    return QStringLiteral(".\\config\\") + (parent ? parent->objectName() : QString()) +
           QStringLiteral(".INI");
}

TFont *FontOf(const QWidget &control)
{
    return qobject_cast<TFont *>(control.property("Font").value<QObject *>());
}

} // namespace

bool LoadControlFont(QWidget &control)
{
    TFont *font = FontOf(control);
    const TIniFile ini(FontFile(control));
    // The file is opened before the font check; with no font or an unreadable file, nothing is
    // loaded.
    if (!font || ini.Unreadable())
        return false;
    LoadFontFromIni(ini, control.objectName(), QStringLiteral("Font"), *font);
    return true;
}

bool SaveControlFont(const QWidget &control)
{
    const TFont *font = FontOf(control);
    if (!font)
        return false;
    TIniFile ini(FontFile(control));
    const QString section = control.objectName();
    ini.WriteInteger(section, QStringLiteral("FontColor"), font->Color());
    ini.WriteInteger(section, QStringLiteral("FontSize"), font->Size());
    ini.WriteString(section, QStringLiteral("FontName"), font->Name());
    // Nothing reaches the disk before UpdateFile, and its result is what the function returns.
    return ini.UpdateFile();
}
