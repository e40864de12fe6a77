/*
 * Chooses the program's power-off control and sends its request: an installed control comes first,
 * a recording one stands in while the environment variable is set, and otherwise logind's PowerOff
 * method is called over the system bus. Each control keeps the reason of its last refusal in
 * m_refusal, which is emptied when a request is accepted.
 */
#include "platform/poweroff.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <utility>

namespace {

std::unique_ptr<PowerControl> &InstalledControl()
{
    // A function-local static, so the slot exists before any call, whatever the order of static
    // initialisation.
    static std::unique_ptr<PowerControl> control;
    return control;
}

} // namespace

bool SystemPowerControl::RequestPowerOff()
{
    QDBusInterface manager(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!manager.isValid()) {
        m_refusal = manager.lastError().message();
        // Some bus errors carry no message; the fixed text keeps Refusal() non-empty whenever this
        // path returns false.
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("нет связи с диспетчером входа в систему (logind)");
        return false;
    }
    // Not interactive: a power-off that needs a password is refused at once.
    const QDBusReply<void> reply = manager.call(QStringLiteral("PowerOff"), false);
    m_refusal = reply.isValid() ? QString() : reply.error().message();
    return reply.isValid();
}

bool RecordingPowerControl::RequestPowerOff()
{
    ++m_requests;
    // An empty m_refuseWith means accept; copying it makes Refusal() read as it does for the
    // system control.
    m_refusal = m_refuseWith;
    return m_refusal.isEmpty();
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
    // Returning the previous control lets a test put it back when it is done.
    return std::exchange(InstalledControl(), std::move(control));
}
