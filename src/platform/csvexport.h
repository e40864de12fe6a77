#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the windows save as CSV, in the form a plant engineer opens in a
// spreadsheet: UTF-8 with a byte order mark, cells separated by ";", lines
// ended by CR LF. A cell that begins with "=", "+", "-" or "@" and is not a
// plain number ("-3,5", "-12") gets a leading apostrophe, so that the
// spreadsheet shows it as text and never runs it as a formula. A cell
// holding ";", a quote or a line break is quoted, with its quotes doubled.
QByteArray CsvText(const QList<QStringList> &rows);

// A number as a spreadsheet with Russian settings reads one: no group
// separator, a decimal comma, `decimals` digits after it, or the shortest
// form that gives the value back when `decimals` is negative ("1886,3",
// "-0,5", "1500"). Every CSV file of the program writes its numbers so.
QString CsvNumber(double value, int decimals = -1);

// Writes CsvText(rows) into `path` through WriteFileWhole: a failed save
// leaves the file that was there. False with `error` set in words when it
// cannot be written.
bool WriteCsvFile(const QString &path, const QList<QStringList> &rows, QString *error);

// Asks where to save a CSV file, offering `suggestedName` in the export
// folder, which then follows the choice; empty when the operator cancels. Goes through a
// replaceable hook, so that a test names the file instead of the operator.
QString AskCsvFileName(QWidget *parent, const QString &suggestedName);

using CsvFileNameHook = std::function<QString(QWidget *parent, const QString &suggestedName)>;
// Installs a hook and returns the previous one; an empty hook restores the
// real dialog.
CsvFileNameHook SetCsvFileNameHook(CsvFileNameHook hook);
