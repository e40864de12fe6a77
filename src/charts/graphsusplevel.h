#pragma once

#include "platform/form.h"

// Trends of the collector levels and their level-regulator valves.
class TFormGraphSuspLevel : public TForm
{
    Q_OBJECT

public:
    explicit TFormGraphSuspLevel(QWidget *parent = nullptr);
};
