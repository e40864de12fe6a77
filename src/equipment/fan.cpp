/*
 * Draws a fan into the element's kept picture, which Paint copies to the screen: a housing ellipse
 * filling the control, then each blade as one five-point outline rotated about the centre. The
 * setters clamp the blade values before storing them, and StyleChanged marks the picture stale so
 * that the next Paint draws it afresh.
 */
#include "equipment/fan.h"

#include "platform/canvas.h"

#include <QPointF>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

TFan::TFan(QWidget *parent)
    : TPanelElement(parent)
{
    m_circleBrush.SetColor(clAqua);
    m_circlePen.SetColor(clYellow);
    Watch(m_circleBrush);
    Watch(m_circlePen);
}

void TFan::SetBladeCount(int count)
{
    Change(m_bladeCount, std::clamp(count, 0, MaxBladeCount));
}

void TFan::SetBladeWidth(int width)
{
    Change(m_bladeWidth, std::clamp(width, 1, 100));
}

void TFan::SetBladeLength(int length)
{
    Change(m_bladeLength, std::clamp(length, 1, 100));
}

void TFan::SetEdgeLength(int length)
{
    // Capping at 90 keeps the straight bar at least a tenth of the blade: with length 98 and width
    // 200, L is 98 px, and an edge of 20 gives f = 78.4 px.
    Change(m_edgeLength, std::clamp(length, 1, 90));
}

void TFan::StyleChanged()
{
    MarkStale();
}

void TFan::Paint(TCanvas &screen)
{
    PaintKept(screen, [this](TBitmap &) { Redraw(ClearedPicture(Color())); });
}

void TFan::Redraw(TCanvas &canvas) const
{
    const int W = width();
    const int H = height();
    canvas.Pen().Assign(m_circlePen);
    canvas.Brush().Assign(m_circleBrush);
    canvas.Ellipse(0, 0, W, H);
    if (m_bladeCount <= 0)
        return;

    // One blade pointing right from the centre, y up: a bar of half-width g
    // up to f, then the tip narrowing to the point at L.
    const double L = m_bladeLength * W * 0.005;
    const double g = m_bladeWidth * H * 0.01 / 2;
    const double f = (100 - m_edgeLength) * L * 0.01;
    const std::array<QPointF, 5> blade{{{0, g}, {f, g}, {L, 0}, {f, -g}, {0, -g}}};

    // The pen keeps the housing's width and style, the brush its style.
    canvas.Pen().SetColor(m_rotorColor);
    canvas.Brush().SetColor(m_rotorColor);
    const int cx = W / 2;
    const int cy = H / 2;
    for (int i = 0; i < m_bladeCount; ++i) {
        // The blades are spaced evenly from RotorAlpha, so three blades at 0 lie at 0, 120 and 240
        // degrees.
        const double a =
            m_rotorAlpha * std::numbers::pi / 180 + i * 2 * std::numbers::pi / m_bladeCount;
        const double c = std::cos(a);
        const double s = std::sin(a);
        QPolygon corners;
        for (const QPointF &p : blade) {
            const double x = p.x() * c - p.y() * s;
            const double y = p.x() * s + p.y() * c;
            // y is negated because screen rows grow downward, which keeps the rotation
            // anticlockwise on the screen.
            corners << QPoint(PixelTrunc(cx + x), PixelTrunc(cy - y));
        }
        canvas.Polygon(corners);
    }
}
