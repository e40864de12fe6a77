#include "app/mainshell.h"

#include "app/config.h"
#include "app/eventlog.h"
#include "app/formmain.h"
#include "app/linkpoll.h"

#include <QSqlRecord>

bool TMainShell::SampleOpen() const
{
    // The sample is a copy kept from the last successful poll.
    return !m_main.CurrentSample().IsEmpty();
}

std::optional<double> TMainShell::SampleValue(const QString &column) const
{
    const QSqlRecord &record = m_main.CurrentSample().Record();
    if (record.indexOf(column) < 0)
        return std::nullopt;
    bool ok = false;
    const double value = record.value(column).toDouble(&ok);
    // A NULL reads as 0, as the classic field does.
    if (!ok && !record.isNull(column))
        return std::nullopt;
    return ok ? value : 0.0;
}

bool TMainShell::LampRed() const
{
    return m_main.LampColor() == clRed;
}

TColorSet TMainShell::OnColors() const
{
    return m_main.FormConfig ? m_main.FormConfig->OnColors : DefaultColorSet();
}

TColorSet TMainShell::OffColors() const
{
    return m_main.FormConfig ? m_main.FormConfig->OffColors : DefaultColorSet();
}

void TMainShell::RunDensityCommand()
{
    m_main.ActionSetPLSZExecute();
}

void TMainShell::RunLevelCommand()
{
    m_main.ActionSet_URNSZExecute();
}

void TMainShell::ReportFault(const QString &text)
{
    ReportEvent(text, 0);
}
