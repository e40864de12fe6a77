#include "equipment/watercircle.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

namespace {

// The rays at 210, 270 and 330 degrees (anticlockwise from the right, y up).
// The end lies a little beyond the last ray so that rounding of the steps
// cannot lose it.
constexpr double FirstRay = 3.665191429188092;
constexpr double RayStep = 1.0471975511965976;
constexpr double RaysEnd = 5.809586531581287;

} // namespace

TWaterCircle::TWaterCircle(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(50, 50);
}

void TWaterCircle::Paint(TCanvas &canvas)
{
    const int W = width();
    const int H = height();
    if (!m_transparent) {
        canvas.Brush().SetColor(m_color);
        canvas.FillRect(Rect(0, 0, W, H));
    }
    if (m_r3 == 0)
        throw EPaintError(QStringLiteral("Water spray without a scale (R3 = 0)"));
    const double k = std::min(W, H) * 0.5 / m_r3;
    const int cx = W / 2;
    const int cy = H / 2;

    canvas.Brush().SetColor(m_waterColor);
    canvas.Pen().SetColor(m_waterColor);
    canvas.Pen().SetWidth(m_rayWidth);
    const double r = k * m_r1;
    canvas.Ellipse(PixelTrunc(cx - r), PixelTrunc(cy - r), PixelTrunc(cx + r), PixelTrunc(cy + r));

    for (int i = 0; FirstRay + i * RayStep < RaysEnd; ++i) {
        const double a = FirstRay + i * RayStep;
        canvas.MoveTo(PixelTrunc(cx + std::cos(a) * k * m_r2),
                      PixelTrunc(cy - std::sin(a) * k * m_r2));
        canvas.LineTo(PixelTrunc(cx + std::cos(a) * k * m_r3),
                      PixelTrunc(cy - std::sin(a) * k * m_r3));
    }
}
