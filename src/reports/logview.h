#pragma once

#include "platform/form.h"

// The event journal of the control system over a chosen date and shift.
class TFormLogView : public TForm
{
    Q_OBJECT

public:
    explicit TFormLogView(QWidget *parent = nullptr);
};
