#pragma once

#include "mnemo/editordialog.h"

class TOutField;

// "Свойства поля вывода:": the fill, frame and font of a value field. Its
// picture belongs to the layout and is not edited.
class TFormOutFieldEdit : public TLookEditDialog
{
    Q_OBJECT

public:
    explicit TFormOutFieldEdit(TEventReporter report = {}, QWidget *parent = nullptr);

    TOutField *TestOutField = nullptr;
    QPushButton *ButBrushColor = nullptr;
    QPushButton *ButBorderColor = nullptr;
    QPushButton *ButFont = nullptr;

private:
    void ButFontClick();
};
