/*
 * Lets a document be saved as PDF under a chosen name and puts that save on a print preview's tool
 * bar. SavePdfAs gets the name from a hook or the save dialog, completes the suffix, remembers the
 * folder and leaves the writing to the caller's function. AddSavePdfAction wires a preview action
 * to a caller's save function.
 */
#include "reports/pdfsave.h"

#include "platform/dialogs.h"
#include "platform/exportfolder.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QToolBar>

#include <utility>

QString PdfSaveError(const QString &path)
{
    return QStringLiteral("Не могу записать файл %1.").arg(QDir::toNativeSeparators(path));
}

bool SavePdfAs(QWidget *parent, const QString &name, const TPdfFileNameHook &ask,
               const std::function<bool(const QString &path)> &write)
{
    // A blank or whitespace-only name falls back to "Печать".
    const QString title = name.trimmed().isEmpty() ? QStringLiteral("Печать") : name.trimmed();
    const QString suggested = ExportPath(title + QStringLiteral(".pdf"));
    QString path =
        ask ? ask(suggested)
            : QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить в PDF"), suggested,
                                           QStringLiteral("Документы PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // "report" becomes "report.pdf", while "report.txt" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Remembered before writing, so a failed write still moves the export folder.
    RememberExportFolder(path);
    if (write(path))
        return true;
    ShowError(PdfSaveError(path));
    return false;
}

QAction *AddSavePdfAction(QPrintPreviewDialog &preview, std::function<void(QWidget *)> save)
{
    auto *action = new QAction(QStringLiteral("Сохранить в PDF"), &preview);
    action->setObjectName(QStringLiteral("ActionSavePdf"));
    // Without a tool bar, the action is added to the dialog itself.
    if (auto *toolBar = preview.findChild<QToolBar *>())
        toolBar->addAction(action);
    else
        preview.addAction(action);
    // The preview is the connection's context and is captured by reference, so the slot lives no
    // longer than the preview.
    QObject::connect(action, &QAction::triggered, &preview,
                     [&preview, save = std::move(save)] { save(&preview); });
    return action;
}
