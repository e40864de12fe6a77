#include "core/global.h"

#include "platform/formatdatetime.h"

#include <cmath>
#include <cstdint>

QString TempDir;
QString TemplateDir;
int FirstChangeStart = 7;
int DateIncrement = 0;
bool ShutdownOnExit = false;

bool ShiftPeriod(TDateTime date, int mode, TDateTime &start, TDateTime &end)
{
    const TDateTime lastSecondOf12h = EncodeTime(11, 59, 59, 0);
    const TDateTime day = std::trunc(date) + DateIncrement;
    // Only the low 16 bits of the setting are taken as the hour.
    start = day + EncodeTime(std::uint16_t(FirstChangeStart), 0, 0, 0);
    switch (mode) {
    case Shift1:
        end = start + lastSecondOf12h;
        break;
    case Shift2:
        start = start + EncodeTime(12, 0, 0, 0);
        end = start + lastSecondOf12h;
        break;
    default:
        end = start + EncodeTime(23, 59, 59, 0);
        break;
    }
    return true;
}

TDateTime ProductionDay(TDateTime now)
{
    // The shift start as ShiftPeriod takes it, so that both agree on the hour.
    const TDateTime shifted =
        now - EncodeTime(std::uint16_t(FirstChangeStart), 0, 0, 0) - DateIncrement;
    // To the millisecond, as moments decode: the first moment of shift 1 is
    // in its own day, whatever the rounding of the subtraction.
    return std::floor(std::round(shifted * MSecsPerDay) / MSecsPerDay);
}

bool BeforeProductionDay(TDateTime day, TDateTime now)
{
    try {
        return day < ProductionDay(now);
    } catch (const std::exception &) {
        return true;
    }
}

QString RecMomentFilter(TDateTime start, TDateTime end)
{
    return QStringLiteral(" where RecMoment >= '") + DateTimeToSqlText(start) +
           QStringLiteral("' and RecMoment <= '") + DateTimeToSqlText(end) + QStringLiteral("'");
}

double CyclicStep(double value, double max, double step, double min)
{
    double v = value + step;
    if (v > max)
        v = min;
    if (v < min)
        v = max;
    return v;
}
