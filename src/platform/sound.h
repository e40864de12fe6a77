#pragma once

#include <functional>

// The standard system beep. It goes through one replaceable hook, so that a
// test can count beeps and nothing sounds on a build machine.
void Beep();

using BeepHook = std::function<void()>;

// Installs a new hook and returns the previous one; an empty hook restores
// the system beep.
BeepHook SetBeepHook(BeepHook hook);

// The sound itself, which only the window system can make: the program
// installs it once it has its application object. Without it the system
// beep is silent.
void SetSystemBeep(BeepHook beep);
