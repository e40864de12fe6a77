#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

#include <QtGlobal>

// A belt conveyor symbol: the belt's body between two pulleys as high as the
// element, each with a hub. Drawn straight onto the control: the parent
// shows in the corners beside the pulleys.
class TTransporter : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TBrush *BodyBrush READ BodyBrush)
    Q_PROPERTY(TBrush *C1Brush READ C1Brush)
    Q_PROPERTY(TBrush *C2Brush READ C2Brush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TPen *R1Pen READ R1Pen)
    Q_PROPERTY(TPen *R2Pen READ R2Pen)
    Q_PROPERTY(int R1Persent READ R1Persent WRITE SetR1Persent)

public:
    explicit TTransporter(QWidget *parent = nullptr);

    // The belt's body.
    TBrush *BodyBrush() { return &m_bodyBrush; }
    const TBrush *BodyBrush() const { return &m_bodyBrush; }
    void SetBodyBrush(const TBrush &brush) { m_bodyBrush.Assign(brush); }
    // The hubs.
    TBrush *C1Brush() { return &m_c1Brush; }
    const TBrush *C1Brush() const { return &m_c1Brush; }
    void SetC1Brush(const TBrush &brush) { m_c1Brush.Assign(brush); }
    // The pulleys.
    TBrush *C2Brush() { return &m_c2Brush; }
    const TBrush *C2Brush() const { return &m_c2Brush; }
    void SetC2Brush(const TBrush &brush) { m_c2Brush.Assign(brush); }
    // The body's outline.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The hubs' outline.
    TPen *R1Pen() { return &m_r1Pen; }
    const TPen *R1Pen() const { return &m_r1Pen; }
    void SetR1Pen(const TPen &pen) { m_r1Pen.Assign(pen); }
    // The pulleys' outline.
    TPen *R2Pen() { return &m_r2Pen; }
    const TPen *R2Pen() const { return &m_r2Pen; }
    void SetR2Pen(const TPen &pen) { m_r2Pen.Assign(pen); }
    // The hub's radius in percent of the pulley's, a 16-bit integer (a
    // larger value wraps). Stored without repainting.
    int R1Persent() const { return m_r1Persent; }
    void SetR1Persent(int percent) { m_r1Persent = static_cast<qint16>(percent); }

protected:
    void Paint(TCanvas &canvas) override;

private:
    TBrush m_bodyBrush;
    TBrush m_c1Brush;
    TBrush m_c2Brush;
    TPen m_pen;
    TPen m_r1Pen;
    TPen m_r2Pen;
    qint16 m_r1Persent = 70;
};
