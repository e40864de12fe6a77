#include "charts/graphsusplevel.h"

namespace {

constexpr TTrendSeriesDesign LevelSeries[] = {
    {u"URKS", u"КС", clRed, 45, 59},
    {u"URNS", u"НС", clBlue, 84, 97},
    {u"URNS2", u"Текущий НС2", clGreen, 135, 150},
};

constexpr TTrendSeriesDesign ValveSeries[] = {
    {u"VODA2", u"Клапан НС", clRed, 45, 59},
    {u"VODA22", u"Клапан НС2", clBlue, 84, 97},
};

constexpr TTrendChartDesign Charts[] = {
    {u"LevelGraphSuspLevel", u"Уровни в сборниках суспензии, %", 0, 101, 10, LevelSeries},
    {u"LevelGraphKlapan", u"Положение  клапана регулятора уровня, %", 0, 101, 20, ValveSeries},
};

constexpr TTrendWindowDesign SuspLevel = {
    .Name = u"FormGraphSuspLevel",
    .ClassName = u"TFormGraphSuspLevel",
    .Caption = u"Графики изменения уровней в сборниках суспензии",
    .Title = u"Графики изменения уровней в сборниках суспензии",
    .Color = clMoneyGreen,
    .PanelColor = clCream,
    .ChartColor = clCream,
    .Width = 879,
    // Room beside the plot for "Текущий НС2" in the captions' bold 13-pixel
    // Arial.
    .GraphSubWidth = 100,
    .LegendWidth = 88,
    .PrintTemplate = u"PrintWeb2.html",
    .PicturePrefix = u"SL_pic",
    // Ten seconds after the process parameters, so that the two full
    // reloads never start together; the flow divider's may follow ten
    // seconds later still.
    .TimerPhaseMs = 10000,
    .Charts = Charts,
};

} // namespace

TFormGraphSuspLevel::TFormGraphSuspLevel(const TLinks &links, QWidget *parent)
    : TTrendWindow(SuspLevel, links, parent)
{
}
