#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Files the program saves (settings, pages, tables, PDFs) replace
// what was there only when they are complete: everything is written into a
// temporary file beside `path`, which takes the file's place once `write`
// has succeeded and every byte has reached the disk, and is removed
// otherwise. A failed save (a full disk, a folder that cannot be written, a
// writer that fails) leaves the file that was there, whole.
//
// False with `error` set to the reason (the system's words) when the file
// could not be written.
bool WriteFileWhole(const QString &path, const std::function<bool(QIODevice &file)> &write,
                    QString *error = nullptr);

// Writes `bytes` as the whole file, as above.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);
