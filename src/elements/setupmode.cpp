/*
 * Holds the global set-up flag and has every listed window rebind after each switch.
 */
#include "elements/setupmode.h"

bool InteractiveSetupMode = false;

void SwitchInteractiveSetupMode(bool on, const QList<TSetupModeTarget *> &targets)
{
    InteractiveSetupMode = on;
    for (TSetupModeTarget *target : targets) {
        if (target)
            target->ApplySetupMode();
    }
}
