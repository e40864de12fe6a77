#pragma once

#include "core/dbworker.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// What the benches against a private server share: the server their run
// script started (its port in VASTREL_DB_PORT), a plain connection to fill
// its tables, the mariadb command-line client's time for a statement, and
// the figures' arithmetic.

// The server's parameters, or none (with a message naming `script`) when the
// bench was not started through its script.
std::optional<TDbParams> BenchServer(const char *script);
// A plain connection to the server for filling tables; invalid (and the
// reason printed) when it cannot be opened.
QSqlDatabase OpenSetup(const TDbParams &params);
// Runs a statement on the setup connection; prints it and the reason when
// it fails.
bool Exec(QSqlDatabase db, const QString &statement);
// The mariadb command-line client running `statement` with its rows written
// to /dev/null, in ms; -1 (and the client's message printed) when it fails.
qint64 ClientMs(const TDbParams &params, const QString &statement);
qint64 Median(std::vector<qint64> values);
// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when missing.
long StatusKb(const char *key);
// The resident memory of this process in kB.
qint64 ResidentKb();
// Starts a new high-water mark of the resident memory (VmHWM).
void ResetPeak();
