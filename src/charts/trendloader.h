#pragma once

#include "platform/datetime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TDbRequests;
struct TDbResult;
class TDbWorker;

// Samples of pu_data as the trend windows use them: the time of each row and
// the wanted columns, row after row. A NULL column is NaN (the charts take no
// NaN, so a missing value is not plotted).
struct TTrendRows
{
    int Columns = 0;
    QList<TDateTime> Times;
    // Times.size() × Columns values, row by row.
    QList<double> Values;

    qsizetype Count() const { return Times.size(); }
    double Value(qsizetype row, int column) const { return Values.at(row * Columns + column); }
};

// Loads the samples of a period on the loads worker:
// "select * from pu_data" + RecMomentFilter(start, stop) + " order by RecMoment".
// The window's thread never waits: rows come back in time order, in batches
// handed over at most every 250 ms while the server's answer is read, then
// Finished. A newer Load (or Cancel) makes the one still out stale: nothing
// more of it arrives.
class TTrendLoader : public QObject
{
    Q_OBJECT

public:
    // `columns` are the pu_data columns wanted, in the order of the values.
    TTrendLoader(TDbWorker &worker, const QStringList &columns, QObject *parent = nullptr);

    void Load(TDateTime start, TDateTime stop);
    void Cancel();
    // A load is out and still wanted.
    bool Loading() const;
    // The statement of the last Load.
    const QString &Statement() const;

    // The least time between two batches while rows are read.
    static constexpr int BatchIntervalMs = 250;
    // Another spacing of the batches (tests, to see many of them).
    void SetBatchInterval(int ms) { m_batchIntervalMs = ms; }

Q_SIGNALS:
    void Rows(const TTrendRows &rows);
    // The load ended: `error` is empty when it went well, else the reason in
    // words (the server's message, or that the server does not answer).
    void Finished(const QString &error, qint64 rowCount);

private:
    struct TLoad;

    void Finish(const TDbResult &result, TLoad &load, quint64 serial);

    TDbRequests *m_requests;
    QStringList m_columns;
    QString m_statement;
    int m_batchIntervalMs = BatchIntervalMs;
    // Counts Load and Cancel: what a signal emitted to a slot may change.
    quint64 m_serial = 0;
};
