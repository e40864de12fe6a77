/*
 * Builds the charts of a trend window from its design and then drives them as a group. Create
 * makes the design's next chart, chosen by how many have been made so far, and a title label on
 * it, and appends both to two lists that share one index. PlaceTitle relies on that shared index
 * to stretch a chart's title again after a resize. SetPeriod gives every chart the same cleared
 * interval; Repaint, RaiseLowScales and SavePicture act only on charts already created. Create may
 * be called at most as many times as the design has charts.
 */
#include "charts/trendchartset.h"

#include "charts/levelgraph.h"
#include "charts/trenddesign.h"
#include "charts/trendlegends.h"
#include "core/global.h"
#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/pen.h"

#include <cmath>
#include <utility>

namespace {

constexpr int TitleHeight = 19;
constexpr int PrintWidth = 1000;
constexpr int PrintHeight = 500;

const QString PensFile = QStringLiteral(".\\GraphColors.INI");

} // namespace

TTrendChartSet::TTrendChartSet(const TTrendWindowDesign &design)
    : m_design(design)
{
}

TLevelGraph *TTrendChartSet::Create(QWidget &window)
{
    // The count of charts made so far picks the design entry: the first call builds chart 0 (the
    // upper one), the second builds chart 1.
    const int k = int(m_charts.size());
    const TTrendChartDesign &design = m_design.Charts[size_t(k)];
    auto *chart = new TLevelGraph(&window);
    chart->setObjectName(design.Name.toString());
    chart->BorderPen()->SetWidth(2);
    chart->SetBackColor(m_design.ChartColor);
    chart->SetGraphBackColor(clWhite);
    chart->SetGraphTop(20);
    chart->SetGraphLeft(50);
    chart->SetGraphSubWidth(m_design.GraphSubWidth);
    chart->SetGraphSubHeight(m_design.GraphSubHeight);
    chart->SetShowScaleY(true);
    chart->SetShowScaleX(true);
    chart->SetShowCursor(true);
    chart->SetShowBorder(true);
    chart->SetEnablePresentArray(true);
    chart->SetSecondStep(60);
    chart->SetDataStep(60 / SecsPerDay);
    chart->SetMinXLabel(true);
    chart->SetMaxXLabel(true);
    chart->LabelNetPen()->SetStyle(psDot);
    chart->XScaleFont()->SetFace(QStringLiteral("Times New Roman"), 16, clNavy);
    chart->YScaleFont()->SetFace(QStringLiteral("MS Sans Serif"), 13, clBlack);
    chart->SetScaleXFormat(QStringLiteral("hh:mm"));
    chart->SetScaleYFormat(QStringLiteral("###0"));
    chart->SetBestNetLineCount(4);
    // One graph per series of the design, so a chart with two series draws two curves.
    chart->SetGraphCount(int(design.Series.size()));
    chart->SetYMin(design.YMin);
    chart->SetYMax(design.YMax);
    chart->SetYLabelStep(design.YLabelStep);
    // The section of the pens is the chart's name, set above.
    chart->SetIniName(PensFile);
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    m_charts.append(chart);

    auto *title = new TLabel(chart);
    // Without a design name the title is numbered from 1, so the second chart's title is
    // LabelName2.
    title->setObjectName(design.TitleName.isEmpty() ? QStringLiteral("LabelName%1").arg(k + 1)
                                                    : design.TitleName.toString());
    title->SetAutoSize(false);
    title->SetTransparent(true);
    title->SetAlignment(design.TitleAlignment);
    title->Font()->SetFace(QStringLiteral("Arial"), 16, clNavy);
    title->SetCaption(design.Title.toString());
    // The chart's width at creation; PlaceTitle sets it again once the chart has been resized.
    title->setGeometry(0, 0, chart->width(), TitleHeight);
    m_titles.append(title);
    return chart;
}

bool TTrendChartSet::PlaceTitle(const QObject *chart)
{
    // The title sits at the same index as its chart because Create appends both together.
    const qsizetype k = m_charts.indexOf(chart);
    if (k < 0)
        return false;
    m_titles.at(k)->setGeometry(0, 0, m_charts.at(k)->width(), TitleHeight);
    return true;
}

TDateTime TTrendChartSet::StopTime(TDateTime start, TDateTime lastSecond)
{
    // ShiftPeriod's last second, 07:00:00 + 11:59:59, lies 0.4 ms below
    // 18:59:59 as a double; CalcRegion truncates the interval to whole
    // seconds, which would make it 43198 s and 719 slots, leaving the last
    // minute of the shift out. The period's whole seconds, counted with its
    // last one, give 43200 s exactly.
    return start + (std::round((lastSecond - start) * SecsPerDay) + 1) / SecsPerDay;
}

void TTrendChartSet::SetPeriod(TDateTime start, TDateTime lastSecond, int shift)
{
    const TDateTime stop = StopTime(start, lastSecond);
    // In days, so 1/24 is one hour between time labels, and two hours for a whole day.
    const TDateTime labelStep = (shift == WholeDay ? 2.0 : 1.0) / 24;
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        chart->SetXLabelStep(labelStep);
        chart->SetNewIntervalAccepted(false);
        chart->SetNewStartTime(start);
        chart->SetNewStopTime(stop);
        // The cursor starts mid-period: for 07:00 to 19:00 it is at 13:00.
        chart->SetNewCursorTime((start + stop) / 2);
        chart->SetNewIntervalAccepted(true);
        chart->ResetData();
        // The data is cleared before the region is calculated for the new interval, and the chart
        // is redrawn last.
        chart->CalcRegion();
        chart->UpdateChanges();
    }
}

void TTrendChartSet::Repaint()
{
    for (TLevelGraph *chart : std::as_const(m_charts))
        chart->UpdateChanges();
}

void TTrendChartSet::RaiseLowScales()
{
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        // A chart whose scale tops out at 2 goes to 5; one at 5 or above keeps its scale.
        if (chart->YMax() < 5)
            chart->SetYMax(5);
    }
}

bool TTrendChartSet::SavePicture(int index, const TTrendLegends &legends, const QString &path) const
{
    // The index must lie within the charts created, since at() takes it as given.
    TLevelGraph *chart = m_charts.at(index);
    TBitmap picture;
    picture.Assign(chart->ExportImage(PrintWidth, PrintHeight, true));
    legends.Draw(chart, picture);
    return picture.SaveToFile(path);
}
