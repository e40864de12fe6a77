#pragma once

#include <QString>

#include <functional>

class QAction;
class QPrintPreviewDialog;
class QWidget;

// "Сохранить в PDF" as the print windows and their previews offer it.

// Asked for the PDF file's name, offered a suggestion; an empty answer
// cancels the save.
using TPdfFileNameHook = std::function<QString(const QString &suggested)>;

// The message of a PDF that could not be written to `path`.
QString PdfSaveError(const QString &path);

// Offers "`name`.pdf" ("Печать.pdf" for a blank name) in the export folder,
// through `ask` or, without it, the save dialog over `parent`; adds ".pdf" to
// a name without a suffix, makes the chosen folder the export folder and
// writes the file with `write`, telling a failed write in an error message.
// True when the file was written.
bool SavePdfAs(QWidget *parent, const QString &name, const TPdfFileNameHook &ask,
               const std::function<bool(const QString &path)> &write);

// Adds the action "Сохранить в PDF" (ActionSavePdf) to the tool bar of
// `preview`; triggered, it calls `save` with the preview.
QAction *AddSavePdfAction(QPrintPreviewDialog &preview, std::function<void(QWidget *)> save);
