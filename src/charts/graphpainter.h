#pragma once

#include <QPolygon>
#include <QSize>

class TCanvas;
class TLevelGraph;

// Draws a trend chart from its properties, its point store and its scales
// (as the last CalcRegion and CalcFactors left them), one step at a time;
// the chart decides the order and what comes between.
class TGraphPainter
{
public:
    explicit TGraphPainter(const TLevelGraph &chart);

    // The back colour over the picture (unless Transparent or skipOuter),
    // the plot rectangle in GraphBackColor, framed with ShowBorder.
    void BackGround(TCanvas &canvas, QSize picture, bool skipOuter) const;
    // White over the picture and the plot rectangle, both framed.
    void PlainBackGround(TCanvas &canvas, QSize picture) const;
    // The value grid lines with their labels on the left and, with
    // ShowRightScale, on the right.
    void YScale(TCanvas &canvas) const;
    // The time grid lines with their labels, the legends at them and the
    // labels of the interval's ends; the end label stays left of `limit`
    // (the picture's width when below 1).
    void XScale(TCanvas &canvas, QSize picture, int limit) const;
    // Every series on the chart's own value scale.
    void Graphs(TCanvas &canvas);
    // Every series mapped from its own range onto YMin .. YMax.
    void MultiGraph(TCanvas &canvas) const;
    // The cursor and the two limit lines.
    void Cursor(TCanvas &canvas) const;

private:
    const TLevelGraph &m_chart;
    // The points of one run of a series, as Graphs draws it; room for the
    // longest run, so that painting never allocates.
    QPolygon m_run;
};
