#pragma once

#include <QString>

// The one folder that every export (CSV tables, PDF printouts) is offered
// in: the folder of the file the operator last saved, or at first the
// user's documents folder (the home folder where there is none).
QString ExportFolder();
// Takes the folder of `path`, a file the operator has just chosen.
void RememberExportFolder(const QString &path);
// Where `fileName` is offered: in the export folder.
QString ExportPath(const QString &fileName);
