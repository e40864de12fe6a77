#include "equipment/pandus.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <QPolygon>

TPandus::TPandus(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(145, 75);
    m_pen.SetColor(clYellow);
    m_brush.SetColor(clRed);
    Watch(m_pen);
    Watch(m_brush);
}

void TPandus::SetPen(const TPen &pen)
{
    m_pen.Assign(pen);
    update();
}

void TPandus::SetBrush(const TBrush &brush)
{
    m_brush.Assign(brush);
    update();
}

void TPandus::Paint(TCanvas &canvas)
{
    if (m_virtH == 0 || m_virtW == 0)
        throw EPaintError(QStringLiteral("Ramp with an empty virtual area"));
    const int W = width();
    const int H = height();
    const double ky = H / m_virtH;
    const double kx = W / m_virtW;
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    // The outline keeps inside the element by half the pen.
    const int h = m_pen.Width() / 2;
    const auto x = [&](int value) { return m_xFlip ? W - value : value; };

    const QPoint high(x(W - h), PixelTrunc(ky * m_h2));
    const QPoint low(x(h), PixelTrunc(ky * (m_h1 + m_h2)));
    canvas.Polygon(QPolygon({QPoint(x(h), PixelTrunc(ky * m_h1)), QPoint(x(W - h), h), high, low}));
    // The support's triangle, outlined only: along the band's underside from
    // its high end to its low end, down to the foot and back.
    const QPoint foot(x(PixelTrunc(kx * m_l1)), H - h);
    canvas.Polyline(QPolygon({high, low, foot, high}));
}
