/*
 * Implements the trend chart control, which keeps its samples in a point store and its interval
 * and value range in a set of scales. Setters check their values and mark the off-screen picture
 * stale. Paint redraws the picture only when it is stale: it computes the region, then
 * PaintPicture settles the automatic limits and the scale factors before the painter draws.
 * AddPoint and the other point calls map a time to a slot through the scales, so they depend on
 * the current StartTime and SecondStep. Keys and mouse clicks move the cursor and raise OnChange,
 * and the series pens are read from and written to an ini file.
 */
#include "charts/levelgraph.h"

#include "charts/autolimits.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/random.h"
#include "platform/sound.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// TDateTime counts days, so this converts between slot seconds and day fractions.
constexpr double SecondsPerDay = 86400;
// A slot length below this (10 ms in days) is ignored.
constexpr double LeastDataStep = 0.01 / SecondsPerDay;
// The least span the limit setters keep.
constexpr double LeastSpan = 0.001;
// A picture exported larger than this on a side is refused.
constexpr int MaxExportSide = 16384;

} // namespace

TLevelGraph::TLevelGraph(QWidget *parent)
    : TPanelElement(parent)
{
    // These are watched so that a change to any owned pen, font or the legend list marks the
    // picture stale.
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
    resize(400, 100);
}

// The pens are written only when IniName is not empty; a chart with no file saves nothing.
TLevelGraph::~TLevelGraph()
{
    if (!m_iniName.isEmpty())
        SaveToIni();
}

void TLevelGraph::SetGraphCount(int count)
{
    // Out-of-range counts are clamped, not refused: 20 becomes 16 and -3 becomes 0.
    Set(m_graphCount, std::clamp(count, 0, int(MaxGraphs)));
}

void TLevelGraph::SetCurrentGraph(int index)
{
    // An index outside 0..15 is dropped silently and CurrentGraph stays as it was.
    if (index >= 0 && index < MaxGraphs)
        m_currentGraph = index;
}

TPen *TLevelGraph::GetGraphPen(int index)
{
    // Any bad index falls back to the current series, so GetGraphPen(-1) and SetGraphPen(99, pen)
    // both address CurrentGraph's pen.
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
    // Turning demo mode off clears the whole store, including samples that did not come from the
    // demo.
    if (demo)
        LoadDemoData();
    else
        ResetData();
    MarkStale();
}

void TLevelGraph::SetYMin(double value)
{
    if (!std::isfinite(value) || value == m_scales.Limits.YMin)
        return;
    m_scales.Limits.YMin = value;
    // The other limit is pushed rather than the value refused: with YMax 10, SetYMin(9.9995)
    // leaves a span of 0.0005, so YMax becomes 10.0005.
    if (m_scales.Limits.YMax - value < LeastSpan)
        m_scales.Limits.YMax = value + LeastSpan;
    MarkStale();
}

void TLevelGraph::SetYMax(double value)
{
    if (!std::isfinite(value) || value == m_scales.Limits.YMax)
        return;
    m_scales.Limits.YMax = value;
    // A YMax set below YMin pulls YMin down to 0.001 under the new YMax.
    if (value - m_scales.Limits.YMin < LeastSpan)
        m_scales.Limits.YMin = value - LeastSpan;
    MarkStale();
}

void TLevelGraph::SetSecondStep(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    // Zero, negative and tiny steps all become one second, and the equality check runs after that
    // substitution, so SetSecondStep(0) while the step is already 1 does nothing.
    if (seconds < 0.01)
        seconds = 1;
    if (seconds == m_scales.Limits.SecondStep)
        return;
    m_scales.Limits.SecondStep = seconds;
    // The two step properties are kept consistent here: 60 s gives DataStep 60/86400 = 1/1440 day.
    m_dataStep = seconds / SecondsPerDay;
    MarkStale();
}

void TLevelGraph::SetDataStep(TDateTime days)
{
    // A step under 10 ms is ignored rather than clamped, so the old step stays.
    if (!std::isfinite(days) || days < LeastDataStep || days == m_dataStep)
        return;
    double seconds = days * SecondsPerDay;
    // Only SecondStep is rounded: 1.4 s gives SecondStep 1 while DataStep keeps 1.4/86400, and 0.5
    // s stays 0.5 in both.
    if (seconds > 1)
        seconds = std::trunc(seconds + 0.5);
    m_dataStep = days;
    m_scales.Limits.SecondStep = seconds;
    MarkStale();
}

void TLevelGraph::SetNewStopTime(TDateTime time)
{
    if (!std::isfinite(time) || time == m_newStopTime)
        return;
    m_newStopTime = time;
    // Clearing acceptance lets a later SetNewIntervalAccepted(true) apply the new staged values.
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
    // Only a change from false to true applies the staged values; true while already true does
    // nothing.
    if (!accepted)
        return;
    // Start and stop are stored without a repaint request; only the cursor setter goes through the
    // repainting path.
    SetCursorTime(m_newCursorTime);
    SetStartTime(m_newStartTime);
    SetStopTime(m_newStopTime);
}

namespace {

void ReadOnly(int number)
{
    // The number tells the operator which read-only property was written; the written value is
    // discarded.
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
    // The value is checked against MaxSlots, while the message names 3000 as a fixed text.
    if (size < 10 || size > MaxSlots) {
        ShowError(QStringLiteral("Допускаются целые числа в диапазоне от 10 до 3000"));
        return;
    }
    Set(m_arraySize, size);
}

void TLevelGraph::SetCursorType(int type)
{
    // A type outside the enumeration is dropped with no message.
    if (type >= nd_cursor_VLine && type <= nd_cursor_Cross)
        Set(m_cursorType, type);
}

void TLevelGraph::SetIniName(const QString &fileName)
{
    if (fileName == m_iniName)
        return;
    m_iniName = fileName;
    // Clearing the name loads nothing. The section is objectName, so the name must be set before
    // IniName.
    if (!fileName.isEmpty())
        LoadFromIni();
}

double TLevelGraph::SeriesRangeMin(int series) const
{
    // An out-of-range series reads as 0 rather than failing.
    return series >= 0 && series < MaxGraphs ? m_seriesRangeMin[series] : 0;
}

double TLevelGraph::SeriesRangeMax(int series) const
{
    return series >= 0 && series < MaxGraphs ? m_seriesRangeMax[series] : 0;
}

// The point store.

int TLevelGraph::SlotIndex(TDateTime time) const
{
    // The small bias in SlotOf keeps a time that lands just under a slot boundary in that slot: an
    // index of 2.9999997 gives slot 3.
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
    // Slots at or beyond IntervalPointCount are dropped here, so a sample after the interval's end
    // never reaches the store.
    if (index < m_scales.IntervalPointCount())
        m_store.Add(series, index, value, alarm);
}

double TLevelGraph::GetPoint(int series, TDateTime time) const
{
    // An empty slot and a stored -1 both return -1 here; PointValue tells them apart.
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

// The region and the picture.

bool TLevelGraph::CalcRegion()
{
    // The scales derive the plot rectangle, slot count and factors from the picture size, the
    // margins and the label steps.
    return m_scales.CalcRegion({.Picture = QSize(Picture().Width(), Picture().Height()),
                                .GraphLeft = m_graphLeft,
                                .GraphTop = m_graphTop,
                                .GraphSubWidth = m_graphSubWidth,
                                .GraphSubHeight = m_graphSubHeight,
                                .XLabelStep = m_xLabelStep,
                                .YLabelStep = m_yLabelStep,
                                .AutoYScale = m_autoYScale});
}

void TLevelGraph::Paint(TCanvas &screen)
{
    // The picture is resized only for a control explicitly hidden; a control that is merely not
    // shown yet still paints.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Nothing is drawn, but the region follows the control's size.
        TBitmap &picture = Picture();
        if (picture.Width() != width() || picture.Height() != height()) {
            picture.SetSize(width(), height());
            // The resized picture is stale, so the first paint after the control is shown redraws
            // it.
            MarkStale(false);
        }
        return;
    }
    // The lambda draws into the kept picture when it is stale. An error is caught inside the
    // lambda, so the picture still counts as drawn.
    PaintKept(screen, [this](TBitmap &) {
        // A paint that fails beeps once, not at every copy after it: the
        // picture counts as drawn.
        try {
            if (CalcRegion())
                PaintPicture(false);
        } catch (const EVastrelError &) {
            // A coordinate beyond any pixel, a time beyond any date.
            Beep();
        }
    });
}

void TLevelGraph::resizeEvent(QResizeEvent *event)
{
    // Any resize invalidates the picture, which must match the control's size.
    MarkStale(false);
    TPanelElement::resizeEvent(event);
}

void TLevelGraph::PaintPicture(bool plain)
{
    TCanvas &canvas = *Picture().Canvas();
    const QSize size(Picture().Width(), Picture().Height());
    // The plain background is the white one used for export.
    if (plain)
        m_painter.PlainBackGround(canvas, size);
    else
        m_painter.BackGround(canvas, size, false);
    // The limits first, then the factors the scales and series are drawn
    // with, so the picture agrees with the limits it shows.
    CheckAutoLimits();
    m_scales.CalcFactors();
    // The scales and series come before the cursor, so the cursor is drawn on top of the series.
    m_painter.XScale(canvas, size, -1);
    m_painter.YScale(canvas);
    if (m_multiScaleMode)
        m_painter.MultiGraph(canvas);
    else
        m_painter.Graphs(canvas);
    m_painter.Cursor(canvas);
}

const QImage &TLevelGraph::ExportImage(int width, int height, bool plain)
{
    TBitmap &picture = Picture();
    // The picture is shrunk first, so a refused size returns a 1×1 image rather than the last
    // screen picture.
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
    // The picture now holds the exported drawing, so it is marked stale to keep the next screen
    // paint from copying it.
    MarkStale();
    return picture.Image();
}

// The automatic limits.

void TLevelGraph::CheckAutoLimits()
{
    // The extremes of the slots in use; an empty slot counts as its zeros
    // unless EnablePresentArray skips it.
    const std::optional<TValueRange> extremes =
        m_store.Extremes(m_graphCount, m_scales.IntervalPointCount(), m_enablePresentArray);

    const TAutoLimitSettings settings{.AutoYMin = m_autoYMin,
                                      .AutoYMax = m_autoYMax,
                                      .AutoYScale = m_autoYScale,
                                      .AutoYScaleFormat = m_autoYScaleFormat,
                                      .PositiveY = m_positiveY,
                                      .MinDeltaY = m_minDeltaY,
                                      .BestNetLineCount = m_bestNetLineCount};
    // Written directly: no setter's least span and no repaint.
    TValueLimits limits = AutoLimits(
        settings, {m_scales.Limits.YMin, m_scales.Limits.YMax, m_yLabelStep, m_scaleYFormat},
        extremes);
    // The results come from the extremes of series 0..GraphCount-1 only, over the slots in use.
    m_scales.Limits.YMin = limits.YMin;
    m_scales.Limits.YMax = limits.YMax;
    m_yLabelStep = limits.YLabelStep;
    m_scaleYFormat = std::move(limits.ScaleYFormat);
}

void TLevelGraph::LoadDemoData()
{
    // A step that is zero, negative or NaN fails the check and leaves the store untouched.
    if (m_scales.IntervalPointCount() < 10 || !(m_dataStep > 0))
        return;
    // The mean slope is span/slots, so the walk can cross the range within the interval: YMin 0,
    // YMax 100 and 50 slots give step 2, a start near 50 (σ≈16.7) and d near 2.
    const double span = m_scales.Limits.YMax - m_scales.Limits.YMin;
    const double step = span / m_scales.IntervalPointCount();
    // The seed comes from the clock, so each call draws a different walk.
    RandomSeed(quint32(QDateTime::currentMSecsSinceEpoch()));
    for (int i = 0; i < m_graphCount; ++i) {
        double v = RandomNormal(span / 2, span / 6);
        double d = RandomNormal(step, step / 8);
        for (qint64 k = 0;; ++k) {
            // Each time is computed from k instead of summed, so rounding does not build up over
            // many slots.
            const TDateTime t = m_scales.Limits.StartTime + double(k) * m_dataStep;
            // Beyond the slots in use nothing more is stored.
            if (!(t < m_scales.Limits.StopTime) || SlotIndex(t) >= m_scales.IntervalPointCount())
                break;
            AddPoint(i, t, v, false);
            // The value advances twice per slot, by 2d. When the first step crosses a limit, d is
            // reversed and the second step undoes the first, so the walk turns back.
            v += d;
            if (v > m_scales.Limits.YMax || v < m_scales.Limits.YMin)
                d = -d;
            v += d;
        }
    }
}

// The user's side.

void TLevelGraph::Change()
{
    // With no handler set, nothing happens.
    if (m_onChange)
        m_onChange(this);
}

void TLevelGraph::KeyDown(int key)
{
    if (key == VK_LEFT) {
        // The bound is tested before the step, so the cursor can end up to one DataStep beyond
        // StartTime or StopTime. Focus and OnChange follow only an actual move.
        if (m_cursorTime > m_scales.Limits.StartTime) {
            SetCursorTime(m_cursorTime - m_dataStep);
            setFocus();
            Change();
        }
    } else if (key == VK_RIGHT) {
        if (m_cursorTime < m_scales.Limits.StopTime) {
            SetCursorTime(m_cursorTime + m_dataStep);
            setFocus();
            Change();
        }
    }
}

void TLevelGraph::MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    // A right click with a handler goes only to the handler and the cursor stays put; with no
    // handler, a right click moves the cursor too.
    if ((buttons & Qt::RightButton) && m_onMouseDown) {
        m_onMouseDown(this, buttons, shift, x, y);
        return;
    }
    // The time comes from the last CalcRegion geometry and is not clamped to the interval.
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
    // A 0 means the key is not an arrow.
    return 0;
}

} // namespace

bool TLevelGraph::event(QEvent *event)
{
    // The arrows and the character keys are the chart's own, also inside
    // dialogs and windows whose short-cuts would take them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // A character key is one that carries text and no Ctrl or Alt; Ctrl and Alt combinations
        // stay available as short-cuts.
        const bool character =
            !key.text().isEmpty() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (ArrowCode(key) != 0 || character) {
            // Accepting ShortcutOverride makes Qt deliver the key as a key press instead of firing
            // a short-cut.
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
    // An arrow is consumed even when the cursor is already at a bound and does not move.
    KeyDown(code);
    event->accept();
}

void TLevelGraph::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseDown(event->buttons(), event->modifiers(), at.x(), at.y());
    // The base class still sees the press after the cursor has been handled.
    TPanelElement::mousePressEvent(event);
}

// The series pens file.

void TLevelGraph::LoadFromIni()
{
    const TIniFile ini(m_iniName);
    const QString section = objectName();
    for (int i = 0; i < MaxGraphs; ++i) {
        TPen &pen = m_graphPens[i];
        // The current pen values serve as defaults, so a missing pw<i> or pc<i> key leaves that
        // pen unchanged.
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
    // All 32 values are written first; UpdateFile runs once, after the loop.
    ini.UpdateFile();
}
