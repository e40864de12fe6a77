#pragma once

#include "reports/gridmodel.h"

#include <QHeaderView>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class TForm;
class TLabel;

// The small grid kit of the record windows: a read-only model filled from a
// database worker's rows, a table view with a frozen first column and titles
// of one or two levels, delegates for formatted numbers and date-times and
// for check boxes, coloured columns, and Enter on a set of widgets.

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
