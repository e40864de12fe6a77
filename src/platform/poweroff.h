#pragma once

#include <memory>

// Asks the operating system to power the computer off.
class PowerControl
{
public:
    virtual ~PowerControl() = default;
    // True when the request was made.
    virtual bool RequestPowerOff() = 0;
};

// A plain power-off through the login manager: programs are asked to close,
// nothing is forced.
class SystemPowerControl : public PowerControl
{
public:
    bool RequestPowerOff() override;
};

// Counts requests and powers nothing off; used by tests and whenever the
// environment variable VASTREL_FAKE_POWEROFF is set.
class RecordingPowerControl : public PowerControl
{
public:
    bool RequestPowerOff() override;
    int Requests() const { return m_requests; }

private:
    int m_requests = 0;
};

// The power control of the program: the one installed with SetPowerControl,
// else a recording one while VASTREL_FAKE_POWEROFF is set, else the system's.
PowerControl &ThePowerControl();

// Installs a power control (empty: none) and returns the one installed before.
std::unique_ptr<PowerControl> SetPowerControl(std::unique_ptr<PowerControl> control);
