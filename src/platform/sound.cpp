/*
 * Beep calls the installed hook if there is one, else the system beep, else nothing. Both
 * callables live in function-local statics that the setters replace.
 */
#include "platform/sound.h"

#include <utility>

namespace {

BeepHook &CurrentHook()
{
    static BeepHook hook;
    return hook;
}

BeepHook &SystemBeep()
{
    static BeepHook beep;
    return beep;
}

} // namespace

void Beep()
{
    if (const BeepHook &hook = CurrentHook())
        hook();
    else if (const BeepHook &beep = SystemBeep())
        beep();
}

BeepHook SetBeepHook(BeepHook hook)
{
    return std::exchange(CurrentHook(), std::move(hook));
}

void SetSystemBeep(BeepHook beep)
{
    SystemBeep() = std::move(beep);
}
