/*
 * Provides the grid widgets for report windows. The main table view keeps its first column in
 * sight with a second table view laid over its left edge; the two share the model, the selection
 * model and the vertical scroll. A two-level header paints each column group's title across
 * neighbouring columns of that group, above each column's own title. Per-column delegates format
 * numbers and moments through GridCellText, and check columns draw a centred read-only box.
 * Helpers stack a window into top, body and status line, send plain Enter from several widgets to
 * one handler, and turn a model into titled CSV rows.
 */
#include "reports/gridkit.h"

#include "platform/csvexport.h"
#include "platform/datetime.h"
#include "platform/form.h"
#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// What a cell needs beside its text: the margins and the grid line.
constexpr int CellPadding = 12;

// Enter in a set of widgets calls one handler.
class TEnterFilter : public QObject
{
public:
    // The filter is parented to `parent`, so it lives as long as that object and is shared by
    // every widget it watches.
    TEnterFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The keypad modifier is masked out so Enter on the numeric keypad counts as plain;
            // Shift+Return or Ctrl+Enter are passed on untouched.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                m_handler();
                // Returning true consumes the key, so the watched widget never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

// --- delegates ---

TGridFormatDelegate::TGridFormatDelegate(TGridColumn column, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_column(std::move(column))
{
}

// The locale is ignored: the column's kind and format alone decide the text.
QString TGridFormatDelegate::displayText(const QVariant &value, const QLocale &) const
{
    return GridCellText(m_column, value);
}

void TGridCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QVariant state = index.data(Qt::CheckStateRole);
    // The background and selection as for any cell, without text or box.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // A cell with no check state keeps only its background.
    if (!state.isValid())
        return;
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | QStyle::State_ReadOnly |
                (state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    // Only the indicator's size is taken from the style; the box is then centred in the cell.
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
    box.rect = QRect(QPoint(), indicator.size());
    box.rect.moveCenter(option.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

// --- TGridHeader ---

TGridHeader::TGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

// Empty when there is no model or the column has no group, which marks it as an ordinary one-level
// section.
QString TGridHeader::Group(int logicalIndex) const
{
    return model()
               ? model()->headerData(logicalIndex, Qt::Horizontal, TGridModel::GroupRole).toString()
               : QString();
}

// One grouped column, hidden or not, is enough to give the whole header two rows.
bool TGridHeader::TwoLevels() const
{
    if (!model())
        return false;
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (!Group(c).isEmpty())
            return true;
    }
    return false;
}

QSize TGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (TwoLevels())
        size.setHeight(2 * size.height());
    return size;
}

void TGridHeader::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    const QString group = Group(section);
    if (group.isEmpty()) {
        QHeaderView::paintSection(painter, rect, section);
        return;
    }
    // The group's title spans the visible neighbours of the same group; each
    // section paints its own slice of it.
    const auto sameGroup = [this, &group](int visual) {
        const int logical = logicalIndex(visual);
        return logical >= 0 && !isSectionHidden(logical) && Group(logical) == group;
    };
    // Walks visual neighbours left and right; with group "A" at visual 2, 3 and 4 and a section at
    // visual 3, first becomes 2 and last 4.
    int first = visualIndex(section);
    int last = first;
    while (first > 0 && sameGroup(first - 1))
        --first;
    while (last + 1 < count() && sameGroup(last + 1))
        ++last;
    // The span is in viewport coordinates and can reach past this section's rect.
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    const int half = rect.height() / 2;

    painter->save();
    // Clipping to the section keeps each paint to its own slice, so the group title drawn once per
    // section reads as one continuous label.
    painter->setClipRect(rect, Qt::IntersectClip);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = section;
    option.textAlignment = Qt::AlignCenter;
    // A middle position keeps the style from drawing section ends inside the span.
    option.position = QStyleOptionHeader::Middle;
    option.rect = QRect(left, rect.top(), right - left, half);
    option.text = group;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    // The lower half holds the section's own title.
    option.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    option.text = model()->headerData(section, Qt::Horizontal).toString();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

// --- TGridView ---

TGridView::TGridView(QWidget *parent)
    : QTableView(parent)
{
    setHorizontalHeader(new TGridHeader(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The overlay has no focus, so keys always reach the main view.
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenView"));
    m_frozen->setHorizontalHeader(new TGridHeader(m_frozen));
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(NoEditTriggers);
    m_frozen->setSelectionBehavior(SelectRows);
    m_frozen->setSelectionMode(SingleSelection);
    m_frozen->setWordWrap(false);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stacking the viewport under the overlay keeps the overlay drawn above the scrolling cells.
    viewport()->stackUnder(m_frozen);

    // The two vertical bars mirror each other; a slider emits valueChanged only on a change, so
    // the pair does not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                // Only the first column's width is mirrored, because the overlay shows no other.
                if (logical == 0) {
                    m_frozen->setColumnWidth(0, size);
                    UpdateFrozenGeometry();
                }
            });
}

void TGridView::SetGridModel(TGridModel *model, QAbstractItemModel *shown)
{
    m_gridModel = model;
    // `shown` may be a proxy over `model`; both views show the same model, and sharing the
    // selection model highlights a row in both.
    QAbstractItemModel *viewed = shown ? shown : model;
    setModel(viewed);
    m_frozen->setModel(viewed);
    m_frozen->setSelectionModel(selectionModel());

    // A reset of the rows must not lose the widths the window has set.
    auto widths = std::make_shared<QList<int>>();
    // The widths are saved into a list that both lambdas share, then put back after the reset.
    connect(viewed, &QAbstractItemModel::modelAboutToBeReset, this, [this, widths] {
        widths->clear();
        for (int c = 0; c < horizontalHeader()->count(); ++c)
            widths->append(columnWidth(c));
    });
    connect(viewed, &QAbstractItemModel::modelReset, this, [this, widths] {
        for (qsizetype c = 0; c < widths->size() && c < horizontalHeader()->count(); ++c)
            setColumnWidth(int(c), widths->at(c));
        ApplyColumns();
    });
    // The rows as they arrive, shown or filtered out.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { FitNumberColumns(first, last); });
    const int rowHeight = fontMetrics().height() + 6;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    m_frozen->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QList<TGridColumn> &columns = model->Columns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        int width = columns.at(c).Width;
        // A moment is never cut: its column is at least as wide as a moment
        // written in the grid's font.
        if (columns.at(c).Kind == TGridColumn::DateTime) {
            // A fixed sample moment formatted with the column's format gives the width every
            // moment of that format needs.
            const TDateTime widest =
                EncodeDate(2008, 12, 28) + (20 * 3600 + 58 * 60 + 58) / 86400.0;
            width = std::max(width, fontMetrics().horizontalAdvance(
                                        FormatDateTime(columns.at(c).Format, widest)) +
                                        CellPadding);
        }
        // A width of 0 or less leaves the view's default width.
        if (width > 0)
            setColumnWidth(int(c), width);
        QAbstractItemDelegate *delegate = nullptr;
        switch (columns.at(c).Kind) {
        case TGridColumn::Number:
        case TGridColumn::DateTime:
            // Delegates are parented to the view and shared with the overlay; text columns keep
            // the default delegate.
            delegate = new TGridFormatDelegate(columns.at(c), this);
            break;
        case TGridColumn::Check:
            delegate = new TGridCheckDelegate(this);
            break;
        case TGridColumn::Text:
            break;
        }
        if (delegate) {
            setItemDelegateForColumn(int(c), delegate);
            m_frozen->setItemDelegateForColumn(int(c), delegate);
        }
    }
    ApplyColumns();
}

// Columns are only ever widened here, never narrowed, so a column keeps its widest width as rows
// stream in.
void TGridView::FitNumberColumns(int first, int last)
{
    if (!m_gridModel || first > last)
        return;
    const QList<TGridColumn> &columns = m_gridModel->Columns();
    for (qsizetype c = 0; c < columns.size() && c < m_gridModel->columnCount(); ++c) {
        if (columns.at(c).Kind != TGridColumn::Number)
            continue;
        // The widest text of a picture is that of the largest value or of
        // the most negative one, read from the stored numbers.
        const auto range = m_gridModel->Range(int(c), first, last);
        // Columns for which Range gives nothing are skipped.
        if (!range)
            continue;
        const QFontMetrics metrics = fontMetrics();
        // With a range of -1234.5 to 99, the negative value's longer text sets the needed width.
        const int needed =
            std::max(metrics.horizontalAdvance(GridCellText(columns.at(c), range->first)),
                     metrics.horizontalAdvance(GridCellText(columns.at(c), range->second))) +
            CellPadding;
        if (needed > columnWidth(int(c)))
            setColumnWidth(int(c), needed);
    }
}

void TGridView::ApplyColumns()
{
    if (!model())
        return;
    // The overlay shows only column 0 of the same model.
    for (int c = 0; c < model()->columnCount(); ++c)
        m_frozen->setColumnHidden(c, c != 0);
    m_frozen->setColumnWidth(0, columnWidth(0));
    // With one column or none nothing scrolls under the overlay, so it is hidden.
    m_frozen->setVisible(model()->columnCount() > 1);
    UpdateFrozenGeometry();
}

void TGridView::UpdateFrozenGeometry()
{
    // Called back while the view builds itself, before the overlay exists.
    if (!m_frozen)
        return;
    const QRect header = horizontalHeader()->geometry();
    // The overlay covers the header and the viewport's full height at the viewport's left, as wide
    // as column 0.
    m_frozen->setGeometry(viewport()->x(), header.y(), columnWidth(0),
                          viewport()->height() + header.height());
}

void TGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

void TGridView::updateGeometries()
{
    QTableView::updateGeometries();
    UpdateFrozenGeometry();
}

QModelIndex TGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // If the frozen column is 80 wide and the cell's left edge is at 30, the bar moves back by 50
    // so the cell starts at 80.
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell that moved left under the frozen column comes out from under it.
    const int frozenWidth = m_frozen->columnWidth(0);
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).left() < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        visualRect(current).left() - frozenWidth);
    return current;
}

void TGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The frozen column never scrolls sideways: only the rows follow it.
    if (index.isValid() && index.column() == 0 && model()->columnCount() > 1) {
        // Column 0 is scrolled to through the first column right of the overlay, so vertical
        // scrolling happens without sideways scrolling; max(1, …) covers columnAt giving -1 or 0.
        const int column = std::max(1, columnAt(m_frozen->columnWidth(0) + 1));
        QTableView::scrollTo(index.siblingAtColumn(column), hint);
        return;
    }
    QTableView::scrollTo(index, hint);
}

TGridView::TScrollPlace TGridView::ScrollPlace() const
{
    const QScrollBar *bar = verticalScrollBar();
    // Gives the top visible row, 0 when rowAt finds none, and whether the bar is at its end.
    return {std::max(0, rowAt(0)), bar->value() >= bar->maximum()};
}

void TGridView::RestoreScrollPlace(const TScrollPlace &place)
{
    // Laying out first makes the scroll range include newly added rows before the place is
    // restored.
    executeDelayedItemsLayout();
    updateGeometries();
    // A view that was at the bottom stays there, so it follows rows as they arrive.
    if (place.AtBottom) {
        scrollToBottom();
        return;
    }
    // A top row that no longer exists leaves the scroll where it is.
    if (model() && place.TopRow < model()->rowCount())
        scrollTo(model()->index(place.TopRow, 0), PositionAtTop);
}

// --- helpers ---

TLabel *StackGridWindow(TForm &window, QWidget *top, QWidget *body, int statusHeight)
{
    // The status panel has a fixed height with its label at the top left; the body takes all
    // stretch, so only it grows with the window.
    auto *status = window.AddComponent(new TPanel(&window), "PanelBottom");
    status->SetBevelOuter(bvNone);
    status->setFixedHeight(statusHeight);
    auto *label = window.AddComponent(new TLabel(status), "LabelStatus");
    label->SetTransparent(true);
    label->move(8, 4);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    layout->addWidget(status);
    return label;
}

void OnEnterKey(QObject *context, const QList<QWidget *> &widgets, std::function<void()> handler)
{
    // One filter serves every widget and is parented to `context`.
    auto *filter = new TEnterFilter(context, std::move(handler));
    for (QWidget *widget : widgets) {
        widget->installEventFilter(filter);
        // A widget that hands its focus on gets its keys there.
        if (QWidget *proxy = widget->focusProxy())
            proxy->installEventFilter(filter);
    }
}

QList<QStringList> GridCsvRows(const QAbstractItemModel &model)
{
    QList<QStringList> rows;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString group = model.headerData(c, Qt::Horizontal, TGridModel::GroupRole).toString();
        const QString field = model.headerData(c, Qt::Horizontal, TGridModel::FieldRole).toString();
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        // With group "Pump", title "Speed" and field "spd" the title is "Pump Speed (spd)"; a
        // field equal to the title ignoring case is left out.
        QString text = group.isEmpty() ? title : group + QLatin1Char(' ') + title;
        if (!field.isEmpty() && title.compare(field, Qt::CaseInsensitive) != 0)
            text += QStringLiteral(" (") + field + QLatin1Char(')');
        titles << text;
    }
    rows << titles;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            // A model that gives CsvRole text supplies the CSV cell; otherwise the shown text is
            // used.
            const QVariant text = index.data(TGridModel::CsvRole);
            cells << (text.isValid() ? text.toString() : index.data().toString());
        }
        rows << cells;
    }
    return rows;
}
