#pragma once

#include "charts/trendwindow.h"

// Trends of the collector levels and their level-regulator valves.
class TFormGraphSuspLevel : public TTrendWindow
{
    Q_OBJECT

public:
    explicit TFormGraphSuspLevel(const TLinks &links, QWidget *parent = nullptr);
};
