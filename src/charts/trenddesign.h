#pragma once

#include "platform/color.h"
#include "platform/panel.h"

#include <QStringView>

#include <span>

class QWidget;
class TTrendWindow;

// One curve of a trend window: the pu_data column it shows and, when it has
// one, its legend on the chart (a caption over a flow arrow whose colour and
// width the curve takes).
struct TTrendSeriesDesign
{
    QStringView Column;
    // The caption of LabelLegend<chart><series>, both counted from 1; empty
    // for a curve without a legend.
    QStringView Legend;
    // The colour of ArrowLegend<chart><series>.
    TColor Color = clRed;
    // Tops of the caption and the arrow on the chart.
    int LabelTop = 0;
    int MarkTop = 0;
};

struct TTrendChartDesign
{
    // The chart's component name: the section of its pens and scale.
    QStringView Name;
    QStringView Title;
    double YMin = 0;
    double YMax = 0;
    double YLabelStep = 0;
    std::span<const TTrendSeriesDesign> Series;
    // The title label across the chart's top: "LabelName" + the chart's
    // number (from 1) when empty. A TAlignment.
    QStringView TitleName = {};
    int TitleAlignment = taCenter;
};

// What makes one trend window different from another: all of it is data.
struct TTrendWindowDesign
{
    // The component name; also the name of the settings file (+ ".INI").
    QStringView Name;
    // The class named in the event ring's texts.
    QStringView ClassName;
    QStringView Caption;
    QStringView Title;
    // The window, its top panel and the charts' surroundings.
    TColor Color = clMoneyGreen;
    TColor PanelColor = clMoneyGreen;
    TColor ChartColor = clMoneyGreen;
    // The window's width before the main window maximises it; 0 keeps it.
    int Width = 0;
    // The charts' margin right of the plot, which holds the legend: its
    // captions and arrows, LegendWidth wide, stand a few pixels right of the
    // plot's frame. The margin is wide enough for the longest caption.
    int GraphSubWidth = 80;
    int LegendWidth = 60;
    // The print template in TemplateDir and the pictures' name in TempDir
    // (prefix + chart index + ".bmp").
    QStringView PrintTemplate;
    QStringView PicturePrefix;
    // How much later than a window of phase 0 this window's timer ticks, so
    // that the trend windows' full reloads never start together.
    int TimerPhaseMs = 0;
    // Upper chart first; one or two.
    std::span<const TTrendChartDesign> Charts;
    // The margin below a chart's plot: the time labels' room, and the cursor
    // bar's. The two-chart windows arrange it themselves.
    int GraphSubHeight = 10;
    // The pen a chart's first series starts with; the legend arrows give the
    // series theirs.
    TColor SeriesColor = clRed;
    int SeriesWidth = 1;
    // The chart titles are placeholders of the printout (LabelName1, ...).
    bool PrintChartTitles = true;
    // The charts' popup offers the point window ("Показать цифровые
    // значения").
    bool PointWindow = true;
    // A window of one chart may write the cursor's time and its first
    // series' value in a bar at the bottom of the chart: the value's caption
    // and number picture; no bar when the caption is empty.
    QStringView CursorValueCaption = {};
    QStringView CursorValueFormat = {};
};

// What the set-up mode does to a trend window's drawn elements; the element
// editors of the program provide it. Without one the elements keep the look
// they were built with.
class TTrendElementBinding
{
public:
    virtual ~TTrendElementBinding() = default;
    // With InteractiveSetupMode on, a click on the arrow or caption opens its
    // editor and its cursor is the cross; with it off, this window's editor
    // click goes and the cursor is reset.
    virtual void BindEditorClick(TTrendWindow &window, QWidget &element) = 0;
    // The caption's font as the operator saved it.
    virtual void LoadCaptionFont(QWidget &label) = 0;
};
