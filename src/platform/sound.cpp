#include "platform/sound.h"

#include <QApplication>

#include <utility>

namespace {

BeepHook &CurrentHook()
{
    static BeepHook hook;
    return hook;
}

} // namespace

void Beep()
{
    if (const BeepHook &hook = CurrentHook()) {
        hook();
        return;
    }
    // Without a window system there is nothing to beep with.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

BeepHook SetBeepHook(BeepHook hook)
{
    return std::exchange(CurrentHook(), std::move(hook));
}
