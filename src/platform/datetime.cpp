#include "platform/datetime.h"

#include "platform/errors.h"

#include <cmath>

namespace {

const QDate &ZeroDate()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// 0001-01-01 and 9999-12-31 as day numbers.
constexpr double MinDay = -693593.0;
constexpr double MaxDay = 2958465.0;

} // namespace

TDateTime Now()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid date %1-%2-%3").arg(year).arg(month).arg(day));
    return double(ZeroDate().daysTo(date));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        msec < 0 || msec >= 1000)
        throw EConvertError(
            QStringLiteral("Invalid time %1:%2:%3.%4").arg(hour).arg(minute).arg(second).arg(msec));
    return (((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
}

TDateTimeFields DecodeDateTime(TDateTime value)
{
    if (!std::isfinite(value) || value < MinDay - 1 || value > MaxDay + 1)
        throw EConvertError(QStringLiteral("Invalid date-time %1").arg(value));
    // The date part is the whole part (towards zero), the time of day the
    // fraction's magnitude; rounding up to the next day moves the calendar
    // day forward in both directions.
    qint64 day = qint64(std::trunc(value));
    qint64 msOfDay = std::llround(std::fabs(value - double(day)) * MSecsPerDay);
    if (msOfDay >= qint64(MSecsPerDay)) {
        msOfDay -= qint64(MSecsPerDay);
        ++day;
    }
    const QDate date = ZeroDate().addDays(day);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw EConvertError(QStringLiteral("Invalid date-time %1").arg(value));
    TDateTimeFields f;
    f.Year = date.year();
    f.Month = date.month();
    f.Day = date.day();
    f.Hour = int(msOfDay / 3600000);
    f.Minute = int(msOfDay / 60000 % 60);
    f.Second = int(msOfDay / 1000 % 60);
    f.MSec = int(msOfDay % 1000);
    return f;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    const TDateTimeFields f = DecodeDateTime(value);
    return QDateTime(QDate(f.Year, f.Month, f.Day), QTime(f.Hour, f.Minute, f.Second, f.MSec));
}

TDateTime QDateTimeToDateTime(const QDateTime &value)
{
    const QDateTime local = value.toLocalTime();
    const double days = double(ZeroDate().daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / MSecsPerDay;
    // Before the zero date the fraction counts forward from the date part,
    // which lies on the other side of zero.
    return days >= 0 ? days + fraction : days - fraction;
}
