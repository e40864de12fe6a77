#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// The symbol of a centrifugal pump: a round body, an outlet pipe rising from
// its right side and an inlet pipe entering its centre from the left, or the
// other way round when flipped.
class TPump : public TGraphicElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(bool VertFlip READ VertFlip WRITE SetVertFlip)

public:
    explicit TPump(QWidget *parent = nullptr);

    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // Mirrors the symbol left to right: outlet on the left, inlet from the
    // right.
    bool VertFlip() const { return m_vertFlip; }
    void SetVertFlip(bool flip) { Change(m_vertFlip, flip); }

    // Pen group "Pen" and "BrushColor". False when the file cannot be
    // written or read, or when there is no ConfigName to save to.
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &canvas) override;

private:
    TBrush m_brush;
    TPen m_pen;
    bool m_vertFlip = false;
};
