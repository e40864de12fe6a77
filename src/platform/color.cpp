/*
 * Converts between the packed TColor integer and QColor, and between colours and their names or
 * typed text. One table of names serves both directions and is searched front to back. System
 * colours are looked up by their low byte in a second table, which gives a palette role or a fixed
 * fallback. ColorToQColor handles the two special values first, then system colours, then unpacks
 * red, green and blue; StringToColor tries a name before a hexadecimal or decimal number.
 */
#include "platform/color.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Pairs a colour value with one identifier; the same value may appear under more than one name, as
// the two aliases at the end of the table show.
struct NamedColor
{
    TColor value;
    const char *name;
};

// Canonical names first, so that ColorToIdent finds them before an alias.
constexpr std::array<NamedColor, 51> NamedColors{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    // Later names of two system colours.
    {clBtnHighlight, "cl3DHighlight"},
    {clBtnShadow, "cl3DShadow"},
}};

// How one system colour is resolved: a palette role read in a colour group, or the fixed fallback
// when there is no role or no GUI application.
struct SystemColor
{
    std::optional<QPalette::ColorRole> role; // none: always the fixed colour
    // The palette group the role is read in; ignored when role is empty.
    QPalette::ColorGroup group;
    QRgb fallback; // the classic standard scheme
};

// Indexed by the low byte of a system colour.
const std::array<SystemColor, 25> SystemColors{{
    {QPalette::Midlight, QPalette::Active, qRgb(212, 208, 200)},        // scroll bar
    {std::nullopt, QPalette::Active, qRgb(58, 110, 165)},               // desktop
    {QPalette::Highlight, QPalette::Active, qRgb(10, 36, 106)},         // active caption
    {QPalette::Dark, QPalette::Active, qRgb(128, 128, 128)},            // inactive caption
    {QPalette::Window, QPalette::Active, qRgb(212, 208, 200)},          // menu
    {QPalette::Base, QPalette::Active, qRgb(255, 255, 255)},            // window
    {QPalette::Shadow, QPalette::Active, qRgb(0, 0, 0)},                // window frame
    {QPalette::WindowText, QPalette::Active, qRgb(0, 0, 0)},            // menu text
    {QPalette::Text, QPalette::Active, qRgb(0, 0, 0)},                  // window text
    {QPalette::HighlightedText, QPalette::Active, qRgb(255, 255, 255)}, // caption text
    {QPalette::Window, QPalette::Active, qRgb(212, 208, 200)},          // active border
    {QPalette::Window, QPalette::Active, qRgb(212, 208, 200)},          // inactive border
    {QPalette::Dark, QPalette::Active, qRgb(128, 128, 128)},            // MDI background
    {QPalette::Highlight, QPalette::Active, qRgb(10, 36, 106)},         // highlight
    {QPalette::HighlightedText, QPalette::Active, qRgb(255, 255, 255)}, // highlight text
    {QPalette::Button, QPalette::Active, qRgb(212, 208, 200)},          // button face
    {QPalette::Dark, QPalette::Active, qRgb(128, 128, 128)},            // button shadow
    {QPalette::Text, QPalette::Disabled, qRgb(128, 128, 128)},          // grey text
    {QPalette::ButtonText, QPalette::Active, qRgb(0, 0, 0)},            // button text
    {QPalette::Midlight, QPalette::Active, qRgb(212, 208, 200)},        // inactive caption text
    {QPalette::Light, QPalette::Active, qRgb(255, 255, 255)},           // button highlight
    {QPalette::Shadow, QPalette::Active, qRgb(64, 64, 64)},             // 3D dark shadow
    {QPalette::Midlight, QPalette::Active, qRgb(212, 208, 200)},        // 3D light
    {QPalette::ToolTipText, QPalette::Active, qRgb(0, 0, 0)},           // tool tip text
    {QPalette::ToolTipBase, QPalette::Active, qRgb(255, 255, 225)},     // tool tip background
}};

// Returns black for an index of 25 or more. The palette is read only when the running application
// is a QGuiApplication (or a QApplication), so a run without a GUI application still gets the
// fixed fallback colours.
QColor SystemToQColor(TColor color)
{
    // Only the low byte counts: 0xFF000011 picks row 0x11 = 17.
    const std::size_t index = std::size_t(color & 0xFF);
    if (index >= SystemColors.size())
        return QColor(Qt::black);
    const SystemColor &sys = SystemColors[index];
    if (sys.role && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(sys.group, *sys.role);
    return QColor(sys.fallback);
}

} // namespace

// The special values must be tested before the unpacking at the end, where clDefault (0x20000000)
// would come out as black. Example: clWindow, 0xFF000005, has a top byte of 0xFF and resolves
// through row 5; clRed, 0x0000FF, unpacks to red 255, green 0, blue 0.
QColor ColorToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return SystemToQColor(clWindow);
    // Compared as unsigned, so the mask test does not depend on the sign of the negative system
    // values.
    if ((quint32(color) & 0xFF000000u) == 0xFF000000u)
        return SystemToQColor(color);
    // Masking each channel drops whatever the top byte holds.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor &color)
{
    // A partly transparent colour keeps its RGB and loses only its alpha.
    if (!color.isValid() || color.alpha() == 0)
        return clNone;
    const QRgb rgb = color.rgb();
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Each component is masked to 8 bits, so an out-of-range argument wraps instead of spilling into
// the next channel: 256 gives 0 and -1 gives 255. The top byte stays zero, so the result is never
// a system colour.
TColor RGBColor(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// Linear, case-insensitive search; an alias such as "cl3DShadow" yields the same value as
// "clBtnShadow".
bool IdentToColor(const QString &name, TColor &out)
{
    for (const NamedColor &named : NamedColors) {
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            out = named.value;
            return true;
        }
    }
    return false;
}

// The first entry holding the value wins, so clBtnShadow gives "clBtnShadow", never "cl3DShadow".
QString ColorToIdent(TColor color)
{
    for (const NamedColor &named : NamedColors) {
        if (named.value == color)
            return QLatin1String(named.name);
    }
    return {};
}

bool StringToColor(const QString &text, TColor &out)
{
    const QString s = text.trimmed();
    // A name is tried first, so "clRed" never reaches the number parsing.
    if (IdentToColor(s, out))
        return true;
    // Stays null when there is no prefix, which selects the decimal branch below; a bare "$"
    // leaves no digits, and toUInt then fails.
    QStringView digits;
    if (s.startsWith(QLatin1Char('$')))
        digits = QStringView(s).mid(1);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = QStringView(s).mid(2);
    bool ok = false;
    if (!digits.isNull()) {
        // Digits only: toUInt would also take a sign or a second prefix.
        const auto isHexDigit = [](QChar c) {
            const char16_t u = c.toLower().unicode();
            return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f');
        };
        // Rejects text such as "$-1" or "0x0x10".
        if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
            return false;
        // The 32-bit value converts to the signed TColor, so "$FF000005" gives clWindow.
        const quint32 value = digits.toUInt(&ok, 16);
        if (ok)
            out = TColor(value);
        return ok;
    }
    // Decimal takes a sign, as INI files store colours: "-16777211" is 0xFF000005, clWindow.
    const int value = s.toInt(&ok, 10);
    if (ok)
        out = value;
    return ok;
}
