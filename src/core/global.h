#pragma once

#include "platform/datetime.h"

#include <QString>

// Process-wide settings read from the settings file at start-up.
extern QString TempDir;      // generated print pages and chart pictures
extern QString TemplateDir;  // HTML print templates
extern int FirstChangeStart; // hour of day at which shift 1 begins
extern int DateIncrement;    // days added to a chosen date before the shift start
extern bool ShutdownOnExit;  // power the computer off when the program ends

// The shifts of a plant day: 1 and 2 are the two twelve-hour shifts, any
// other mode is the whole day.
enum ShiftMode
{
    Shift1 = 1,
    Shift2 = 2,
    WholeDay = 3
};

// Turns a chosen date and shift into the first and last whole second of the
// period. Raises EConvertError when FirstChangeStart is not a valid hour.
bool ShiftPeriod(TDateTime date, int mode, TDateTime &start, TDateTime &end);

// The production day that holds `now`. The day D runs from D + DateIncrement
// days + FirstChangeStart hours for 24 hours, so before FirstChangeStart the
// night shift still belongs to the day before. The result is a whole date.
TDateTime ProductionDay(TDateTime now);

// `day` lies before the production day that holds `now`, so the day after it
// may be shown. True when FirstChangeStart is no hour: the load that follows
// says so.
bool BeforeProductionDay(TDateTime day, TDateTime now);

// The SQL condition on RecMoment for [start, end], both bounds inclusive,
// beginning with a space: " where RecMoment >= '...' and RecMoment <= '...'".
QString RecMomentFilter(TDateTime start, TDateTime end);

// The next value of a wrapping counter.
double CyclicStep(double value, double max, double step, double min);
