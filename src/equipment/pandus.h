#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

// A ramp: a filled band sloping down from the top-right corner to the left,
// with the triangle of its support outlined under it. The sizes are given in
// a virtual area of virtW x virtH units stretched over the element.
//
// Every setter repaints, even when the value is the one already held.
class TPandus : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(double virtH READ virtH WRITE SetvirtH)
    Q_PROPERTY(double virtW READ virtW WRITE SetvirtW)
    Q_PROPERTY(double H1 READ H1 WRITE SetH1)
    Q_PROPERTY(double H2 READ H2 WRITE SetH2)
    Q_PROPERTY(double L1 READ L1 WRITE SetL1)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)

public:
    explicit TPandus(QWidget *parent = nullptr);

    // The virtual area; zero in either direction gives no scale, and
    // painting it is an error.
    double virtH() const { return m_virtH; }
    void SetvirtH(double h) { Store(m_virtH, h); }
    double virtW() const { return m_virtW; }
    void SetvirtW(double w) { Store(m_virtW, w); }
    // How far the band's low end lies below the top edge.
    double H1() const { return m_h1; }
    void SetH1(double h) { Store(m_h1, h); }
    // Thickness of the band.
    double H2() const { return m_h2; }
    void SetH2(double h) { Store(m_h2, h); }
    // Where the support meets the bottom edge.
    double L1() const { return m_l1; }
    void SetL1(double l) { Store(m_l1, l); }
    // Outline of the band and the support.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen);
    // Fill of the band.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush);
    // Mirrors the ramp left to right.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Store(m_xFlip, flip); }

protected:
    void Paint(TCanvas &canvas) override;

private:
    template <typename T>
    void Store(T &field, const T &value)
    {
        field = value;
        update();
    }

    double m_virtH = 75;
    double m_virtW = 145;
    double m_h1 = 45;
    double m_h2 = 10;
    double m_l1 = 60;
    TPen m_pen;
    TBrush m_brush;
    bool m_xFlip = false;
};
