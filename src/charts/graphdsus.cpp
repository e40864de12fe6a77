#include "charts/graphdsus.h"

namespace {

constexpr TTrendSeriesDesign DividerSeries[] = {
    {u"DSUS", {}, clBlue, 0, 0},
};

constexpr TTrendChartDesign Charts[] = {
    {.Name = u"LevelGraphDSUS",
     // The unit over the value scale.
     .Title = u"            %",
     .YMin = 0,
     .YMax = 101,
     .YLabelStep = 10,
     .Series = DividerSeries,
     .TitleName = u"LabelTitle4",
     .TitleAlignment = taLeftJustify},
};

constexpr TTrendWindowDesign DSUS = {
    .Name = u"FormGraphDSUS",
    .ClassName = u"TFormGraphDSUS",
    .Caption = u"График работы делителя потока суспензии",
    .Title = u"График работы делителя потока суспензии",
    .Color = clMoneyGreen,
    .PanelColor = clSkyBlue,
    .ChartColor = clSkyBlue,
    .Width = 882,
    .GraphSubWidth = 40,
    .LegendWidth = 60,
    .PrintTemplate = u"PrintWeb1.html",
    .PicturePrefix = u"DIV_pic",
    // Ten seconds after the levels' window, twenty after the process
    // parameters'.
    .TimerPhaseMs = 20000,
    .Charts = Charts,
    // Room for the time labels and the cursor bar below them.
    .GraphSubHeight = 55,
    .SeriesColor = clBlue,
    .SeriesWidth = 2,
    .PrintChartTitles = false,
    .PointWindow = false,
    .CursorValueCaption = u"Положение делителя потока:",
    // A closed divider reads "0.0 %"; only a slot without data is blank.
    .CursorValueFormat = u"##0.0 %",
};

} // namespace

TFormGraphDSUS::TFormGraphDSUS(const TLinks &links, QWidget *parent)
    : TTrendWindow(DSUS, links, parent)
{
}
