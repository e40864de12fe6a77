#include "equipment/columnballs.h"

#include "platform/random.h"

#include <cmath>

namespace {

// What a step reads of a ball.
bool IsFinite(const TRockBall &ball)
{
    return std::isfinite(ball.X) && std::isfinite(ball.Y) && std::isfinite(ball.Radius) &&
           std::isfinite(ball.VX) && std::isfinite(ball.VY);
}

} // namespace

void TColumnBalls::NextStep(const TColumn &column)
{
    const TMotion &motion = m_motion;
    m_balls.StepEach([&](TRockBall &ball) {
        // Air or water by where the ball was before it moves.
        const bool inAir = ball.Y > column.WaterLevel;
        ball.VX += inAir ? motion.AirVX : motion.WaterVX;
        ball.VY += inAir ? motion.AirVY : motion.WaterVY;
        ball.X += motion.SpeedK * ball.VX;
        ball.Y += motion.SpeedK * ball.VY;
        if (ball.Y - ball.Radius < column.ConusTop)
            return false;
        if (ball.Y < column.FlakeTop)
            HitColumnWalls(column, ball);
        else
            HitSlope(column, ball);
        // A NaN or infinite setting, radius or speed leaves a ball that could
        // neither be drawn nor ever reach the cone: it goes at once.
        return IsFinite(ball);
    });
}

void TColumnBalls::HitColumnWalls(const TColumn &column, TRockBall &ball) const
{
    ball.VX *= m_motion.WaterSpeedK;
    ball.VY *= m_motion.WaterSpeedK;
    if (ball.X - ball.Radius < column.ConusLeft) {
        ball.X = column.ConusLeft + ball.Radius + 1;
        ball.VX = -ball.VX;
    }
    // Not "else": a column narrower than the ball pushes it back from both.
    if (ball.X + ball.Radius > column.ConusRight) {
        ball.X = column.ConusRight - ball.Radius - 1;
        ball.VX = -ball.VX;
    }
}

void TColumnBalls::HitSlope(const TColumn &column, TRockBall &ball)
{
    // The feed space's right wall runs from the column's rim (CR, FlakeTop)
    // up to the top-right corner (100, 100).
    const double right = column.ConusRight;
    const double w = 100 - right;
    const double h = 100 - column.FlakeTop;
    if (!(w > 0 && h > 0))
        return;
    // The wall is y = k·x + b; the foot of the perpendicular from the centre
    // is where the normal through the centre, of slope m, meets it.
    const double k = h / w;
    const double b = column.FlakeTop - k * right;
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

TRockBall TColumnBalls::NewBall()
{
    // The draws in this order: radius, velocity, kind.
    TRockBall ball;
    ball.Radius = RandomNormal(4, 0.2);
    ball.Y = 100 - ball.Radius - 2;
    ball.X = 100 - 3 * ball.Radius;
    ball.VX = RandomNormal(-6, 1.5);
    ball.VY = RandomNormal(-2, 0.3);
    ball.Kind = RandomNormal(0, 1) > 0 ? rbCoal : rbRock;
    return ball;
}
