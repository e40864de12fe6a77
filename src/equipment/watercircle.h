#pragma once

#include "elements/element.h"
#include "platform/color.h"

// A water spray: a round drop with three rays spreading downwards (down-left,
// straight down, down-right). The radii are in units of which R3 spans half
// the element's smaller side, so the spray scales with the element.
class TWaterCircle : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(double R1 READ R1 WRITE SetR1)
    Q_PROPERTY(double R2 READ R2 WRITE SetR2)
    Q_PROPERTY(double R3 READ R3 WRITE SetR3)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int RayWidth READ RayWidth WRITE SetRayWidth)
    Q_PROPERTY(TColor WaterColor READ WaterColor WRITE SetWaterColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TWaterCircle(QWidget *parent = nullptr);

    // Radius of the drop.
    double R1() const { return m_r1; }
    void SetR1(double r) { Change(m_r1, r); }
    // Radius where the rays start.
    double R2() const { return m_r2; }
    void SetR2(double r) { Change(m_r2, r); }
    // Radius where the rays end; the scale of the drawing. Zero gives no
    // scale: painting it is an error.
    double R3() const { return m_r3; }
    void SetR3(double r) { Change(m_r3, r); }
    // The background, painted only when the spray is not transparent.
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { Change(m_color, color); }
    // Pen width of the drop's outline and of the rays.
    int RayWidth() const { return m_rayWidth; }
    void SetRayWidth(int width) { Change(m_rayWidth, width); }
    TColor WaterColor() const { return m_waterColor; }
    void SetWaterColor(TColor color) { Change(m_waterColor, color); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { Change(m_transparent, transparent); }

protected:
    void Paint(TCanvas &canvas) override;

private:
    double m_r1 = 6;
    double m_r2 = 8;
    double m_r3 = 16;
    TColor m_color = clBlack;
    int m_rayWidth = 2;
    TColor m_waterColor = clBlue;
    bool m_transparent = true;
};
