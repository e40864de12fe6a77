#pragma once

#include "mnemo/mnemoshell.h"

class TFormMain;

// The main window as the diagram sees it: the current sample and the lamp
// of the live poll, the colour sets of the configuration window, the
// set-point commands and the event ring.
class TMainShell : public TMnemoShell
{
public:
    explicit TMainShell(TFormMain &main)
        : m_main(main)
    {
    }

    bool SampleOpen() const override;
    std::optional<double> SampleValue(const QString &column) const override;
    bool LampRed() const override;
    TColorSet OnColors() const override;
    TColorSet OffColors() const override;
    void RunDensityCommand() override;
    void RunLevelCommand() override;
    void ReportFault(const QString &text) override;

private:
    TFormMain &m_main;
};
