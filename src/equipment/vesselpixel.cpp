/*
 * Maps percent coordinates to a point on the control, flipping x on request and measuring y up
 * from the bottom, then clamps each axis with OnControl; VesselPixel truncates that point.
 */
#include "equipment/vesselpixel.h"

#include "platform/canvas.h"

namespace {

double OnControl(double value, double extent, int penWidth)
{
    if (value < 0)
        return 0;
    if (value >= extent)
        return extent - penWidth;
    return value;
}

} // namespace

QPointF VesselPoint(QSize size, int penWidth, bool xFlip, double x, double y)
{
    const double W = size.width();
    const double H = size.height();
    // With W=200 and x=25, sx is 50, or 150 when flipped; with H=100 and y=30, y becomes 70.
    const double sx = W * x * 0.01;
    return QPointF(OnControl(xFlip ? W - sx : sx, W, penWidth),
                   OnControl(H - H * y * 0.01, H, penWidth));
}

QPoint VesselPixel(QSize size, int penWidth, bool xFlip, double x, double y)
{
    const QPointF point = VesselPoint(size, penWidth, xFlip, x, y);
    return QPoint(PixelTrunc(point.x()), PixelTrunc(point.y()));
}
