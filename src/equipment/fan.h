#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

// A fan: a round housing filling the element, with BladeCount pointed
// blades turned about its centre by RotorAlpha.
//
// The picture is drawn off-screen after a change and copied by every other
// paint.
class TFan : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TBrush *CircleBrush READ CircleBrush)
    Q_PROPERTY(TPen *CirclePen READ CirclePen)
    Q_PROPERTY(TColor RotorColor READ RotorColor WRITE SetRotorColor)
    Q_PROPERTY(int BladeCount READ BladeCount WRITE SetBladeCount)
    Q_PROPERTY(int RotorAlpha READ RotorAlpha WRITE SetRotorAlpha)
    Q_PROPERTY(int BladeWidth READ BladeWidth WRITE SetBladeWidth)
    Q_PROPERTY(int BladeLength READ BladeLength WRITE SetBladeLength)
    Q_PROPERTY(int EdgeLength READ EdgeLength WRITE SetEdgeLength)

public:
    static constexpr int MaxBladeCount = 32;

    explicit TFan(QWidget *parent = nullptr);

    // Fill and outline of the housing.
    TBrush *CircleBrush() { return &m_circleBrush; }
    const TBrush *CircleBrush() const { return &m_circleBrush; }
    void SetCircleBrush(const TBrush &brush) { m_circleBrush.Assign(brush); }
    TPen *CirclePen() { return &m_circlePen; }
    const TPen *CirclePen() const { return &m_circlePen; }
    void SetCirclePen(const TPen &pen) { m_circlePen.Assign(pen); }
    // Fill and outline of the blades.
    TColor RotorColor() const { return m_rotorColor; }
    void SetRotorColor(TColor color) { Change(m_rotorColor, color); }
    // Held within 0 .. MaxBladeCount; 0 draws no blade.
    int BladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count);
    // The first blade's angle in degrees, anticlockwise from the right.
    int RotorAlpha() const { return m_rotorAlpha; }
    void SetRotorAlpha(int alpha) { Change(m_rotorAlpha, alpha); }
    // The blade's width in percent of the height, held within 1 .. 100.
    int BladeWidth() const { return m_bladeWidth; }
    void SetBladeWidth(int width);
    // The blade's length in percent of half the width, held within 1 .. 100.
    int BladeLength() const { return m_bladeLength; }
    void SetBladeLength(int length);
    // The pointed tip's share of the blade's length in percent, held within
    // 1 .. 90.
    int EdgeLength() const { return m_edgeLength; }
    void SetEdgeLength(int length);

    // The picture is drawn afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    void Redraw(TCanvas &canvas) const;

    TBrush m_circleBrush;
    TPen m_circlePen;
    TColor m_rotorColor = clBlack;
    int m_bladeCount = 3;
    int m_rotorAlpha = 0;
    int m_bladeWidth = 10;
    int m_bladeLength = 98;
    int m_edgeLength = 20;
};
