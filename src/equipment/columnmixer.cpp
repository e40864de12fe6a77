/*
 * Draws a column vessel, its water and its balls, mapping the vessel's percent coordinates to
 * pixels through VesselPoint. A full redraw (DrawPicture) paints the outline, water and edge lines
 * into m_ground, then copies it into the picture and lays the balls over it; a ball frame
 * (ShowBalls) reuses m_ground unchanged. NextStep moves the balls and sets m_ballsMoved. Either
 * RepaintBalls clears the flag while repainting through RepaintChanged, or the next Paint clears
 * it by marking the kept picture stale.
 */
#include "equipment/columnmixer.h"
#include "equipment/vesselpixel.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/errors.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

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
    // Levels above the rim are stored as the rim: with FlakeTop 80, a requested 95 keeps 80.
    m_waterLevel = level > m_flakeTop ? m_flakeTop : level;
    StyleChanged();
}

bool TColumnMixer::NextStep()
{
    // The braced values fill TColumn in its field order: water level, cone top, rim, cone left,
    // cone right.
    m_balls.NextStep({m_waterLevel, m_conusTop, m_flakeTop, m_conusLeft, ConusRight()});
    m_ballsMoved = true;
    return true;
}

void TColumnMixer::RepaintBalls()
{
    // Clearing the flag first keeps the next Paint from marking the picture stale for a move that
    // this call already shows.
    m_ballsMoved = false;
    RepaintChanged([this](TBitmap &picture) { ShowBalls(picture); });
}

double TColumnMixer::SX(double x) const
{
    // Only the x of the mapped point is used, so the y passed is just 0; SY does the same for the
    // other axis.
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
    // A step not yet shown by RepaintBalls makes the kept picture stale, so it is drawn anew at
    // this paint.
    if (m_ballsMoved) {
        m_ballsMoved = false;
        MarkStale(false);
    }
    PaintKept(screen, [this](TBitmap &picture) { DrawPicture(picture); });
}

void TColumnMixer::DrawPicture(TBitmap &picture)
{
    DrawGround();
    ShowBalls(picture);
}

void TColumnMixer::ShowBalls(TBitmap &picture)
{
    const QRect all(0, 0, width(), height());
    TCanvas &canvas = *picture.Canvas();
    // Copying the whole ground over the picture erases the balls of the previous frame before the
    // new ones are drawn.
    canvas.CopyRect(all, m_ground.Image(), all);
    // The tools the vessel was left with, as if drawn in one go.
    canvas.Pen().Assign(m_pen);
    canvas.Brush().Assign(m_waterBrush);
    DrawBalls(canvas);
}

void TColumnMixer::DrawGround()
{
    const int W = width();
    const int H = height();
    m_ground.SetSize(W, H);
    TCanvas &canvas = *m_ground.Canvas();
    // The bitmap is cleared so the solid panel Color, not a pattern, shows outside the vessel.
    canvas.Brush().SetBitmap(QImage());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(Rect(0, 0, W, H));

    const double NL = NeckLeft();
    const double NR = NL + m_neckWidth;
    const double CR = ConusRight();
    canvas.Brush().Assign(m_backBrush);
    canvas.Pen().Assign(m_pen);
    // The outline runs up the neck's left side, out along the cone to ConusLeft, left along the
    // trough floor to x 0, across the top and down the slope to the rim at ConusRight, then back
    // down the column and neck.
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

    // The water is drawn after the vessel so it covers the vessel's fill.
    canvas.Brush().Assign(m_waterBrush);
    DrawWater(canvas);

    // The rim, the neck's top, the cone's top and the trough's inner wall
    // over the water.
    canvas.Pen().Assign(m_pen);
    Line(canvas, 0, m_flakeTop, CR, m_flakeTop);
    Line(canvas, NL, m_neckTop, NR, m_neckTop);
    Line(canvas, m_conusLeft, m_conusTop, CR, m_conusTop);
    Line(canvas, m_conusLeft, m_flakeBottom, m_conusLeft, m_flakeTop);
}

void TColumnMixer::DrawWater(TCanvas &canvas) const
{
    const double level = m_waterLevel;
    // NaN fails every comparison below and would reach the last case with a NaN top, so it is
    // reported as a paint error instead.
    if (std::isnan(level))
        throw EPaintError(QStringLiteral("Column mixer water level is not a number"));
    const double NL = NeckLeft();
    const double NR = NL + m_neckWidth;
    const double CR = ConusRight();
    // Below one percent no water is drawn at all.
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
        // Between the cone's top and the trough's floor, the water fills the whole neck and cone
        // and the column up to the level.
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
    // These override the vessel pen's style and width, so every ball has a thin solid outline.
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(bsSolid);
    const TRockBallList &balls = m_balls.Balls();
    for (int i = 0; i < balls.Count(); ++i) {
        const TRockBall &ball = balls[i];
        // The radius is a percent of the smaller side: with 125 x 185 pixels and radius 4, g is
        // min(5, 7.4) = 5 pixels.
        const double g = std::min(W * ball.Radius * 0.01, H * ball.Radius * 0.01);
        // A kind that is neither coal nor rock shows red with an aqua outline.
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
