#pragma once

#include "platform/color.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>

#include <functional>

class TForm;
class TLabel;

// The small grid kit of the record windows: a read-only model filled from a
// database worker's rows, a table view with a frozen first column and titles
// of one or two levels, delegates for formatted numbers and date-times and
// for check boxes, coloured columns, and Enter on a set of widgets.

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
};

// The text a cell of `column` shows for `value` (as the worker answered it);
// a NULL shows blank, a check box as "1" or "0". What the CSV files and the
// printed grid hold.
QString GridCellText(const TGridColumn &column, const QVariant &value);

// Read-only rows of a worker's answer under a fixed list of columns. Fields
// are resolved by name once per answer; fields the columns do not name are
// not kept. A field missing from an answer shows blank.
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

    // The value the worker gave for a cell (a QDateTime for a DATETIME).
    QVariant Value(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariantList Pick(const QVariantList &row) const;

    QList<TGridColumn> m_columns;
    // For each column the position of its field in the answer, -1 if none.
    QList<int> m_sources;
    QList<QVariantList> m_rows;
};

// Draws a cell's value through GridCellText (numbers and date-times in the
// column's picture).
class TGridFormatDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TGridFormatDelegate(TGridColumn column, QObject *parent);
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    TGridColumn m_column;
};

// Draws a read-only check box in the middle of the cell.
class TGridCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Column titles of one level, or of two where columns carry a group: the
// group's title spans its neighbours in the upper half, each column's title
// stands in the lower half; a column without a group takes the whole height.
class TGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridHeader(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override;

private:
    bool TwoLevels() const;
    QString Group(int logicalIndex) const;
};

// A read-only grid whose first column stays in place while the others
// scroll sideways. Give it a TGridModel, or a proxy over one, with
// SetGridModel: widths, delegates and titles come from the columns; a number
// column grows when the rows that arrive hold a wider value.
class TGridView : public QTableView
{
    Q_OBJECT

public:
    explicit TGridView(QWidget *parent = nullptr);

    // `shown` is what the view shows: `model` itself or a proxy over it.
    void SetGridModel(TGridModel *model, QAbstractItemModel *shown = nullptr);
    TGridModel *GridModel() const { return m_gridModel; }
    // The overlay that shows the frozen column.
    QTableView *FrozenView() const { return m_frozen; }

    // The row at the top of the visible area, and whether the last row is
    // in view, so that a reload can come back to where the operator was.
    struct TScrollPlace
    {
        int TopRow = 0;
        bool AtBottom = true;
    };
    TScrollPlace ScrollPlace() const;
    void RestoreScrollPlace(const TScrollPlace &place);

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void ApplyColumns();
    void UpdateFrozenGeometry();
    // Widens each number column to the widest text of rows [first, last]:
    // a number is never cut. Columns only grow.
    void FitNumberColumns(int first, int last);

    TGridModel *m_gridModel = nullptr;
    QTableView *m_frozen = nullptr;
};

// Calls `handler` when Enter (Return or the keypad's) is pressed in any of
// `widgets` or their children; the key is then consumed. Lives as long as
// `context`.
// Stacks in `window` its top panel, `body` taking the height that is left,
// and a status line across the bottom ("PanelBottom", `statusHeight` high,
// holding "LabelStatus"); returns the status label.
TLabel *StackGridWindow(TForm &window, QWidget *top, QWidget *body, int statusHeight);

void OnEnterKey(QObject *context, const QList<QWidget *> &widgets, std::function<void()> handler);

// What a grid shows as CSV lines: the titles ("group title" where there is a
// group, with the field in brackets where it reads otherwise), then each row
// as its cells' CsvRole texts.
QList<QStringList> GridCsvRows(const QAbstractItemModel &model);
