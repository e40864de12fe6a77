#pragma once

#include "platform/datetime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string_view>
#include <vector>

class TDbRawRow;

// The rows of a grid kept column by column in typed arrays: a moment as
// whole seconds, a number as a double, a small integer (a flag, a SMALLINT)
// in two bytes, a text as an index into the texts of the column, each text
// once. A NULL is a bit, kept only for a column that has one. Nothing is
// formatted here: the grid's model makes the text of a cell when it is
// asked for it.
//
// A number column holds four bytes a row while the server writes its values
// with few digits ("1234.56"): the digits as an integer, with one count of
// decimals for the column; the double is their quotient, the same double as
// the text reads as. The first value that does not fit turns the column into
// doubles. The arrays grow in blocks, so that a growing column is never
// copied and holds at most one block it does not use.

// How a column keeps its values.
enum class TGridCellType : quint8
{
    Text,
    Moment,  // a DATETIME, in seconds since 30.12.1899 00:00:00
    Real,    // a number, as a double or packed (above)
    Integer, // a whole number in two bytes; a value that does not fit turns
             // the whole column into doubles
};

// A growing array in blocks of a fixed size.
template <typename T>
class TGridBlocks
{
public:
    static constexpr qsizetype BlockSize = 8192;

    qsizetype Size() const { return m_size; }
    T operator[](qsizetype i) const { return m_blocks[size_t(i / BlockSize)][i % BlockSize]; }
    T &operator[](qsizetype i) { return m_blocks[size_t(i / BlockSize)][i % BlockSize]; }
    void Append(T value)
    {
        if (m_size % BlockSize == 0)
            m_blocks.push_back(std::make_unique<T[]>(size_t(BlockSize)));
        m_blocks.back()[m_size % BlockSize] = value;
        ++m_size;
    }
    qsizetype Bytes() const
    {
        return qsizetype(m_blocks.size()) * BlockSize * qsizetype(sizeof(T)) +
               qsizetype(m_blocks.capacity() * sizeof(void *));
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    qsizetype m_size = 0;
};

// One column of rows.
class TGridCells
{
public:
    explicit TGridCells(TGridCellType type);

    TGridCellType Type() const { return m_type; }
    qsizetype Size() const { return m_size; }
    bool IsNull(qsizetype row) const
    {
        return m_hasNulls && (m_nulls[row / 64] >> (row % 64) & 1) != 0;
    }
    // A Real or Integer cell; 0 for a NULL.
    double Real(qsizetype row) const;
    // A Moment cell in seconds since 30.12.1899.
    qint64 Moment(qsizetype row) const { return m_moments[row]; }
    QString Text(qsizetype row) const;
    // The cell as the database answers it: a QDateTime for a moment, a
    // double or an int for a number, a QString; invalid for NULL.
    QVariant Value(qsizetype row) const;

    void AppendNull();
    // The text the server sent for the column's type; NULL when it reads
    // as none.
    void AppendText(std::string_view text);
    // A value as a buffered answer or a test gives it; NULL when it converts
    // to none.
    void AppendValue(const QVariant &value);
    // Appends the rows of `other`, a column of the same type.
    void Append(TGridCells &&other);

    // Bytes the column holds beyond its object.
    qsizetype Bytes() const;

private:
    // How a number column holds its values.
    enum TMode : quint8
    {
        Small,  // qint16 (an Integer column)
        Packed, // qint32 digits over 10^m_scale (a Real column)
        Wide    // double
    };

    void AppendReal(double value);
    // `digits` over 10^`decimals`, the value `value`.
    void AppendDecimal(qint64 digits, int decimals, double value);
    void AppendMoment(qint64 seconds);
    void AppendString(const QString &text);
    void MarkNull(bool null);
    // The packed digits over 10^`scale`, when the largest of them fits.
    bool Rescale(int scale);
    // Doubles from here on.
    void Widen();

    TGridCellType m_type;
    TMode m_mode = Wide;
    qint8 m_scale = 0;
    qint64 m_largest = 0; // of the packed digits, in absolute value
    qsizetype m_size = 0;
    TGridBlocks<qint16> m_small;
    TGridBlocks<qint32> m_packed;
    TGridBlocks<double> m_reals;
    TGridBlocks<qint64> m_moments;
    TGridBlocks<quint32> m_textIndex;
    QStringList m_texts;
    QHash<QString, quint32> m_textLookup;
    // A bit a row, from the column's first NULL on.
    bool m_hasNulls = false;
    std::vector<quint64> m_nulls;
};

// Rows of several columns, all of the same length.
class TGridRows
{
public:
    TGridRows() = default;
    explicit TGridRows(const QList<TGridCellType> &types);

    int Count() const { return m_columns.empty() ? 0 : int(m_columns.front().Size()); }
    int ColumnCount() const { return int(m_columns.size()); }
    const TGridCells &Column(int column) const { return m_columns[size_t(column)]; }
    TGridCells &Column(int column) { return m_columns[size_t(column)]; }

    // One row of an answer: column c takes the field at sources[c], or NULL
    // where that is -1 or beyond the row.
    void AppendRow(const QList<int> &sources, const QVariantList &row);
    void AppendRow(const QList<int> &sources, const TDbRawRow &row, int fields);
    void Append(TGridRows &&other);
    // Empties the rows, keeping the columns' types.
    void Clear();
    qsizetype Bytes() const;

private:
    QList<TGridCellType> m_types;
    std::vector<TGridCells> m_columns;
};

// Turns the rows of a streamed answer into TGridRows on the worker's thread:
// the fields are looked up by name once, then each row is converted
// straight from the server's text.
class TGridRowReader
{
public:
    TGridRowReader() = default;
    // `fields` are the names the columns show (case-insensitive), `types`
    // how each is kept.
    TGridRowReader(QStringList fields, QList<TGridCellType> types);

    // The answer's column names, before its first row.
    void SetFields(const QStringList &names);
    void Read(const TDbRawRow &row);
    // The rows read since the last Take.
    TGridRows Take();
    int Pending() const { return m_rows.Count(); }

private:
    QStringList m_fields;
    QList<TGridCellType> m_types;
    QList<int> m_sources;
    int m_answerFields = 0;
    TGridRows m_rows;
};

// Seconds since 30.12.1899 of a DATETIME written as "yyyy-mm-dd hh:mm:ss"
// (a fraction ignored) or "yyyy-mm-dd"; false when the text is no moment.
bool ParseGridMoment(std::string_view text, qint64 &seconds);
// The moment of such seconds as the date-time functions take it.
TDateTime GridMomentDateTime(qint64 seconds);
