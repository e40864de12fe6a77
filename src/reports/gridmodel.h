#pragma once

#include "reports/gridstore.h"

#include "platform/color.h"

#include <QAbstractTableModel>

#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// The model of the record windows' grids: the columns, the text of a cell,
// and the rows of a worker's answer.

// One column of a grid: which field of the answer it shows, and how.
struct TGridColumn
{
    enum TKind
    {
        Text,     // the value as text
        Number,   // FormatFloat(Format, value)
        DateTime, // FormatDateTime(Format, value)
        Check     // a check box, checked for any non-zero value
    };

    QString Field; // column name in the answer (case-insensitive)
    QString Title; // the title (the lower one under a group)
    QString Group; // the upper title shared by neighbours; empty: one level
    int Width = 0; // pixels; 0 keeps the view's default
    TKind Kind = Text;
    QString Format;        // picture for Number and DateTime
    TColor Color = clNone; // cell background; clNone leaves the view's
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A Number field of small whole numbers (a SMALLINT): kept in two bytes
    // a row. Check boxes always are.
    bool Whole = false;
};

// The text a cell of `column` shows for `value` (as the worker answered it);
// a NULL shows blank, a check box as "1" or "0". What the CSV files and the
// printed grid hold.
QString GridCellText(const TGridColumn &column, const QVariant &value);

// Read-only rows of a worker's answer under a fixed list of columns, kept in
// typed arrays (TGridRows); a cell's text is made when it is asked for.
// Fields are resolved by name once per answer; fields the columns do not name
// are not kept. A field missing from an answer shows blank.
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TRole
    {
        // The cell's text as GridCellText gives it.
        TextRole = Qt::UserRole + 1,
        // The cell as a CSV file holds it: a number as CsvNumber writes it,
        // with the digits its picture shows; anything else as TextRole.
        CsvRole,
        // Header only: the upper title of a column (empty for one level).
        GroupRole,
        // Header only: the field the column shows.
        FieldRole
    };

    explicit TGridModel(QList<TGridColumn> columns, QObject *parent = nullptr);

    const QList<TGridColumn> &Columns() const { return m_columns; }
    bool HasGroups() const;

    // Replaces the rows in one reset: `fields` are the answer's column names,
    // each row holds a value per field.
    void SetRows(const QStringList &fields, const QList<QVariantList> &rows);
    // Adds rows at the end (an answer arriving in parts), after a SetRows or
    // BeginRows that gave the fields.
    void AppendRows(const QList<QVariantList> &rows);
    // Empties the grid and takes the fields of the rows to come.
    void BeginRows(const QStringList &fields);
    void Clear();

    // Rows converted elsewhere (on a worker's thread, by Reader()): in place
    // of the rows held, or after them.
    void SetRows(TGridRows &&rows);
    void AppendRows(TGridRows &&rows);
    // Converts a streamed answer into rows of these columns.
    TGridRowReader Reader() const;
    // Bytes the rows take.
    qsizetype RowBytes() const { return m_rows.Bytes(); }

    // The value the worker gave for a cell (a QDateTime for a DATETIME).
    QVariant Value(int row, int column) const;
    // The lowest and the highest value of a number column over the rows
    // `first` to `last`, read from the stored numbers; nothing when none of
    // them holds one (NULLs, or a column that keeps no numbers).
    std::optional<std::pair<double, double>> Range(int column, int first, int last) const;
    // How a column's values are kept.
    static TGridCellType CellType(const TGridColumn &column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString CellText(int row, int column) const;
    QList<TGridCellType> CellTypes() const;

    QList<TGridColumn> m_columns;
    // For each column the position of its field in the answer, -1 if none.
    QList<int> m_sources;
    TGridRows m_rows;
};
