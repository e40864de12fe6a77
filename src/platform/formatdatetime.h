#pragma once

#include "platform/datetime.h"

#include <QString>

// Formats a moment with a classic date-time picture: d/dd day, m/mm month
// (minutes when it follows an hour), yy/yyyy year, h/hh hour, n/nn minutes,
// s/ss seconds, z/zzz milliseconds, text in single or double quotes copied
// as it stands, any other character copied. Letters match in either case.
// Raises EConvertError for a moment that cannot be decoded.
QString FormatDateTime(const QString &picture, TDateTime value);

// "yyyy-mm-dd hh:nn:ss", the form of moments in SQL text.
QString DateTimeToSqlText(TDateTime value);
