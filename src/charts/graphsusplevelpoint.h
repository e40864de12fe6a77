#pragma once

#include "charts/pointwindow.h"

// The values at the cursor of the suspension-level trends: the three
// collector levels and the two level valves.
class TFormSuspLevelPoint : public TPointWindow
{
    Q_OBJECT

public:
    TFormSuspLevelPoint(TTrendWindow &owner, TActiveChild activeChild, QWidget *parent = nullptr);

    // The point window of `trend`, made on the first "Показать цифровые
    // значения" as a tool window of `mainWindow`.
    static TPointWindowLink *Attach(TTrendWindow &trend, QWidget *mainWindow,
                                    TActiveChild activeChild);
};
