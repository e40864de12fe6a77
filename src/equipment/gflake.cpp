/*
 * Draws an L-shaped vessel and its liquid into the element's kept picture, which Paint copies to
 * the screen only once it is complete; a new level redraws the picture and repaints only what
 * changed. Percent points become pixels through VesselPixel, which takes the pen's width and the
 * flip.
 */
#include "equipment/gflake.h"

#include "equipment/flake.h"
#include "platform/canvas.h"

#include <QPolygon>

TGFlake::TGFlake(QWidget *parent)
    : TPanelElement(parent)
{
    m_waterBrush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    m_backBrush.SetColor(clBlack);
    Watch(m_waterBrush);
    Watch(m_pen);
    Watch(m_backBrush);
}

QPoint TGFlake::Pixel(double x, double y) const
{
    return VesselPixel(size(), m_pen.Width(), m_xFlip, x, y);
}

// Drawn on the picture and copied only when complete: an abandoned paint
// never shows a half-drawn vessel.
void TGFlake::Paint(TCanvas &screen)
{
    PaintKept(screen, [this](TBitmap &picture) { DrawPicture(picture); });
}

void TGFlake::SetWaterLevel(double level)
{
    if (SameValue(m_waterLevel, level))
        return;
    m_waterLevel = level;
    RepaintChanged([this](TBitmap &picture) { DrawPicture(picture); });
}

void TGFlake::DrawPicture(TBitmap &)
{
    // The bitmap argument goes unused: the drawing goes onto the cleared picture, filled with the
    // panel's Color.
    TCanvas &canvas = ClearedPicture(Color());

    canvas.Brush().Assign(m_backBrush);
    canvas.Pen().Assign(m_pen);
    canvas.Polygon({Pixel(0, 0), Pixel(0, m_gy), Pixel(m_gx, m_gy), Pixel(m_gx, 100),
                    Pixel(100, 100), Pixel(100, 0)});

    canvas.Brush().Assign(m_waterBrush);
    canvas.Pen().Assign(m_pen);
    const double level = m_waterLevel;
    // At or above GY, the liquid takes the vessel's narrower upper shape; for example, with GX 50,
    // GY 50 and a level of 70, it spans x from 50 to 100 above height 50.
    if (level < m_gy) {
        // Below the step: a plain rectangle across the full width.
        const QPoint top = Pixel(0, level);
        const QPoint bottom = Pixel(100, 0);
        canvas.Rectangle(top.x(), top.y(), bottom.x(), bottom.y());
    } else {
        canvas.Polygon({Pixel(0, 0), Pixel(0, m_gy), Pixel(m_gx, m_gy), Pixel(m_gx, level),
                        Pixel(100, level), Pixel(100, 0)});
    }
}
