#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// The valve symbol: two filled triangles meeting tip to tip across the
// element, a bow tie lying across (tips pointing left and right towards the
// centre) or standing upright.
//
// The valve does not listen to its pen and brush: recolouring it repaints
// nothing, so whoever recolours a valve repaints it afterwards.
class TValve : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(bool VertMode READ VertMode WRITE SetVertMode)

public:
    explicit TValve(QWidget *parent = nullptr);

    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // False: the triangles' tips point left and right; true: up and down.
    bool VertMode() const { return m_vertMode; }
    void SetVertMode(bool vertical) { Change(m_vertMode, vertical); }

protected:
    void Paint(TCanvas &canvas) override;

private:
    TPen m_pen;
    TBrush m_brush;
    bool m_vertMode = false;
};
