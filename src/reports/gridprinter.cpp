#include "reports/gridprinter.h"

#include "reports/gridkit.h"

#include "platform/dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTableView>
#include <QToolBar>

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

} // namespace

// Where things go on a page, in the printer's device pixels; the grid itself
// is drawn in screen pixels scaled by Scale.
struct TGridPrinter::TLayout
{
    QList<int> Columns; // logical columns in visual order
    QList<int> Lefts;   // screen pixels from the grid's left
    QList<int> Widths;
    int GridWidth = 0;
    int TitleHeight = 0; // screen pixels
    int RowHeight = 0;
    double Scale = 1;
    double HeadingHeight = 0; // device pixels, blank lines included
    double FooterHeight = 0;
    int FirstPageRows = 1;
    int PageRows = 1;
    int Rows = 0;
    int Pages = 1;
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

TGridPrinter::TLayout TGridPrinter::Measure(QPrinter &printer) const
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
    layout.Rows = m_grid.model() ? m_grid.model()->rowCount() : 0;

    const double pageWidth = printer.width();
    const double pageHeight = printer.height();
    layout.Scale = layout.GridWidth > 0 ? pageWidth / layout.GridWidth : 1;
    const QFontMetricsF heading(m_headingFont, &printer);
    const QFontMetricsF small(SmallFont(), &printer);
    layout.HeadingHeight = 4 * small.lineSpacing() + m_heading.size() * heading.lineSpacing();
    layout.FooterHeight = 1.5 * small.lineSpacing();

    const double row = layout.RowHeight * layout.Scale;
    const double titles = layout.TitleHeight * layout.Scale;
    const double body = pageHeight - layout.FooterHeight - titles;
    layout.PageRows = std::max(1, int(std::floor(body / row)));
    layout.FirstPageRows = std::max(1, int(std::floor((body - layout.HeadingHeight) / row)));
    const int rest = std::max(0, layout.Rows - layout.FirstPageRows);
    layout.Pages = 1 + (rest + layout.PageRows - 1) / layout.PageRows;
    return layout;
}

int TGridPrinter::PageCount(QPrinter &printer) const
{
    return Measure(printer).Pages;
}

bool TGridPrinter::Render(QPrinter &printer) const
{
    const TLayout layout = Measure(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QAbstractItemModel *model = m_grid.model();
    const QFont small = SmallFont();
    const QFontMetricsF smallMetrics(small, &printer);
    const QFontMetricsF headingMetrics(m_headingFont, &printer);
    // The grid's face at its size on the screen, scaled with the grid.
    QFont cellFont = m_grid.font();
    cellFont.setPixelSize(QFontInfo(m_grid.font()).pixelSize());
    QFont titleFont = m_grid.horizontalHeader()->font();
    titleFont.setPixelSize(QFontInfo(titleFont).pixelSize());
    const QPen line(Qt::black, 0);
    const auto groupOf = [model](int logical) {
        return model ? model->headerData(logical, Qt::Horizontal, TGridModel::GroupRole).toString()
                     : QString();
    };

    int row = 0;
    for (int page = 0; page < layout.Pages; ++page) {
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

        painter.setFont(cellFont);
        const int rows = page == 0 ? layout.FirstPageRows : layout.PageRows;
        int top = layout.TitleHeight;
        for (int r = 0; r < rows && row < layout.Rows; ++r, ++row, top += layout.RowHeight) {
            for (qsizetype i = 0; i < layout.Columns.size(); ++i) {
                const QModelIndex index = model->index(row, layout.Columns.at(i));
                const QRect cell(layout.Lefts.at(i), top, layout.Widths.at(i), layout.RowHeight);
                const QVariant fill = index.data(Qt::BackgroundRole);
                if (fill.canConvert<QColor>() && fill.value<QColor>().isValid())
                    painter.fillRect(cell, fill.value<QColor>());
                painter.drawRect(cell);
                const QVariant state = index.data(Qt::CheckStateRole);
                if (state.isValid()) {
                    QRect box(0, 0, 11, 11);
                    box.moveCenter(cell.center());
                    painter.drawRect(box);
                    if (state.toInt() == Qt::Checked) {
                        painter.drawLine(box.topLeft() + QPoint(2, 2),
                                         box.bottomRight() - QPoint(2, 2));
                        painter.drawLine(box.topRight() + QPoint(-2, 2),
                                         box.bottomLeft() + QPoint(2, -2));
                    }
                    continue;
                }
                const QVariant text = index.data(TGridModel::TextRole);
                const QVariant align = index.data(Qt::TextAlignmentRole);
                const int flags =
                    align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
                painter.drawText(cell.adjusted(3, 0, -3, 0), flags,
                                 text.isValid() ? text.toString() : index.data().toString());
            }
        }
        painter.restore();

        painter.setFont(small);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, printer.height() - layout.FooterHeight, printer.width(), layout.FooterHeight),
            Qt::AlignCenter, QStringLiteral("Страница %1 из %2").arg(page + 1).arg(layout.Pages));
    }
    return painter.end();
}

bool TGridPrinter::SavePdf(const QString &path, QString *error) const
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(m_printer.pageLayout());
    pdf.setDocName(m_documentName);
    pdf.setOutputFileName(path);
    if (!Render(pdf) || pdf.printerState() == QPrinter::Error) {
        if (error)
            *error =
                QStringLiteral("Не могу записать файл %1.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void TGridPrinter::SavePdfClick(QWidget *parent)
{
    if (m_pdfDir.isEmpty())
        m_pdfDir = QDir::homePath();
    const QString name = m_documentName.isEmpty() ? QStringLiteral("Печать") : m_documentName;
    const QString suggested = QDir(m_pdfDir).filePath(name + QStringLiteral(".pdf"));
    QString fileName =
        m_saveFileNameHook
            ? m_saveFileNameHook(suggested)
            : QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"), suggested,
                                           QStringLiteral("Документы PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    m_pdfDir = QFileInfo(fileName).absolutePath();
    QString error;
    if (!SavePdf(fileName, &error))
        ShowError(error);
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
    auto *savePdf = new QAction(QStringLiteral("Сохранить в PDF"), &dialog);
    savePdf->setObjectName(QStringLiteral("ActionSavePdf"));
    if (auto *toolBar = dialog.findChild<QToolBar *>())
        toolBar->addAction(savePdf);
    else
        dialog.addAction(savePdf);
    connect(savePdf, &QAction::triggered, &dialog, [this, &dialog] { SavePdfClick(&dialog); });
    if (m_previewHook)
        m_previewHook(dialog);
    else
        dialog.exec();
    return true;
}
