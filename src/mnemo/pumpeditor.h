#pragma once

#include "mnemo/editordialog.h"

class TPump;

// "Свойства насоса:": the wall and fill colours and the wall width of a pump.
class TFormEditPump : public TLookEditDialog
{
    Q_OBJECT

public:
    explicit TFormEditPump(TEventReporter report = {}, QWidget *parent = nullptr);

    TPump *TestPump = nullptr;
    QPushButton *ButPenColor = nullptr;
    QPushButton *ButBrushColor = nullptr;
};
