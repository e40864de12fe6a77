#pragma once

#include "platform/datetime.h"

#include <QList>

class QWidget;
class TBitmap;
class TTrendLegends;
class TLabel;
class TLevelGraph;
struct TTrendWindowDesign;

// The charts of a trend window, upper first, each with its title across its
// top: their look, their period of one-minute slots and their repaint. The
// window owns the widgets and takes the charts' input.
class TTrendChartSet
{
public:
    explicit TTrendChartSet(const TTrendWindowDesign &design);

    // The next chart of the design on `window`, with its title on it.
    TLevelGraph *Create(QWidget &window);
    const QList<TLevelGraph *> &Charts() const { return m_charts; }
    TLabel *Title(int index) const { return m_titles.at(index); }
    // The title across the top of its chart again (after the chart's
    // resize); false for a widget that is none of the charts.
    bool PlaceTitle(const QObject *chart);

    // The charts' interval for a period, cleared.
    void SetPeriod(TDateTime start, TDateTime lastSecond, int shift);
    void Repaint();
    // A load brought samples: a scale that tops out below 5 goes up to 5.
    void RaiseLowScales();
    // The printout's picture of chart `index`: 1000 x 500 on white with its
    // legend drawn in (beside the plot, as far from the picture's top and
    // right edges as on the screen, since the picture keeps the chart's
    // margins), saved as a bitmap at `path`; false when it cannot be written.
    bool SavePicture(int index, const TTrendLegends &legends, const QString &path) const;

    // The charts' period for a shift's first and last second: it ends a
    // second after the last one, in whole seconds.
    static TDateTime StopTime(TDateTime start, TDateTime lastSecond);

private:
    const TTrendWindowDesign &m_design;
    QList<TLevelGraph *> m_charts;
    QList<TLabel *> m_titles;
};
