#include "platform/csvexport.h"

#include "platform/exportfolder.h"
#include "platform/formatfloat.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

CsvFileNameHook &FileNameHook()
{
    static CsvFileNameHook hook;
    return hook;
}

// A number as a spreadsheet reads one: a sign, digits (in groups of three
// after a space, if grouped), a decimal comma or point with digits, an
// exponent.
bool IsPlainNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?"
                       "(?:[0-9]+(?:[ \\x{00A0}][0-9]{3})*(?:[.,][0-9]+)?|[.,][0-9]+)"
                       "(?:[eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// A spreadsheet takes a cell that begins with one of these for a formula;
// plant text never is one, so it is marked as text, as a person typing it
// would: with a leading apostrophe. A plain number stays a number.
bool ReadAsFormula(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    if (first != QLatin1Char('=') && first != QLatin1Char('+') && first != QLatin1Char('-') &&
        first != QLatin1Char('@'))
        return false;
    return !IsPlainNumber(cell);
}

QString CsvCell(const QString &text)
{
    const QString cell = ReadAsFormula(text) ? QLatin1Char('\'') + text : text;
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString CsvNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    if (decimals < 0)
        return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    // Rounded as the windows round what they show (half away from zero, at
    // the value as typed), and never with a sign on a zero.
    QString picture = QStringLiteral("0");
    if (decimals > 0)
        picture += QLatin1Char('.') + QString(std::min(decimals, 15), QLatin1Char('0'));
    return FormatFloat(picture, value).replace(DecimalSeparator(), QLatin1Char(','));
}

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
    QString reason;
    if (WriteFileWhole(path, CsvText(rows), &reason))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path) +
                 QStringLiteral(": ") + reason;
    return false;
}

QString AskCsvFileName(QWidget *parent, const QString &suggestedName)
{
    const QString path =
        FileNameHook()
            ? FileNameHook()(parent, suggestedName)
            : QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить таблицу"),
                                           ExportPath(suggestedName),
                                           QStringLiteral("Файлы CSV (*.csv);;Все файлы (*)"));
    RememberExportFolder(path);
    return path;
}

CsvFileNameHook SetCsvFileNameHook(CsvFileNameHook hook)
{
    return std::exchange(FileNameHook(), std::move(hook));
}
