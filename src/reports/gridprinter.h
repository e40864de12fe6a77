#pragma once

#include "reports/pdfsave.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QTableView;

// Prints a grid as the operator sees it: its visible columns, in their
// order and proportions, fitted to the page width inside margins of 2 mm,
// under a heading of centred lines on the first page, with the column titles
// at the top of every page and "Страница n из m" at the bottom. Cells print
// the texts of the grid kit's TextRole when the model gives them; a text
// wider than its column wraps onto further lines of its row, which grows
// (a row taller than a page goes on over the next), so nothing is cut.
//
// Texts never print smaller than MinTextPoints: a grid too wide for that
// (a journal in a wide window) is printed at that size, and its widest text
// column, the message, takes the width that the others leave on the page
// and wraps. Only a grid whose other columns alone are wider than the page
// prints smaller, as numbers and moments are never split over lines.
//
// The heading may hold placeholders ("[StartTime]") that SetValue fills.
// Preview opens a print preview, from which the operator prints or saves a
// PDF ("Сохранить в PDF").
class TGridPrinter : public QObject
{
    Q_OBJECT

public:
    // Called with the preview instead of showing it modally.
    using PreviewHook = std::function<void(QPrintPreviewDialog &dialog)>;
    // Asked for the PDF file name, offered a suggestion; empty cancels.
    using SaveFileNameHook = TPdfFileNameHook;

    // A preview of more pages than this asks first.
    static constexpr int AskAbovePages = 200;
    static constexpr double MarginMillimeters = 2;
    // The smallest size of the grid's texts on paper.
    static constexpr double MinTextPoints = 8;
    // Where the grid is too wide for the page, the column that gives up
    // width keeps room for this many characters.
    static constexpr int FlexibleChars = 20;

    // `grid` must outlive the printer.
    explicit TGridPrinter(QTableView &grid, QObject *parent = nullptr);

    void SetHeading(const QStringList &lines) { m_heading = lines; }
    const QStringList &Heading() const { return m_heading; }
    // Puts `value` in place of every `placeholder` of the heading.
    void SetValue(const QString &placeholder, const QString &value);
    // The heading as printed, placeholders filled.
    QStringList HeadingText() const;
    // "Times New Roman" 16 points.
    QFont HeadingFont() const { return m_headingFont; }
    // The name a saved PDF is offered under (without ".pdf").
    void SetDocumentName(const QString &name) { m_documentName = name; }

    // The printer that the preview prints on.
    QPrinter &Printer() { return m_printer; }

    int PageCount(QPagedPaintDevice &printer) const;
    // Prints every page; false when the printer could not be started.
    bool Render(QPagedPaintDevice &printer) const;
    // Writes the pages as a PDF file in the printer's page layout; a failed
    // save leaves the file that was there (WriteFileWhole).
    bool SavePdf(const QString &path, QString *error = nullptr) const;
    // Shows the preview; false when the operator declined a long print.
    bool Preview();

    PreviewHook SetPreviewHook(PreviewHook hook) { return std::exchange(m_previewHook, hook); }
    SaveFileNameHook SetSaveFileNameHook(SaveFileNameHook hook)
    {
        return std::exchange(m_saveFileNameHook, hook);
    }

private:
    struct TLayout;
    // Left and right of a cell's text together, in screen pixels.
    static constexpr int CellMargins = 6;

    TLayout Measure(QPagedPaintDevice &printer) const;
    // Fits the columns of `layout`, too wide at the `readable` scale, to
    // `pageWidth`, for texts of `charWidth` screen pixels on average.
    void FitColumns(TLayout &layout, double pageWidth, double readable, double charWidth) const;

    QTableView &m_grid;
    QStringList m_heading;
    QList<std::pair<QString, QString>> m_values;
    QFont m_headingFont;
    QString m_documentName;
    mutable QPrinter m_printer;
    PreviewHook m_previewHook;
    SaveFileNameHook m_saveFileNameHook;
};
