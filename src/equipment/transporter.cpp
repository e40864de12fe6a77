/*
 * Paints a conveyor symbol in three layers: the body rectangle between the two pulley centres,
 * then a pulley of the element's full height at each end, then a hub inside each pulley sized by
 * R1Persent. The constructor sets the default colours and passes each pen and brush to Watch.
 */
#include "equipment/transporter.h"

#include "platform/canvas.h"

TTransporter::TTransporter(QWidget *parent)
    : TPanelElement(parent)
{
    resize(100, 20);
    // Only the body and the pulleys are drawn.
    SetOpaque(false);
    m_bodyBrush.SetColor(clNavy);
    m_c1Brush.SetColor(clBlack);
    m_c2Brush.SetColor(clYellow);
    m_pen.SetColor(clYellow);
    m_r1Pen.SetColor(clRed);
    m_r2Pen.SetColor(clRed);
    Watch(m_bodyBrush);
    Watch(m_c1Brush);
    Watch(m_c2Brush);
    Watch(m_pen);
    Watch(m_r1Pen);
    Watch(m_r2Pen);
}

void TTransporter::Paint(TCanvas &canvas)
{
    const int W = width();
    const int H = height();
    const int a = H / 2;
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_bodyBrush);
    // The body runs from one pulley centre to the other, so the pulleys drawn next cover its ends;
    // with W=100, H=20 it spans x=10..90.
    canvas.Rectangle(a, 0, W - a, H);

    canvas.Pen().Assign(m_r2Pen);
    canvas.Brush().Assign(m_c2Brush);
    canvas.Ellipse(0, 0, 2 * a, 2 * a);
    canvas.Ellipse(W - 2 * a, 0, W, 2 * a);

    // The hub radius is a percentage of the pulley radius a; with a=10 and the default 70 it is
    // 7.0, giving hubs over x=3..17 and 83..97.
    const double r = a * double(m_r1Persent) / 100;
    canvas.Pen().Assign(m_r1Pen);
    canvas.Brush().Assign(m_c1Brush);
    for (const int centre : {a, W - a})
        canvas.Ellipse(PixelTrunc(centre - r), PixelTrunc(a - r), PixelTrunc(centre + r),
                       PixelTrunc(a + r));
}
