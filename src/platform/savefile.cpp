#include "platform/savefile.h"

#include <QSaveFile>

bool WriteFileWhole(const QString &path, const std::function<bool(QIODevice &file)> &write,
                    QString *error)
{
    QSaveFile file(path);
    // The last bytes wait in the file's buffer, and QSaveFile's commit
    // flushes them without noticing that the disk took only a part: they
    // are flushed and checked here. A file not committed is removed.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit())
        return true;
    if (error) {
        *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                      : QStringLiteral("запись прервана");
    }
    return false;
}

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteFileWhole(
        path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); }, error);
}
