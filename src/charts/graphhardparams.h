#pragma once

#include "charts/trendwindow.h"

// Trends of the suspension density against its set-point and of the dilution
// valve.
class TFormGraphHardParams : public TTrendWindow
{
    Q_OBJECT

public:
    explicit TFormGraphHardParams(const TLinks &links, QWidget *parent = nullptr);
};
