#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>

class TFormInputNewSet;
class TSQLConnection;

// One of the operator's set-points: the action that starts its command, the
// label of the input dialog and the column of control_vector that receives
// the value.
struct TSetPoint
{
    QLatin1String ActionName;
    QStringView Label;
    QLatin1String Column;
};

// The density of the magnetite suspension.
inline constexpr TSetPoint SetPointPLSZ{QLatin1String("ActionSetPLSZ"),
                                        u"Заданная плотность суспензии:", QLatin1String("_PLSZ")};
// The level in suspension collector НС.
inline constexpr TSetPoint SetPoint_URNSZ{
    QLatin1String("ActionSet_URNSZ"), u"Заданный уровнь в сборнике НС:", QLatin1String("_URNSZ")};

// A finite number as an SQL literal: the shortest general form with up to 15
// significant digits, a point as decimal separator, never a group separator,
// exponent form for very large or small magnitudes (1450.5, 1500, -3, 1e+20).
QString FormatSqlNumber(double value);

// The number the operator typed, read with the decimal separator of the
// current locale (QLocale()); spaces around it are allowed. Nothing for text
// that is not a finite number, or that holds group separators or the other
// decimal separator.
std::optional<double> ParseSetPointText(const QString &text);

// The statement that records the command row: the server's time and user and
// the value in the set-point's column.
QString SetPointStatement(const TSetPoint &setPoint, double value);

// The operator's command for one set-point. On an open connection: asks for
// the value in `dialog`; when confirmed, refuses text that is not a number
// with an error box, otherwise writes the command row. A refused insert shows
// the server's message; nothing is retried. A closed connection does nothing.
void ExecuteSetPointCommand(TSQLConnection &connection, TFormInputNewSet &dialog,
                            const TSetPoint &setPoint);
