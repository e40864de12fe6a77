/*
 * Describes the heavy-media trend window purely as data: a density chart with its current and
 * set-point series and a dilution-valve chart with one series. The constructor hands this design
 * to TTrendWindow, which builds and runs the window from it.
 */
#include "charts/graphhardparams.h"

namespace {

constexpr TTrendSeriesDesign DensitySeries[] = {
    {u"PLS", u"Текущая", clRed, 45, 60},
    {u"PLSZ", u"Заданная", clBlue, 90, 105},
};

// The valve series is given no caption.
constexpr TTrendSeriesDesign ValveSeries[] = {
    {u"VODA1", {}, clRed, 0, 0},
};

constexpr TTrendChartDesign Charts[] = {
    {u"LevelGraphPLS", u"Плотность суспензии, кг/м3", 1700, 2501, 100, DensitySeries},
    {u"LevelGraphKlapan", u"Положение  клапана разбавления суспензии, %", 0, 101, 20, ValveSeries},
};

// A timer phase of 0 puts this window's reload first; the level window's design starts its own ten
// seconds later.
constexpr TTrendWindowDesign HardParams = {
    .Name = u"FormGraphHardParams",
    .ClassName = u"TFormGraphHardParams",
    .Caption = u"Параметры процесса обогащения в тяжелых средах",
    .Title = u"Графики параметров процесса обогащения в тяжелых средах",
    .Color = clMoneyGreen,
    .PanelColor = clMoneyGreen,
    .ChartColor = clMoneyGreen,
    .Width = 0,
    .GraphSubWidth = 80,
    // "Заданная" in the captions' bold 13-pixel Arial.
    .LegendWidth = 65,
    .PrintTemplate = u"PrintWeb2.html",
    .PicturePrefix = u"HP_pic",
    .TimerPhaseMs = 0,
    .Charts = Charts,
};

} // namespace

// All behaviour comes from the base class and the design above.
TFormGraphHardParams::TFormGraphHardParams(const TLinks &links, QWidget *parent)
    : TTrendWindow(HardParams, links, parent)
{
}
