#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// An L-shaped vessel: wide below a step at height GY, narrower above it,
// where it begins at GX; filled with liquid up to WaterLevel (percent of the
// height, not clamped).
class TGFlake : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(TBrush *WaterBrush READ WaterBrush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)
    Q_PROPERTY(TBrush *BackBrush READ BackBrush)
    Q_PROPERTY(double GX READ GX WRITE SetGX)
    Q_PROPERTY(double GY READ GY WRITE SetGY)

public:
    explicit TGFlake(QWidget *parent = nullptr);

    double WaterLevel() const { return m_waterLevel; }
    // Repaints only the rows where the surface moved.
    void SetWaterLevel(double level);
    TBrush *WaterBrush() { return &m_waterBrush; }
    const TBrush *WaterBrush() const { return &m_waterBrush; }
    void SetWaterBrush(const TBrush &brush) { m_waterBrush.Assign(brush); }
    // The outlines of the vessel and of the liquid.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }
    // The vessel's interior.
    TBrush *BackBrush() { return &m_backBrush; }
    const TBrush *BackBrush() const { return &m_backBrush; }
    void SetBackBrush(const TBrush &brush) { m_backBrush.Assign(brush); }
    // The step. Stored only: the next paint shows it.
    double GX() const { return m_gx; }
    void SetGX(double x)
    {
        m_gx = x;
        MarkStale(false);
    }
    double GY() const { return m_gy; }
    void SetGY(double y)
    {
        m_gy = y;
        MarkStale(false);
    }

protected:
    void Paint(TCanvas &screen) override;

private:
    void DrawPicture(TBitmap &picture);
    QPoint Pixel(double x, double y) const;

    double m_waterLevel = 0;
    TBrush m_waterBrush;
    TPen m_pen;
    bool m_xFlip = false;
    TBrush m_backBrush;
    double m_gx = 50;
    double m_gy = 50;
};
