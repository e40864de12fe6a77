#include "app/mainshell.h"

#include "app/config.h"
#include "app/formmain.h"
#include "core/eventlog.h"
#include "core/linkpoll.h"

bool TMainShell::SampleOpen() const
{
    // The sample is a copy kept from the last whole poll.
    return !m_main.CurrentSample().IsEmpty();
}

std::optional<double> TMainShell::SampleValue(const QString &column) const
{
    return m_main.CurrentSample().Value(column);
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
