/*
 * Draws a tank whose lower part is a cone narrowing to an outlet, filled with water up to a
 * percent of its height. Paint has PaintKept refill the off-screen picture through Redraw, and
 * StyleChanged marks that picture stale. Redraw paints the cylinder and the full cone from Cone.
 * When the water stands below the cone's top, it also paints a smaller water cone cut at the
 * surface, using rows from Row and the outlet from OutletWidth.
 */
#include "equipment/conusbox.h"

#include "platform/canvas.h"

TConusBox::TConusBox(QWidget *parent)
    : TPanelElement(parent)
{
    Watch(m_pen);
}

void TConusBox::StyleChanged()
{
    MarkStale();
}

// 0 percent maps to the bottom row H and 100 percent to row 0; with H = 200, 40 percent gives 200
// - 80 = 120.
int TConusBox::Row(int percent) const
{
    const double H = height();
    return PixelTrunc(H - percent * H / 100);
}

double TConusBox::OutletWidth() const
{
    return m_downW * double(width()) / 100;
}

QPolygon TConusBox::Cone(double left, double right, double top) const
{
    const double W = width();
    const double pw = m_pen.Width();
    const double d = OutletWidth();
    double outletLeft = width() / 2 - d / 2;
    double outletRight = width() / 2 + d / 2;
    // With HalfConus the outlet is pushed against one wall: for W = 300, d = 30 and a pen of 1 it
    // spans 270 .. 299, or 1 .. 30 with XFlip; otherwise it is centred at 135 .. 165.
    if (m_halfConus) {
        outletLeft = m_xFlip ? pw : W - d;
        outletRight = m_xFlip ? d : W - pw;
    }
    // The outlet's row is raised by the pen's width so the bottom outline stays inside the
    // control.
    const int bottom = PixelTrunc(height() - pw);
    const int y = PixelTrunc(top);
    return QPolygon({{PixelTrunc(left), y},
                     {PixelTrunc(outletLeft), bottom},
                     {PixelTrunc(outletRight), bottom},
                     {PixelTrunc(right), y}});
}

void TConusBox::CoverSeam(TCanvas &canvas, int yc) const
{
    const double pw = m_pen.Width();
    // The band is two pen widths high and stops two pen widths short of either wall, so the side
    // outlines survive. It uses whatever brush the caller set last: water colour in the first
    // branch, tank colour in the second.
    canvas.FillRect(Rect(PixelTrunc(2 * pw), PixelTrunc(yc - pw), PixelTrunc(width() - 2 * pw),
                         PixelTrunc(yc + pw)));
}

void TConusBox::Paint(TCanvas &screen)
{
    PaintKept(screen, [this](TBitmap &) { Redraw(ClearedPicture(m_backColor)); });
}

void TConusBox::Redraw(TCanvas &canvas) const
{
    const int W = width();
    const double pw = m_pen.Width();
    const int wall = PixelTrunc(pw);
    const int yc = Row(m_conusH);
    const QPolygon cone = Cone(pw, W - pw, yc);
    canvas.Pen().Assign(m_pen);
    if (m_waterH > m_conusH) {
        // Water above the cone: the cylinder's empty part, its water and the
        // full cone.
        const int yw = Row(m_waterH);
        // At 100 percent yw is row 0 and no empty part is left to draw.
        if (m_waterH < 100) {
            canvas.Brush().SetColor(m_color);
            canvas.Rectangle(wall, wall, W, yw);
        }
        canvas.Brush().SetColor(m_waterColor);
        canvas.Rectangle(wall, yw, W, yc);
        canvas.Polygon(cone);
        if (!m_showConusTop)
            CoverSeam(canvas, yc);
    } else {
        // Water only in the cone: an empty tank, then the water's cone cut
        // at its surface.
        canvas.Brush().SetColor(m_color);
        canvas.Rectangle(wall, 0, W, yc);
        canvas.Polygon(cone);
        if (!m_showConusTop)
            CoverSeam(canvas, yc);
        // A zero ConusH would divide by zero below, so a flat cone gets no water drawn in it.
        if (m_conusH > 0) {
            // The surface width grows linearly from the outlet's (k = 0) to the full width (k =
            // 1): with W = 300, d = 30, ConusH 80 and WaterH 40, k = 0.5 gives a half-width of 15
            // + 0.5 × 135 = 82.5, so the surface spans 67.5 .. 232.5.
            const double k = double(m_waterH) / m_conusH;
            const double d = OutletWidth();
            double left = 0;
            double right = 0;
            if (!m_halfConus) {
                const double cx = W / 2;
                const double j = d / 2 + k * (W / 2 - d / 2);
                left = cx - j;
                right = cx + j;
            } else {
                const double x = d + k * (W - d);
                left = m_xFlip ? pw : W - x;
                right = m_xFlip ? x : W - pw;
            }
            canvas.Brush().SetColor(m_waterColor);
            canvas.Polygon(Cone(left, right, Row(m_waterH)));
        }
    }
    // An open tank: its top edge is covered.
    if (!m_showTopLine) {
        canvas.Brush().SetColor(m_backColor);
        canvas.FillRect(Rect(0, 0, W, PixelTrunc(2 * pw)));
    }
}
