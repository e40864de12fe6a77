#pragma once

#include "mnemo/mnemoshell.h"

#include <functional>

class TLinkPoll;
struct TColorSettings;

// What the diagram reads of the main window, built from its parts: the
// current sample and the lamp of the live poll, the colour sets of the
// colour settings, the two set-point commands and the event ring.
class TMainShell : public TMnemoShell
{
public:
    TMainShell(const TLinkPoll &poll, const TColorSettings &colors,
               std::function<void()> densityCommand, std::function<void()> levelCommand);

    bool SampleOpen() const override;
    std::optional<double> SampleValue(const QString &column) const override;
    bool LampRed() const override;
    TColorSet OnColors() const override;
    TColorSet OffColors() const override;
    void RunDensityCommand() override;
    void RunLevelCommand() override;
    void ReportFault(const QString &text) override;

private:
    const TLinkPoll &m_poll;
    const TColorSettings &m_colors;
    std::function<void()> m_densityCommand;
    std::function<void()> m_levelCommand;
};
