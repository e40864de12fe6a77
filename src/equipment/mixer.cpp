#include "equipment/mixer.h"

#include "platform/canvas.h"
#include "platform/errors.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180;

// Points of a corner's quarter ellipse through the outermost pixel centres
// of the box from (left, top) to (right, bottom), right and bottom excluded,
// from the angle `from` to `to` in degrees (anticlockwise, y up).
void AppendQuarter(QPolygonF &points, int left, int top, int right, int bottom, double from,
                   double to)
{
    constexpr int Steps = 24;
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left - 1) / 2.0;
    const double ry = (bottom - top - 1) / 2.0;
    for (int k = 0; k <= Steps; ++k) {
        const double t = (from + (to - from) * k / Steps) * DegreesToRadians;
        points << QPointF(cx + rx * std::cos(t), cy - ry * std::sin(t));
    }
}

} // namespace

TMixer::TMixer(QWidget *parent)
    : TPanelElement(parent)
{
    Watch(m_pen);
    Watch(m_brush);
    Watch(m_rotorPen);
}

void TMixer::StyleChanged()
{
    MarkStale();
}

double TMixer::CalcVal(double percent) const
{
    return percent * std::min(width(), height()) * 0.01;
}

TMixer::TWalls TMixer::Walls() const
{
    const int W = width();
    const int H = height();
    const double h = m_pen.Width() / 2;
    const double r = CalcVal(m_wallBottomR);
    return {PixelTrunc(h),         PixelTrunc(W - h), PixelTrunc(H - r),
            PixelTrunc(H - 2 * r), PixelTrunc(2 * r), PixelTrunc(W - 2 * r),
            PixelTrunc(r),         PixelTrunc(W - r), H};
}

QPolygonF TMixer::Inside(const TWalls &walls, int height)
{
    const double left = walls.Left + 0.5;
    const double right = walls.Right + 0.5;
    // The bottom line lies on the row below the picture, so the water
    // reaches the last row between the corners.
    const double below = height + 0.5;
    QPolygonF points{{left, 0}, {left, walls.CornerTop + 0.5}};
    // A corner whose box holds no ellipse leaves the walls' square corner.
    const bool rounded = walls.ArcLeftEnd - walls.Left >= 2 && walls.Bottom - walls.ArcTop >= 2 &&
                         walls.Right - walls.ArcRightStart >= 2;
    if (rounded) {
        AppendQuarter(points, walls.Left, walls.ArcTop, walls.ArcLeftEnd, walls.Bottom, 180, 270);
        points << QPointF(points.last().x(), below);
        const qsizetype corner = points.size();
        AppendQuarter(points, walls.ArcRightStart, walls.ArcTop, walls.Right, walls.Bottom, 270,
                      360);
        points.insert(corner, QPointF(points.at(corner).x(), below));
    } else {
        points << QPointF(left, below) << QPointF(right, below);
    }
    points << QPointF(right, walls.CornerTop + 0.5) << QPointF(right, 0);
    return points;
}

void TMixer::Paint(TCanvas &screen)
{
    // The panel's Color shows between the lines of a hatched brush.
    PaintKept(screen, [this](TBitmap &) { Redraw(ClearedPicture(Color())); });
}

void TMixer::Redraw(TCanvas &canvas) const
{
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_brush);
    canvas.FillRect(Rect(0, 0, width(), height()));
    const TWalls walls = Walls();
    const int yw = PixelTrunc(height() - CalcVal(m_waterLevel));
    if (yw < height())
        FillWater(canvas, walls, yw);
    DrawWalls(canvas, walls);

    // The surface's line keeps the walls' pen style.
    canvas.Pen().SetColor(m_waterColor);
    canvas.Pen().SetWidth(1);
    canvas.MoveTo(walls.Left, yw);
    canvas.LineTo(walls.Right, yw);
    DrawRotor(canvas);
}

void TMixer::FillWater(TCanvas &canvas, const TWalls &walls, int yw) const
{
    // The water fills the tank's inside below its surface, with the
    // background's brush style; the walls are drawn over its edges. (Filling
    // the computed region rather than flooding the background also ends
    // when the water has the background's colour.)
    canvas.Brush().Assign(m_brush);
    canvas.Brush().SetColor(m_waterColor);
    QPainter *painter = canvas.Painter();
    if (!painter)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(canvas.Brush().ToQBrush());
    painter->setClipRect(QRect(0, yw, width(), height() - yw));
    painter->drawPolygon(Inside(walls, height()), Qt::WindingFill);
    painter->restore();
}

void TMixer::DrawWalls(TCanvas &canvas, const TWalls &walls) const
{
    canvas.Pen().Assign(m_pen);
    canvas.MoveTo(walls.Left, 0);
    canvas.LineTo(walls.Left, walls.CornerTop);
    canvas.Arc(walls.Left, walls.ArcTop, walls.ArcLeftEnd, walls.Bottom, walls.Left,
               walls.CornerTop, walls.BottomLeft, walls.Bottom);
    canvas.MoveTo(walls.BottomLeft, walls.Bottom);
    canvas.LineTo(walls.BottomRight, walls.Bottom);
    canvas.Arc(walls.ArcRightStart, walls.ArcTop, walls.Right, walls.Bottom, walls.BottomRight,
               walls.Bottom, walls.Right, walls.CornerTop);
    canvas.MoveTo(walls.Right, walls.CornerTop);
    canvas.LineTo(walls.Right, 0);
}

void TMixer::DrawRotor(TCanvas &canvas) const
{
    if (m_bladeCount > MaxBladeCount)
        throw EPaintError(QStringLiteral("More blades than a rotor can show"));
    const int cx = width() / 2;
    const double cy = height() - CalcVal(m_rotorCenterTop);
    // The hub is filled with the pen's colour in the background's brush
    // style.
    canvas.Pen().Assign(m_rotorPen);
    canvas.Brush().SetColor(m_rotorPen.Color());
    const double r1 = CalcVal(m_rotorR1);
    canvas.Ellipse(PixelTrunc(cx - r1), PixelTrunc(cy - r1), PixelTrunc(cx + r1),
                   PixelTrunc(cy + r1));

    // A spoke from the centre to the blade's middle, and the blade curving
    // across the angle Beta about it.
    const double R = CalcVal(m_rotorR2);
    const double b = m_beta / 2 * DegreesToRadians;
    const auto point = [&](double t) {
        return QPoint(PixelTrunc(cx + std::cos(t) * R), PixelTrunc(cy - std::sin(t) * R));
    };
    const int centreY = PixelTrunc(cy);
    for (int i = 0; i < m_bladeCount; ++i) {
        const double a = m_alpha * DegreesToRadians + i * 2 * std::numbers::pi / m_bladeCount;
        const QPoint tip = point(a);
        canvas.MoveTo(cx, centreY);
        canvas.LineTo(tip.x(), tip.y());
        canvas.Polyline(
            QPolygon{point(a + b), point(a + b / 2), tip, point(a - b / 2), point(a - b)});
    }
}
