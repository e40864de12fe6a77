#pragma once

#include "mnemo/editordialog.h"

class TBarrel;

// "Свойства индикатора уровня": the wall colour and width of a level
// indicator and the liquid's colours at the bottom and the top.
class TFormEditBarrel : public TLookEditDialog
{
    Q_OBJECT

public:
    explicit TFormEditBarrel(TEventReporter report = {}, QWidget *parent = nullptr);

    TBarrel *TestBarrel = nullptr;
    QPushButton *ButWallColor = nullptr;
    QPushButton *ButDownColor = nullptr;
    QPushButton *BitBtn1 = nullptr;
};
