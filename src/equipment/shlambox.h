#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// A sludge box: a box with a partition and a bottom that slopes down from
// the partition's foot to the right-hand wall, with a layer of sludge on the
// flat part and the slope. Sizes are percent, inside a margin of 4 pixels.
//
// The picture is drawn into the element's off-screen picture only after a
// change; repaints in between copy it.
class TShlamBox : public TPanelElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(double L1 READ L1 WRITE SetL1)
    Q_PROPERTY(double SubHPercent READ SubHPercent WRITE SetSubHPercent)
    Q_PROPERTY(double WPercent READ WPercent WRITE SetWPercent)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)

public:
    explicit TShlamBox(QWidget *parent = nullptr);

    // The box and the partition.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The sludge, outlined in its own colour.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // The partition, percent of the inner width.
    double L1() const { return m_l1; }
    void SetL1(double l1) { Change(m_l1, l1); }
    // The slope's drop, percent of the inner height.
    double SubHPercent() const { return m_subHPercent; }
    void SetSubHPercent(double percent) { Change(m_subHPercent, percent); }
    // The sludge layer's thickness, percent of the partition's height.
    double WPercent() const { return m_wPercent; }
    void SetWPercent(double percent) { Change(m_wPercent, percent); }
    // Drawn straight onto the control without the background (Color): the
    // parent shows round the box.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // "Color" (the control's), "BrushColor" and the pen group "Pen". False
    // when the file cannot be written or read, or without a ConfigName.
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

    // Draws the picture afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    void Draw(TCanvas &canvas) const;

    TPen m_pen;
    TBrush m_brush;
    double m_l1 = 30;
    double m_subHPercent = 20;
    double m_wPercent = 30;
    bool m_transparent = false;
};
