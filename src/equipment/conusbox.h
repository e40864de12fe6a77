#pragma once

#include "elements/element.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QPolygon>

// A tank with a conical bottom ending in an outlet, filled with water up to
// WaterH. With HalfConus the bottom slopes to one side only and the outlet
// lies at the right (at the left with XFlip).
//
// Heights are in percent of the height from the bottom, widths in percent of
// the width. The picture is drawn off-screen after a change and copied by
// every other paint.
class TConusBox : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TColor WaterColor READ WaterColor WRITE SetWaterColor)
    Q_PROPERTY(int ConusH READ ConusH WRITE SetConusH)
    Q_PROPERTY(bool ShowTopLine READ ShowTopLine WRITE SetShowTopLine)
    Q_PROPERTY(bool ShowConusTop READ ShowConusTop WRITE SetShowConusTop)
    Q_PROPERTY(int DownW READ DownW WRITE SetDownW)
    Q_PROPERTY(int WaterH READ WaterH WRITE SetWaterH)
    Q_PROPERTY(bool HalfConus READ HalfConus WRITE SetHalfConus)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)

public:
    explicit TConusBox(QWidget *parent = nullptr);

    // Around the tank, and over its top edge unless ShowTopLine.
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { Change(m_backColor, color); }
    // The empty part of the tank. The tank's own colour: it stands in for
    // the panel's Color, which the tank does not use.
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { Change(m_color, color); }
    // The outlines.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    TColor WaterColor() const { return m_waterColor; }
    void SetWaterColor(TColor color) { Change(m_waterColor, color); }
    // The top of the conical part; the water stands in the cone up to it.
    int ConusH() const { return m_conusH; }
    void SetConusH(int height) { Change(m_conusH, height); }
    // Draws the tank's top edge; else the tank is open.
    bool ShowTopLine() const { return m_showTopLine; }
    void SetShowTopLine(bool show) { Change(m_showTopLine, show); }
    // Draws the seam between the cylinder and the cone.
    bool ShowConusTop() const { return m_showConusTop; }
    void SetShowConusTop(bool show) { Change(m_showConusTop, show); }
    // The outlet's width.
    int DownW() const { return m_downW; }
    void SetDownW(int width) { Change(m_downW, width); }
    // The water level.
    int WaterH() const { return m_waterH; }
    void SetWaterH(int height) { Change(m_waterH, height); }
    bool HalfConus() const { return m_halfConus; }
    void SetHalfConus(bool half) { Change(m_halfConus, half); }
    // With HalfConus, the outlet on the left.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }

    // The picture is drawn afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    void Redraw(TCanvas &canvas) const;
    // The cone's corners: the top-left and top-right at the row `top` and
    // at `left` and `right`, then the outlet's at the bottom, in the order
    // of the outline (top-left, outlet left, outlet right, top-right).
    QPolygon Cone(double left, double right, double top) const;
    // DownW in pixels.
    double OutletWidth() const;
    // Percent of the height from the bottom, as a row.
    int Row(int percent) const;
    // The seam between the cylinder and the cone covered in the canvas's
    // brush.
    void CoverSeam(TCanvas &canvas, int yc) const;

    TColor m_backColor = clBlack;
    TColor m_color = clBlack;
    TPen m_pen;
    TColor m_waterColor = clAqua;
    int m_conusH = 80;
    bool m_showTopLine = false;
    bool m_showConusTop = false;
    int m_downW = 10;
    int m_waterH = 40;
    bool m_halfConus = false;
    bool m_xFlip = false;
};
