#pragma once

#include <QString>

#include <memory>

// Asks the operating system to power the computer off.
class PowerControl
{
public:
    virtual ~PowerControl() = default;
    // True when the request was accepted; false with Refusal() saying why.
    virtual bool RequestPowerOff() = 0;
    QString Refusal() const { return m_refusal; }

protected:
    QString m_refusal;
};

// A plain power-off through the login manager (logind over the system bus):
// programs are asked to close, nothing is forced, and no password is asked
// for. Its answer decides: a refusal (no right to power off, no login
// manager) is reported, not taken for a power-off.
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
    // Later requests are counted and refused with `reason`.
    void Refuse(const QString &reason) { m_refuseWith = reason; }

private:
    int m_requests = 0;
    QString m_refuseWith;
};

// The power control of the program: the one installed with SetPowerControl,
// else a recording one while VASTREL_FAKE_POWEROFF is set, else the system's.
PowerControl &ThePowerControl();

// Installs a power control (empty: none) and returns the one installed before.
std::unique_ptr<PowerControl> SetPowerControl(std::unique_ptr<PowerControl> control);
