#pragma once

#include "plant.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>

#include <memory>
#include <vector>

struct TSimulatorOptions
{
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 3306;
    QString User = QStringLiteral("root");
    QString Password;
    QString Database = QStringLiteral("vastrel");
    quint32 Seed = 0;
    // Days of history written before the live run, one sample a minute.
    int BackfillDays = 0;
    // Seconds between two live samples.
    int IntervalSeconds = 60;
    // After this many live seconds last_state is no longer refreshed (the
    // acquisition side hangs while the samples go on); negative: never.
    int StallAfterSeconds = -1;
};

// The acquisition side played against a MySQL database: it keeps the one
// last_state row fresh every second, writes pu_data samples and control_log
// messages, and takes each new control_vector row as a command. The process
// constants it works with live in table setup: written there with their
// defaults when the table is empty, read again every minute.
class TSimulator : public QObject
{
    Q_OBJECT

public:
    explicit TSimulator(const TSimulatorOptions &options, QObject *parent = nullptr);
    ~TSimulator() override;

    // Connects, creates the database and its tables where they are missing,
    // and reads the process constants (writing them first into an empty
    // table setup).
    bool Connect(QString *error);
    // One sample a minute over the back-fill days before `until`, starting
    // after the newest sample already stored.
    bool Backfill(const QDateTime &until, QString *error);
    // One second of live running at `now`; false when the database refused.
    bool Tick(const QDateTime &now);
    // Ticks once a second by the wall clock.
    void Start();

    const TPlant &Plant() const { return m_plant; }

    static QString InsertSamplesStatement(const std::vector<TPlantSample> &samples);

private:
    bool Exec(const QString &statement, QString *error);
    bool WriteMessages(const QDateTime &moment, QString *error);
    bool TakeCommands(QString *error);
    bool SeedConstants(QString *error);
    bool ReadConstants(QString *error);
    bool Reopen();

    TSimulatorOptions m_options;
    QString m_connectionName;
    TPlant m_plant;
    qint64 m_lastCommand = 0;
    QDateTime m_liveStart;
    QDateTime m_lastTick;
    QDateTime m_nextSample;
    QDateTime m_lastReopen;
    QDateTime m_constantsRead;
    TPlantConstants m_refused;
    bool m_broken = false;
    QTimer m_timer;
};
