#pragma once

#include "elements/element.h"
#include "equipment/vesselpixel.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/pen.h"

#include <QPoint>
#include <QSize>
#include <QString>

// A suspension collector: a box whose bottom rises from a flat part of
// BottomWidth along a slope to a ledge at (X2, Y2), filled with liquid up to
// WaterLevel (percent of the height, not clamped).
class TFlake : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *WaterBrush READ WaterBrush)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(double X2 READ X2 WRITE SetX2)
    Q_PROPERTY(double BottomWidth READ BottomWidth WRITE SetBottomWidth)
    Q_PROPERTY(double Y2 READ Y2 WRITE SetY2)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TBrush *BackBrush READ BackBrush)
    Q_PROPERTY(QString WaterBrushFile READ WaterBrushFile WRITE SetWaterBrushFile)

public:
    explicit TFlake(QWidget *parent = nullptr);

    // Outline of the vessel and of the liquid.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    TBrush *WaterBrush() { return &m_waterBrush; }
    const TBrush *WaterBrush() const { return &m_waterBrush; }
    void SetWaterBrush(const TBrush &brush) { m_waterBrush.Assign(brush); }
    double WaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level) { Change(m_waterLevel, level); }
    // Where the sloping bottom meets the ledge.
    double X2() const { return m_x2; }
    void SetX2(double x) { Change(m_x2, x); }
    // The flat part of the bottom, from the left wall.
    double BottomWidth() const { return m_bottomWidth; }
    void SetBottomWidth(double width) { Change(m_bottomWidth, width); }
    // The height of the ledge.
    double Y2() const { return m_y2; }
    void SetY2(double y) { Change(m_y2, y); }
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }
    // Drawn straight onto the control with no background of its own: the
    // parent shows beside the vessel.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // The vessel's interior.
    TBrush *BackBrush() { return &m_backBrush; }
    const TBrush *BackBrush() const { return &m_backBrush; }
    void SetBackBrush(const TBrush &brush) { m_backBrush.Assign(brush); }
    // A BMP file whose picture becomes WaterBrush's pattern. Stored only: the
    // next paint reads it, once for every new path.
    const QString &WaterBrushFile() const { return m_waterBrushFile; }
    void SetWaterBrushFile(const QString &path) { m_waterBrushFile = path; }

protected:
    void Paint(TCanvas &screen) override;

private:
    QPoint Pixel(double x, double y) const;
    void LoadWaterPattern();

    TPen m_pen;
    TBrush m_waterBrush;
    double m_waterLevel = 10;
    double m_x2 = 70;
    double m_bottomWidth = 50;
    double m_y2 = 90;
    bool m_xFlip = false;
    bool m_transparent = false;
    TBrush m_backBrush;
    QString m_waterBrushFile;
    // The path of WaterBrushFile read last, successfully or not; nothing on
    // creation, so an empty path never reads a file.
    QString m_loadedFile;
    TBitmap m_pattern;
};
