#pragma once

#include "charts/graphpainter.h"
#include "charts/graphscales.h"
#include "charts/pointstore.h"
#include "elements/element.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

// Stored only; no cursor shape but the vertical line is drawn.
enum TNordalCursorType
{
    nd_cursor_VLine,
    nd_cursor_BigCross,
    nd_cursor_Cross
};

// The trend chart: up to 16 series of process values over one time interval,
// the interval cut into time slots that each keep the lowest and the highest
// sample; a value scale on the left (and optionally a second one on the
// right), a time scale below, grid lines, a time cursor and two limit lines.
//
// Everything is drawn into an off-screen picture of the control's size, only
// when the picture is stale (after a repainting setter, an owned pen or font,
// a new size or ExportImage); a paint otherwise copies the picture. The
// scales (TGraphScales), the drawing (TGraphPainter), the samples
// (TPointStore) and the automatic limits (AutoLimits) are units of their own.
//
// Timestamps are days since 30 December 1899; a time step is a number of
// days. Slot i of the interval covers StartTime + i × SecondStep seconds.
// Every double setter refuses a value that is not finite.
class TLevelGraph : public TPanelElement
{
    Q_OBJECT
    // Appearance and margins.
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(TColor GraphBackColor READ GraphBackColor WRITE SetGraphBackColor)
    Q_PROPERTY(TPen *BorderPen READ BorderPen)
    Q_PROPERTY(bool ShowBorder READ ShowBorder WRITE SetShowBorder)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int GraphLeft READ GraphLeft WRITE SetGraphLeft)
    Q_PROPERTY(int GraphTop READ GraphTop WRITE SetGraphTop)
    Q_PROPERTY(int GraphSubWidth READ GraphSubWidth WRITE SetGraphSubWidth)
    Q_PROPERTY(int GraphSubHeight READ GraphSubHeight WRITE SetGraphSubHeight)
    Q_PROPERTY(TPen *LabelNetPen READ LabelNetPen)
    // Series.
    Q_PROPERTY(int GraphCount READ GraphCount WRITE SetGraphCount)
    Q_PROPERTY(int CurrentGraph READ CurrentGraph WRITE SetCurrentGraph)
    Q_PROPERTY(TPen *GraphPen READ GraphPen)
    Q_PROPERTY(TColor AlarmColor READ AlarmColor WRITE SetAlarmColor)
    Q_PROPERTY(bool EnablePresentArray READ EnablePresentArray WRITE SetEnablePresentArray)
    Q_PROPERTY(bool MultiScaleMode READ MultiScaleMode WRITE SetMultiScaleMode)
    Q_PROPERTY(bool DemoData READ DemoData WRITE SetDemoData)
    // Value axis.
    Q_PROPERTY(double YMin READ YMin WRITE SetYMin)
    Q_PROPERTY(double YMax READ YMax WRITE SetYMax)
    Q_PROPERTY(bool AutoYMin READ AutoYMin WRITE SetAutoYMin)
    Q_PROPERTY(bool AutoYMax READ AutoYMax WRITE SetAutoYMax)
    Q_PROPERTY(bool AutoYScale READ AutoYScale WRITE SetAutoYScale)
    Q_PROPERTY(bool AutoYScaleFormat READ AutoYScaleFormat WRITE SetAutoYScaleFormat)
    Q_PROPERTY(bool PositiveY READ PositiveY WRITE SetPositiveY)
    Q_PROPERTY(double YLabelStep READ YLabelStep WRITE SetYLabelStep)
    Q_PROPERTY(int BestNetLineCount READ BestNetLineCount WRITE SetBestNetLineCount)
    Q_PROPERTY(double MinDeltaY READ MinDeltaY WRITE SetMinDeltaY)
    Q_PROPERTY(bool ShowScaleY READ ShowScaleY WRITE SetShowScaleY)
    Q_PROPERTY(TFont *YScaleFont READ YScaleFont)
    Q_PROPERTY(QString ScaleYFormat READ ScaleYFormat WRITE SetScaleYFormat)
    Q_PROPERTY(bool ShowRightScale READ ShowRightScale WRITE SetShowRightScale)
    Q_PROPERTY(double RightYMin READ RightYMin WRITE SetRightYMin)
    Q_PROPERTY(double RightScaleStep READ RightScaleStep WRITE SetRightScaleStep)
    // Time axis.
    Q_PROPERTY(double StartTime READ StartTime WRITE SetStartTime)
    Q_PROPERTY(double StopTime READ StopTime WRITE SetStopTime)
    Q_PROPERTY(double SecondStep READ SecondStep WRITE SetSecondStep)
    Q_PROPERTY(double DataStep READ DataStep WRITE SetDataStep)
    Q_PROPERTY(double XLabelStep READ XLabelStep WRITE SetXLabelStep)
    Q_PROPERTY(bool ShowScaleX READ ShowScaleX WRITE SetShowScaleX)
    Q_PROPERTY(TFont *XScaleFont READ XScaleFont)
    Q_PROPERTY(QString ScaleXFormat READ ScaleXFormat WRITE SetScaleXFormat)
    Q_PROPERTY(bool MinXLabel READ MinXLabel WRITE SetMinXLabel)
    Q_PROPERTY(bool MaxXLabel READ MaxXLabel WRITE SetMaxXLabel)
    Q_PROPERTY(double NewStartTime READ NewStartTime WRITE SetNewStartTime)
    Q_PROPERTY(double NewStopTime READ NewStopTime WRITE SetNewStopTime)
    Q_PROPERTY(double NewCursorTime READ NewCursorTime WRITE SetNewCursorTime)
    Q_PROPERTY(bool NewIntervalAccepted READ NewIntervalAccepted WRITE SetNewIntervalAccepted)
    Q_PROPERTY(int IntervalSize READ IntervalSize WRITE SetIntervalSize)
    Q_PROPERTY(int IntervalPointCount READ IntervalPointCount WRITE SetIntervalPointCount)
    // Legends at the time grid lines.
    Q_PROPERTY(bool ShowLegend READ ShowLegend WRITE SetShowLegend)
    Q_PROPERTY(TStringList *LegendStrings READ LegendStrings)
    Q_PROPERTY(TFont *LegendFont READ LegendFont)
    // Cursor, limit lines, pens file.
    Q_PROPERTY(bool ShowCursor READ ShowCursor WRITE SetShowCursor)
    Q_PROPERTY(TPen *CursorPen READ CursorPen)
    Q_PROPERTY(double CursorTime READ CursorTime WRITE SetCursorTime)
    Q_PROPERTY(double WinLeftLimit READ WinLeftLimit WRITE SetWinLeftLimit)
    Q_PROPERTY(double WinRightLimit READ WinRightLimit WRITE SetWinRightLimit)
    Q_PROPERTY(bool WinLeftLimitOK READ WinLeftLimitOK WRITE SetWinLeftLimitOK)
    Q_PROPERTY(bool WinRightLimitOK READ WinRightLimitOK WRITE SetWinRightLimitOK)
    Q_PROPERTY(TPen *WinLimitsPen READ WinLimitsPen)
    Q_PROPERTY(QString IniName READ IniName WRITE SetIniName)
    // Kept for layouts written for the chart; nothing reads them.
    Q_PROPERTY(int ArraySize READ ArraySize WRITE SetArraySize)
    Q_PROPERTY(QString AddYScaleStr READ AddYScaleStr WRITE SetAddYScaleStr)
    Q_PROPERTY(QString AddXScaleStr READ AddXScaleStr WRITE SetAddXScaleStr)
    Q_PROPERTY(bool MinYLabel READ MinYLabel WRITE SetMinYLabel)
    Q_PROPERTY(bool MaxYLabel READ MaxYLabel WRITE SetMaxYLabel)
    Q_PROPERTY(bool ShowLabelNet READ ShowLabelNet WRITE SetShowLabelNet)
    Q_PROPERTY(bool ShowSecondNet READ ShowSecondNet WRITE SetShowSecondNet)
    Q_PROPERTY(double SecondNetStepX READ SecondNetStepX WRITE SetSecondNetStepX)
    Q_PROPERTY(double SecondNetStepY READ SecondNetStepY WRITE SetSecondNetStepY)
    Q_PROPERTY(TPen *SecondNetPen READ SecondNetPen)
    Q_PROPERTY(int CursorPosition READ CursorPosition WRITE SetCursorPosition)
    Q_PROPERTY(int CursorType READ CursorType WRITE SetCursorType)
    Q_PROPERTY(double CursorY READ CursorY WRITE SetCursorY)
    Q_PROPERTY(bool AutoXScaleFormat READ AutoXScaleFormat WRITE SetAutoXScaleFormat)
    Q_PROPERTY(bool AutoRecalcScaleK READ AutoRecalcScaleK WRITE SetAutoRecalcScaleK)
    Q_PROPERTY(double RightYMax READ RightYMax WRITE SetRightYMax)
    Q_PROPERTY(double DetectedYMin READ DetectedYMin WRITE SetDetectedYMin)
    Q_PROPERTY(double DetectedYMax READ DetectedYMax WRITE SetDetectedYMax)

public:
    static constexpr int MaxGraphs = TPointStore::MaxSeries;
    static constexpr int MaxSlots = TPointStore::MaxSlots;

    // The handler of a change the user made (the cursor moved).
    using TNotifyEvent = std::function<void(TLevelGraph *sender)>;
    using TMouseEvent = std::function<void(TLevelGraph *sender, Qt::MouseButtons buttons,
                                           Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TLevelGraph(QWidget *parent = nullptr);
    // Writes the series pens when IniName is set.
    ~TLevelGraph() override;

    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { Set(m_backColor, color); }
    TColor GraphBackColor() const { return m_graphBackColor; }
    void SetGraphBackColor(TColor color) { Set(m_graphBackColor, color); }
    TPen *BorderPen() { return &m_borderPen; }
    const TPen *BorderPen() const { return &m_borderPen; }
    bool ShowBorder() const { return m_showBorder; }
    void SetShowBorder(bool show) { Set(m_showBorder, show); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { Set(m_transparent, transparent); }
    int GraphLeft() const { return m_graphLeft; }
    void SetGraphLeft(int pixels) { Set(m_graphLeft, pixels); }
    int GraphTop() const { return m_graphTop; }
    void SetGraphTop(int pixels) { Set(m_graphTop, pixels); }
    int GraphSubWidth() const { return m_graphSubWidth; }
    void SetGraphSubWidth(int pixels) { Set(m_graphSubWidth, pixels); }
    int GraphSubHeight() const { return m_graphSubHeight; }
    void SetGraphSubHeight(int pixels) { Set(m_graphSubHeight, pixels); }
    TPen *LabelNetPen() { return &m_labelNetPen; }
    const TPen *LabelNetPen() const { return &m_labelNetPen; }

    // Series 0 .. GraphCount-1 are painted and scanned; clamped to 0..16.
    int GraphCount() const { return m_graphCount; }
    void SetGraphCount(int count);
    // The series GraphPen addresses; one outside 0..15 is refused.
    int CurrentGraph() const { return m_currentGraph; }
    void SetCurrentGraph(int index);
    TPen *GraphPen() { return &m_graphPens[m_currentGraph]; }
    // Series i's pen; any other i addresses CurrentGraph.
    TPen *GetGraphPen(int index);
    const TPen *GetGraphPen(int index) const;
    void SetGraphPen(int index, const TPen &pen) { GetGraphPen(index)->Assign(pen); }
    TColor AlarmColor() const { return m_alarmColor; }
    void SetAlarmColor(TColor color) { Set(m_alarmColor, color); }
    bool EnablePresentArray() const { return m_enablePresentArray; }
    void SetEnablePresentArray(bool enable) { Set(m_enablePresentArray, enable); }
    bool MultiScaleMode() const { return m_multiScaleMode; }
    void SetMultiScaleMode(bool on) { Set(m_multiScaleMode, on, false); }
    bool DemoData() const { return m_demoData; }
    // True fills the store with a random walk, false clears it.
    void SetDemoData(bool demo);

    double YMin() const { return m_scales.Limits.YMin; }
    // Keeps YMax at least 0.001 above.
    void SetYMin(double value);
    double YMax() const { return m_scales.Limits.YMax; }
    // Keeps YMin at least 0.001 below.
    void SetYMax(double value);
    bool AutoYMin() const { return m_autoYMin; }
    void SetAutoYMin(bool on) { Set(m_autoYMin, on, false); }
    bool AutoYMax() const { return m_autoYMax; }
    void SetAutoYMax(bool on) { Set(m_autoYMax, on, false); }
    bool AutoYScale() const { return m_autoYScale; }
    void SetAutoYScale(bool on) { Set(m_autoYScale, on); }
    bool AutoYScaleFormat() const { return m_autoYScaleFormat; }
    void SetAutoYScaleFormat(bool on) { Set(m_autoYScaleFormat, on); }
    bool PositiveY() const { return m_positiveY; }
    void SetPositiveY(bool on) { Set(m_positiveY, on); }
    double YLabelStep() const { return m_yLabelStep; }
    void SetYLabelStep(double step) { Set(m_yLabelStep, step); }
    int BestNetLineCount() const { return m_bestNetLineCount; }
    void SetBestNetLineCount(int count) { Set(m_bestNetLineCount, count); }
    double MinDeltaY() const { return m_minDeltaY; }
    void SetMinDeltaY(double span) { Set(m_minDeltaY, span, false); }
    bool ShowScaleY() const { return m_showScaleY; }
    void SetShowScaleY(bool show) { Set(m_showScaleY, show); }
    TFont *YScaleFont() { return &m_yScaleFont; }
    const TFont *YScaleFont() const { return &m_yScaleFont; }
    const QString &ScaleYFormat() const { return m_scaleYFormat; }
    void SetScaleYFormat(const QString &picture) { Set(m_scaleYFormat, picture); }
    bool ShowRightScale() const { return m_showRightScale; }
    void SetShowRightScale(bool show) { Set(m_showRightScale, show); }
    double RightYMin() const { return m_rightYMin; }
    void SetRightYMin(double value) { Set(m_rightYMin, value); }
    double RightScaleStep() const { return m_rightScaleStep; }
    void SetRightScaleStep(double step) { Set(m_rightScaleStep, step); }

    TDateTime StartTime() const { return m_scales.Limits.StartTime; }
    void SetStartTime(TDateTime time) { Set(m_scales.Limits.StartTime, time, false); }
    TDateTime StopTime() const { return m_scales.Limits.StopTime; }
    void SetStopTime(TDateTime time) { Set(m_scales.Limits.StopTime, time, false); }
    // Seconds per slot; below 0.01 stored as 1. Sets DataStep.
    double SecondStep() const { return m_scales.Limits.SecondStep; }
    void SetSecondStep(double seconds);
    // The slot length in days; below 10 ms ignored. Sets SecondStep, in
    // whole seconds when above one.
    TDateTime DataStep() const { return m_dataStep; }
    void SetDataStep(TDateTime days);
    // Nothing is painted unless it exceeds 100 ms.
    TDateTime XLabelStep() const { return m_xLabelStep; }
    void SetXLabelStep(TDateTime days) { Set(m_xLabelStep, days); }
    bool ShowScaleX() const { return m_showScaleX; }
    void SetShowScaleX(bool show) { Set(m_showScaleX, show); }
    TFont *XScaleFont() { return &m_xScaleFont; }
    const TFont *XScaleFont() const { return &m_xScaleFont; }
    const QString &ScaleXFormat() const { return m_scaleXFormat; }
    void SetScaleXFormat(const QString &picture) { Set(m_scaleXFormat, picture); }
    bool MinXLabel() const { return m_minXLabel; }
    void SetMinXLabel(bool show) { Set(m_minXLabel, show); }
    bool MaxXLabel() const { return m_maxXLabel; }
    void SetMaxXLabel(bool show) { Set(m_maxXLabel, show); }
    // The staged interval: NewIntervalAccepted := false, NewStartTime,
    // NewStopTime, NewCursorTime, NewIntervalAccepted := true.
    TDateTime NewStartTime() const { return m_newStartTime; }
    void SetNewStartTime(TDateTime time) { Set(m_newStartTime, time, false); }
    TDateTime NewStopTime() const { return m_newStopTime; }
    // A change clears NewIntervalAccepted.
    void SetNewStopTime(TDateTime time);
    TDateTime NewCursorTime() const { return m_newCursorTime; }
    // A change clears NewIntervalAccepted.
    void SetNewCursorTime(TDateTime time);
    bool NewIntervalAccepted() const { return m_newIntervalAccepted; }
    // True (from false) applies the staged cursor, start and stop.
    void SetNewIntervalAccepted(bool accepted);
    // Whole seconds of the interval and slots in use (at most 3000), as
    // CalcRegion found them. Read-only: setting one tells the operator so.
    int IntervalSize() const { return m_scales.IntervalSize(); }
    void SetIntervalSize(int);
    int IntervalPointCount() const { return m_scales.IntervalPointCount(); }
    void SetIntervalPointCount(int);

    bool ShowLegend() const { return m_showLegend; }
    void SetShowLegend(bool show) { Set(m_showLegend, show); }
    TStringList *LegendStrings() { return &m_legendStrings; }
    const TStringList *LegendStrings() const { return &m_legendStrings; }
    TFont *LegendFont() { return &m_legendFont; }
    const TFont *LegendFont() const { return &m_legendFont; }

    bool ShowCursor() const { return m_showCursor; }
    void SetShowCursor(bool show) { Set(m_showCursor, show); }
    TPen *CursorPen() { return &m_cursorPen; }
    const TPen *CursorPen() const { return &m_cursorPen; }
    // Set by program: repaints, no OnChange.
    TDateTime CursorTime() const { return m_cursorTime; }
    void SetCursorTime(TDateTime time) { Set(m_cursorTime, time); }
    TDateTime WinLeftLimit() const { return m_winLeftLimit; }
    void SetWinLeftLimit(TDateTime time) { Set(m_winLeftLimit, time); }
    TDateTime WinRightLimit() const { return m_winRightLimit; }
    void SetWinRightLimit(TDateTime time) { Set(m_winRightLimit, time); }
    bool WinLeftLimitOK() const { return m_winLeftLimitOK; }
    void SetWinLeftLimitOK(bool show) { Set(m_winLeftLimitOK, show); }
    bool WinRightLimitOK() const { return m_winRightLimitOK; }
    void SetWinRightLimitOK(bool show) { Set(m_winRightLimitOK, show); }
    TPen *WinLimitsPen() { return &m_winLimitsPen; }
    const TPen *WinLimitsPen() const { return &m_winLimitsPen; }
    // The file of the 16 series pens, in the section named after the chart
    // (objectName, which must be set first). A new, non-empty name reads
    // the pens from it.
    const QString &IniName() const { return m_iniName; }
    void SetIniName(const QString &fileName);

    // 10..3000; any other value is refused with a message.
    int ArraySize() const { return m_arraySize; }
    void SetArraySize(int size);
    const QString &AddYScaleStr() const { return m_addYScaleStr; }
    void SetAddYScaleStr(const QString &text) { Set(m_addYScaleStr, text); }
    const QString &AddXScaleStr() const { return m_addXScaleStr; }
    void SetAddXScaleStr(const QString &text) { Set(m_addXScaleStr, text); }
    bool MinYLabel() const { return m_minYLabel; }
    void SetMinYLabel(bool on) { Set(m_minYLabel, on); }
    bool MaxYLabel() const { return m_maxYLabel; }
    void SetMaxYLabel(bool on) { Set(m_maxYLabel, on); }
    bool ShowLabelNet() const { return m_showLabelNet; }
    void SetShowLabelNet(bool on) { Set(m_showLabelNet, on); }
    bool ShowSecondNet() const { return m_showSecondNet; }
    void SetShowSecondNet(bool on) { Set(m_showSecondNet, on, false); }
    TDateTime SecondNetStepX() const { return m_secondNetStepX; }
    void SetSecondNetStepX(TDateTime step) { Set(m_secondNetStepX, step); }
    double SecondNetStepY() const { return m_secondNetStepY; }
    void SetSecondNetStepY(double step) { Set(m_secondNetStepY, step); }
    TPen *SecondNetPen() { return &m_secondNetPen; }
    int CursorPosition() const { return m_cursorPosition; }
    void SetCursorPosition(int position) { Set(m_cursorPosition, position, false); }
    int CursorType() const { return m_cursorType; }
    void SetCursorType(int type);
    double CursorY() const { return m_cursorY; }
    void SetCursorY(double y) { Set(m_cursorY, y); }
    bool AutoXScaleFormat() const { return m_autoXScaleFormat; }
    void SetAutoXScaleFormat(bool on) { Set(m_autoXScaleFormat, on); }
    bool AutoRecalcScaleK() const { return m_autoRecalcScaleK; }
    void SetAutoRecalcScaleK(bool on) { Set(m_autoRecalcScaleK, on, false); }
    // Saved with a window's scale settings; the right scale does not use it.
    double RightYMax() const { return m_rightYMax; }
    void SetRightYMax(double value) { Set(m_rightYMax, value); }
    // Always 0; read-only.
    double DetectedYMin() const { return 0; }
    void SetDetectedYMin(double);
    double DetectedYMax() const { return 0; }
    void SetDetectedYMax(double);

    // The series range of the multi-scale painting; nothing in the system
    // sets them, so every value maps to YMin or YMax.
    double SeriesRangeMin(int series) const;
    double SeriesRangeMax(int series) const;

    // The point store. A series outside 0..15, or a time whose slot is not
    // below IntervalPointCount, is ignored. A value that is not finite is
    // refused. Nothing repaints.
    void AddPoint(int series, TDateTime time, double value, bool alarm);
    // The slot's Low when Present, else its High when HasHigh, else -1
    // (also -1 for a series outside 0..15 or a time after StopTime).
    double GetPoint(int series, TDateTime time) const;
    // The same value, or none when the slot holds no sample (or the series
    // or time lies outside the store): a value of -1 stays a value.
    std::optional<double> PointValue(int series, TDateTime time) const;
    // The slot itself; nullptr outside the store.
    const PointSlot *Slot(int series, int index) const;
    void DelPoint(int series, TDateTime time);
    void ResetGraph(int series);
    void ResetData();
    // The slot of a time: floor(TimeToIndex(time) + 1e-6), so that a cursor
    // stepped by DataStep lands in the slot it is drawn in.
    int SlotIndex(TDateTime time) const;

    // Coordinate mappings (Paint's geometry), as TGraphScales has them.
    double TimeToIndex(TDateTime time) const { return m_scales.TimeToIndex(time); }
    double IndexToScreenX(double index) const { return m_scales.IndexToScreenX(index); }
    double TimeToScreenX(TDateTime time) const { return m_scales.TimeToScreenX(time); }
    double YToScreen(double value) const { return m_scales.YToScreen(value); }
    double ScreenToIX(double x) const { return m_scales.ScreenToIX(x); }
    TDateTime ScreenToTime(double x) const { return m_scales.ScreenToTime(x); }
    double ScreenToY(double y) const { return m_scales.ScreenToY(y); }
    static double CalcStartNetPoint(double a, double step)
    {
        return TGraphScales::CalcStartNetPoint(a, step);
    }
    static double TranslateVal(double v, double lo, double hi, double outLo, double outHi)
    {
        return TGraphScales::TranslateVal(v, lo, hi, outLo, outHi);
    }

    // The geometry for the picture's size; false when there is nothing to
    // paint (no slots, no time label step, no value label step unless
    // AutoYScale chooses it) or a computation failed (a beep).
    bool CalcRegion();
    // The plot rectangle of the last CalcRegion.
    QRect PlotRect() const { return m_scales.PlotRect(); }
    double XPixelsPerIndex() const { return m_scales.XPixelsPerIndex(); }
    double YPixelsPerUnit() const { return m_scales.YPixelsPerUnit(); }
    TDateTime FirstTimeLine() const { return m_scales.FirstTimeLine(); }
    // The picture no longer shows the properties: the next paint draws it.
    bool NeedsRepaint() const { return Stale(); }
    // The parts the painter reads.
    const TGraphScales &Scales() const { return m_scales; }
    const TPointStore &Store() const { return m_store; }

    // The automatic limits, label step and label picture from the data of
    // the slots in use (AutoLimits).
    void CheckAutoLimits();
    // Marks the picture stale and asks for a paint.
    void UpdateChanges() { MarkStale(); }
    // Paints the chart into its picture at the given size for saving; plain
    // draws white backgrounds. The next screen paint redraws at the
    // control's size.
    const QImage &ExportImage(int width, int height, bool plain);
    // A random walk in every series (IntervalPointCount >= 10 only).
    void LoadDemoData();

    // Moves the cursor as the arrow keys and the mouse do, then Change().
    void KeyDown(int key);
    void MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    // Raises OnChange.
    void Change();
    const TNotifyEvent &OnChange() const { return m_onChange; }
    void SetOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }
    const TMouseEvent &OnMouseDown() const { return m_onMouseDown; }
    void SetOnMouseDown(TMouseEvent handler) { m_onMouseDown = std::move(handler); }

    // The 16 series pens from and to the file IniName.
    void LoadFromIni();
    void SaveToIni();

    // Key codes of the arrows, as KeyDown takes them.
    static constexpr int VK_LEFT = 37;
    static constexpr int VK_RIGHT = 39;

protected:
    void Paint(TCanvas &screen) override;
    void StyleChanged() override { MarkStale(); }
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Stores a value (a double only when finite) and, unless told
    // otherwise, marks the picture stale when it changed.
    template <typename T>
    void Set(T &field, const T &value, bool repaint = true)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value))
                return;
        }
        if (repaint)
            TPanelElement::Change(field, value);
        else
            field = value;
    }

    // Background, limits, scales, series and cursor into the picture.
    void PaintPicture(bool plain);

    TColor m_backColor = clSilver;
    TColor m_graphBackColor = clWhite;
    TPen m_borderPen;
    bool m_showBorder = false;
    bool m_transparent = false;
    int m_graphLeft = 30;
    int m_graphTop = 10;
    int m_graphSubWidth = 30;
    int m_graphSubHeight = 15;
    TPen m_labelNetPen;

    int m_graphCount = 1;
    int m_currentGraph = 0;
    std::array<TPen, MaxGraphs> m_graphPens;
    TColor m_alarmColor = clRed;
    bool m_enablePresentArray = true;
    bool m_multiScaleMode = false;
    bool m_demoData = false;

    bool m_autoYMin = false;
    bool m_autoYMax = false;
    bool m_autoYScale = false;
    bool m_autoYScaleFormat = true;
    bool m_positiveY = false;
    double m_yLabelStep = 0;
    int m_bestNetLineCount = 4;
    double m_minDeltaY = 0;
    bool m_showScaleY = true;
    TFont m_yScaleFont;
    QString m_scaleYFormat = QStringLiteral("###%");
    bool m_showRightScale = false;
    double m_rightYMin = 0;
    double m_rightScaleStep = 0;

    TDateTime m_dataStep = 60.0 / 86400;
    TDateTime m_xLabelStep = 0;
    bool m_showScaleX = true;
    TFont m_xScaleFont;
    QString m_scaleXFormat = QStringLiteral("hh:mm");
    bool m_minXLabel = false;
    bool m_maxXLabel = false;
    TDateTime m_newStartTime = 0;
    TDateTime m_newStopTime = 0;
    TDateTime m_newCursorTime = 0;
    bool m_newIntervalAccepted = false;

    bool m_showLegend = false;
    TStringList m_legendStrings;
    TFont m_legendFont;

    bool m_showCursor = false;
    TPen m_cursorPen;
    TDateTime m_cursorTime = 0;
    TDateTime m_winLeftLimit = 0;
    TDateTime m_winRightLimit = 0;
    bool m_winLeftLimitOK = false;
    bool m_winRightLimitOK = false;
    TPen m_winLimitsPen;
    QString m_iniName;

    int m_arraySize = 1000;
    QString m_addYScaleStr;
    QString m_addXScaleStr;
    bool m_minYLabel = false;
    bool m_maxYLabel = false;
    bool m_showLabelNet = false;
    bool m_showSecondNet = false;
    TDateTime m_secondNetStepX = 0;
    double m_secondNetStepY = 0;
    TPen m_secondNetPen;
    int m_cursorPosition = 0;
    int m_cursorType = nd_cursor_VLine;
    double m_cursorY = 0;
    bool m_autoXScaleFormat = true;
    bool m_autoRecalcScaleK = false;
    double m_rightYMax = 0;

    std::array<double, MaxGraphs> m_seriesRangeMin{};
    std::array<double, MaxGraphs> m_seriesRangeMax{};

    TNotifyEvent m_onChange;
    TMouseEvent m_onMouseDown;

    // The interval, the value range and the geometry derived from them.
    TGraphScales m_scales;
    TPointStore m_store;
    TGraphPainter m_painter{*this};
};
