#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// A hopper symbol: a circle as wide as the element on top of a triangle that
// points down to the middle of the bottom edge.
//
// The picture is drawn into the element's off-screen picture only after a
// change; repaints in between copy it.
class TPullOut : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TBrush *BackGroundBrush READ BackGroundBrush)

public:
    explicit TPullOut(QWidget *parent = nullptr);

    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The circle and the triangle.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    TBrush *BackGroundBrush() { return &m_backGroundBrush; }
    const TBrush *BackGroundBrush() const { return &m_backGroundBrush; }
    void SetBackGroundBrush(const TBrush &brush) { m_backGroundBrush.Assign(brush); }

    // Draws the picture afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    TPen m_pen;
    TBrush m_brush;
    TBrush m_backGroundBrush;
};
