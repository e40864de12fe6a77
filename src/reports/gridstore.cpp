/*
 * Stores grid rows column by column and converts database values and server texts into each
 * column's form. TGridRowReader maps the answer's field names to columns once, then feeds each raw
 * row through TGridRows, which hands every cell to the TGridCells of its column. TGridCells parses
 * the text, keeps it in the smallest form that holds it exactly, and switches to doubles when a
 * value does not fit. Moments are whole seconds from 30.12.1899, found with a civil-calendar day
 * count and no QDateTime per cell; filled sets are merged with Append and handed out by Take.
 */
#include "reports/gridstore.h"

#include "core/dbworker.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr qint64 SecondsPerDay = 86400;
// Days from 1 January 1970 back to the zero of the date-time functions.
constexpr qint64 ZeroDay = -25569;

// A function-local static, built once on first use; SecondsOf and Value count days from it, the
// same zero that ParseGridMoment reaches through ZeroDay.
const QDate &Zero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
qint64 DaysFromCivil(qint64 year, unsigned month, unsigned day)
{
    // Counts years from March, so the leap day falls at the end of a year and January and February
    // belong to the year before; era is a floor division into 400-year cycles of 146097 days,
    // negative years included.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The last offset makes 1 January 1970 day zero: year becomes 1969, era 4, yearOfEra 369,
    // dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 = 719468.
    return era * 146097 + qint64(dayOfEra) - 719468;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// `count` decimal digits at `text`, or -1.
int Digits(const char *text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        // A character below '0' wraps around in the unsigned subtraction and so also exceeds 9,
        // which lets one comparison reject every non-digit.
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

// True only when the whole text is consumed: a trailing character, a leading space or an empty
// text fails.
bool ParseNumber(std::string_view text, double &value)
{
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

bool FitsSmall(double value)
{
    // Only whole values within qint16 fit in two bytes; NaN fails every comparison and -0.0 is
    // refused, so both go to doubles and keep what they are.
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max() && value == std::trunc(value) &&
           !(value == 0 && std::signbit(value));
}

// Indexed by a count of decimals, 0 to MostDecimals; each power is exact as a double, so the casts
// to qint64 below are exact too.
constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int MostDecimals = 9;

// A number written plainly ("-12.345"): its digits as an integer and how
// many of them follow the point. False for anything else (an exponent, more
// than 15 digits, more than 9 decimals, a negative zero).
bool ParseDecimal(std::string_view text, qint64 &digits, int &decimals)
{
    // Example: "-12.345" gives value 12345, count 5 and after 3, so digits -12345 and decimals 3.
    // A second point fails as a non-digit, as only the first sets after; at most 15 digits keep
    // the integer exact as a double.
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        ++i;
    qint64 value = 0;
    int count = 0;
    int after = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && after < 0) {
            after = 0;
            continue;
        }
        const unsigned digit = unsigned(c - '0');
        if (digit > 9 || ++count > 15)
            return false;
        value = value * 10 + digit;
        if (after >= 0)
            ++after;
    }
    // A sign or a point alone has no digits and fails; "-0.00" fails so that a negative zero goes
    // to ParseNumber and keeps its sign as a double rather than becoming packed 0.
    if (count == 0 || after > MostDecimals || (negative && value == 0))
        return false;
    digits = negative ? -value : value;
    decimals = std::max(after, 0);
    return true;
}

qint64 SecondsOf(const QDateTime &moment)
{
    return Zero().daysTo(moment.date()) * SecondsPerDay +
           moment.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

bool ParseGridMoment(std::string_view text, qint64 &seconds)
{
    // Digits returns -1 for a non-digit, so the range checks below also reject a letter anywhere
    // in the date or time.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return false;
    const char *p = text.data();
    const int year = Digits(p, 4);
    const int month = Digits(p + 5, 2);
    const int day = Digits(p + 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    int time = 0;
    // Only the first 19 characters are read: whatever follows the seconds, such as a fraction, is
    // accepted unchecked.
    if (text.size() > 10) {
        if (text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return false;
        const int hour = Digits(p + 11, 2);
        const int minute = Digits(p + 14, 2);
        const int second = Digits(p + 17, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return false;
        time = hour * 3600 + minute * 60 + second;
    }
    // Example: "1970-01-01 00:00:10" is day 0, minus ZeroDay gives 25569 days, so seconds = 25569
    // * 86400 + 10 = 2209161610.
    seconds =
        (DaysFromCivil(year, unsigned(month), unsigned(day)) - ZeroDay) * SecondsPerDay + time;
    return true;
}

TDateTime GridMomentDateTime(qint64 seconds)
{
    // Before the zero date the fraction of the day counts away from zero,
    // as the date-time functions read it.
    qint64 days = seconds / SecondsPerDay;
    // C++ division truncates toward zero, so a negative rest is turned into floor division: -43200
    // seconds gives days -1, rest 43200, fraction 0.5, and the result -1 - 0.5 = -1.5.
    qint64 rest = seconds % SecondsPerDay;
    if (rest < 0) {
        --days;
        rest += SecondsPerDay;
    }
    const double fraction = double(rest) / SecondsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// --- TGridCells ---

TGridCells::TGridCells(TGridCellType type)
    : m_type(type)
    , m_mode(type == TGridCellType::Integer ? Small
             : type == TGridCellType::Real  ? Packed
                                            : Wide)
{
}

// A Packed cell is divided by 10^m_scale here: 150 at scale 2 reads 1.5.
double TGridCells::Real(qsizetype row) const
{
    switch (m_mode) {
    case Small:
        return double(m_small[row]);
    case Packed:
        return double(m_packed[row]) / Powers[m_scale];
    case Wide:
        break;
    }
    return m_reals[row];
}

QString TGridCells::Text(qsizetype row) const
{
    return m_texts.at(m_textIndex[row]);
}

QVariant TGridCells::Value(qsizetype row) const
{
    if (IsNull(row))
        return {};
    switch (m_type) {
    case TGridCellType::Text:
        return Text(row);
    case TGridCellType::Moment: {
        const qint64 seconds = Moment(row);
        // The same floor division as GridMomentDateTime, so seconds before the zero date give an
        // earlier day and a time of day that is never negative.
        qint64 days = seconds / SecondsPerDay;
        qint64 rest = seconds % SecondsPerDay;
        if (rest < 0) {
            --days;
            rest += SecondsPerDay;
        }
        return QDateTime(Zero().addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest * 1000)));
    }
    case TGridCellType::Integer:
        // Only a column still in Small mode yields an int; an Integer column that was widened
        // yields doubles for all its rows.
        if (m_mode == Small)
            return int(m_small[row]);
        break;
    case TGridCellType::Real:
        break;
    }
    return Real(row);
}

// m_size is still the index of the row being marked, so every append puts its value first and
// calls this last, which then counts the row.
void TGridCells::MarkNull(bool null)
{
    if (null && !m_hasNulls) {
        // The bit array appears only at the first NULL, zeroed so that earlier rows read as not
        // NULL; a first NULL at row 130 makes 130 / 64 + 1 = 3 words and sets bit 2 of the third.
        m_nulls.assign(size_t(m_size / 64 + 1), 0);
        m_hasNulls = true;
    }
    if (m_hasNulls) {
        if (size_t(m_size / 64) >= m_nulls.size())
            m_nulls.push_back(0);
        if (null)
            m_nulls[size_t(m_size / 64)] |= quint64(1) << (m_size % 64);
    }
    ++m_size;
}

void TGridCells::AppendNull()
{
    // A NULL still takes a zero in the array the column uses, so each array's row index stays
    // equal to m_size.
    switch (m_type) {
    case TGridCellType::Text:
        m_textIndex.Append(0);
        break;
    case TGridCellType::Moment:
        m_moments.Append(0);
        break;
    case TGridCellType::Real:
    case TGridCellType::Integer:
        switch (m_mode) {
        case Small:
            m_small.Append(0);
            break;
        case Packed:
            m_packed.Append(0);
            break;
        case Wide:
            m_reals.Append(0);
            break;
        }
        break;
    }
    MarkNull(true);
}

void TGridCells::AppendReal(double value)
{
    // A Packed column cannot hold an arbitrary double exactly, so any double widens it; a Small
    // column widens only for a value FitsSmall refuses.
    if ((m_mode == Small && !FitsSmall(value)) || m_mode == Packed)
        Widen();
    if (m_mode == Small)
        m_small.Append(qint16(value));
    else
        m_reals.Append(value);
    MarkNull(false);
}

void TGridCells::AppendDecimal(qint64 digits, int decimals, double value)
{
    // More decimals than the column's scale first try to raise the scale of all packed rows, else
    // the column becomes doubles; after this decimals never exceed m_scale, so the Powers index
    // below is not negative.
    if (m_mode == Packed && decimals > m_scale && !Rescale(decimals))
        Widen();
    if (m_mode != Packed) {
        AppendReal(value);
        return;
    }
    // Example: at scale 2, "1.5" arrives as digits 15, decimals 1 and is stored as 150; then
    // "0.125" raises the scale to 3, turning 150 into 1500, and stores 125.
    const qint64 packed = digits * qint64(Powers[m_scale - decimals]);
    const qint64 size = packed < 0 ? -packed : packed;
    // The absolute value must fit qint32; m_largest tracks it so that Rescale can check all rows
    // without scanning them.
    if (size > std::numeric_limits<qint32>::max()) {
        Widen();
        AppendReal(value);
        return;
    }
    m_largest = std::max(m_largest, size);
    m_packed.Append(qint32(packed));
    MarkNull(false);
}

bool TGridCells::Rescale(int scale)
{
    const auto factor = qint64(Powers[scale - m_scale]);
    // Dividing instead of multiplying keeps the check from overflowing; scale must not be below
    // m_scale, as Powers has no negative index.
    if (m_largest > std::numeric_limits<qint32>::max() / factor)
        return false;
    for (qsizetype i = 0; i < m_packed.Size(); ++i)
        m_packed[i] = qint32(m_packed[i] * factor);
    m_largest *= factor;
    m_scale = qint8(scale);
    return true;
}

void TGridCells::Widen()
{
    if (m_mode == Wide)
        return;
    TGridBlocks<double> reals;
    // Reads each row through Real while m_mode still names the old array, NULL placeholders
    // included, so the doubles line up row for row before the old arrays are freed.
    for (qsizetype i = 0; i < m_size; ++i)
        reals.Append(Real(i));
    m_reals = std::move(reals);
    m_small = {};
    m_packed = {};
    m_mode = Wide;
}

void TGridCells::AppendMoment(qint64 seconds)
{
    m_moments.Append(seconds);
    MarkNull(false);
}

void TGridCells::AppendString(const QString &text)
{
    // Each distinct text is stored once; its index is its position in m_texts, which the hash maps
    // it to.
    auto found = m_textLookup.constFind(text);
    if (found == m_textLookup.cend()) {
        found = m_textLookup.insert(text, quint32(m_texts.size()));
        m_texts.append(text);
    }
    m_textIndex.Append(*found);
    MarkNull(false);
}

void TGridCells::AppendText(std::string_view text)
{
    switch (m_type) {
    case TGridCellType::Text:
        AppendString(QString::fromUtf8(text.data(), qsizetype(text.size())));
        return;
    case TGridCellType::Moment: {
        qint64 seconds = 0;
        if (ParseGridMoment(text, seconds))
            AppendMoment(seconds);
        else
            AppendNull();
        return;
    }
    case TGridCellType::Real:
    case TGridCellType::Integer: {
        qint64 digits = 0;
        int decimals = 0;
        // Only a Packed column tries the plain decimal form; a Small column, and any text
        // ParseDecimal refuses, goes through from_chars, and a text neither accepts becomes NULL.
        if (m_mode == Packed && ParseDecimal(text, digits, decimals)) {
            // Both exact doubles: their quotient is the double the text reads as.
            AppendDecimal(digits, decimals, double(digits) / Powers[decimals]);
            return;
        }
        double value = 0;
        if (ParseNumber(text, value))
            AppendReal(value);
        else
            AppendNull();
        return;
    }
    }
}

void TGridCells::AppendValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        AppendNull();
        return;
    }
    switch (m_type) {
    case TGridCellType::Text:
        AppendString(value.toString());
        return;
    case TGridCellType::Moment: {
        const QDateTime moment = value.toDateTime();
        if (moment.isValid())
            AppendMoment(SecondsOf(moment));
        else
            AppendNull();
        return;
    }
    case TGridCellType::Real:
    case TGridCellType::Integer: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value with no double is NULL. A Packed column keeps a whole number within qint32 as
        // digits with no decimals; any other number, such as a double 1.5, goes to AppendReal and
        // so widens the column.
        if (!ok) {
            AppendNull();
        } else if (m_mode == Packed && number == std::trunc(number) &&
                   std::abs(number) <= std::numeric_limits<qint32>::max() &&
                   !(number == 0 && std::signbit(number))) {
            AppendDecimal(qint64(number), 0, number);
        } else {
            AppendReal(number);
        }
        return;
    }
    }
}

void TGridCells::Append(TGridCells &&other)
{
    // With either side empty no conversion is needed: this column simply takes the other's arrays,
    // mode and scale.
    if (other.m_size == 0)
        return;
    if (m_size == 0) {
        *this = std::move(other);
        return;
    }
    // Two Packed columns meet at the larger scale; if either cannot rise to it this one widens,
    // and the check below then widens the other; any other mismatch, such as Small with Wide, also
    // leaves both as doubles.
    if (m_mode == Packed && other.m_mode == Packed && m_scale != other.m_scale) {
        const int scale = std::max(m_scale, other.m_scale);
        if (!Rescale(scale) || !other.Rescale(scale))
            Widen();
    }
    if (m_mode != other.m_mode || (m_mode == Packed && m_scale != other.m_scale)) {
        Widen();
        other.Widen();
    }
    // The other column's texts by their index here.
    std::vector<quint32> texts;
    texts.reserve(size_t(other.m_texts.size()));
    for (const QString &text : std::as_const(other.m_texts)) {
        auto found = m_textLookup.constFind(text);
        if (found == m_textLookup.cend()) {
            found = m_textLookup.insert(text, quint32(m_texts.size()));
            m_texts.append(text);
        }
        texts.push_back(*found);
    }
    // Rows are copied in order through the same paths as fresh appends, so NULL bits and
    // placeholders are rebuilt here, and texts go through the index table above.
    for (qsizetype i = 0; i < other.m_size; ++i) {
        if (other.IsNull(i)) {
            AppendNull();
            continue;
        }
        switch (m_type) {
        case TGridCellType::Text:
            m_textIndex.Append(texts[other.m_textIndex[i]]);
            MarkNull(false);
            break;
        case TGridCellType::Moment:
            AppendMoment(other.m_moments[i]);
            break;
        case TGridCellType::Real:
        case TGridCellType::Integer:
            switch (m_mode) {
            case Small:
                m_small.Append(other.m_small[i]);
                break;
            case Packed:
                m_packed.Append(other.m_packed[i]);
                break;
            case Wide:
                m_reals.Append(other.m_reals[i]);
                break;
            }
            MarkNull(false);
            break;
        }
    }
    m_largest = std::max(m_largest, other.m_largest);
    // The moved-from column is left empty, of its own type, with its blocks released.
    other = TGridCells(other.m_type);
}

// An estimate: blocks count at full size whether filled or not, plus the block pointers and NULL
// words; the per-text figures approximate the string object, the hash entry and the UTF-16 buffer.
qsizetype TGridCells::Bytes() const
{
    qsizetype bytes = m_small.Bytes() + m_packed.Bytes() + m_reals.Bytes() + m_moments.Bytes() +
                      m_textIndex.Bytes() + qsizetype(m_nulls.capacity() * sizeof(quint64));
    if (!m_texts.isEmpty()) {
        // Each text once, in the list and (shared) as the lookup's key.
        bytes += m_texts.size() * qsizetype(sizeof(QString) + sizeof(void *) * 4);
        for (const QString &text : m_texts)
            bytes += text.capacity() * 2 + 16;
    }
    return bytes;
}

// --- TGridRows ---

TGridRows::TGridRows(const QList<TGridCellType> &types)
    : m_types(types)
{
    m_columns.reserve(size_t(types.size()));
    for (TGridCellType type : types)
        m_columns.emplace_back(type);
}

void TGridRows::AppendRow(const QList<int> &sources, const QVariantList &row)
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        // A column beyond the end of sources gets NULL, so every column grows by one row.
        const int source = c < size_t(sources.size()) ? sources.at(qsizetype(c)) : -1;
        if (source >= 0 && source < row.size())
            m_columns[c].AppendValue(row.at(source));
        else
            m_columns[c].AppendNull();
    }
}

void TGridRows::AppendRow(const QList<int> &sources, const TDbRawRow &row, int fields)
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const int source = c < size_t(sources.size()) ? sources.at(qsizetype(c)) : -1;
        // fields is the answer's column count and bounds the source; a NULL field stays NULL
        // without being parsed.
        if (source >= 0 && source < fields && !row.IsNull(source))
            m_columns[c].AppendText(row.Text(source));
        else
            m_columns[c].AppendNull();
    }
}

void TGridRows::Append(TGridRows &&other)
{
    // A default-constructed set has no columns and takes the other whole; otherwise columns are
    // paired by index.
    if (m_columns.empty()) {
        *this = std::move(other);
        return;
    }
    for (size_t c = 0; c < m_columns.size() && c < other.m_columns.size(); ++c)
        m_columns[c].Append(std::move(other.m_columns[c]));
}

// Rebuilding from the saved types frees every block rather than only resetting sizes.
void TGridRows::Clear()
{
    *this = TGridRows(m_types);
}

qsizetype TGridRows::Bytes() const
{
    qsizetype bytes = 0;
    for (const TGridCells &column : m_columns)
        bytes += column.Bytes();
    return bytes;
}

// --- TGridRowReader ---

TGridRowReader::TGridRowReader(QStringList fields, QList<TGridCellType> types)
    : m_fields(std::move(fields))
    , m_types(std::move(types))
    , m_sources(m_fields.size(), -1)
    , m_rows(m_types)
{
}

void TGridRowReader::SetFields(const QStringList &names)
{
    m_answerFields = int(names.size());
    // Each column takes the first field whose name matches ignoring case, or -1 when none does,
    // which Read turns into NULL; a later call for a new answer resets every source.
    for (qsizetype c = 0; c < m_fields.size(); ++c) {
        m_sources[c] = -1;
        for (qsizetype f = 0; f < names.size(); ++f) {
            if (names.at(f).compare(m_fields.at(c), Qt::CaseInsensitive) == 0) {
                m_sources[c] = int(f);
                break;
            }
        }
    }
}

// SetFields must come first: before it m_answerFields is 0, so every cell of the row would be
// NULL.
void TGridRowReader::Read(const TDbRawRow &row)
{
    m_rows.AppendRow(m_sources, row, m_answerFields);
}

// Hands over the rows read so far and leaves an empty set of the same types, so reading goes on
// and Pending starts again from 0.
TGridRows TGridRowReader::Take()
{
    return std::exchange(m_rows, TGridRows(m_types));
}
