#include "equipment/watermeo.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <QLine>
#include <QPolygon>

#include <cmath>
#include <numbers>

TWaterMEO::TWaterMEO(QWidget *parent)
    : TGraphicElement(parent)
{
    resize(80, 40);
    Watch(m_brush);
    Watch(m_waterBrush);
    Watch(m_scalePen);
    Watch(m_pen);
}

double TWaterMEO::PosToScreen(double value) const
{
    if (m_max == m_min)
        return 0;
    const double S = m_verticalFlag ? height() : width();
    return (value - m_min) * S / (m_max - m_min);
}

QPoint TWaterMEO::At(int along, int across) const
{
    return m_verticalFlag ? QPoint(across, along) : QPoint(along, across);
}

// Ticks stand at Min + k * ScaleStep for k = 1, 2, ... strictly below Max.
// Each is computed from its k, never by adding steps up, so that rounding
// does not gather into an extra tick just below Max. However small the step,
// a pixel shows at most one tick: every pixel from the start to the end
// takes the first tick that falls on it, so the work depends on the size
// and never on the step.
QList<int> TWaterMEO::TickOffsets() const
{
    QList<int> offsets;
    // Without a positive step, or on a scale that does not rise, the ticks
    // would never pass Max or there is no room for one.
    if (!(m_scaleStep > 0) || !(m_max > m_min))
        return offsets;
    const int S = m_verticalFlag ? height() : width();
    for (int pixel = 0; pixel <= S; ++pixel) {
        // The first k whose value reaches this pixel, in exact arithmetic.
        // Rounding may make its neighbour the true first, so these three
        // are tried in order.
        const double first = pixel == 0 ? 1 : std::ceil(pixel * (m_max - m_min) / S / m_scaleStep);
        for (const double k : {first - 1, first, first + 1}) {
            if (!(k >= 1))
                continue;
            const double value = m_min + k * m_scaleStep;
            if (!(value < m_max))
                break;
            if (PixelTrunc(PosToScreen(value)) == pixel) {
                offsets.append(pixel);
                break;
            }
        }
    }
    return offsets;
}

void TWaterMEO::Paint(TCanvas &canvas)
{
    // All the geometry first: a value that gives no pixel then ends the
    // paint before anything is drawn.
    const int W = width();
    const int H = height();
    const double M = MeoLength();
    const int L = PixelTrunc(M);

    // The pointer runs across the bar at L, its head touching the edge
    // where the ticks are. Coordinates across the bar are computed in
    // double, so that no length can overflow the arithmetic.
    const double across = m_verticalFlag ? W : H;
    const double lineFrom = m_invertScale ? across - m_arrowWidth : m_arrowWidth;
    const double lineTo = m_invertScale ? m_edgeLength : across - m_edgeLength;
    const double tip = m_invertScale ? 1 : across - 1;
    const int base = PixelTrunc(m_invertScale ? m_edgeLength : across - m_edgeLength);
    // A head opening 180 degrees has parallel sides and no base.
    if (m_edgeAngle % 360 == 180 || m_edgeAngle % 360 == -180)
        throw EPaintError(QStringLiteral("Pointer head opening of %1 degrees").arg(m_edgeAngle));
    const double e = std::tan(m_edgeAngle * std::numbers::pi / 360) * m_edgeLength;
    // Across a horizontal bar the head is centred on the exact position,
    // down a vertical one on the whole pixel.
    const double centre = m_verticalFlag ? L : M;
    const QPoint pointerFrom = At(L, PixelTrunc(lineFrom));
    const QPoint pointerTo = At(L, PixelTrunc(lineTo));
    const QPolygon head({At(L, PixelTrunc(tip)), At(PixelTrunc(centre - e), base),
                         At(PixelTrunc(centre + e), base)});

    QList<QLine> ticks;
    const QList<int> offsets = TickOffsets();
    if (!offsets.isEmpty()) {
        // A tick on the far side of a vertical bar reaches ScaleH beyond the
        // pen's width; one below a horizontal bar ends ScaleH from the edge.
        const double pw = m_scalePen.Width();
        const int tickFrom = PixelTrunc(m_invertScale ? pw : across - pw);
        const int tickTo = PixelTrunc(m_invertScale    ? m_scaleH
                                      : m_verticalFlag ? across - pw - m_scaleH
                                                       : across - m_scaleH);
        for (const int offset : offsets)
            ticks.append(QLine(At(offset, tickFrom), At(offset, tickTo)));
    }

    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    if (m_verticalFlag) {
        canvas.FillRect(Rect(0, L, W, H));
        canvas.Brush().Assign(m_waterBrush);
        canvas.FillRect(Rect(0, 0, W, L));
        TBrush frame;
        frame.SetColor(m_pen.Color());
        canvas.Brush().Assign(frame);
        canvas.FrameRect(Rect(0, 0, W, H));
    } else {
        canvas.Rectangle(L, 0, W, H);
        canvas.Brush().Assign(m_waterBrush);
        canvas.Rectangle(0, 0, L, H);
    }

    canvas.Pen().Assign(m_scalePen);
    for (const QLine &tick : ticks) {
        canvas.MoveTo(tick.x1(), tick.y1());
        canvas.LineTo(tick.x2(), tick.y2());
    }

    TPen &pen = canvas.Pen();
    pen.SetColor(m_arrowColor);
    pen.SetWidth(m_arrowWidth);
    pen.SetStyle(psSolid);
    TBrush fill;
    fill.SetColor(m_arrowColor);
    canvas.Brush().Assign(fill);
    canvas.MoveTo(pointerFrom.x(), pointerFrom.y());
    canvas.LineTo(pointerTo.x(), pointerTo.y());
    pen.SetWidth(1);
    canvas.Polygon(head);
}
