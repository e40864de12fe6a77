/*
 * Adapts the live poll, the colour settings, two command callbacks and the event ring to the
 * diagram's shell interface. Every query reads the referenced poll and settings at call time, so
 * they must outlive the shell.
 */
#include "app/mainshell.h"

#include "app/colorsettings.h"
#include "core/eventlog.h"
#include "core/linkpoll.h"

TMainShell::TMainShell(const TLinkPoll &poll, const TColorSettings &colors,
                       std::function<void()> densityCommand, std::function<void()> levelCommand)
    : m_poll(poll)
    , m_colors(colors)
    , m_densityCommand(std::move(densityCommand))
    , m_levelCommand(std::move(levelCommand))
{
}

bool TMainShell::SampleOpen() const
{
    // The sample is a copy kept from the last whole poll.
    return !m_poll.CurrentSample().IsEmpty();
}

std::optional<double> TMainShell::SampleValue(const QString &column) const
{
    // The optional is always filled here: whatever the sample gives for the column is passed on as
    // a value.
    return m_poll.CurrentSample().Value(column);
}

bool TMainShell::LampRed() const
{
    return m_poll.LampColor() == clRed;
}

TColorSet TMainShell::OnColors() const
{
    return m_colors.OnColors;
}

TColorSet TMainShell::OffColors() const
{
    return m_colors.OffColors;
}

void TMainShell::RunDensityCommand()
{
    m_densityCommand();
}

void TMainShell::RunLevelCommand()
{
    m_levelCommand();
}

void TMainShell::ReportFault(const QString &text)
{
    ReportEvent(text, 0);
}
