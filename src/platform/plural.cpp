/*
 * Picks the noun form from the last two digits of the count's magnitude: 11 to 14 take `many`,
 * otherwise the last digit decides. For 112, tens is 12, so `many`; for 21, units is 1, so `one`.
 */
#include "platform/plural.h"

QString CountText(qint64 count, QStringView one, QStringView few, QStringView many)
{
    const qint64 tens = (count < 0 ? -count : count) % 100;
    const qint64 units = tens % 10;
    QStringView noun = many;
    if (tens < 11 || tens > 14) {
        if (units == 1)
            noun = one;
        else if (units >= 2 && units <= 4)
            noun = few;
    }
    return QString::number(count) + QLatin1Char(' ') + noun.toString();
}
