#pragma once

#include "equipment/rockball.h"

// A ball at (x, y) of the given radius, speed and kind, the rest as a new
// ball has it.
inline TRockBall Ball(double x, double y, double radius, double vx = 0, double vy = 0,
                      int kind = rbCoal)
{
    TRockBall ball;
    ball.X = x;
    ball.Y = y;
    ball.Radius = radius;
    ball.VX = vx;
    ball.VY = vy;
    ball.Kind = kind;
    return ball;
}
