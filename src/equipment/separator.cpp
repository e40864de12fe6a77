#include "equipment/separator.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

// What a step reads of a particle.
bool IsFinite(const TRockBall &ball)
{
    return std::isfinite(ball.X) && std::isfinite(ball.Y) && std::isfinite(ball.Radius) &&
           std::isfinite(ball.VX) && std::isfinite(ball.VY) && std::isfinite(ball.OwnVX) &&
           std::isfinite(ball.OwnVY);
}

// Percent of a side in pixels, truncated.
int Percent(double value, int side)
{
    return PixelTrunc(value * side * 0.01);
}

} // namespace

bool TSeparatorBalls::AddBall(const TRockBall *ball)
{
    // Not "<= 0": a radius that is not a number is refused as well.
    if (ball && !(ball->Radius > 0))
        return false;
    return m_balls.Add(ball);
}

double TSeparatorBalls::AverageVal(double a, double b, double k)
{
    return k > 0 ? ((k - 1) * a + b) / k : b;
}

void TSeparatorBalls::NextStep(const TBath &bath, TSeparatorBalls *next)
{
    if (next == this)
        next = nullptr;
    // The index of the particle being stepped: a removed one leaves its
    // index to the next.
    int index = 0;
    m_balls.StepEach([&](TRockBall &) {
        const bool stays = Move(index, bath, next);
        if (stays)
            ++index;
        return stays;
    });
}

bool TSeparatorBalls::Move(int index, const TBath &bath, TSeparatorBalls *next)
{
    TRockBall &ball = m_balls[index];
    // A particle without a finite place, size or speed can be neither drawn
    // nor met; it goes before it spoils the others.
    if (!IsFinite(ball))
        return false;

    // The weights are whole numbers; a NaN weight is no weight.
    const double waterK = std::trunc(m_motion.WaterK);
    const double ownK = std::trunc(m_motion.OwnK);
    if (ball.X > bath.BathWidth && ball.Y > bath.GridHeight) {
        // In the chamber, below the grid line: no flow, only the own drift.
        ball.VY = AverageVal(ball.VY, ball.OwnVY, ownK);
    } else {
        ball.VX = AverageVal(ball.VX, m_motion.WaterVx, waterK);
        ball.VY = AverageVal(ball.VY, m_motion.WaterVy, waterK);
    }
    ball.VX = AverageVal(ball.VX, ball.OwnVX, ownK);
    ball.VY = AverageVal(ball.VY, ball.OwnVY, ownK);
    // A particle that the settings left without a finite speed meets no
    // other and is dropped below.
    CollisionControl(index, bath);
    ball.X += m_motion.SpeedK * ball.VX;
    ball.Y += m_motion.SpeedK * ball.VY;

    if (ball.X < ball.Radius) {
        ball.X = ball.Radius;
        if (ball.VX < 0)
            ball.VX = -ball.VX * 2 / 3;
    }
    const double wallLeft = 100.0 - bath.BackWallWidth;
    if (ball.X < bath.BathWidth && ball.Y + ball.Radius > bath.GridHeight && ball.VY > 0) {
        // On the grid: coal bounces back with half its speed, the rest
        // livelier.
        ball.VY = ball.Kind == rbCoal ? -ball.VY / 2 : -ball.VY / 1.3;
        ball.Y = bath.GridHeight - ball.Radius;
    } else if (ball.Y + ball.Radius > bath.BackWallTop && ball.X + ball.Radius >= wallLeft) {
        if (ball.Y <= bath.BackWallTop) {
            // On top of the back wall.
            ball.VY = -ball.VY * 0.8333333333333334;
            ball.Y = bath.BackWallTop - ball.Radius;
            if (ball.X - ball.Radius < wallLeft)
                ball.VX = -ball.VX;
        } else {
            // Against its face.
            ball.VX = -ball.VX;
            ball.X = wallLeft - ball.Radius;
        }
    }
    if (ball.Y - ball.Radius < 0) {
        if (ball.Kind == rbBubble)
            return false;
        ball.Y = ball.Radius;
        ball.VY = 0;
    }
    if (!IsFinite(ball))
        return false;
    if (ball.X > 100) {
        // A next bath that is full loses the particle.
        if (next) {
            TRockBall passed = ball;
            passed.X -= 100;
            next->AddBall(&passed);
        }
        return false;
    }
    return ball.Y <= 100;
}

void TSeparatorBalls::CollisionControl(int index, const TBath &bath)
{
    if (index < 0 || index >= m_balls.Count() || !IsFinite(m_balls[index]))
        return;
    for (int i = 0; i < m_balls.Count(); ++i) {
        if (i == index)
            continue;
        TRockBall &p = m_balls[index];
        TRockBall &q = m_balls[i];
        // One that is not finite yet is dropped at its own turn; meeting it
        // would spoil this one.
        if (q.Layer != p.Layer || !IsFinite(q))
            continue;
        const double dx = std::abs(q.X - p.X) * bath.Width * 0.01;
        const double dy = std::abs(q.Y - p.Y) * bath.Height * 0.01;
        const double rs = p.Radius + q.Radius;
        if (dx > rs || dy > rs)
            continue;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > rs)
            continue;
        // The larger particle gives the more of its velocity.
        const double ratio = q.Radius / p.Radius;
        const double m = ratio * ratio * ratio;
        p.VX += (q.VX - p.VX) * m / 2;
        p.VY += (q.VY - p.VY) * m / 2;
        // Pushed apart by half the overlap each; the push always moves p
        // towards smaller and q towards larger coordinates.
        const double f = d > 0 ? (rs - d) / d / 2 : 0.5;
        p.X -= dx * f;
        q.X += dx * f;
        q.VX += dx * f;
        p.Y -= dy * f;
        q.Y += dy * f;
        q.VY += dy * f;
    }
}

TRockBall TSeparatorBalls::NewBall()
{
    // The draws in this order: kind, radius, depth.
    TRockBall ball;
    ball.Kind = RandomInt(3);
    ball.Radius = std::max(1.0, RandomNormal(4, 0.5));
    ball.X = ball.Radius;
    ball.Y = 4 + RandomUniform() * 12;
    ball.VX = 1;
    // Rock sinks, coal barely, a bubble rises.
    static constexpr double Drift[] = {0.3, 1.5, -1};
    ball.OwnVY = Drift[ball.Kind];
    return ball;
}

TSeparator::TSeparator(QWidget *parent)
    : TPanelElement(parent)
{
    SetColor(clBlack);
    Watch(m_wallPen);
    Watch(m_gridPen);
}

void TSeparator::SetTransparent(bool transparent)
{
    if (SameValue(m_transparent, transparent))
        return;
    m_transparent = transparent;
    // Without a background of its own the parent is painted beneath it.
    SetOpaque(!transparent);
    MarkStale(false);
}

void TSeparator::SetNextSeparator(TSeparator *next)
{
    if (next != this)
        m_next = next;
}

bool TSeparator::NextStep()
{
    m_balls.NextStep(Bath(), m_next ? &m_next->m_balls : nullptr);
    StyleChanged();
    return true;
}

void TSeparator::StyleChanged()
{
    MarkStale();
}

TSeparatorBalls::TBath TSeparator::Bath() const
{
    TSeparatorBalls::TBath bath = m_bath;
    bath.Width = width();
    bath.Height = height();
    return bath;
}

void TSeparator::Paint(TCanvas &screen)
{
    // Drawn onto the control, the bath has no picture to keep: every paint
    // draws it.
    if (m_transparent) {
        Draw(screen);
        return;
    }
    PaintKept(screen, [this](TBitmap &picture) { Draw(*picture.Canvas()); });
}

TSeparator::TPixels TSeparator::Pixels() const
{
    const int W = width();
    const int H = height();
    TPixels pixels;
    const int h = m_wallPen.Width() / 2;
    pixels.WallHalf = h;
    const int bw = Percent(m_bath.BathWidth, W);
    const int fw = Percent(m_bathBottomWidth, bw);
    const int s = (bw - fw) / 2;
    // The differences of two percentages in double: no int can overflow.
    const int bottom = Percent(m_bathHeight, H);
    const int slopeTop = Percent(double(m_bathHeight) - m_bathSubH, H);
    const int gridY = Percent(m_bath.GridHeight, H);
    pixels.Outline =
        QPolygon{{h, h},      {h, slopeTop}, {s, bottom},    {bw - s, bottom}, {bw, slopeTop},
                 {bw, gridY}, {bw, H - h},   {W - h, H - h}, {W - h, h}};
    pixels.WaterTop = Percent(m_waterLevel, H);

    if (m_gridCount > MaxGridCount)
        throw EPaintError(QStringLiteral("More grid bars than a bath can show"));
    if (m_gridCount > 0) {
        const int cell = bw / m_gridCount;
        const double bar = (100.0 - m_gridSpace) * cell * 0.01;
        const int gw = m_gridPen.Width();
        if (bar > 0) {
            for (int i = 0; i < m_gridCount; ++i) {
                const double x = double(i) * bw / m_gridCount + gw;
                pixels.Grid.append(QLine(PixelTrunc(x), gridY, PixelTrunc(x + bar - gw), gridY));
            }
        }
    }

    pixels.BackWall = {PixelTrunc((1 - m_bath.BackWallWidth * 0.01) * W),
                       Percent(m_bath.BackWallTop, H), W, H};

    const TRockBallList &balls = m_balls.Balls();
    for (int i = 0; i < balls.Count(); ++i) {
        const TRockBall &ball = balls[i];
        const double x = W * ball.X * 0.01;
        const double y = H * ball.Y * 0.01;
        const double r = ball.Radius;
        TColor fill = clRed;
        TColor outline = clAqua;
        if (ball.Kind == rbCoal)
            fill = outline = m_coalColor;
        else if (ball.Kind == rbRock)
            fill = outline = m_rockColor;
        else if (ball.Kind == rbBubble)
            fill = m_bubbleColor;
        pixels.Particles.append(
            {{PixelTrunc(x - r), PixelTrunc(y - r), PixelTrunc(x + r), PixelTrunc(y + r)},
             fill,
             outline});
    }
    return pixels;
}

void TSeparator::Draw(TCanvas &canvas) const
{
    const TPixels pixels = Pixels();
    const int W = width();
    const int H = height();
    const int h = pixels.WallHalf;
    if (!m_transparent) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(Rect(0, 0, W, H));
    }

    // The bath's interior and the chamber beyond it, then the water in the
    // same outline from the surface down.
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetColor(m_backColor);
    canvas.Brush().SetColor(m_backColor);
    canvas.Polygon(pixels.Outline);
    QPolygon water = pixels.Outline;
    water[0].setY(pixels.WaterTop);
    water[8].setY(pixels.WaterTop);
    canvas.Pen().SetColor(m_waterColor);
    canvas.Brush().SetColor(m_waterColor);
    canvas.Polygon(water);

    // The walls up to the chamber's bottom, and the top.
    canvas.Pen().Assign(m_wallPen);
    canvas.Polyline(QPolygon(pixels.Outline.first(8)));
    canvas.MoveTo(0, h);
    canvas.LineTo(W, h);
    if (m_showClosedLoop) {
        canvas.MoveTo(W - h, h);
        canvas.LineTo(W - h, H - h);
    }

    if (!pixels.Grid.isEmpty())
        canvas.Pen().Assign(m_gridPen);
    for (const QLine &bar : pixels.Grid) {
        canvas.MoveTo(bar.x1(), bar.y1());
        canvas.LineTo(bar.x2(), bar.y2());
    }

    // The back wall's outline keeps the width of the last pen.
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(m_backWallColor);
    canvas.Brush().SetColor(m_backWallColor);
    const TPixels::TBox &wall = pixels.BackWall;
    canvas.Rectangle(wall.X1, wall.Y1, wall.X2, wall.Y2);

    canvas.Pen().SetWidth(1);
    for (const TPixels::TParticle &particle : pixels.Particles) {
        canvas.Brush().SetColor(particle.Fill);
        canvas.Pen().SetColor(particle.Outline);
        const TPixels::TBox &box = particle.Box;
        canvas.Ellipse(box.X1, box.Y1, box.X2, box.Y2);
    }
}
