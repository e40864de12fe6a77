/*
 * Paints a TLevelGraph onto a TCanvas one layer at a time, reading the chart's pens, fonts, flags
 * and point store, and its TGraphScales for every mapping from time, slot or value to pixels. Each
 * step sets the brush, pen and font it needs itself, so no step depends on what an earlier one
 * left on the canvas. Every step relies on the scales that the chart's last CalcRegion and
 * CalcFactors computed. Graphs is the only non-const step, because it reuses the member polygon
 * m_run to batch points.
 */
#include "charts/graphpainter.h"

#include "charts/graphscales.h"
#include "charts/levelgraph.h"
#include "platform/canvas.h"
#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"

#include <algorithm>
#include <cmath>

namespace {

// All pixel coordinates in this file go through this one conversion, so grid lines, labels and
// series round alike.
int Trunc(double value)
{
    return PixelTrunc(value);
}

} // namespace

TGraphPainter::TGraphPainter(const TLevelGraph &chart)
    : m_chart(chart)
{
    // A run holds one starting point plus at most two points per slot, so this capacity is never
    // exceeded.
    m_run.reserve(2 * TLevelGraph::MaxSlots + 1);
}

void TGraphPainter::BackGround(TCanvas &canvas, QSize picture, bool skipOuter) const
{
    const TGraphScales &s = m_chart.Scales();
    // Clearing the bitmap and forcing a solid style discards any brush pattern left over from
    // earlier drawing.
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    if (!m_chart.Transparent() && !skipOuter) {
        canvas.Brush().SetColor(m_chart.BackColor());
        canvas.FillRect(Rect(0, 0, picture.width(), picture.height()));
    }
    canvas.Brush().SetColor(m_chart.GraphBackColor());
    // Rectangle both fills with the brush and frames with the pen, while FillRect only fills. The
    // +1 takes in the inclusive right and bottom plot edges.
    if (m_chart.ShowBorder()) {
        canvas.Pen().Assign(*m_chart.BorderPen());
        canvas.Rectangle(s.PlotLeft(), s.PlotTop(), s.PlotRight() + 1, s.PlotBottom() + 1);
    } else {
        canvas.FillRect(Rect(s.PlotLeft(), s.PlotTop(), s.PlotRight() + 1, s.PlotBottom() + 1));
    }
}

void TGraphPainter::PlainBackGround(TCanvas &canvas, QSize picture) const
{
    const TGraphScales &s = m_chart.Scales();
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.Pen().Assign(*m_chart.BorderPen());
    canvas.Rectangle(0, 0, picture.width(), picture.height());
    // The plot frame is drawn over the white picture rectangle, so the plot keeps a white
    // background.
    canvas.Rectangle(s.PlotLeft(), s.PlotTop(), s.PlotRight() + 1, s.PlotBottom() + 1);
}

void TGraphPainter::YScale(TCanvas &canvas) const
{
    const TGraphScales &s = m_chart.Scales();
    const double step = m_chart.YLabelStep();
    // Written as !(x > 0), so a NaN factor or step also draws nothing.
    if (!(s.YPixelsPerUnit() > 0) || !(step > 0))
        return;
    const TGridRun run = s.ValueLines(step);
    canvas.Pen().Assign(*m_chart.LabelNetPen());
    canvas.Font().Assign(*m_chart.YScaleFont());
    const QString &picture = m_chart.ScaleYFormat();
    // With YLabelStep 100 on 1700..2501, ValueLines gives q0 = 18 and Count = 8, so lines sit at
    // 1800, 1900, … 2500 for k = 0..7.
    for (qint64 k = 0; k < run.Count; k += run.Every) {
        const double v = run.Value(k);
        const int y = Trunc(s.YToScreen(v));
        // Each line is drawn one pixel above the mapped value, and the left label is right-aligned
        // 4 px short of the plot and centred on the line.
        canvas.MoveTo(s.PlotLeft(), y - 1);
        canvas.LineTo(s.PlotRight(), y - 1);
        if (m_chart.ShowScaleY()) {
            const QString text = FormatFloat(picture, v);
            const QSize size = canvas.TextExtent(text);
            canvas.TextOut(s.PlotLeft() - size.width() - 4, y - size.height() / 2, text);
        }
        if (m_chart.ShowRightScale()) {
            // The right label is counted from k rather than from the value, so it reads RightYMin
            // at the run's first line and grows by RightScaleStep per line. Thinning with Every >
            // 1 skips labels on both scales alike.
            const QString text =
                FormatFloat(picture, m_chart.RightYMin() + double(k) * m_chart.RightScaleStep());
            canvas.TextOut(s.PlotRight() + 4, y - canvas.TextHeight(text) / 2, text);
        }
    }
}

void TGraphPainter::XScale(TCanvas &canvas, QSize picture, int limit) const
{
    const TGraphScales &s = m_chart.Scales();
    const TDateTime step = m_chart.XLabelStep();
    if (!(s.XPixelsPerIndex() > 0) || !(step > 0))
        return;
    const TGridRun run = s.TimeLines(step);
    const QString &format = m_chart.ScaleXFormat();
    const TFont &legendFont = *m_chart.LegendFont();
    const TStringList &legends = *m_chart.LegendStrings();
    canvas.Pen().Assign(*m_chart.LabelNetPen());
    for (qint64 k = 0; k < run.Count; k += run.Every) {
        const TDateTime t = run.Value(k);
        const int x = Trunc(s.TimeToScreenX(t));
        canvas.MoveTo(x, s.PlotTop());
        canvas.LineTo(x, s.PlotBottom());
        // Without the X scale, only the vertical lines are drawn, with no labels or legends.
        if (!m_chart.ShowScaleX())
            continue;
        // Set on every pass because the legend text below switches the canvas to the legend font.
        canvas.Font().Assign(*m_chart.XScaleFont());
        const QString text = FormatDateTime(format, t);
        const int w = canvas.TextWidth(text);
        int xs = x - w / 2;
        if (xs < 0)
            xs = 2;
        if (xs + w > s.PlotRight())
            xs = s.PlotRight() - w - 2;
        canvas.TextOut(xs, s.PlotBottom() + 2, text);
        if (!m_chart.ShowLegend())
            continue;
        canvas.Font().Assign(legendFont);
        // Series i is labelled with legends[i]. Extra legend strings or extra series get no label.
        const int lines = std::min(m_chart.GraphCount(), legends.Count());
        for (int i = 0; i < lines; ++i) {
            const QString &legend = legends[i];
            const PointSlot *slot = m_chart.Slot(i, m_chart.SlotIndex(t));
            if (legend.isEmpty() || !slot || !(slot->Present || slot->HasHigh))
                continue;
            const double y = s.YToScreen(m_chart.GetPoint(i, t));
            // YToScreen clamps to the plot, so a value off the range lands on an edge and is
            // skipped by this strict test.
            if (!(s.PlotTop() < y && y < s.PlotBottom()))
                continue;
            // The legend goes one font size plus 4 px above the point and is right-aligned 4 px
            // left of the grid line. It is drawn only if that spot is also inside the plot.
            const double y2 = y - legendFont.Size() - 4;
            if (s.PlotTop() < y2 && y2 < s.PlotBottom())
                canvas.TextOut(x - canvas.TextWidth(legend) - 4, Trunc(y2), legend);
        }
    }

    if (!m_chart.ShowScaleX())
        return;
    canvas.Font().Assign(*m_chart.XScaleFont());
    // The start-time label is centred on the plot's left edge. If it would come within 10 px of
    // the first grid label (taken as equally wide), it is moved left to end 10 px before that
    // label. Example: PlotLeft 30, w 40, x1 50 gives xs 10; since 20 < 50, xs becomes -20 and is
    // then clamped to 2.
    if (m_chart.MinXLabel()) {
        const int x1 = Trunc(s.TimeToScreenX(s.FirstTimeLine()) - 2);
        const QString text = FormatDateTime(format, s.Limits.StartTime);
        const int w = canvas.TextWidth(text);
        int xs = s.PlotLeft() - w / 2;
        if (x1 - w / 2 - 10 < xs + w)
            xs = x1 - w / 2 - w - 10;
        if (xs < 0)
            xs = 2;
        canvas.TextOut(xs, s.PlotBottom() + 2, text);
    }
    if (m_chart.MaxXLabel()) {
        const QString text = FormatDateTime(format, s.Limits.StopTime);
        const int w = canvas.TextWidth(text);
        // The stop-time label starts w/8 left of the plot's right edge and is pulled back to end 2
        // px before `right`.
        int xs = s.PlotRight() - w / 8;
        const int right = limit >= 1 ? limit : picture.width();
        if (xs + w > right)
            xs = right - w - 2;
        canvas.TextOut(xs, s.PlotBottom() + 2, text);
    }
}

void TGraphPainter::Graphs(TCanvas &canvas)
{
    const TGraphScales &s = m_chart.Scales();
    // Capping at MaxSlots keeps slot indexing within the store whatever the interval gives.
    const int count = std::min(s.IntervalPointCount(), int(TLevelGraph::MaxSlots));
    const bool presentOnly = m_chart.EnablePresentArray();
    for (int i = 0; i < m_chart.GraphCount(); ++i) {
        const TPen &pen = *m_chart.GetGraphPen(i);
        canvas.Pen().Assign(pen);
        // A solid 1-pixel series goes out as one polyline per run of one
        // colour, the same pixels as its pieces drawn one by one; a dashed
        // or wide one piece by piece, each piece starting its dashes anew.
        const bool batched = pen.DrawnWidth() == 1 && pen.Style() == psSolid;
        QPolygon &run = m_run;
        run.clear();
        TColor runColor = pen.Color();
        const auto flush = [&] {
            if (run.size() >= 2) {
                canvas.Pen().SetColor(runColor);
                canvas.Polyline(run);
            }
            run.clear();
        };
        const auto &slots = m_chart.Store().Series(i);
        bool started = false;
        double lastX = 0;
        double end = 0;
        for (int j = 0; j < count; ++j) {
            const PointSlot &slot = slots[j];
            // With the present array in use, a missing slot ends the line: the run so far is drawn
            // and the next present slot starts a new line without joining.
            if (presentOnly && !slot.Present) {
                started = false;
                flush();
                continue;
            }
            const double y1 = s.YToScreen(slot.Low);
            const double x = s.IndexToScreenX(j);
            const double y2 = slot.HasHigh ? s.YToScreen(slot.High) : y1;
            // The first slot of a line only sets the starting point. A spread slot starts from its
            // High end.
            if (!started) {
                lastX = x;
                end = slot.HasHigh ? y2 : y1;
                started = true;
                continue;
            }
            // A spread slot is a vertical stroke entered at the extreme
            // nearer the previous point.
            const QPoint from(Trunc(lastX), Trunc(end));
            const int px = Trunc(x);
            QPoint via(px, Trunc(y1));
            QPoint to = via;
            if (!slot.HasHigh) {
                end = y1;
            } else if (std::abs(end - y1) < std::abs(end - y2)) {
                to = QPoint(px, Trunc(y2));
                end = y2;
            } else {
                via = QPoint(px, Trunc(y2));
                end = y1;
            }
            lastX = x;
            // A piece takes the colour of the slot it ends at.
            const TColor color = slot.Alarm ? m_chart.AlarmColor() : pen.Color();
            if (batched) {
                // A new run begins with the previous end point, so consecutive runs of different
                // colours join without a gap.
                if (run.isEmpty() || color != runColor) {
                    flush();
                    runColor = color;
                    run << from;
                }
                run << via;
                if (slot.HasHigh)
                    run << to;
                continue;
            }
            canvas.Pen().SetColor(color);
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(via.x(), via.y());
            if (slot.HasHigh)
                canvas.LineTo(to.x(), to.y());
        }
        // Draws the last run of the series, because the loop only flushes on a gap or a colour
        // change.
        flush();
    }
}

// Differs from Graphs: only Low is used, and each piece is drawn with MoveTo and LineTo, never
// batched.
void TGraphPainter::MultiGraph(TCanvas &canvas) const
{
    const TGraphScales &s = m_chart.Scales();
    const int count = std::min(s.IntervalPointCount(), int(TLevelGraph::MaxSlots));
    for (int i = 0; i < m_chart.GraphCount(); ++i) {
        const TPen &pen = *m_chart.GetGraphPen(i);
        canvas.Pen().Assign(pen);
        const auto &slots = m_chart.Store().Series(i);
        bool started = false;
        for (int j = 0; j < count; ++j) {
            const PointSlot &slot = slots[j];
            if (m_chart.EnablePresentArray() && !slot.Present) {
                started = false;
                continue;
            }
            // Clamped mapping. Example: a series range of 0..100 onto YMin 1700 and YMax 2500
            // turns 25 into 1700 + 25 × 800 / 100 = 1900.
            const double value =
                TGraphScales::TranslateVal(slot.Low, m_chart.SeriesRangeMin(i),
                                           m_chart.SeriesRangeMax(i), s.Limits.YMin, s.Limits.YMax);
            const int x = Trunc(s.IndexToScreenX(j));
            const int y = Trunc(s.YToScreen(value));
            // The colour is set before LineTo, so the piece leading into slot j takes slot j's
            // alarm colour.
            canvas.Pen().SetColor(slot.Alarm ? m_chart.AlarmColor() : pen.Color());
            if (started) {
                canvas.LineTo(x, y);
            } else {
                canvas.MoveTo(x, y);
                started = true;
            }
        }
    }
}

void TGraphPainter::Cursor(TCanvas &canvas) const
{
    if (!m_chart.ShowCursor())
        return;
    const TGraphScales &s = m_chart.Scales();
    // Each line spans the full plot height. TimeToScreenX clamps, so a time outside the interval
    // is drawn on a plot edge.
    const auto line = [&](TDateTime time) {
        const int x = Trunc(s.TimeToScreenX(time));
        canvas.MoveTo(x, s.PlotTop());
        canvas.LineTo(x, s.PlotBottom());
    };
    canvas.Pen().Assign(*m_chart.CursorPen());
    line(m_chart.CursorTime());
    canvas.Pen().Assign(*m_chart.WinLimitsPen());
    // Each limit line is drawn only while its OK flag holds, using the limits pen set just above.
    if (m_chart.WinLeftLimitOK())
        line(m_chart.WinLeftLimit());
    if (m_chart.WinRightLimitOK())
        line(m_chart.WinRightLimit());
}
