#pragma once

#include <QList>

// While set, a click on a drawn element of the diagram or of a trend window
// opens the element's property editor instead of its usual action. The
// configuration window switches it; the windows read it when they bind
// their elements. Off at start.
extern bool InteractiveSetupMode;

// A window whose elements follow the set-up mode. Asked to bind its elements
// again (click handlers, cursors, saved looks) after every switch; it reads
// InteractiveSetupMode itself.
class TSetupModeTarget
{
public:
    virtual ~TSetupModeTarget() = default;
    virtual void ApplySetupMode() = 0;
};

// Sets InteractiveSetupMode, then asks the targets in the order given. A null
// entry stands for a window that does not exist and is skipped.
void SwitchInteractiveSetupMode(bool on, const QList<TSetupModeTarget *> &targets);
