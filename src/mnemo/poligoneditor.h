#pragma once

#include "mnemo/editordialog.h"

class TPoligon;

// "Свойства многоугольника:": the wall and fill colours and the wall width
// of a polygon, tried on an eight-pointed star.
class TFormEditPoligon : public TLookEditDialog
{
    Q_OBJECT

public:
    explicit TFormEditPoligon(TEventReporter report = {}, QWidget *parent = nullptr);

    TPoligon *TestPoligon = nullptr;
    QPushButton *ButPenColor = nullptr;
    QPushButton *ButBrushColor = nullptr;
};
