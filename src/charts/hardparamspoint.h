#pragma once

#include "charts/pointwindow.h"

// The values at the cursor of the process-parameter trends: the density,
// its set-point and the dilution valve.
class TFormHardParamsPoint : public TPointWindow
{
    Q_OBJECT

public:
    TFormHardParamsPoint(TTrendWindow &owner, TActiveChild activeChild, QWidget *parent = nullptr);

    // The point window of `trend`, made on the first "Показать цифровые
    // значения" as a tool window of `mainWindow`.
    static TPointWindowLink *Attach(TTrendWindow &trend, QWidget *mainWindow,
                                    TActiveChild activeChild);
};
