#pragma once

#include <QDateTime>
#include <QString>

// A moment as the classic desktop library keeps it: days since 1899-12-30,
// the fraction being the local wall-clock time of day (one second is 1/86400).
using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;
inline constexpr double SecsPerDay = 86400.0;

// Calendar fields of a moment, decoded after rounding to the nearest
// millisecond (07:00:00 + 11:59:59 as a double is 18:59:58.9996 and decodes
// as 18:59:59).
struct TDateTimeFields
{
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

// The local wall clock now.
TDateTime Now();

// Raise EConvertError on an invalid date or time (hour 24 and above,
// minute or second 60 and above, a millisecond of 1000 and above).
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// Raises EConvertError for a value that is not finite or lies outside the
// years 1 to 9999.
TDateTimeFields DecodeDateTime(TDateTime value);

// Local wall-clock conversions. The zero date-time is 1899-12-30 00:00:00.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime &value);
