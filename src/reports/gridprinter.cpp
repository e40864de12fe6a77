#include "reports/gridprinter.h"

#include "reports/gridkit.h"
#include "reports/pdfsave.h"

#include "platform/dialogs.h"
#include "platform/pdffile.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The small sans-serif face of the blank lines around the heading and of the
// page numbers.
QFont SmallFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

const QColor TitleFill(224, 224, 224);

// A cell's text as the grid shows it.
QString CellText(const QModelIndex &index)
{
    const QVariant text = index.data(TGridModel::TextRole);
    return text.isValid() ? text.toString() : index.data().toString();
}

// Cells' texts broken into the lines they take in a column.
class TCellLines
{
public:
    TCellLines(const QFont &font, QPaintDevice *device)
        : m_font(font)
        , m_device(device)
        , m_metrics(font, device)
    {
    }

    double LineHeight() const { return std::max(1.0, m_metrics.lineSpacing()); }

    // Broken where the text breaks its lines and at word boundaries, inside
    // a word only when the word alone is wider than `width`. Never empty.
    QStringList operator()(const QString &text, double width) const
    {
        const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
        if (!breaks && m_metrics.horizontalAdvance(text) <= width)
            return {text};
        QString body = text;
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        body.replace(QLatin1Char('\r'), QChar::LineSeparator);
        body.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(body, m_font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1.0));
            QString part = body.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() &&
                   (part.back().isSpace() || part.back() == QChar::LineSeparator))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }

private:
    QFont m_font;
    QPaintDevice *m_device;
    QFontMetricsF m_metrics;
};

// Whether a column of `grid` shows plain text, which may wrap: not a
// number, a moment or a check box of the grid kit. Any column of a grid that
// is not the kit's counts as text.
bool IsTextColumn(const QTableView &grid, int logical)
{
    const auto *view = qobject_cast<const TGridView *>(&grid);
    const TGridModel *model = view ? view->GridModel() : nullptr;
    if (!model || logical >= model->Columns().size())
        return true;
    return model->Columns().at(logical).Kind == TGridColumn::Text;
}

} // namespace

// Where things go on a page, in the printer's device pixels; the grid itself
// is drawn in screen pixels scaled by Scale.
struct TGridPrinter::TLayout
{
    // Where a page begins: a row, and the first of its text lines shown
    // there (more than 0 when a row taller than a page goes on from the
    // page before).
    struct TPageStart
    {
        int Row = 0;
        int Line = 0;
    };

    QList<int> Columns; // logical columns in visual order
    QList<int> Lefts;   // screen pixels from the grid's left
    QList<int> Widths;
    int GridWidth = 0;
    int TitleHeight = 0; // screen pixels
    int RowHeight = 0;
    QFont CellFont;
    double LineHeight = 1; // screen pixels, a line of a cell's text
    double Padding = 0;    // above and below a row's lines together
    double Scale = 1;
    double HeadingHeight = 0; // device pixels, blank lines included
    double FooterHeight = 0;
    int Rows = 0;
    QList<int> RowLines; // text lines of each row
    QList<TPageStart> Pages;

    // Screen pixels that `lines` lines of a row take.
    double Height(int lines) const { return Padding + lines * LineHeight; }
    // The text width of a column, inside its margins.
    double TextWidth(qsizetype column) const { return Widths.at(column) - CellMargins; }
};

TGridPrinter::TGridPrinter(QTableView &grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_headingFont(QStringLiteral("Times New Roman"))
    , m_printer(QPrinter::HighResolution)
{
    m_headingFont.setPointSize(16);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageMargins(
        QMarginsF(MarginMillimeters, MarginMillimeters, MarginMillimeters, MarginMillimeters),
        QPageLayout::Millimeter);
}

void TGridPrinter::SetValue(const QString &placeholder, const QString &value)
{
    for (auto &pair : m_values) {
        if (pair.first == placeholder) {
            pair.second = value;
            return;
        }
    }
    m_values.append({placeholder, value});
}

QStringList TGridPrinter::HeadingText() const
{
    QStringList lines = m_heading;
    for (QString &line : lines) {
        for (const auto &[placeholder, value] : m_values)
            line.replace(placeholder, value);
    }
    return lines;
}

TGridPrinter::TLayout TGridPrinter::Measure(QPagedPaintDevice &printer) const
{
    TLayout layout;
    const QHeaderView *header = m_grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical) || m_grid.columnWidth(logical) <= 0)
            continue;
        layout.Columns << logical;
        layout.Lefts << layout.GridWidth;
        layout.Widths << m_grid.columnWidth(logical);
        layout.GridWidth += m_grid.columnWidth(logical);
    }
    layout.TitleHeight = std::max(header->height(), header->sizeHint().height());
    layout.RowHeight = std::max(1, m_grid.verticalHeader()->defaultSectionSize());
    const QAbstractItemModel *model = m_grid.model();
    layout.Rows = model ? model->rowCount() : 0;

    // The grid's face at its size on the screen, scaled with the grid.
    layout.CellFont = m_grid.font();
    layout.CellFont.setPixelSize(QFontInfo(m_grid.font()).pixelSize());
    const TCellLines cellLines(layout.CellFont, &printer);
    layout.LineHeight = cellLines.LineHeight();
    layout.Padding = std::max(0.0, layout.RowHeight - layout.LineHeight);

    // The whole grid fits the page width, unless its texts would then print
    // smaller than MinTextPoints.
    const double pageWidth = printer.width();
    const double pageHeight = printer.height();
    const int facePixels =
        std::min(QFontInfo(m_grid.font()).pixelSize(), QFontInfo(header->font()).pixelSize());
    const double readable = MinTextPoints * printer.logicalDpiY() / 72.0 / std::max(1, facePixels);
    layout.Scale = layout.GridWidth > 0 ? pageWidth / layout.GridWidth : 1;
    if (layout.Scale < readable)
        FitColumns(layout, pageWidth, readable,
                   QFontMetricsF(layout.CellFont, &printer).averageCharWidth());
    const QFontMetricsF heading(m_headingFont, &printer);
    const QFontMetricsF small(SmallFont(), &printer);
    layout.HeadingHeight = 4 * small.lineSpacing() + m_heading.size() * heading.lineSpacing();
    layout.FooterHeight = 1.5 * small.lineSpacing();

    // A row is as tall as its longest cell's text.
    layout.RowLines.reserve(layout.Rows);
    for (int row = 0; row < layout.Rows; ++row) {
        qsizetype lines = 1;
        for (qsizetype i = 0; i < layout.Columns.size(); ++i) {
            const QModelIndex index = model->index(row, layout.Columns.at(i));
            if (index.data(Qt::CheckStateRole).isValid())
                continue;
            lines = std::max(lines, cellLines(CellText(index), layout.TextWidth(i)).size());
        }
        layout.RowLines << int(lines);
    }

    // Rows fill the pages in turn; a row that does not fit the rest of a
    // page begins the next, and one taller than a page goes on over the
    // following pages, line by line.
    const double body = (pageHeight - layout.FooterHeight) / layout.Scale - layout.TitleHeight;
    layout.Pages << TLayout::TPageStart{0, 0};
    double room = body - layout.HeadingHeight / layout.Scale; // the first page's
    double used = 0;
    const auto newPage = [&](int row, int line) {
        layout.Pages << TLayout::TPageStart{row, line};
        room = body;
        used = 0;
    };
    for (int row = 0; row < layout.Rows; ++row) {
        const int lines = layout.RowLines.at(row);
        if (used > 0 && used + layout.Height(lines) > room)
            newPage(row, 0);
        int first = 0;
        while (used + layout.Height(lines - first) > room) {
            const int fit = int(std::floor((room - used - layout.Padding) / layout.LineHeight));
            if (first + std::max(fit, 1) >= lines)
                break; // not even a line fits a page: it is drawn as it is
            first += std::max(fit, 1);
            newPage(row, first);
        }
        used += layout.Height(lines - first);
    }
    return layout;
}

void TGridPrinter::FitColumns(TLayout &layout, double pageWidth, double readable,
                              double charWidth) const
{
    // The widest text column, the last of equals (the widest column where
    // none is text), takes the width that the others leave on the page at
    // the readable scale, and its texts wrap; it keeps room for
    // FlexibleChars characters. Only where the others alone fill the page is
    // the grid scaled down further: a number or a moment is never split.
    qsizetype flexible = -1;
    for (const bool textOnly : {true, false}) {
        for (qsizetype i = 0; i < layout.Columns.size(); ++i) {
            if (textOnly && !IsTextColumn(m_grid, layout.Columns.at(i)))
                continue;
            if (flexible < 0 || layout.Widths.at(i) >= layout.Widths.at(flexible))
                flexible = i;
        }
        if (flexible >= 0)
            break;
    }
    if (flexible < 0)
        return;
    const int own = layout.Widths.at(flexible);
    const int least = std::min(own, int(std::ceil(FlexibleChars * charWidth)) + CellMargins);
    const int room = int(std::floor(pageWidth / readable));
    layout.Widths[flexible] = std::max(least, room - (layout.GridWidth - own));
    layout.GridWidth = 0;
    for (qsizetype i = 0; i < layout.Widths.size(); ++i) {
        layout.Lefts[i] = layout.GridWidth;
        layout.GridWidth += layout.Widths.at(i);
    }
    layout.Scale = std::min(readable, pageWidth / layout.GridWidth);
}

int TGridPrinter::PageCount(QPagedPaintDevice &printer) const
{
    return int(Measure(printer).Pages.size());
}

bool TGridPrinter::Render(QPagedPaintDevice &printer) const
{
    const TLayout layout = Measure(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QAbstractItemModel *model = m_grid.model();
    const QFont small = SmallFont();
    const QFontMetricsF smallMetrics(small, &printer);
    const QFontMetricsF headingMetrics(m_headingFont, &printer);
    QFont titleFont = m_grid.horizontalHeader()->font();
    titleFont.setPixelSize(QFontInfo(titleFont).pixelSize());
    const QPen line(Qt::black, 0);
    const auto groupOf = [model](int logical) {
        return model ? model->headerData(logical, Qt::Horizontal, TGridModel::GroupRole).toString()
                     : QString();
    };
    const qsizetype pages = layout.Pages.size();
    const TCellLines cellLines(layout.CellFont, &printer);

    for (qsizetype page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        double y = 0;
        if (page == 0) {
            y += 2 * smallMetrics.lineSpacing();
            painter.setFont(m_headingFont);
            painter.setPen(Qt::black);
            for (const QString &text : HeadingText()) {
                painter.drawText(QRectF(0, y, printer.width(), headingMetrics.lineSpacing()),
                                 Qt::AlignCenter, text);
                y += headingMetrics.lineSpacing();
            }
            y += 2 * smallMetrics.lineSpacing();
        }

        painter.save();
        painter.translate(0, y);
        painter.scale(layout.Scale, layout.Scale);
        painter.setPen(line);
        // The titles: a group's title over its neighbours, then the columns'.
        painter.setFont(titleFont);
        const int half = layout.TitleHeight / 2;
        for (qsizetype i = 0; i < layout.Columns.size(); ++i) {
            const int logical = layout.Columns.at(i);
            const QString group = groupOf(logical);
            const QString title =
                model ? model->headerData(logical, Qt::Horizontal).toString() : QString();
            QRect cell(layout.Lefts.at(i), 0, layout.Widths.at(i), layout.TitleHeight);
            if (!group.isEmpty()) {
                if (i == 0 || groupOf(layout.Columns.at(i - 1)) != group) {
                    int width = 0;
                    for (qsizetype j = i;
                         j < layout.Columns.size() && groupOf(layout.Columns.at(j)) == group; ++j)
                        width += layout.Widths.at(j);
                    const QRect top(layout.Lefts.at(i), 0, width, half);
                    painter.fillRect(top, TitleFill);
                    painter.drawRect(top);
                    painter.drawText(top, Qt::AlignCenter, group);
                }
                cell.setTop(half);
            }
            painter.fillRect(cell, TitleFill);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, title);
        }

        // The rows of the page; the first may go on from the page before,
        // the last may go on over the next.
        painter.setFont(layout.CellFont);
        const TLayout::TPageStart start = layout.Pages.at(page);
        const TLayout::TPageStart end =
            page + 1 < pages ? layout.Pages.at(page + 1) : TLayout::TPageStart{layout.Rows, 0};
        double top = layout.TitleHeight;
        for (int row = start.Row; row < layout.Rows && row <= end.Row; ++row) {
            const int rowLines = layout.RowLines.at(row);
            const int first = row == start.Row ? start.Line : 0;
            const int last = row == end.Row ? end.Line : rowLines;
            if (first >= last)
                break;
            const bool whole = first == 0 && last == rowLines;
            const double height = layout.Height(last - first);
            for (qsizetype i = 0; i < layout.Columns.size(); ++i) {
                const QModelIndex index = model->index(row, layout.Columns.at(i));
                const QRectF cell(layout.Lefts.at(i), top, layout.Widths.at(i), height);
                const QVariant fill = index.data(Qt::BackgroundRole);
                if (fill.canConvert<QColor>() && fill.value<QColor>().isValid())
                    painter.fillRect(cell, fill.value<QColor>());
                painter.drawRect(cell);
                const QVariant state = index.data(Qt::CheckStateRole);
                if (state.isValid()) {
                    QRect box(0, 0, 11, 11);
                    box.moveCenter(cell.center().toPoint());
                    painter.drawRect(box);
                    if (state.toInt() == Qt::Checked) {
                        painter.drawLine(box.topLeft() + QPoint(2, 2),
                                         box.bottomRight() - QPoint(2, 2));
                        painter.drawLine(box.topRight() + QPoint(-2, 2),
                                         box.bottomLeft() + QPoint(2, -2));
                    }
                    continue;
                }
                const QVariant align = index.data(Qt::TextAlignmentRole);
                const int flags =
                    align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
                const QStringList lines = cellLines(CellText(index), layout.TextWidth(i));
                // A whole row places a shorter cell's lines as the cell
                // aligns them; a row split over pages keeps them at its top.
                double shift = 0;
                if (whole && (flags & Qt::AlignBottom))
                    shift = (rowLines - lines.size()) * layout.LineHeight;
                else if (whole && !(flags & Qt::AlignTop))
                    shift = (rowLines - lines.size()) * layout.LineHeight / 2;
                const int horizontal = (flags & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                for (int k = first; k < last && k < lines.size(); ++k) {
                    const QRectF place(cell.left() + CellMargins / 2,
                                       top + layout.Padding / 2 + shift +
                                           (k - first) * layout.LineHeight,
                                       cell.width() - CellMargins, layout.LineHeight);
                    painter.drawText(place, horizontal, lines.at(k));
                }
            }
            top += height;
        }
        painter.restore();

        painter.setFont(small);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, printer.height() - layout.FooterHeight, printer.width(), layout.FooterHeight),
            Qt::AlignCenter, QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));
    }
    return painter.end();
}

bool TGridPrinter::SavePdf(const QString &path, QString *error) const
{
    if (WritePdfFile(path, m_documentName, m_printer.pageLayout(),
                     [this](QPagedPaintDevice &pages) { return Render(pages); }))
        return true;
    if (error)
        *error = PdfSaveError(path);
    return false;
}

bool TGridPrinter::Preview()
{
    const int pages = PageCount(m_printer);
    if (pages > AskAbovePages &&
        MessageDlg(QStringLiteral("Печать займёт %1 стр. Подготовить их?").arg(pages),
                   QStringLiteral("Печать"), mtConfirmation, mbYesNo, mbNo) != mrYes)
        return false;

    QPrintPreviewDialog dialog(&m_printer, m_grid.window());
    dialog.setObjectName(QStringLiteral("GridPrintPreview"));
    if (!m_documentName.isEmpty())
        dialog.setWindowTitle(m_documentName);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *printer) { Render(*printer); });
    AddSavePdfAction(dialog, [this](QWidget *parent) {
        SavePdfAs(parent, m_documentName, m_saveFileNameHook,
                  [this](const QString &path) { return SavePdf(path); });
    });
    if (m_previewHook)
        m_previewHook(dialog);
    else
        dialog.exec();
    return true;
}
