#include "equipment/valve.h"

#include "platform/canvas.h"

#include <QPolygon>

TValve::TValve(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(40, 40);
    m_pen.SetColor(clYellow);
    m_brush.SetColor(clRed);
}

void TValve::Paint(TCanvas &canvas)
{
    // The corners sit the pen's width inside the bounds. In double, so that
    // no pen width can overflow the arithmetic.
    const double w = m_pen.Width();
    const int near = PixelTrunc(w);
    const int right = PixelTrunc(width() - w);
    const int bottom = PixelTrunc(height() - w);
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    // One self-crossing outline: the even-odd fill gives both triangles.
    if (m_vertMode)
        canvas.Polygon(QPolygon({{near, near}, {right, near}, {near, bottom}, {right, bottom}}));
    else
        canvas.Polygon(QPolygon({{near, near}, {near, bottom}, {right, near}, {right, bottom}}));
}
