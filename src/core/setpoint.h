#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class QObject;
class TDbWorker;
struct TDbResult;

// One of the operator's set-points: the action that starts its command, the
// label of the input dialog, the column of control_vector that receives the
// value and, where the controller takes only a range of values, the name
// whose constants NAME_MIN and NAME_MAX in table setup give it.
struct TSetPoint
{
    QLatin1String ActionName;
    QStringView Label;
    QLatin1String Column;
    QLatin1String Range;
};

// The density of the magnetite suspension.
inline constexpr TSetPoint SetPointPLSZ{QLatin1String("ActionSetPLSZ"),
                                        u"Заданная плотность суспензии:", QLatin1String("_PLSZ"),
                                        QLatin1String("PLSZ")};
// The level in suspension collector НС.
inline constexpr TSetPoint SetPoint_URNSZ{QLatin1String("ActionSet_URNSZ"),
                                          u"Заданный уровнь в сборнике НС:",
                                          QLatin1String("_URNSZ"), QLatin1String()};

// The lowest and highest set-point the controller takes.
struct TSetPointRange
{
    double Min = 0;
    double Max = 0;
};

// A finite number as an SQL literal: the shortest general form with up to 15
// significant digits, a point as decimal separator, never a group separator,
// exponent form for very large or small magnitudes (1450.5, 1500, -3, 1e+20).
QString FormatSqlNumber(double value);

// The number the operator typed, with a point or a comma as its decimal
// separator, whatever the locale; spaces around it are allowed. Nothing for
// text that is not a finite number, or that holds group separators (a space,
// or a second separator).
std::optional<double> ParseSetPointText(const QString &text);

// The statement that reads the range of `setPoint` (which has a Range).
QString SetPointRangeStatement(const TSetPoint &setPoint);
// The range in the answer to SetPointRangeStatement: nothing when it failed,
// or when either end is missing or empty, or the ends are crossed.
std::optional<TSetPointRange> SetPointRangeOf(const TDbResult &result);

// The statement that records the command row: the server's time and user and
// the value in the set-point's column.
QString SetPointStatement(const TSetPoint &setPoint, double value);

// What the operator is told when the command row was not written: the
// server's own message when it refused the insert; when the server did not
// answer before the insert was sent, that it does not answer and the value
// was not written; when the link broke during the insert, that it is not
// known whether the value was written. Empty when the row was written.
QString SetPointRefusal(const TDbResult &result, double value);

// Posts the command on `worker` (the live-link worker): a short check that
// the session answers, then the insert of the command row. `done` gets
// SetPointRefusal of the answer on the posting thread, unless `context` is
// gone by then. Nothing is retried.
void PostSetPointCommand(TDbWorker &worker, const TSetPoint &setPoint, double value,
                         QObject *context, std::function<void(const QString &refusal)> done);
