/*
 * Exports a period's samples to CSV. The constructor builds one title per series of the design,
 * chart after chart, in the same order as the loader's columns from Columns. Save sets the path,
 * resets the buffered rows to the header line and starts a load. Each Rows batch appends one line
 * per sample, and at Finished the file is written and the buffer is cleared. Save and the
 * callbacks share the path and the buffer, so a Save made before Finished replaces both.
 */
#include "charts/trendcsv.h"

#include "charts/trenddesign.h"
#include "charts/trendloader.h"
#include "platform/csvexport.h"
#include "platform/dialogs.h"
#include "platform/formatdatetime.h"

namespace {

QStringList Columns(const TTrendWindowDesign &design)
{
    QStringList columns;
    for (const TTrendChartDesign &chart : design.Charts) {
        for (const TTrendSeriesDesign &series : chart.Series)
            columns << series.Column.toString();
    }
    return columns;
}

} // namespace

TTrendCsvExport::TTrendCsvExport(TDbWorker &worker, const TTrendWindowDesign &design,
                                 QObject *parent)
    : QObject(parent)
    , m_loader(new TTrendLoader(worker, Columns(design), this))
{
    for (const TTrendChartDesign &chart : design.Charts) {
        for (const TTrendSeriesDesign &series : chart.Series) {
            // The title of the column: what the window calls the curve, and
            // the field.
            QString title = chart.Title.toString().simplified();
            if (!series.Legend.isEmpty())
                title += QStringLiteral(": ") + series.Legend.toString().simplified();
            // For example, chart "Level" with legend "In" and column p1 gives "Level: In (p1)".
            m_titles << title + QStringLiteral(" (") + series.Column.toString() + QLatin1Char(')');
        }
    }
    m_loader->setObjectName(QStringLiteral("CsvLoader"));
    connect(m_loader, &TTrendLoader::Rows, this, &TTrendCsvExport::RowsArrived);
    connect(m_loader, &TTrendLoader::Finished, this,
            [this](const QString &error, qint64) { LoadEnded(error); });
}

void TTrendCsvExport::Save(const QString &path, TDateTime start, TDateTime stop)
{
    m_path = path;
    QStringList header = {QStringLiteral("Время")};
    header << m_titles;
    m_rows = {header};
    m_loader->Load(start, stop);
}

void TTrendCsvExport::RowsArrived(const TTrendRows &rows)
{
    for (qsizetype i = 0; i < rows.Count(); ++i) {
        QStringList line = {
            FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), rows.Times.at(i))};
        for (int c = 0; c < rows.Columns; ++c) {
            const double value = rows.Value(i, c);
            line << CsvNumber(value);
        }
        m_rows << line;
    }
}

void TTrendCsvExport::LoadEnded(const QString &error)
{
    QString fault;
    // A failed load writes no file and shows nothing here; the fault goes out with loadFailed set.
    // A failed write is shown at once.
    if (!error.isEmpty())
        fault = QStringLiteral("Данные для CSV не загружены: ") + error;
    else if (!WriteCsvFile(m_path, m_rows, &fault))
        ShowError(fault);
    // Cleared in every case, so the buffer holds no rows between exports.
    m_rows.clear();
    Q_EMIT Finished(fault, !error.isEmpty());
}
