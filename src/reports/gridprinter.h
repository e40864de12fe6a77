#pragma once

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
    using SaveFileNameHook = std::function<QString(const QString &suggested)>;

    // A preview of more pages than this asks first.
    static constexpr int AskAbovePages = 200;
    static constexpr double MarginMillimeters = 2;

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
    TLayout Measure(QPagedPaintDevice &printer) const;
    void SavePdfClick(QWidget *parent);

    QTableView &m_grid;
    QStringList m_heading;
    QList<std::pair<QString, QString>> m_values;
    QFont m_headingFont;
    QString m_documentName;
    mutable QPrinter m_printer;
    PreviewHook m_previewHook;
    SaveFileNameHook m_saveFileNameHook;
};
