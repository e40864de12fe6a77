#include "app/setpoint.h"

#include "app/connection.h"
#include "app/inputnewset.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

QString FormatSqlNumber(double value)
{
    // QString::number ignores the locale: always a point, never a group.
    return QString::number(value, 'g', 15);
}

std::optional<double> ParseSetPointText(const QString &text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // The locale reads "inf" and "nan" as numbers; they make no SQL literal.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString SetPointStatement(const TSetPoint &setPoint, double value)
{
    return QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, ") +
           setPoint.Column + QStringLiteral(" )\r\nVALUES ( Now(), USER(), ") +
           FormatSqlNumber(value) + QStringLiteral(" ) ");
}

void ExecuteSetPointCommand(TSQLConnection &connection, TFormInputNewSet &dialog,
                            const TSetPoint &setPoint)
{
    if (!connection.Connected())
        return;
    if (!dialog.Ask(setPoint.Label.toString()))
        return;
    const std::optional<double> value = ParseSetPointText(dialog.EditInput->text());
    if (!value) {
        ShowError(QStringLiteral("Правильно вводите числа."));
        return;
    }
    // A lost link gets one attempt to come back first; if it does not, the
    // operator sees the server's error.
    connection.EnsureLink();
    // Executed as text, not prepared: only a formatted number is joined in.
    QSqlQuery query(connection.Database());
    if (!query.exec(SetPointStatement(setPoint, *value))) {
        connection.StatementFailed(query.lastError());
        const QSqlError error = query.lastError();
        ShowError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
}
