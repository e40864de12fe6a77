#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QList>

// The valve actuator gauge: a bar from Min to Max, split at Position into
// the part up to the position (WaterBrush) and the part beyond it (Brush),
// with scale ticks every ScaleStep and a pointer whose head touches the
// edge. The bar runs left to right, or top to bottom with VerticalFlag.
// Ticks and the pointer's head lie along the bottom (right) edge, or along
// the top (left) edge with InvertScale.
class TWaterMEO : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TBrush *WaterBrush READ WaterBrush)
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(double ScaleStep READ ScaleStep WRITE SetScaleStep)
    Q_PROPERTY(TColor ArrowColor READ ArrowColor WRITE SetArrowColor)
    Q_PROPERTY(TPen *ScalePen READ ScalePen)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(int ScaleH READ ScaleH WRITE SetScaleH)
    Q_PROPERTY(bool InvertScale READ InvertScale WRITE SetInvertScale)
    Q_PROPERTY(int EdgeLength READ EdgeLength WRITE SetEdgeLength)
    Q_PROPERTY(int ArrowWidth READ ArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(int EdgeAngle READ EdgeAngle WRITE SetEdgeAngle)
    Q_PROPERTY(bool VerticalFlag READ VerticalFlag WRITE SetVerticalFlag)
    Q_PROPERTY(double MeoLength READ MeoLength)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)

public:
    explicit TWaterMEO(QWidget *parent = nullptr);

    // The part beyond the position.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // The part from the start up to the position.
    TBrush *WaterBrush() { return &m_waterBrush; }
    const TBrush *WaterBrush() const { return &m_waterBrush; }
    void SetWaterBrush(const TBrush &brush) { m_waterBrush.Assign(brush); }
    double Min() const { return m_min; }
    void SetMin(double min) { Change(m_min, min); }
    double Max() const { return m_max; }
    void SetMax(double max) { Change(m_max, max); }
    // Distance between ticks in value units; none is drawn unless it is
    // positive.
    double ScaleStep() const { return m_scaleStep; }
    void SetScaleStep(double step) { Change(m_scaleStep, step); }
    // The pointer's line and head.
    TColor ArrowColor() const { return m_arrowColor; }
    void SetArrowColor(TColor color) { Change(m_arrowColor, color); }
    TPen *ScalePen() { return &m_scalePen; }
    const TPen *ScalePen() const { return &m_scalePen; }
    void SetScalePen(const TPen &pen) { m_scalePen.Assign(pen); }
    // The bar's outline.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The value shown; not clamped to Min .. Max.
    double Position() const { return m_position; }
    void SetPosition(double position) { Change(m_position, position); }
    // The tick length, in pixels.
    int ScaleH() const { return m_scaleH; }
    void SetScaleH(int height) { Change(m_scaleH, height); }
    bool InvertScale() const { return m_invertScale; }
    void SetInvertScale(bool invert) { Change(m_invertScale, invert); }
    // The pointer's head: its length along the pointer and its full
    // opening angle in degrees.
    int EdgeLength() const { return m_edgeLength; }
    void SetEdgeLength(int length) { Change(m_edgeLength, length); }
    int EdgeAngle() const { return m_edgeAngle; }
    void SetEdgeAngle(int angle) { Change(m_edgeAngle, angle); }
    // The pen width of the pointer's line.
    int ArrowWidth() const { return m_arrowWidth; }
    void SetArrowWidth(int width) { Change(m_arrowWidth, width); }
    bool VerticalFlag() const { return m_verticalFlag; }
    void SetVerticalFlag(bool vertical) { Change(m_verticalFlag, vertical); }
    // The length in pixels of the part up to the position, before it is
    // truncated to whole pixels: the head is centred on this exact value.
    double MeoLength() const { return PosToScreen(m_position); }
    // Kept for the layouts that set it; the picture does not depend on it.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }

protected:
    void Paint(TCanvas &canvas) override;

private:
    // The offset of a value from the bar's start, in pixels; 0 for every
    // value when Min equals Max.
    double PosToScreen(double value) const;
    // The offsets of the ticks, in whole pixels from the bar's start.
    QList<int> TickOffsets() const;
    // The point `along` pixels down the bar and `across` pixels into it.
    QPoint At(int along, int across) const;

    TBrush m_brush;
    TBrush m_waterBrush;
    double m_min = 0;
    double m_max = 100;
    double m_scaleStep = 10;
    TColor m_arrowColor = clBlack;
    TPen m_scalePen;
    TPen m_pen;
    double m_position = 20;
    int m_scaleH = 20;
    bool m_invertScale = false;
    int m_edgeLength = 5;
    int m_arrowWidth = 2;
    int m_edgeAngle = 60;
    bool m_verticalFlag = false;
    bool m_xFlip = false;
};
