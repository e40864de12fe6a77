/*
 * Keeps the folder of the last saved export in one process-wide string, falling back to the
 * documents folder, or to home when that is missing or not a directory.
 */
#include "platform/exportfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &Remembered()
{
    static QString folder;
    return folder;
}

} // namespace

QString ExportFolder()
{
    if (!Remembered().isEmpty())
        return Remembered();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberExportFolder(const QString &path)
{
    // An empty path is ignored, leaving the remembered folder as it was.
    if (!path.isEmpty())
        Remembered() = QFileInfo(path).absolutePath();
}

QString ExportPath(const QString &fileName)
{
    return QDir(ExportFolder()).filePath(fileName);
}
