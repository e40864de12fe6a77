#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QPolygonF>

// An agitator tank: an open tank with rounded bottom corners holding water
// up to WaterLevel, and a rotor whose curved blades turn by Alpha.
//
// Sizes and heights are in percent of the smaller of the width and the
// height; heights are measured from the bottom. The picture is drawn
// off-screen after a change and copied by every other paint.
class TMixer : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int RotorCenterTop READ RotorCenterTop WRITE SetRotorCenterTop)
    Q_PROPERTY(double RotorR1 READ RotorR1 WRITE SetRotorR1)
    Q_PROPERTY(double RotorR2 READ RotorR2 WRITE SetRotorR2)
    Q_PROPERTY(double Beta READ Beta WRITE SetBeta)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(double WallBottomR READ WallBottomR WRITE SetWallBottomR)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TColor WaterColor READ WaterColor WRITE SetWaterColor)
    Q_PROPERTY(TPen *RotorPen READ RotorPen)
    Q_PROPERTY(int BladeCount READ BladeCount WRITE SetBladeCount)

public:
    // Beyond this many blades overlap to a disc on any tank that fits a
    // screen; more is a paint error rather than a paint that never ends.
    static constexpr int MaxBladeCount = 3600;

    explicit TMixer(QWidget *parent = nullptr);

    // Height of the rotor's centre.
    int RotorCenterTop() const { return m_rotorCenterTop; }
    void SetRotorCenterTop(int top) { Change(m_rotorCenterTop, top); }
    // Radius of the hub.
    double RotorR1() const { return m_rotorR1; }
    void SetRotorR1(double radius) { Change(m_rotorR1, radius); }
    // Radius of the blades.
    double RotorR2() const { return m_rotorR2; }
    void SetRotorR2(double radius) { Change(m_rotorR2, radius); }
    // The angle a blade spans, in degrees.
    double Beta() const { return m_beta; }
    void SetBeta(double beta) { Change(m_beta, beta); }
    // The rotor's angle in degrees, anticlockwise from the right.
    int Alpha() const { return m_alpha; }
    void SetAlpha(int alpha) { Change(m_alpha, alpha); }
    // Height of the water surface; at 0 or below the tank is empty, above
    // the top it is full.
    double WaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level) { Change(m_waterLevel, level); }
    // Radius of the rounded bottom corners.
    double WallBottomR() const { return m_wallBottomR; }
    void SetWallBottomR(double radius) { Change(m_wallBottomR, radius); }
    // The tank's walls.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The background; the water takes its style.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // The water surface's line and the water.
    TColor WaterColor() const { return m_waterColor; }
    void SetWaterColor(TColor color) { Change(m_waterColor, color); }
    // The hub's outline and fill, and the blades.
    TPen *RotorPen() { return &m_rotorPen; }
    const TPen *RotorPen() const { return &m_rotorPen; }
    void SetRotorPen(const TPen &pen) { m_rotorPen.Assign(pen); }
    // 0 or less: the hub alone.
    int BladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count) { Change(m_bladeCount, count); }

    // The picture is drawn afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    // The walls in pixels. The corners' arcs lie in the boxes from
    // (Left, ArcTop) to (ArcLeftEnd, Bottom) and from (ArcRightStart,
    // ArcTop) to (Right, Bottom); the bottom line runs from BottomLeft to
    // BottomRight along the row Bottom, just below the picture.
    struct TWalls
    {
        int Left;
        int Right;
        int CornerTop;
        int ArcTop;
        int ArcLeftEnd;
        int ArcRightStart;
        int BottomLeft;
        int BottomRight;
        int Bottom;
    };

    // Percent of the smaller side, in pixels.
    double CalcVal(double percent) const;
    TWalls Walls() const;
    // The tank's inside in the picture's coordinates (a pixel's centre at
    // x + 0.5, y + 0.5): from the top edge down the walls, round the bottom
    // corners and along the bottom, where the walls' pixels close it.
    static QPolygonF Inside(const TWalls &walls, int height);
    void Redraw(TCanvas &canvas) const;
    // The inside below the row of the surface, yw.
    void FillWater(TCanvas &canvas, const TWalls &walls, int yw) const;
    void DrawWalls(TCanvas &canvas, const TWalls &walls) const;
    void DrawRotor(TCanvas &canvas) const;

    int m_rotorCenterTop = 30;
    double m_rotorR1 = 5;
    double m_rotorR2 = 25;
    double m_beta = 30;
    int m_alpha = 0;
    double m_waterLevel = 80;
    double m_wallBottomR = 5;
    TPen m_pen;
    TBrush m_brush;
    TColor m_waterColor = clAqua;
    TPen m_rotorPen;
    int m_bladeCount = 4;
};
