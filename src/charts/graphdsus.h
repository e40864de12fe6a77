#pragma once

#include "platform/form.h"

// Trend of the suspension flow divider position.
class TFormGraphDSUS : public TForm
{
    Q_OBJECT

public:
    explicit TFormGraphDSUS(QWidget *parent = nullptr);
};
