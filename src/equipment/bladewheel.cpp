/*
 * Turns BladeCount, Alpha and the control's height into rows of horizontal blade lines and draws
 * them across the full width. BladeRows alone derives the rows and DrawBlades strokes them. Paint
 * draws them straight onto the screen for a transparent wheel, or into the kept picture over the
 * framed background otherwise.
 */
#include "equipment/bladewheel.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <QString>

#include <cmath>
#include <numbers>

TBladeWheel::TBladeWheel(QWidget *parent)
    : TPanelElement(parent)
{
    Watch(m_bladePen);
    Watch(m_pen);
    Watch(m_brush);
}

void TBladeWheel::SetTransparent(bool transparent)
{
    if (Change(m_transparent, transparent))
        SetOpaque(!transparent);
}

void TBladeWheel::StyleChanged()
{
    MarkStale();
}

QList<int> TBladeWheel::BladeRows() const
{
    // Zero is tested before the negative case, so 0 throws while any negative count yields no
    // rows.
    if (m_bladeCount == 0)
        throw EPaintError(QStringLiteral("Bladed wheel without blades"));
    if (m_bladeCount > MaxBladeCount)
        throw EPaintError(QStringLiteral("More blades than a wheel can show"));
    QList<int> rows;
    if (m_bladeCount < 0)
        return rows;
    const double H = height();
    const int n = 2 * m_bladeCount;
    if (m_circleMode) {
        const double step = 360.0 / n;
        // With BladeCount 2, Alpha 30 and height 100 the angles are 30, 120, 210 and 300. Only 30
        // and 300 have a non-negative cosine, giving rows 25 and 93.
        for (int i = 0; i < n; ++i) {
            // Each angle brought into one turn, so that angles a whole turn
            // apart give exactly the same lines.
            double degrees = std::fmod(m_alpha + i * step, 360.0);
            if (degrees < 0)
                degrees += 360.0;
            const double a = degrees * std::numbers::pi / 180;
            const double y = H / 2 - std::sin(a) * H / 2;
            // Only the blades on the half facing the viewer show.
            if (std::cos(a) >= 0 && y >= 0 && y <= H)
                rows.append(PixelTrunc(y));
        }
        return rows;
    }
    const double s = H / m_bladeCount;
    double y = H - (m_alpha % 360) / 360.0 * H;
    for (int i = 0; i < n; ++i) {
        // With height 100, BladeCount 4 and Alpha 270, s is 25 and y starts at 25, giving rows 25
        // and 0. y then reaches -125, wraps to 75, and 50 follows.
        if (y < -H)
            y += 2 * H;
        if (y >= 0 && y <= H)
            rows.append(PixelTrunc(y));
        y -= s;
    }
    return rows;
}

void TBladeWheel::DrawBlades(TCanvas &canvas) const
{
    const QList<int> rows = BladeRows();
    const int W = width();
    canvas.Pen().Assign(m_bladePen);
    for (const int y : rows) {
        canvas.MoveTo(0, y);
        canvas.LineTo(W, y);
    }
}

void TBladeWheel::Paint(TCanvas &screen)
{
    if (m_transparent) {
        DrawBlades(screen);
        return;
    }
    // The lambda ignores its bitmap and draws through ClearedPicture.
    PaintKept(screen, [this](TBitmap &) {
        // The panel's Color shows between the lines of a hatched brush.
        TCanvas &canvas = ClearedPicture(Color());
        canvas.Pen().Assign(m_pen);
        canvas.Brush().Assign(m_brush);
        canvas.Rectangle(0, 0, width(), height());
        DrawBlades(canvas);
    });
}
