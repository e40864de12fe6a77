#pragma once

#include <QList>

class QWidget;
class TArrow;
class TBitmap;
class TLabel;
class TLevelGraph;
struct TTrendWindowDesign;

// The legends beside a trend window's charts: for each series that has one,
// its caption (LabelLegend<chart><series>, both counted from 1) over a flow
// arrow (ArrowLegend<chart><series>) whose colour and width the series'
// pen takes. They stand in the chart's margin right of the plot, a few pixels
// from its frame. The charts own the widgets.
class TTrendLegends
{
public:
    explicit TTrendLegends(const TTrendWindowDesign &design);

    // Creates the legends of chart `index` (from 0) on it and returns them,
    // caption before arrow, series after series.
    QList<QWidget *> Create(TLevelGraph &chart, int index);
    // Each legend beside its chart's plot, at the chart's right edge.
    void Place();
    // A caption that its place does not hold whole gets a smaller font.
    void FitFonts();
    // The series pens of each chart from the legend arrows: series 0 starts
    // in the design's first colour with the width of the pen before;
    // ArrowLegend<k+1><j> gives series j-1 its colour and width, up to the
    // first arrow missing.
    void SetPens(const QList<TLevelGraph *> &charts) const;
    // The legend of `chart` drawn into its picture (the printout's).
    void Draw(const TLevelGraph *chart, TBitmap &picture) const;

private:
    static void FitFont(TLabel &label);
    // ArrowLegend<chart><series>; null when there is none.
    const TArrow *Arrow(int chart, int series) const;

    const TTrendWindowDesign &m_design;
    QList<QWidget *> m_widgets;
};
