#pragma once

#include <QChar>
#include <QString>

// The character written for the decimal point by FormatFloat and by
// TIniFile::WriteFloat. Program-wide; it starts as the system locale's.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// Formats a number with a classic number picture such as "###0.0",
// "###0 кг/м3" or "# ### ##0.0 ;-# ### ##0.0 ;  ;".
//
// In a section:
// - "0" is a digit always shown, "#" a digit shown when significant. Before
//   the point the leftmost "0" fixes the least number of integer digits;
//   integer digits beyond the placeholders all come out at the first one.
//   After the point the rightmost "0" fixes the least number of decimals,
//   the placeholders their greatest number.
// - The first "." is the decimal point, written as DecimalSeparator() and
//   left out when no decimal follows it. A later "." is plain text.
// - Text in '...' or "..." is copied without the quotes; every other
//   character is copied as it stands.
// - Text between two integer placeholders (group spacing, "# ### ##0.0") is
//   copied only once a digit has been written to its left, so 12.3 gives
//   "12.3" and 1234567.8 gives "1 234 567.8".
// - A section without digit placeholders gives only its text.
//
// Sections, separated by ";" outside quotes: positive; negative; zero. A
// fourth and later section is ignored. A negative value with a non-empty
// negative section is formatted as its magnitude in that section, so a "-"
// written there replaces the automatic minus; otherwise the positive section
// is used with a leading minus (only when the section shows digits). A value
// of either sign that rounds to zero at the precision of its section is
// formatted as zero in the zero section, or, when that is missing or empty,
// in the positive section without a minus.
//
// Rounding: the value is first written with 15 significant decimal digits
// (as a typed value reads: 0.15, not 0.1499999999999999944) and that decimal
// text is rounded half away from zero: 0.125 with "0.00" gives "0.13", 2.5
// with "0" gives "3". Digits beyond the 15th of a large value come out as 0.
//
// A NaN gives "NAN", the infinities "INF" and "-INF".
QString FormatFloat(const QString &picture, double value);

// A finite decimal number written with "," or "." as its separator, with
// surrounding blanks; files from machines of either kind read alike. False
// (value unchanged) for anything else.
bool TryStrToFloat(const QString &text, double &value);

// The shortest general form with up to 15 significant digits ("-4", "2.5",
// "1E-20"), with DecimalSeparator().
QString FloatToStr(double value);
