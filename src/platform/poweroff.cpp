#include "platform/poweroff.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

namespace {

std::unique_ptr<PowerControl> &InstalledControl()
{
    static std::unique_ptr<PowerControl> control;
    return control;
}

} // namespace

bool SystemPowerControl::RequestPowerOff()
{
    return QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

bool RecordingPowerControl::RequestPowerOff()
{
    ++m_requests;
    return true;
}

PowerControl &ThePowerControl()
{
    if (const std::unique_ptr<PowerControl> &installed = InstalledControl())
        return *installed;
    if (qEnvironmentVariableIsSet("VASTREL_FAKE_POWEROFF")) {
        static RecordingPowerControl recording;
        return recording;
    }
    static SystemPowerControl system;
    return system;
}

std::unique_ptr<PowerControl> SetPowerControl(std::unique_ptr<PowerControl> control)
{
    return std::exchange(InstalledControl(), std::move(control));
}
