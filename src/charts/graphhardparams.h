#pragma once

#include "platform/form.h"

// Trends of the suspension density against its set-point and of the dilution valve.
class TFormGraphHardParams : public TForm
{
    Q_OBJECT

public:
    explicit TFormGraphHardParams(QWidget *parent = nullptr);
};
