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
    // Operators type either separator; the C locale reads no group separator.
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QString typed = text.trimmed();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = locale.toDouble(typed, &ok);
    // The locale reads "inf" and "nan" as numbers; they make no SQL literal.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString SetPointRangeStatement(const TSetPoint &setPoint)
{
    return QStringLiteral("select ConstName, ConstVal from setup where ConstName in ('") +
           setPoint.Range + QStringLiteral("_MIN', '") + setPoint.Range + QStringLiteral("_MAX')");
}

std::optional<TSetPointRange> SetPointRangeOf(const TDbResult &result)
{
    if (!result.Ok || result.Sets.isEmpty())
        return std::nullopt;
    const TDbRows &rows = result.Sets.constLast();
    const int name = rows.Column(u"ConstName");
    const int value = rows.Column(u"ConstVal");
    if (name < 0 || value < 0)
        return std::nullopt;
    std::optional<double> low;
    std::optional<double> high;
    for (const QVariantList &row : rows.Rows) {
        if (row.value(value).isNull())
            continue;
        const QString constant = row.value(name).toString().trimmed();
        (constant.endsWith(QLatin1String("_MIN"), Qt::CaseInsensitive) ? low : high) =
            row.value(value).toDouble();
    }
    if (!low || !high || *low > *high)
        return std::nullopt;
    return TSetPointRange{*low, *high};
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
