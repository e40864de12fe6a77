#include "charts/trendloader.h"

#include "core/dbworker.h"
#include "core/global.h"

#include <QDate>
#include <QElapsedTimer>

#include <charconv>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// 1899-12-30, the zero of TDateTime, as a Julian day.
constexpr qint64 ZeroJulianDay = 2415019;

// Two decimal digits at `text`, or -1.
int Digits2(const char *text)
{
    const unsigned a = unsigned(text[0] - '0');
    const unsigned b = unsigned(text[1] - '0');
    return a < 10 && b < 10 ? int(a * 10 + b) : -1;
}

// Days and milliseconds of the day as a TDateTime, the way the platform
// decodes a wall-clock moment (before the zero date the fraction counts
// forward from the date part).
TDateTime ToDateTime(qint64 days, qint64 msOfDay)
{
    const double fraction = double(msOfDay) / MSecsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// A DATETIME as the server writes it, "yyyy-mm-dd hh:mm:ss" with an optional
// fraction of a second, straight to days since 1899-12-30. DATETIME is the
// wall clock as written, whatever the session's time zone, which is what a
// TDateTime holds: this gives the value QDateTimeToDateTime gives for the
// local QDateTime the driver would build, without building it.
bool ParseDateTime(std::string_view text, TDateTime &value)
{
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return false;
    const char *p = text.data();
    const int century = Digits2(p);
    const int year = Digits2(p + 2);
    const int month = Digits2(p + 5);
    const int day = Digits2(p + 8);
    const int hour = Digits2(p + 11);
    const int minute = Digits2(p + 14);
    const int second = Digits2(p + 17);
    if (century < 0 || year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return false;
    const QDate date(century * 100 + year, month, day);
    if (!date.isValid())
        return false;
    int msec = 0;
    if (text.size() > 19) {
        if (text[19] != '.')
            return false;
        // Milliseconds: the first three digits of the fraction.
        int scale = 100;
        for (std::size_t i = 20; i < text.size(); ++i) {
            const unsigned digit = unsigned(text[i] - '0');
            if (digit > 9)
                return false;
            msec += int(digit) * scale;
            scale /= 10;
        }
    }
    value = ToDateTime(date.toJulianDay() - ZeroJulianDay,
                       ((hour * 60LL + minute) * 60 + second) * 1000 + msec);
    return true;
}

// A DOUBLE as the server writes it; NULL and anything unreadable give NaN.
double ParseReal(std::string_view text)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    if (text.empty())
        return value;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

} // namespace

// What the job leaves for the answer: the rows read since the last batch.
struct TTrendLoader::TLoad
{
    TTrendRows Rest;
    qint64 Count = 0;
};

TTrendLoader::TTrendLoader(TDbWorker &worker, const QStringList &columns, QObject *parent)
    : QObject(parent)
    , m_requests(new TDbRequests(worker, this))
    , m_columns(columns)
{
    // A load made stale has its statement ended on the server.
    m_requests->SetInterruptible(true);
}

void TTrendLoader::Load(TDateTime start, TDateTime stop)
{
    m_statement = QStringLiteral("select * from pu_data") + RecMomentFilter(start, stop) +
                  QStringLiteral(" order by RecMoment");
    const quint64 serial = ++m_serial;
    auto load = std::make_shared<TLoad>();
    // Runs on the worker's thread; `this` is touched only by the calls it
    // hands back, which run on the loader's thread while it is there.
    auto job = [this, load, statement = m_statement, wanted = m_columns,
                interval = m_batchIntervalMs](TDbSession &session) {
        const int columns = int(wanted.size());
        int time = -1;
        std::vector<int> index(std::size_t(columns), -1);
        TTrendRows batch;
        batch.Columns = columns;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        const auto resolve = [&](const QStringList &names) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (time < 0 && names.at(i).compare(u"RecMoment", Qt::CaseInsensitive) == 0)
                    time = int(i);
                for (int c = 0; c < columns; ++c) {
                    if (index[std::size_t(c)] < 0 &&
                        names.at(i).compare(wanted.at(c), Qt::CaseInsensitive) == 0)
                        index[std::size_t(c)] = int(i);
                }
            }
            QStringList missing;
            if (time < 0)
                missing << QStringLiteral("RecMoment");
            for (int c = 0; c < columns; ++c) {
                if (index[std::size_t(c)] < 0)
                    missing << wanted.at(c);
            }
            if (!missing.isEmpty())
                session.Fail(QStringLiteral("в таблице pu_data нет столбцов: ") +
                             missing.join(QStringLiteral(", ")));
            return missing.isEmpty();
        };
        qint64 read = 0;
        const auto take = [&](const TDbRawRow &row) {
            TDateTime moment;
            // A moment that is no date cannot stand on the time axis.
            if (!ParseDateTime(row.Text(time), moment))
                return true;
            batch.Times.append(moment);
            for (int c : index)
                batch.Values.append(ParseReal(row.Text(c)));
            ++load->Count;
            // The line and the clock are asked every 128 rows.
            if ((++read & 127) != 0)
                return true;
            if (!session.Wanted())
                return false;
            if (sinceBatch.elapsed() < interval)
                return true;
            TTrendRows rows = std::exchange(batch, TTrendRows{columns, {}, {}});
            session.Progress([this, rows = std::move(rows)] { Q_EMIT Rows(rows); });
            sinceBatch.restart();
            return true;
        };
        session.Stream(statement, resolve, take);
        load->Rest = std::move(batch);
    };
    m_requests->Post(std::move(job), [this, load, serial](const TDbResult &result) {
        Finish(result, *load, serial);
    });
}

void TTrendLoader::Finish(const TDbResult &result, TLoad &load, quint64 serial)
{
    if (!load.Rest.Times.isEmpty())
        Q_EMIT Rows(load.Rest);
    // A slot of Rows may have started another load.
    if (serial != m_serial)
        return;
    Q_EMIT Finished(result.Ok ? QString() : result.Reason(), load.Count);
}

void TTrendLoader::Cancel()
{
    ++m_serial;
    m_requests->Cancel();
}

bool TTrendLoader::Loading() const
{
    return m_requests->Pending();
}

const QString &TTrendLoader::Statement() const
{
    return m_statement;
}
