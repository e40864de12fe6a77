#pragma once

#include "mnemo/colorgroups.h"

#include <QString>

#include <optional>

// What the mnemonic diagram needs from the main window: the current sample
// and the link lamp, the colour sets of the configuration, the set-point
// commands and the event ring. The main window implements it and hands it
// to the diagram; tests give a fake.
class TMnemoShell
{
public:
    virtual ~TMnemoShell() = default;

    // The current sample is there to be read (its query is open).
    virtual bool SampleOpen() const = 0;
    // A column of the current sample as a real number; nothing when the
    // sample has no such column or its value cannot be read.
    virtual std::optional<double> SampleValue(const QString &column) const = 0;
    virtual bool LampRed() const = 0;

    virtual TColorSet OnColors() const = 0;
    virtual TColorSet OffColors() const = 0;

    virtual void RunDensityCommand() = 0;
    virtual void RunLevelCommand() = 0;

    // A fault of work the operator did not start, for the event ring.
    virtual void ReportFault(const QString &text) = 0;
};
