/*
 * Gives the hopper its default colours and watches its pen and brushes, so that a style change
 * marks the kept picture stale; Paint then builds the picture through PaintKept.
 */
#include "equipment/pullout.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QPolygon>

TPullOut::TPullOut(QWidget *parent)
    : TPanelElement(parent)
{
    m_pen.SetColor(clBlack);
    m_brush.SetColor(clWhite);
    m_backGroundBrush.SetColor(clWhite);
    Watch(m_pen);
    Watch(m_brush);
    Watch(m_backGroundBrush);
}

void TPullOut::StyleChanged()
{
    MarkStale();
}

void TPullOut::Paint(TCanvas &screen)
{
    PaintKept(screen, [this](TBitmap &picture) {
        const int W = width();
        const int H = height();
        TCanvas &canvas = *picture.Canvas();
        canvas.Brush().Assign(m_backGroundBrush);
        canvas.FillRect(Rect(0, 0, W, H));
        canvas.Pen().Assign(m_pen);
        canvas.Brush().Assign(m_brush);
        // The triangle's base runs through the circle's centre row, W / 2, so the circle drawn
        // next covers its upper half; for a 40 x 80 element the base lies at y 20 and the apex at
        // (20, 80).
        canvas.Polygon(QPolygon{{0, W / 2}, {W, W / 2}, {W / 2, H}});
        canvas.Ellipse(0, 0, W, W);
    });
}
