#include "charts/levelgraph.h"

#include "charts/autolimits.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"
#include "platform/random.h"
#include "platform/sound.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400;
// A time label step must exceed this (100 ms in days).
constexpr double LeastXLabelStep = 0.1 / SecondsPerDay;
// A slot length below this (10 ms in days) is ignored.
constexpr double LeastDataStep = 0.01 / SecondsPerDay;
// The least span the limit setters keep.
constexpr double LeastSpan = 0.001;
// A picture exported larger than this on a side is refused.
constexpr int MaxExportSide = 16384;

// Grid lines at (q0 + k) × step for k = 0, m, 2m, ... below `end`: m thins
// them to at most one line per pixel of `pixels`. Each value is computed
// from k, never by repeated addition, so a step too small to advance a
// double still ends.
struct TGridRun
{
    double Q0;
    double Step;
    qint64 Count = 0; // lines before the end
    qint64 Every = 1; // m

    double Value(qint64 k) const { return (Q0 + double(k)) * Step; }
};

TGridRun GridRun(double q0, double step, double end, int pixels)
{
    TGridRun run{q0, step};
    if (!(step > 0) || !std::isfinite(q0) || !std::isfinite(end) || !(run.Value(0) < end))
        return run;
    const double count = std::ceil(end / step - q0);
    if (!std::isfinite(count) || count > 1e15)
        return run;
    // The quotient may land one off where it is inexact.
    qint64 n = std::max<qint64>(qint64(count), 1);
    for (int i = 0; i < 2 && n > 1 && !(run.Value(n - 1) < end); ++i)
        --n;
    for (int i = 0; i < 2 && run.Value(n) < end; ++i)
        ++n;
    run.Count = n;
    const qint64 most = std::max(pixels, 1);
    if (n > most)
        run.Every = (n + most - 1) / most;
    return run;
}

int Trunc(double value)
{
    return PixelTrunc(value);
}

} // namespace

TLevelGraph::TLevelGraph(QWidget *parent)
    : TPanelElement(parent)
{
    for (TPen &pen : m_graphPens)
        Watch(pen);
    Watch(m_borderPen);
    Watch(m_labelNetPen);
    Watch(m_cursorPen);
    Watch(m_winLimitsPen);
    Watch(m_yScaleFont);
    Watch(m_xScaleFont);
    Watch(m_legendFont);
    Watch(m_legendStrings);
    setFocusPolicy(Qt::ClickFocus);
    // Room for the longest run, so that painting never allocates.
    m_run.reserve(2 * MaxSlots + 1);
    resize(400, 100);
}

TLevelGraph::~TLevelGraph()
{
    if (!m_iniName.isEmpty())
        SaveToIni();
}

void TLevelGraph::SetGraphCount(int count)
{
    Set(m_graphCount, std::clamp(count, 0, int(MaxGraphs)));
}

void TLevelGraph::SetCurrentGraph(int index)
{
    if (index >= 0 && index < MaxGraphs)
        m_currentGraph = index;
}

TPen *TLevelGraph::GetGraphPen(int index)
{
    return &m_graphPens[index >= 0 && index < MaxGraphs ? index : m_currentGraph];
}

const TPen *TLevelGraph::GetGraphPen(int index) const
{
    return &m_graphPens[index >= 0 && index < MaxGraphs ? index : m_currentGraph];
}

void TLevelGraph::SetDemoData(bool demo)
{
    if (demo == m_demoData)
        return;
    m_demoData = demo;
    if (demo)
        LoadDemoData();
    else
        ResetData();
    UpdateChanges();
}

void TLevelGraph::SetYMin(double value)
{
    if (!std::isfinite(value) || value == m_yMin)
        return;
    m_yMin = value;
    if (m_yMax - value < LeastSpan)
        m_yMax = value + LeastSpan;
    UpdateChanges();
}

void TLevelGraph::SetYMax(double value)
{
    if (!std::isfinite(value) || value == m_yMax)
        return;
    m_yMax = value;
    if (value - m_yMin < LeastSpan)
        m_yMin = value - LeastSpan;
    UpdateChanges();
}

void TLevelGraph::SetSecondStep(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    if (seconds < 0.01)
        seconds = 1;
    if (seconds == m_secondStep)
        return;
    m_secondStep = seconds;
    m_dataStep = seconds / SecondsPerDay;
    UpdateChanges();
}

void TLevelGraph::SetDataStep(TDateTime days)
{
    if (!std::isfinite(days) || days < LeastDataStep || days == m_dataStep)
        return;
    double seconds = days * SecondsPerDay;
    if (seconds > 1)
        seconds = std::trunc(seconds + 0.5);
    m_dataStep = days;
    m_secondStep = seconds;
    UpdateChanges();
}

void TLevelGraph::SetNewStopTime(TDateTime time)
{
    if (!std::isfinite(time) || time == m_newStopTime)
        return;
    m_newStopTime = time;
    m_newIntervalAccepted = false;
}

void TLevelGraph::SetNewCursorTime(TDateTime time)
{
    if (!std::isfinite(time) || time == m_newCursorTime)
        return;
    m_newCursorTime = time;
    m_newIntervalAccepted = false;
}

void TLevelGraph::SetNewIntervalAccepted(bool accepted)
{
    if (accepted == m_newIntervalAccepted)
        return;
    m_newIntervalAccepted = accepted;
    if (!accepted)
        return;
    SetCursorTime(m_newCursorTime);
    SetStartTime(m_newStartTime);
    SetStopTime(m_newStopTime);
}

namespace {

void ReadOnly(int number)
{
    MessageDlg(QStringLiteral("Это поле только для чтения %1.").arg(number),
               QStringLiteral("Справка"), mtWarning, mbOK, mbOK);
}

} // namespace

void TLevelGraph::SetIntervalSize(int)
{
    ReadOnly(1);
}

void TLevelGraph::SetIntervalPointCount(int)
{
    ReadOnly(2);
}

void TLevelGraph::SetDetectedYMin(double)
{
    ReadOnly(3);
}

void TLevelGraph::SetDetectedYMax(double)
{
    ReadOnly(4);
}

void TLevelGraph::SetArraySize(int size)
{
    if (size < 10 || size > MaxSlots) {
        ShowError(QStringLiteral("Допускаются целые числа в диапазоне от 10 до 3000"));
        return;
    }
    Set(m_arraySize, size);
}

void TLevelGraph::SetCursorType(int type)
{
    if (type >= nd_cursor_VLine && type <= nd_cursor_Cross)
        Set(m_cursorType, type);
}

void TLevelGraph::SetIniName(const QString &fileName)
{
    if (fileName == m_iniName)
        return;
    m_iniName = fileName;
    if (!fileName.isEmpty())
        LoadFromIni();
}

double TLevelGraph::SeriesRangeMin(int series) const
{
    return series >= 0 && series < MaxGraphs ? m_seriesRangeMin[series] : 0;
}

double TLevelGraph::SeriesRangeMax(int series) const
{
    return series >= 0 && series < MaxGraphs ? m_seriesRangeMax[series] : 0;
}

// The point store.

int TLevelGraph::SlotIndex(TDateTime time) const
{
    return TPointStore::SlotOf(TimeToIndex(time));
}

const PointSlot *TLevelGraph::Slot(int series, int index) const
{
    return m_store.Slot(series, index);
}

void TLevelGraph::AddPoint(int series, TDateTime time, double value, bool alarm)
{
    // A sample the store would refuse has its time left unmapped (no beep).
    if (series < 0 || series >= MaxGraphs || !std::isfinite(value))
        return;
    const int index = SlotIndex(time);
    if (index < m_intervalPointCount)
        m_store.Add(series, index, value, alarm);
}

double TLevelGraph::GetPoint(int series, TDateTime time) const
{
    return PointValue(series, time).value_or(-1);
}

std::optional<double> TLevelGraph::PointValue(int series, TDateTime time) const
{
    return m_store.Value(series, SlotIndex(time));
}

void TLevelGraph::DelPoint(int series, TDateTime time)
{
    m_store.Clear(series, SlotIndex(time));
}

void TLevelGraph::ResetGraph(int series)
{
    m_store.ResetSeries(series);
}

void TLevelGraph::ResetData()
{
    m_store.Reset();
}

// Coordinate mappings.

double TLevelGraph::TimeToIndex(TDateTime time) const
{
    const std::optional<double> index =
        TPointStore::TimeToIndex(time, m_startTime, m_stopTime, m_secondStep);
    if (!index) {
        Beep();
        return 0;
    }
    return *index;
}

double TLevelGraph::IndexToScreenX(double index) const
{
    return std::clamp(m_plotLeft + m_xPixelsPerIndex * index, double(m_plotLeft),
                      double(std::max(m_plotLeft, m_plotRight)));
}

double TLevelGraph::TimeToScreenX(TDateTime time) const
{
    return IndexToScreenX(TimeToIndex(time));
}

double TLevelGraph::YToScreen(double value) const
{
    const double y = m_plotBottom - (value - m_yMin) * m_yPixelsPerUnit;
    if (std::isnan(y))
        return m_plotBottom;
    return std::clamp(y, double(std::min(m_plotTop, m_plotBottom)), double(m_plotBottom));
}

double TLevelGraph::ScreenToIX(double x) const
{
    return m_xPixelsPerIndex > 0 ? (x - m_plotLeft) / m_xPixelsPerIndex : 0;
}

TDateTime TLevelGraph::ScreenToTime(double x) const
{
    const TDateTime time = m_startTime + m_secondStep * ScreenToIX(x) / SecondsPerDay;
    if (!std::isfinite(time)) {
        Beep();
        return Now();
    }
    return time;
}

double TLevelGraph::ScreenToY(double y) const
{
    return m_yPixelsPerUnit > 0 ? (m_plotBottom - y) / m_yPixelsPerUnit : 0;
}

double TLevelGraph::CalcStartNetPoint(double a, double step)
{
    if (!(step > 0) || a == 0)
        return 0;
    // Above zero the first line strictly after a, also when a/step comes out
    // a hair below a whole number.
    const double q = a > 0 ? std::floor(a / step + 1e-9) + 1 : std::nearbyint(a / step);
    return q * step;
}

double TLevelGraph::TranslateVal(double v, double lo, double hi, double outLo, double outHi)
{
    if (v <= lo)
        return outLo;
    if (v >= hi)
        return outHi;
    if (hi == lo)
        return outLo;
    return outLo + (v - lo) * (outHi - outLo) / (hi - lo);
}

// Geometry.

QRect TLevelGraph::PlotRect() const
{
    return QRect(QPoint(m_plotLeft, m_plotTop), QPoint(m_plotRight, m_plotBottom));
}

void TLevelGraph::CalcFactors()
{
    const double plotWidth = m_plotRight - m_plotLeft + 1;
    const double plotHeight = m_plotBottom - m_plotTop + 1;
    m_xPixelsPerIndex = m_intervalPointCount > 0 ? plotWidth / m_intervalPointCount : 0;
    const double span = m_yMax - m_yMin;
    m_yPixelsPerUnit = span > 0 ? plotHeight / span : 0;
    if (!std::isfinite(m_yPixelsPerUnit))
        m_yPixelsPerUnit = 0;
}

bool TLevelGraph::CalcRegion()
{
    const TBitmap &picture = const_cast<TLevelGraph *>(this)->Picture();
    const int W = picture.Width();
    const int H = picture.Height();
    m_plotLeft = m_graphLeft;
    m_plotTop = m_graphTop;
    m_plotRight = W - m_graphSubWidth;
    m_plotBottom = H - m_graphSubHeight;

    // Whole seconds; a microsecond of tolerance keeps an hour given in days
    // (1/24, not exact in binary) at 3600 s rather than 3599.
    const double seconds = std::trunc((m_stopTime - m_startTime) * SecondsPerDay + 1e-6);
    if (!std::isfinite(seconds) || seconds > INT_MAX) {
        Beep();
        m_intervalSize = 0;
        m_intervalPointCount = 0;
        CalcFactors();
        return false;
    }
    m_intervalSize = seconds > 0 ? int(seconds) : 0;
    m_intervalPointCount = 0;
    if (m_intervalSize > 0 && m_secondStep > 0)
        m_intervalPointCount =
            int(std::min(std::trunc(m_intervalSize / m_secondStep), double(MaxSlots)));
    CalcFactors();
    // An automatic step is chosen in the paint before anything uses it, so
    // whatever step is stored does not keep the chart from painting.
    const bool stepMissing = !m_autoYScale && m_yLabelStep <= 1e-100;
    if (m_intervalPointCount == 0 || stepMissing || m_xLabelStep <= LeastXLabelStep)
        return false;
    m_firstTimeLine = CalcStartNetPoint(m_startTime, m_xLabelStep);
    return true;
}

void TLevelGraph::UpdateChanges()
{
    m_needsRepaint = true;
    update();
}

// Painting.

void TLevelGraph::Paint(TCanvas &screen)
{
    TBitmap &picture = Picture();
    if (picture.Width() != width() || picture.Height() != height()) {
        picture.SetSize(width(), height());
        m_needsRepaint = true;
    }
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    if (m_needsRepaint) {
        // A paint that fails beeps once, not at every copy after it.
        m_needsRepaint = false;
        try {
            if (CalcRegion())
                PaintPicture(false);
        } catch (const EVastrelError &) {
            // A coordinate beyond any pixel, a time beyond any date.
            Beep();
        }
    }
    screen.Draw(0, 0, picture);
}

void TLevelGraph::resizeEvent(QResizeEvent *event)
{
    m_needsRepaint = true;
    TPanelElement::resizeEvent(event);
}

void TLevelGraph::PaintPicture(bool plain)
{
    TCanvas &canvas = *Picture().Canvas();
    if (plain) {
        canvas.Brush().SetBitmap(QImage());
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(clWhite);
        canvas.Pen().Assign(m_borderPen);
        canvas.Rectangle(0, 0, Picture().Width(), Picture().Height());
        canvas.Rectangle(m_plotLeft, m_plotTop, m_plotRight + 1, m_plotBottom + 1);
    } else {
        PaintBackGround(canvas, false);
    }
    // The limits first, then the factors the scales and series are drawn
    // with, so the picture agrees with the limits it shows.
    CheckAutoLimits();
    CalcFactors();
    PaintXScale(canvas, -1);
    PaintYScale(canvas);
    if (m_multiScaleMode)
        PaintMultiGraph(canvas);
    else
        PaintGraphs(canvas);
    PaintCursor(canvas);
}

void TLevelGraph::PaintBackGround(TCanvas &canvas, bool skipOuter)
{
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    if (!m_transparent && !skipOuter) {
        canvas.Brush().SetColor(m_backColor);
        canvas.FillRect(Rect(0, 0, Picture().Width(), Picture().Height()));
    }
    canvas.Brush().SetColor(m_graphBackColor);
    if (m_showBorder) {
        canvas.Pen().Assign(m_borderPen);
        canvas.Rectangle(m_plotLeft, m_plotTop, m_plotRight + 1, m_plotBottom + 1);
    } else {
        canvas.FillRect(Rect(m_plotLeft, m_plotTop, m_plotRight + 1, m_plotBottom + 1));
    }
}

void TLevelGraph::PaintYScale(TCanvas &canvas)
{
    if (!(m_yPixelsPerUnit > 0) || !(m_yLabelStep > 0))
        return;
    const double step = m_yLabelStep;
    // From the rounded centre down, a step at a time, while the line below
    // stays above YMin: q = min(centre, the first multiple above YMin).
    const double centre = std::nearbyint((m_yMin + m_yMax) * 0.5 / step);
    const double above = std::floor(m_yMin / step) + 1;
    if (!std::isfinite(centre) || !std::isfinite(above))
        return;
    double q = std::min(centre, above);
    for (int i = 0; i < 2 && q < centre && q * step <= m_yMin; ++i)
        ++q;
    for (int i = 0; i < 2 && (q - 1) * step > m_yMin; ++i)
        --q;
    const TGridRun run = GridRun(q, step, m_yMax, m_plotBottom - m_plotTop + 1);
    canvas.Pen().Assign(m_labelNetPen);
    canvas.Font().Assign(m_yScaleFont);
    for (qint64 k = 0; k < run.Count; k += run.Every) {
        const double v = run.Value(k);
        const int y = Trunc(YToScreen(v));
        canvas.MoveTo(m_plotLeft, y - 1);
        canvas.LineTo(m_plotRight, y - 1);
        if (m_showScaleY) {
            const QString text = FormatFloat(m_scaleYFormat, v);
            const QSize size = canvas.TextExtent(text);
            canvas.TextOut(m_plotLeft - size.width() - 4, y - size.height() / 2, text);
        }
        if (m_showRightScale) {
            const QString text =
                FormatFloat(m_scaleYFormat, m_rightYMin + double(k) * m_rightScaleStep);
            canvas.TextOut(m_plotRight + 4, y - canvas.TextHeight(text) / 2, text);
        }
    }
}

void TLevelGraph::PaintXScale(TCanvas &canvas, int limit)
{
    if (!(m_xPixelsPerIndex > 0) || !(m_xLabelStep > 0))
        return;
    const TGridRun run = GridRun(std::nearbyint(m_firstTimeLine / m_xLabelStep), m_xLabelStep,
                                 m_stopTime, m_plotRight - m_plotLeft + 1);
    canvas.Pen().Assign(m_labelNetPen);
    for (qint64 k = 0; k < run.Count; k += run.Every) {
        const TDateTime t = run.Value(k);
        const int x = Trunc(TimeToScreenX(t));
        canvas.MoveTo(x, m_plotTop);
        canvas.LineTo(x, m_plotBottom);
        if (!m_showScaleX)
            continue;
        canvas.Font().Assign(m_xScaleFont);
        const QString text = FormatDateTime(m_scaleXFormat, t);
        const int w = canvas.TextWidth(text);
        int xs = x - w / 2;
        if (xs < 0)
            xs = 2;
        if (xs + w > m_plotRight)
            xs = m_plotRight - w - 2;
        canvas.TextOut(xs, m_plotBottom + 2, text);
        if (!m_showLegend)
            continue;
        canvas.Font().Assign(m_legendFont);
        const int lines = std::min(m_graphCount, m_legendStrings.Count());
        for (int i = 0; i < lines; ++i) {
            const QString &legend = m_legendStrings[i];
            const PointSlot *slot = Slot(i, SlotIndex(t));
            if (legend.isEmpty() || !slot || !(slot->Present || slot->HasHigh))
                continue;
            const double y = YToScreen(GetPoint(i, t));
            if (!(m_plotTop < y && y < m_plotBottom))
                continue;
            const double y2 = y - m_legendFont.Size() - 4;
            if (m_plotTop < y2 && y2 < m_plotBottom)
                canvas.TextOut(x - canvas.TextWidth(legend) - 4, Trunc(y2), legend);
        }
    }

    if (!m_showScaleX)
        return;
    canvas.Font().Assign(m_xScaleFont);
    if (m_minXLabel) {
        const int x1 = Trunc(TimeToScreenX(m_firstTimeLine) - 2);
        const QString text = FormatDateTime(m_scaleXFormat, m_startTime);
        const int w = canvas.TextWidth(text);
        int xs = m_plotLeft - w / 2;
        if (x1 - w / 2 - 10 < xs + w)
            xs = x1 - w / 2 - w - 10;
        if (xs < 0)
            xs = 2;
        canvas.TextOut(xs, m_plotBottom + 2, text);
    }
    if (m_maxXLabel) {
        const QString text = FormatDateTime(m_scaleXFormat, m_stopTime);
        const int w = canvas.TextWidth(text);
        int xs = m_plotRight - w / 8;
        const int right = limit >= 1 ? limit : Picture().Width();
        if (xs + w > right)
            xs = right - w - 2;
        canvas.TextOut(xs, m_plotBottom + 2, text);
    }
}

void TLevelGraph::PaintGraphs(TCanvas &canvas)
{
    const int count = std::min(m_intervalPointCount, int(MaxSlots));
    for (int i = 0; i < m_graphCount; ++i) {
        const TPen &pen = m_graphPens[i];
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
        const auto &slots = m_store.Series(i);
        bool started = false;
        double lastX = 0;
        double end = 0;
        for (int j = 0; j < count; ++j) {
            const PointSlot &slot = slots[j];
            if (m_enablePresentArray && !slot.Present) {
                started = false;
                flush();
                continue;
            }
            const double y1 = YToScreen(slot.Low);
            const double x = IndexToScreenX(j);
            const double y2 = slot.HasHigh ? YToScreen(slot.High) : y1;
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
            const TColor color = slot.Alarm ? m_alarmColor : pen.Color();
            if (batched) {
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
        flush();
    }
}

void TLevelGraph::PaintMultiGraph(TCanvas &canvas)
{
    const int count = std::min(m_intervalPointCount, int(MaxSlots));
    for (int i = 0; i < m_graphCount; ++i) {
        const TPen &pen = m_graphPens[i];
        canvas.Pen().Assign(pen);
        const auto &slots = m_store.Series(i);
        bool started = false;
        for (int j = 0; j < count; ++j) {
            const PointSlot &slot = slots[j];
            if (m_enablePresentArray && !slot.Present) {
                started = false;
                continue;
            }
            const double value =
                TranslateVal(slot.Low, m_seriesRangeMin[i], m_seriesRangeMax[i], m_yMin, m_yMax);
            const int x = Trunc(IndexToScreenX(j));
            const int y = Trunc(YToScreen(value));
            canvas.Pen().SetColor(slot.Alarm ? m_alarmColor : pen.Color());
            if (started) {
                canvas.LineTo(x, y);
            } else {
                canvas.MoveTo(x, y);
                started = true;
            }
        }
    }
}

void TLevelGraph::PaintCursor(TCanvas &canvas)
{
    if (!m_showCursor)
        return;
    const auto line = [&](TDateTime time) {
        const int x = Trunc(TimeToScreenX(time));
        canvas.MoveTo(x, m_plotTop);
        canvas.LineTo(x, m_plotBottom);
    };
    canvas.Pen().Assign(m_cursorPen);
    line(m_cursorTime);
    canvas.Pen().Assign(m_winLimitsPen);
    if (m_winLeftLimitOK)
        line(m_winLeftLimit);
    if (m_winRightLimitOK)
        line(m_winRightLimit);
}

const QImage &TLevelGraph::ExportImage(int width, int height, bool plain)
{
    TBitmap &picture = Picture();
    picture.SetSize(1, 1);
    if (width < 1 || height < 1 || width > MaxExportSide || height > MaxExportSide) {
        Beep();
    } else {
        picture.SetSize(width, height);
        CalcRegion();
        try {
            PaintPicture(plain);
        } catch (const EVastrelError &) {
            Beep();
        }
    }
    m_needsRepaint = true;
    update();
    return picture.Image();
}

// The automatic limits.

void TLevelGraph::CheckAutoLimits()
{
    // The extremes of the slots in use; an empty slot counts as its zeros
    // unless EnablePresentArray skips it.
    const std::optional<TValueRange> extremes =
        m_store.Extremes(m_graphCount, m_intervalPointCount, m_enablePresentArray);

    const TAutoLimitSettings settings{.AutoYMin = m_autoYMin,
                                      .AutoYMax = m_autoYMax,
                                      .AutoYScale = m_autoYScale,
                                      .AutoYScaleFormat = m_autoYScaleFormat,
                                      .PositiveY = m_positiveY,
                                      .MinDeltaY = m_minDeltaY,
                                      .BestNetLineCount = m_bestNetLineCount};
    // Written directly: no setter's least span and no repaint.
    TValueLimits limits =
        AutoLimits(settings, {m_yMin, m_yMax, m_yLabelStep, m_scaleYFormat}, extremes);
    m_yMin = limits.YMin;
    m_yMax = limits.YMax;
    m_yLabelStep = limits.YLabelStep;
    m_scaleYFormat = std::move(limits.ScaleYFormat);
}

void TLevelGraph::LoadDemoData()
{
    if (m_intervalPointCount < 10 || !(m_dataStep > 0))
        return;
    const double span = m_yMax - m_yMin;
    const double step = span / m_intervalPointCount;
    RandomSeed(quint32(QDateTime::currentMSecsSinceEpoch()));
    for (int i = 0; i < m_graphCount; ++i) {
        double v = RandomNormal(span / 2, span / 6);
        double d = RandomNormal(step, step / 8);
        for (qint64 k = 0;; ++k) {
            const TDateTime t = m_startTime + double(k) * m_dataStep;
            // Beyond the slots in use nothing more is stored.
            if (!(t < m_stopTime) || SlotIndex(t) >= m_intervalPointCount)
                break;
            AddPoint(i, t, v, false);
            v += d;
            if (v > m_yMax || v < m_yMin)
                d = -d;
            v += d;
        }
    }
}

// The user's side.

void TLevelGraph::Change()
{
    if (m_onChange)
        m_onChange(this);
}

void TLevelGraph::KeyDown(int key)
{
    if (key == VK_LEFT) {
        if (m_cursorTime > m_startTime) {
            SetCursorTime(m_cursorTime - m_dataStep);
            setFocus();
            Change();
        }
    } else if (key == VK_RIGHT) {
        if (m_cursorTime < m_stopTime) {
            SetCursorTime(m_cursorTime + m_dataStep);
            setFocus();
            Change();
        }
    }
}

void TLevelGraph::MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if ((buttons & Qt::RightButton) && m_onMouseDown) {
        m_onMouseDown(this, buttons, shift, x, y);
        return;
    }
    SetCursorTime(ScreenToTime(x));
    setFocus();
    Change();
}

namespace {

int ArrowCode(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Left)
        return TLevelGraph::VK_LEFT;
    if (event.key() == Qt::Key_Right)
        return TLevelGraph::VK_RIGHT;
    return 0;
}

} // namespace

bool TLevelGraph::event(QEvent *event)
{
    // The arrows and the character keys are the chart's own, also inside
    // dialogs and windows whose short-cuts would take them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        const bool character =
            !key.text().isEmpty() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (ArrowCode(key) != 0 || character) {
            event->accept();
            return true;
        }
    }
    return TPanelElement::event(event);
}

void TLevelGraph::keyPressEvent(QKeyEvent *event)
{
    const int code = ArrowCode(*event);
    if (code == 0) {
        TPanelElement::keyPressEvent(event);
        return;
    }
    KeyDown(code);
    event->accept();
}

void TLevelGraph::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseDown(event->buttons(), event->modifiers(), at.x(), at.y());
    TPanelElement::mousePressEvent(event);
}

// The series pens file.

void TLevelGraph::LoadFromIni()
{
    const TIniFile ini(m_iniName);
    const QString section = objectName();
    for (int i = 0; i < MaxGraphs; ++i) {
        TPen &pen = m_graphPens[i];
        pen.SetWidth(ini.ReadInteger(section, QStringLiteral("pw%1").arg(i), pen.Width()));
        pen.SetColor(ini.ReadInteger(section, QStringLiteral("pc%1").arg(i), pen.Color()));
    }
}

void TLevelGraph::SaveToIni()
{
    TIniFile ini(m_iniName);
    const QString section = objectName();
    for (int i = 0; i < MaxGraphs; ++i) {
        ini.WriteInteger(section, QStringLiteral("pw%1").arg(i), m_graphPens[i].Width());
        ini.WriteInteger(section, QStringLiteral("pc%1").arg(i), m_graphPens[i].Color());
    }
    ini.UpdateFile();
}
