/*
 * Decodes the moment once, then walks the picture grouping runs of one letter, each run becoming a
 * zero-padded field. A flag remembers whether the last field was an hour, so that a following
 * m-run means minutes.
 */
#include "platform/formatdatetime.h"

namespace {

QString Padded(int value, int width)
{
    // Pads to at least `width` digits; a longer value is not cut, e.g. year 12345 stays five
    // digits.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString FormatDateTime(const QString &picture, TDateTime value)
{
    const TDateTimeFields f = DecodeDateTime(value);
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    const qsizetype n = picture.size();
    while (i < n) {
        const QChar c = picture.at(i);
        // A quote copies everything up to its partner; a quote left open copies the rest of the
        // picture.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = picture.indexOf(c, i + 1);
            const qsizetype stop = close < 0 ? n : close;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < n && picture.at(i + run).toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case 'y':
            // Two or fewer y's give the last two digits of the year, three or more give four.
            out += run <= 2 ? Padded(f.Year % 100, 2) : Padded(f.Year, 4);
            afterHour = false;
            break;
        case 'm':
            // Runs longer than two are cut to two; the letters left over are read as the next run.
            run = qMin<qsizetype>(run, 2);
            // e.g. "dd.mm.yyyy hh:mm": the first mm is the month, but the second follows hh and
            // ":" (other characters keep the flag), so it gives minutes.
            out += Padded(afterHour ? f.Minute : f.Month, int(run));
            afterHour = false;
            break;
        case 'd':
            run = qMin<qsizetype>(run, 2);
            out += Padded(f.Day, int(run));
            afterHour = false;
            break;
        case 'h':
            run = qMin<qsizetype>(run, 2);
            out += Padded(f.Hour, int(run));
            afterHour = true;
            break;
        case 'n':
            run = qMin<qsizetype>(run, 2);
            out += Padded(f.Minute, int(run));
            afterHour = false;
            break;
        case 's':
            run = qMin<qsizetype>(run, 2);
            out += Padded(f.Second, int(run));
            afterHour = false;
            break;
        case 'z':
            // A run of three or more gives three digits; any shorter run is taken as a single z.
            run = run >= 3 ? 3 : 1;
            out += Padded(f.MSec, int(run));
            afterHour = false;
            break;
        default:
            // Any other character, with its run, is copied unchanged and leaves the hour flag as
            // it was.
            out += picture.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

QString DateTimeToSqlText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value);
}
