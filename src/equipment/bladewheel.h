#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

#include <QList>

// A bladed drum seen from the side: its blades are horizontal lines across
// the element that move as the drum turns by Alpha. In circle mode the
// 2 x BladeCount blades stand evenly round the drum and only those on the
// half facing the viewer show; otherwise the lines are evenly spaced and
// run up the element as Alpha grows, one height per turn.
//
// The picture is drawn off-screen after a change and copied by every other
// paint. A transparent wheel draws its lines straight onto the control at
// every paint, over whatever its parent shows.
class TBladeWheel : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int BladeCount READ BladeCount WRITE SetBladeCount)
    Q_PROPERTY(TPen *BladePen READ BladePen)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(bool CircleMode READ CircleMode WRITE SetCircleMode)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    // Beyond this many blades the lines lie closer than a pixel on any
    // wheel that fits a screen; more is a paint error rather than a paint
    // that never ends.
    static constexpr int MaxBladeCount = 3600;

    explicit TBladeWheel(QWidget *parent = nullptr);

    // Blades on half the drum. 0 leaves no spacing: painting it is an
    // error. Below 0 no blade is drawn.
    int BladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count) { Change(m_bladeCount, count); }
    TPen *BladePen() { return &m_bladePen; }
    const TPen *BladePen() const { return &m_bladePen; }
    void SetBladePen(const TPen &pen) { m_bladePen.Assign(pen); }
    // Outline of the background rectangle.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The background.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    bool CircleMode() const { return m_circleMode; }
    void SetCircleMode(bool circle) { Change(m_circleMode, circle); }
    // The drum's angle in degrees.
    int Alpha() const { return m_alpha; }
    void SetAlpha(int alpha) { Change(m_alpha, alpha); }
    // No background and no off-screen picture: the parent shows between
    // the lines.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // The picture is drawn afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    // The rows of the blade lines for the present height, in drawing order.
    QList<int> BladeRows() const;
    // The blade lines, every row found before the first is drawn.
    void DrawBlades(TCanvas &canvas) const;

    int m_bladeCount = 10;
    TPen m_bladePen;
    TPen m_pen;
    TBrush m_brush;
    bool m_circleMode = true;
    int m_alpha = 0;
    bool m_transparent = false;
};
