#include "equipment/columnmixer.h"
#include "equipment/vesselpixel.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/errors.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// What the mixer reads of a ball when it moves it.
bool IsFinite(const TRockBall &ball)
{
    return std::isfinite(ball.X) && std::isfinite(ball.Y) && std::isfinite(ball.Radius) &&
           std::isfinite(ball.VX) && std::isfinite(ball.VY);
}

} // namespace

TColumnMixer::TColumnMixer(QWidget *parent)
    : TPanelElement(parent)
{
    resize(125, 185);
    m_backBrush.SetColor(clBlack);
    m_waterBrush.SetColor(clYellow);
    m_pen.SetColor(clRed);
    Watch(m_backBrush);
    Watch(m_waterBrush);
    Watch(m_pen);
}

void TColumnMixer::SetWaterLevel(double level)
{
    if (SameValue(m_waterLevel, level))
        return;
    m_waterLevel = level > m_flakeTop ? m_flakeTop : level;
    StyleChanged();
}

bool TColumnMixer::AddBall(const TRockBall *ball)
{
    return m_balls.Add(ball);
}

bool TColumnMixer::DeleteBall(int index)
{
    return m_balls.Delete(index);
}

bool TColumnMixer::NextStep()
{
    // A removed ball's successor takes its index, so the index moves on only
    // past a ball that stays.
    for (int i = 0; i < m_balls.Count();) {
        TRockBall &ball = m_balls[i];
        // Air or water by where the ball was before it moves.
        const bool inAir = ball.Y > m_waterLevel;
        ball.VX += inAir ? m_airVX : m_waterVX;
        ball.VY += inAir ? m_airVY : m_waterVY;
        ball.X += m_speedK * ball.VX;
        ball.Y += m_speedK * ball.VY;
        if (ball.Y - ball.Radius < m_conusTop) {
            DeleteBall(i);
            continue;
        }
        if (ball.Y < m_flakeTop)
            HitColumnWalls(ball);
        else
            HitSlope(ball);
        // A NaN or infinite setting, radius or speed leaves a ball that could
        // neither be drawn nor ever reach the cone: it goes at once.
        if (!IsFinite(ball)) {
            DeleteBall(i);
            continue;
        }
        ++i;
    }
    return true;
}

void TColumnMixer::HitColumnWalls(TRockBall &ball) const
{
    ball.VX *= m_waterSpeedK;
    ball.VY *= m_waterSpeedK;
    if (ball.X - ball.Radius < m_conusLeft) {
        ball.X = m_conusLeft + ball.Radius + 1;
        ball.VX = -ball.VX;
    }
    // Not "else": a column narrower than the ball pushes it back from both.
    const double right = ConusRight();
    if (ball.X + ball.Radius > right) {
        ball.X = right - ball.Radius - 1;
        ball.VX = -ball.VX;
    }
}

void TColumnMixer::HitSlope(TRockBall &ball) const
{
    // The feed space's right wall runs from the column's rim (CR, FlakeTop)
    // up to the top-right corner (100, 100).
    const double right = ConusRight();
    const double w = 100 - right;
    const double h = 100 - m_flakeTop;
    if (!(w > 0 && h > 0))
        return;
    // The wall is y = k·x + b; the foot of the perpendicular from the centre
    // is where the normal through the centre, of slope m, meets it.
    const double k = h / w;
    const double b = m_flakeTop - k * right;
    const double m = -1 / k;
    const double c = ball.Y - m * ball.X;
    const double footX = (c - b) / (k - m);
    const double footY = k * footX + b;
    const double dx = footX - ball.X;
    const double dy = footY - ball.Y;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist > ball.Radius)
        return;
    // A centre on the wall line gives no direction to leave it by, and a
    // wall too steep or too flat for a double gives no distance at all:
    // the ball keeps this step's move and meets the wall at the next one.
    if (!(dist > 0))
        return;

    // The ball leaves along the wall's normal with its speed unchanged and,
    // when it went in too deep (or through), is set back to touch the wall
    // from the vessel's side.
    const double speed = std::sqrt(ball.VX * ball.VX + ball.VY * ball.VY);
    ball.VX = -dx * speed / dist;
    ball.VY = -dy * speed / dist;
    if (dist < ball.Radius) {
        const double q = dx < 0 ? -ball.Radius / dist : ball.Radius / dist;
        ball.X = footX - dx * q;
        ball.Y = footY - dy * q;
    }
}

double TColumnMixer::SX(double x) const
{
    return VesselPoint(size(), m_pen.Width(), m_xFlip, x, 0).x();
}

double TColumnMixer::SY(double y) const
{
    return VesselPoint(size(), m_pen.Width(), m_xFlip, 0, y).y();
}

QPoint TColumnMixer::Pixel(double x, double y) const
{
    return QPoint(PixelTrunc(SX(x)), PixelTrunc(SY(y)));
}

QPolygon TColumnMixer::Pixels(std::initializer_list<QPointF> points) const
{
    QPolygon pixels;
    for (const QPointF &point : points)
        pixels << Pixel(point.x(), point.y());
    return pixels;
}

void TColumnMixer::Line(TCanvas &canvas, double x1, double y1, double x2, double y2) const
{
    const QPoint from = Pixel(x1, y1);
    const QPoint to = Pixel(x2, y2);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

void TColumnMixer::Paint(TCanvas &screen)
{
    TCanvas &canvas = ClearedPicture(Color());

    const double NL = NeckLeft();
    const double NR = NL + m_neckWidth;
    const double CR = ConusRight();
    canvas.Brush().Assign(m_backBrush);
    canvas.Pen().Assign(m_pen);
    canvas.Polygon(Pixels({{NL, 0},
                           {NL, m_neckTop},
                           {m_conusLeft, m_conusTop},
                           {m_conusLeft, m_flakeBottom},
                           {0, m_flakeBottom},
                           {0, 100},
                           {100, 100},
                           {CR, m_flakeTop},
                           {CR, m_conusTop},
                           {NR, m_neckTop},
                           {NR, 0}}));

    canvas.Brush().Assign(m_waterBrush);
    DrawWater(canvas);

    // The rim, the neck's top, the cone's top and the trough's inner wall
    // over the water.
    canvas.Pen().Assign(m_pen);
    Line(canvas, 0, m_flakeTop, CR, m_flakeTop);
    Line(canvas, NL, m_neckTop, NR, m_neckTop);
    Line(canvas, m_conusLeft, m_conusTop, CR, m_conusTop);
    Line(canvas, m_conusLeft, m_flakeBottom, m_conusLeft, m_flakeTop);

    DrawBalls(canvas);
    screen.Draw(0, 0, Picture());
}

void TColumnMixer::DrawWater(TCanvas &canvas) const
{
    const double level = m_waterLevel;
    if (std::isnan(level))
        throw EPaintError(QStringLiteral("Column mixer water level is not a number"));
    const double NL = NeckLeft();
    const double NR = NL + m_neckWidth;
    const double CR = ConusRight();
    if (level < 1)
        return;
    if (m_neckTop > level) {
        // Only the neck, filled without an outline; mirrored, its corners
        // swap sides.
        const QPoint top = Pixel(NL, level);
        const QPoint bottom = Pixel(NR, 0);
        canvas.FillRect(Rect(std::min(top.x(), bottom.x()), top.y(), std::max(top.x(), bottom.x()),
                             bottom.y()));
    } else if (m_conusTop > level) {
        // Here ConusTop > level >= NeckTop: the cone's height is positive.
        // The surface widens from the neck's width towards the cylinder's.
        const double f = (level - m_neckTop) / (m_conusTop - m_neckTop);
        const double e = (NL - m_conusLeft) * f;
        canvas.Polygon(Pixels({{NL - e, level},
                               {NR + e, level},
                               {NR, m_neckTop},
                               {NR, 0},
                               {NL, 0},
                               {NL, m_neckTop}}));
    } else if (m_flakeBottom > level) {
        canvas.Polygon(Pixels({{m_conusLeft, level},
                               {CR, level},
                               {CR, m_conusTop},
                               {NR, m_neckTop},
                               {NR, 0},
                               {NL, 0},
                               {NL, m_neckTop},
                               {m_conusLeft, m_conusTop}}));
    } else {
        // Above the trough's floor the water fills the trough as well, up
        // to the rim at most.
        const double top = std::min(level, m_flakeTop);
        canvas.Polygon(Pixels({{0, top},
                               {CR, top},
                               {CR, m_conusTop},
                               {NR, m_neckTop},
                               {NR, 0},
                               {NL, 0},
                               {NL, m_neckTop},
                               {m_conusLeft, m_conusTop},
                               {m_conusLeft, m_flakeBottom},
                               {0, m_flakeBottom}}));
    }
}

void TColumnMixer::DrawBalls(TCanvas &canvas) const
{
    const double W = width();
    const double H = height();
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(bsSolid);
    for (int i = 0; i < m_balls.Count(); ++i) {
        const TRockBall &ball = m_balls[i];
        const double g = std::min(W * ball.Radius * 0.01, H * ball.Radius * 0.01);
        TColor fill = clRed;
        TColor outline = clAqua;
        if (ball.Kind == rbCoal)
            fill = outline = m_coalColor;
        else if (ball.Kind == rbRock)
            fill = outline = m_rockColor;
        canvas.Brush().SetColor(fill);
        canvas.Pen().SetColor(outline);
        const double x = SX(ball.X);
        const double y = SY(ball.Y);
        canvas.Ellipse(PixelTrunc(x - g), PixelTrunc(y - g), PixelTrunc(x + g), PixelTrunc(y + g));
    }
}
