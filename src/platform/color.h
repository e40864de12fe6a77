#pragma once

#include <QString>

class QColor;

// A colour as the classic desktop library keeps it and as INI files store it
// (signed decimal): red in bits 0-7, green 8-15, blue 16-23. A top byte of
// 0xFF marks a system colour whose low byte is the index of the system colour;
// it is resolved through the application's palette when drawn.
using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clLtGray = clSilver;
inline constexpr TColor clDkGray = clGray;
// No colour at all (a transparent QColor) and "the control's default" (the
// window background).
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor SystemColorBase = TColor(0xFF000000u);
inline constexpr TColor clScrollBar = SystemColorBase | 0;
inline constexpr TColor clBackground = SystemColorBase | 1;
inline constexpr TColor clActiveCaption = SystemColorBase | 2;
inline constexpr TColor clInactiveCaption = SystemColorBase | 3;
inline constexpr TColor clMenu = SystemColorBase | 4;
inline constexpr TColor clWindow = SystemColorBase | 5;
inline constexpr TColor clWindowFrame = SystemColorBase | 6;
inline constexpr TColor clMenuText = SystemColorBase | 7;
inline constexpr TColor clWindowText = SystemColorBase | 8;
inline constexpr TColor clCaptionText = SystemColorBase | 9;
inline constexpr TColor clActiveBorder = SystemColorBase | 10;
inline constexpr TColor clInactiveBorder = SystemColorBase | 11;
inline constexpr TColor clAppWorkSpace = SystemColorBase | 12;
inline constexpr TColor clHighlight = SystemColorBase | 13;
inline constexpr TColor clHighlightText = SystemColorBase | 14;
inline constexpr TColor clBtnFace = SystemColorBase | 15;
inline constexpr TColor clBtnShadow = SystemColorBase | 16;
inline constexpr TColor clGrayText = SystemColorBase | 17;
inline constexpr TColor clBtnText = SystemColorBase | 18;
inline constexpr TColor clInactiveCaptionText = SystemColorBase | 19;
inline constexpr TColor clBtnHighlight = SystemColorBase | 20;
inline constexpr TColor cl3DDkShadow = SystemColorBase | 21;
inline constexpr TColor cl3DLight = SystemColorBase | 22;
inline constexpr TColor clInfoText = SystemColorBase | 23;
inline constexpr TColor clInfoBk = SystemColorBase | 24;

// A system colour comes from the palette of the running QGuiApplication/
// QApplication, or from the classic standard scheme when there is none.
// clNone gives a transparent colour, clDefault the window colour. For any
// other value the top byte is ignored.
QColor ColorToQColor(TColor color);

// The RGB value of a colour; an invalid or fully transparent QColor gives
// clNone. Alpha is dropped.
TColor QColorToColor(const QColor &color);

TColor RGBColor(int r, int g, int b);

// "clRed" etc., case-insensitive. False (out unchanged) for an unknown name.
bool IdentToColor(const QString &name, TColor &out);

// The name of a named colour ("clRed"), or an empty string. clSilver and
// clGray are named so, not by their aliases clLtGray and clDkGray.
QString ColorToIdent(TColor color);

// A colour name, a signed decimal, or hexadecimal with "0x" or "$" (up to
// eight digits; a value above 0x7FFFFFFF wraps to the negative signed value).
// Surrounding blanks are ignored. False (out unchanged) when none fits.
bool StringToColor(const QString &text, TColor &out);
