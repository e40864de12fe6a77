#pragma once

#include "platform/datetime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TDbWorker;
class TTrendLoader;
struct TTrendRows;
struct TTrendWindowDesign;

// The CSV export of a trend window: the samples of a period fetched on the
// loads worker (by a loader of its own, so that the charts' loads go on),
// written as the time and the window's columns under their titles.
class TTrendCsvExport : public QObject
{
    Q_OBJECT

public:
    // The columns are the window's series, chart after chart.
    TTrendCsvExport(TDbWorker &worker, const TTrendWindowDesign &design, QObject *parent = nullptr);

    // Fetches the samples from `start` to `stop` and writes them to `path`.
    void Save(const QString &path, TDateTime start, TDateTime stop);

Q_SIGNALS:
    // The export ended: `fault` is empty when the file was written. A file
    // that could not be written has been said in a message; a load that
    // failed (`loadFailed`) is left to the window to tell.
    void Finished(const QString &fault, bool loadFailed);

private:
    void RowsArrived(const TTrendRows &rows);
    void LoadEnded(const QString &error);

    QStringList m_titles;
    TTrendLoader *m_loader;
    QString m_path;
    QList<QStringList> m_rows;
};
