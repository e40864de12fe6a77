#pragma once

#include "elements/element.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QPoint>
#include <QPointF>

// A scoop conveyor: two pulleys joined by an endless belt that carries
// scoops, with spokes turning on the pulleys and coal heaped on the scoops
// while they are upright. It draws in virtual units of its own (y growing
// upwards), scaled into the control, and paints through the off-screen
// picture. The diagram animates it by stepping Position (percent of one
// loop of the belt) and switching ShowCoal.
class TAniTrans : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TPen *IntPen READ IntPen)
    Q_PROPERTY(TBrush *IntBrush READ IntBrush)
    Q_PROPERTY(double VirtH READ VirtH WRITE SetVirtH)
    Q_PROPERTY(double VirtW READ VirtW WRITE SetVirtW)
    Q_PROPERTY(double X1 READ X1 WRITE SetX1)
    Q_PROPERTY(double Y1 READ Y1 WRITE SetY1)
    Q_PROPERTY(double X2 READ X2 WRITE SetX2)
    Q_PROPERTY(double Y2 READ Y2 WRITE SetY2)
    Q_PROPERTY(double R READ R WRITE SetR)
    Q_PROPERTY(double IntR READ IntR WRITE SetIntR)
    Q_PROPERTY(double Rk READ Rk WRITE SetRk)
    Q_PROPERTY(int ScoopCount READ ScoopCount WRITE SetScoopCount)
    Q_PROPERTY(double ScoopLH READ ScoopLH WRITE SetScoopLH)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(TPen *ScoopPen READ ScoopPen)
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(bool ShowScoops READ ShowScoops WRITE SetShowScoops)
    Q_PROPERTY(bool ShowCoal READ ShowCoal WRITE SetShowCoal)
    Q_PROPERTY(TBitmap *CoalBitmap READ CoalBitmap)
    Q_PROPERTY(TColor CoalColor READ CoalColor WRITE SetCoalColor)
    Q_PROPERTY(int BladeCount READ BladeCount WRITE SetBladeCount)
    Q_PROPERTY(TPen *BladePen READ BladePen)
    Q_PROPERTY(double CoalMin READ CoalMin WRITE SetCoalMin)
    Q_PROPERTY(double CoalMax READ CoalMax WRITE SetCoalMax)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)

public:
    // Beyond these the scoops and the spokes lie closer than a pixel apart
    // on any conveyor that fits a screen; more is a paint error rather than
    // a paint that never ends.
    static constexpr int MaxScoopCount = 1000;
    static constexpr int MaxBladeCount = 3600;

    explicit TAniTrans(QWidget *parent = nullptr);

    // The pulley discs.
    TBrush *Brush() { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // The pulley discs' outlines and the two runs of the belt.
    TPen *Pen() { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The hubs.
    TPen *IntPen() { return &m_intPen; }
    void SetIntPen(const TPen &pen) { m_intPen.Assign(pen); }
    TBrush *IntBrush() { return &m_intBrush; }
    void SetIntBrush(const TBrush &brush) { m_intBrush.Assign(brush); }

    // The virtual drawing area, scaled into the control keeping its aspect.
    double VirtH() const { return m_virtH; }
    void SetVirtH(double value) { Change(m_virtH, value); }
    double VirtW() const { return m_virtW; }
    void SetVirtW(double value) { Change(m_virtW, value); }
    // The centres of pulley 1 and pulley 2.
    double X1() const { return m_x1; }
    void SetX1(double value) { Change(m_x1, value); }
    double Y1() const { return m_y1; }
    void SetY1(double value) { Change(m_y1, value); }
    double X2() const { return m_x2; }
    void SetX2(double value) { Change(m_x2, value); }
    double Y2() const { return m_y2; }
    void SetY2(double value) { Change(m_y2, value); }
    // The pulleys' radius, which is also the belt's distance from the line
    // of centres; spokes run from the hub's radius IntR out to it.
    double R() const { return m_r; }
    void SetR(double value) { Change(m_r, value); }
    double IntR() const { return m_intR; }
    void SetIntR(double value) { Change(m_intR, value); }
    // The radius of a scoop's cup.
    double Rk() const { return m_rk; }
    void SetRk(double value) { Change(m_rk, value); }
    // Scoops evenly spaced along the belt; none below 1, and more than
    // MaxScoopCount cannot be painted.
    int ScoopCount() const { return m_scoopCount; }
    void SetScoopCount(int count) { Change(m_scoopCount, count); }
    // A scoop's leg, from the belt to the rim of its cup.
    double ScoopLH() const { return m_scoopLH; }
    void SetScoopLH(double value) { Change(m_scoopLH, value); }
    // The belt's travel in percent of its length: 0 to 100 is one loop.
    double Position() const { return m_position; }
    // Repaints only the pixels the move changed, none when no pixel moved.
    void SetPosition(double value);
    // The scoop marks and outlines.
    TPen *ScoopPen() { return &m_scoopPen; }
    void SetScoopPen(const TPen &pen) { m_scoopPen.Assign(pen); }
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { Change(m_backColor, color); }
    bool ShowScoops() const { return m_showScoops; }
    void SetShowScoops(bool show) { Change(m_showScoops, show); }
    bool ShowCoal() const { return m_showCoal; }
    void SetShowCoal(bool show) { Change(m_showCoal, show); }
    // The coal's fill pattern; a bitmap smaller than 2 x 2 leaves the fill
    // to CoalColor. Setting it always repaints.
    TBitmap *CoalBitmap() { return &m_coalBitmap; }
    void SetCoalBitmap(const TBitmap &bitmap);
    TColor CoalColor() const { return m_coalColor; }
    void SetCoalColor(TColor color) { Change(m_coalColor, color); }
    // Spokes on each pulley; none below 1, and more than MaxBladeCount
    // cannot be painted.
    int BladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count) { Change(m_bladeCount, count); }
    TPen *BladePen() { return &m_bladePen; }
    void SetBladePen(const TPen &pen) { m_bladePen.Assign(pen); }
    // Kept for the layouts that give them; the picture does not use them.
    double CoalMin() const { return m_coalMin; }
    void SetCoalMin(double value) { Change(m_coalMin, value); }
    double CoalMax() const { return m_coalMax; }
    void SetCoalMax(double value) { Change(m_coalMax, value); }
    // Mirrors the whole picture left to right.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }

protected:
    void Paint(TCanvas &screen) override;

private:
    // What the picture derives from the properties, in virtual units: the
    // pulley centres, the belt's direction u (angle t) and its tangent
    // points T1 .. T4, the belt length P with the ends b1 .. b3 of its
    // segments (run 1, around pulley 2, run 2, around pulley 1), the shift
    // S of the belt and the spacing D of the scoops.
    struct TBelt
    {
        QPointF C1, C2, u, T1, T2, T3, T4;
        double t = 0, P = 0, b1 = 0, b2 = 0, b3 = 0, S = 0, D = 0;
    };

    void DrawPicture(TBitmap &picture);
    // The picture over the ground of pulleys and hubs, which is drawn afresh
    // first when `ground` is set.
    void Draw(TBitmap &picture, bool ground);
    TBelt ComputeBelt() const;
    // Virtual units to pixels, rounded as the canvas receives them.
    QPoint Map(const QPointF &point) const;
    void Disc(TCanvas &canvas, const QPointF &centre, double radius) const;
    void Line(TCanvas &canvas, const QPointF &from, const QPointF &to) const;
    void DrawPulleys(TCanvas &canvas) const;
    // The spokes and the two runs of the belt.
    void DrawBody(TCanvas &canvas) const;
    void DrawScoop(TCanvas &canvas, double a) const;

    TBrush m_brush;
    TPen m_pen;
    TPen m_intPen;
    TBrush m_intBrush;
    double m_virtH = 60;
    double m_virtW = 50;
    double m_x1 = 15;
    double m_y1 = 15;
    double m_x2 = 35;
    double m_y2 = 45;
    double m_r = 5;
    double m_intR = 3;
    double m_rk = 3;
    int m_scoopCount = 6;
    double m_scoopLH = 2;
    double m_position = 0;
    TPen m_scoopPen;
    TColor m_backColor = clBlack;
    bool m_showScoops = false;
    bool m_showCoal = false;
    TBitmap m_coalBitmap;
    TColor m_coalColor = clTeal;
    int m_bladeCount = 0;
    TPen m_bladePen;
    double m_coalMin = 0;
    double m_coalMax = 0.5;
    bool m_xFlip = false;

    // The scale of the last paint, and the belt of the last paint whose
    // scale was not zero (all zero before the first): a control too small
    // or a virtual area without extent draws the belt it last had,
    // collapsed onto one corner.
    double m_scale = 0;
    TBelt m_belt;
    // The background, pulleys and hubs, drawn with the whole picture.
    TBitmap m_ground;
};
