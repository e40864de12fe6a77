/*
 * Draws a PDF straight into the temporary file that WriteFileWhole opens, so a render or write
 * that fails leaves any earlier file in place.
 */
#include "platform/pdffile.h"

#include "platform/savefile.h"

#include <QPageLayout>
#include <QPdfWriter>

bool WritePdfFile(const QString &path, const QString &title, const QPageLayout &layout,
                  const std::function<bool(QPagedPaintDevice &pages)> &render, QString *error)
{
    return WriteFileWhole(
        path,
        [&](QIODevice &file) {
            QPdfWriter pdf(&file);
            // The painter's units are 1200 per inch, so render must size its drawing from the
            // device's metrics.
            pdf.setResolution(1200);
            pdf.setTitle(title);
            pdf.setPageLayout(layout);
            // The document is finished when render's painter ends.
            return render(pdf);
        },
        error);
}
