#include "platform/csvexport.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include <utility>

namespace {

CsvFileNameHook &FileNameHook()
{
    static CsvFileNameHook hook;
    return hook;
}

QString CsvCell(const QString &cell)
{
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray CsvText(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(';');
            text += CsvCell(row.at(i));
        }
        text += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool WriteCsvFile(const QString &path, const QList<QStringList> &rows, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray text = CsvText(rows);
        if (file.write(text) == text.size() && file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path) +
                 QStringLiteral(": ") + file.errorString();
    return false;
}

QString AskCsvFileName(QWidget *parent, const QString &suggestedName)
{
    if (FileNameHook())
        return FileNameHook()(parent, suggestedName);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить таблицу"),
                                        QDir::current().filePath(suggestedName),
                                        QStringLiteral("Файлы CSV (*.csv);;Все файлы (*)"));
}

CsvFileNameHook SetCsvFileNameHook(CsvFileNameHook hook)
{
    return std::exchange(FileNameHook(), std::move(hook));
}
