#pragma once

#include "charts/trendwindow.h"

// The trend of the suspension flow divider's position: the one-chart trend
// window, with the cursor's time and the divider's position at the cursor
// in a bar under the chart (TTrendWindow::LevelGraphDSUSChange, the chart's
// change event), printed as one picture.
class TFormGraphDSUS : public TTrendWindow
{
    Q_OBJECT

public:
    explicit TFormGraphDSUS(const TLinks &links, QWidget *parent = nullptr);
};
