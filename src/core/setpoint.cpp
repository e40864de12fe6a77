#include "core/setpoint.h"

#include "core/dbworker.h"

#include <QLocale>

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

namespace {

// Asked first on the same session: a server that does not answer this is
// never sent the command, so the operator can be told it was not written.
const QString LinkCheck = QStringLiteral("select 1");

} // namespace

QString SetPointRefusal(const TDbResult &result, double value)
{
    if (result.Ok)
        return {};
    if (!result.LinkLost && !result.Error.trimmed().isEmpty())
        return result.Error;
    const QString number = FormatSqlNumber(value);
    QString text = result.Sets.isEmpty()
                       ? QStringLiteral("Сервер базы данных не отвечает или связь с ним "
                                        "потеряна.\nЗадание ") +
                             number + QStringLiteral(" не записано.")
                       : QStringLiteral("Связь с сервером базы данных потеряна во время записи "
                                        "задания.\nЗаписано ли задание ") +
                             number +
                             QStringLiteral(", неизвестно: проверьте его по текущим данным.");
    if (!result.Error.trimmed().isEmpty())
        text += QStringLiteral("\n(") + result.Error.trimmed() + QLatin1Char(')');
    return text;
}

void PostSetPointCommand(TDbWorker &worker, const TSetPoint &setPoint, double value,
                         QObject *context, std::function<void(const QString &refusal)> done)
{
    // Executed as text, not prepared: only a formatted number is joined in.
    const QString statement = SetPointStatement(setPoint, value);
    worker.Post(
        [statement](TDbSession &session) {
            if (session.Exec(LinkCheck))
                session.Exec(statement);
        },
        context,
        [value, done = std::move(done)](const TDbResult &result) {
            done(SetPointRefusal(result, value));
        });
}
