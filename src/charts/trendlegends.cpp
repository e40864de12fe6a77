/*
 * Builds, lays out and draws the legend widgets beside a trend window's charts from the window
 * design. Create makes a caption label and a coloured arrow for each series whose Legend is not
 * empty, names them by chart and series numbers, and appends them to one list. Place, FitFonts,
 * Draw and SetPens all walk that list. SetPens finds the arrows again only through the names
 * Create writes, so the two must keep the same pattern.
 */
#include "charts/trendlegends.h"

#include "charts/levelgraph.h"
#include "charts/trenddesign.h"
#include "elements/arrow.h"
#include "elements/legends.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/pen.h"

#include <algorithm>
#include <utility>

namespace {

// The legend's left edge lies this far right of the plot's.
constexpr int LegendPlotGap = 5;
constexpr int LegendLabelHeight = 15;
constexpr int LegendMarkHeight = 10;
constexpr int LegendArrowWidth = 3;

// Compares the exact class name of the object's meta-object, so a subclass of TLabel or TArrow
// does not match.
bool IsClass(const QObject *object, const char *className)
{
    return qstrcmp(object->metaObject()->className(), className) == 0;
}

} // namespace

TTrendLegends::TTrendLegends(const TTrendWindowDesign &design)
    : m_design(design)
{
}

QList<QWidget *> TTrendLegends::Create(TLevelGraph &chart, int index)
{
    QList<QWidget *> created;
    const TTrendChartDesign &design = m_design.Charts[size_t(index)];
    for (size_t j = 0; j < design.Series.size(); ++j) {
        const TTrendSeriesDesign &series = design.Series[j];
        if (series.Legend.isEmpty())
            continue;
        // Chart and series numbers counted from 1 and written side by side: chart 0, series 0
        // gives "11".
        const QString suffix = QStringLiteral("%1%2").arg(index + 1).arg(j + 1);
        auto *label = new TLabel(&chart);
        label->setObjectName(QStringLiteral("LabelLegend") + suffix);
        label->SetAutoSize(false);
        label->SetTransparent(true);
        TFont &font = *label->Font();
        font.SetName(QStringLiteral("Arial"));
        font.SetHeight(-13);
        font.SetStyle(TFontStyles(fsBold));
        font.SetColor(clBlack);
        label->SetCaption(series.Legend.toString());
        // Only the height position comes from the design; x stays 0 until Place moves the widget
        // beside the plot.
        label->setGeometry(0, series.LabelTop, m_design.LegendWidth, LegendLabelHeight);
        // A font the operator chose (the set-up mode's font dialog) is kept
        // in the settings as chosen, which is written right after the
        // change; what the chart shows fits its place.
        QObject::connect(
            label->Font(), &TFont::Changed, label, [label] { FitFont(*label); },
            Qt::QueuedConnection);
        auto *arrow = new TArrow(&chart);
        arrow->setObjectName(QStringLiteral("ArrowLegend") + suffix);
        arrow->SetColor(series.Color);
        arrow->SetArrowWidth(LegendArrowWidth);
        arrow->setGeometry(0, series.MarkTop, m_design.LegendWidth, LegendMarkHeight);
        created << label << arrow;
    }
    // Calling Create again for the same chart appends the new widgets after the old ones, and
    // Arrow then finds the old one first.
    m_widgets << created;
    return created;
}

void TTrendLegends::Place()
{
    for (QWidget *legend : std::as_const(m_widgets)) {
        // Uses each widget's own parent, so charts of different widths each keep their legends: a
        // chart 800 wide with GraphSubWidth 120 puts them at x = 680 + 5 = 685.
        const int plotRight = legend->parentWidget()->width() - m_design.GraphSubWidth;
        legend->move(plotRight + LegendPlotGap, legend->y());
    }
}

void TTrendLegends::FitFonts()
{
    for (QWidget *legend : std::as_const(m_widgets)) {
        // Only captions are fitted; arrows keep their size.
        if (IsClass(legend, "TLabel"))
            FitFont(*static_cast<TLabel *>(legend));
    }
}

void TTrendLegends::FitFont(TLabel &label)
{
    // The font's change notification comes back here once more and finds
    // the caption fitting.
    FitLegendFont(*label.Font(), label.ShownText(), label.size());
}

const TArrow *TTrendLegends::Arrow(int chart, int series) const
{
    const QString name = QStringLiteral("ArrowLegend%1%2").arg(chart).arg(series);
    const auto found =
        std::find_if(m_widgets.cbegin(), m_widgets.cend(), [&name](const QWidget *widget) {
            // The class check keeps any other widget that happens to carry the same name from
            // being cast to TArrow.
            return widget->objectName() == name && IsClass(widget, "TArrow");
        });
    return found == m_widgets.cend() ? nullptr : static_cast<const TArrow *>(*found);
}

void TTrendLegends::Draw(const TLevelGraph *chart, TBitmap &picture) const
{
    DrawLegends(chart, m_widgets, picture);
}

void TTrendLegends::SetPens(const QList<TLevelGraph *> &charts) const
{
    TPen pen;
    pen.SetColor(m_design.SeriesColor);
    pen.SetWidth(m_design.SeriesWidth);
    // One pen is reused for every chart: only its colour is reset for series 0, so a chart's
    // series 0 keeps the width the previous chart's last arrow left.
    for (int k = 0; k < charts.size(); ++k) {
        TLevelGraph *chart = charts.at(k);
        pen.SetColor(m_design.SeriesColor);
        chart->SetGraphPen(0, pen);
        // At most five arrows per chart; arrow 1 sets series 0 again, so when it exists it
        // overrides the design's colour and width.
        for (int j = 1; j <= 5; ++j) {
            const TArrow *arrow = Arrow(k + 1, j);
            if (!arrow)
                break;
            pen.SetWidth(arrow->ArrowWidth());
            pen.SetColor(arrow->Color());
            chart->SetGraphPen(j - 1, pen);
        }
    }
}
