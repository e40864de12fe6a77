#pragma once

#include "equipment/rockball.h"

#include <QtGlobal>

// The balls of a column vessel and how they move: fed in at the top right
// of the feed space, they roll down its sloping wall, fall into the water,
// sink between the column's walls and leave at the top of the cone. A plain
// object without a window: the column mixer keeps one and draws its balls,
// and whoever animates the mixer feeds and steps them.
//
// Heights are percent of the vessel's height from the bottom, widths percent
// of its width from the left; a ball's radius and velocities likewise.
class TColumnBalls
{
public:
    // The parts of the vessel that a ball meets.
    struct TColumn
    {
        double WaterLevel = 0;
        // Balls leave here.
        double ConusTop = 0;
        // The column's rim: the walls hold a ball below it, above it the
        // sloping wall from (ConusRight, FlakeTop) up to (100, 100).
        double FlakeTop = 0;
        double ConusLeft = 0;
        double ConusRight = 0;
    };

    // How the balls move; taken at the next step.
    struct TMotion
    {
        // Velocity added per step to a ball above the water...
        double AirVX = 0;
        double AirVY = -2;
        // ... and to one at or below the water level.
        double WaterVX = 0;
        double WaterVY = -1;
        // Distance moved per step per unit of velocity.
        double SpeedK = 0;
        // Damping of the velocity of a ball inside the column, per step.
        double WaterSpeedK = 0.7;
    };

    TMotion &Motion() { return m_motion; }
    const TMotion &Motion() const { return m_motion; }

    const TRockBallList &Balls() const { return m_balls; }
    // Keeps a copy; false without a ball or while the list is full.
    bool AddBall(const TRockBall *ball) { return m_balls.Add(ball); }
    bool DeleteBall(int index) { return m_balls.Delete(index); }

    // Moves every ball one step in `column` and removes those that reached
    // the cone, or that the settings left without a finite place.
    void NextStep(const TColumn &column);

    // The feed while coal arrives: one ball on every sixth tick, counted
    // from 0, the first on the fourth.
    static bool FeedsOnTick(qint64 tick) { return tick % 6 == 3; }
    // A ball at the top right of the feed space, thrown to the left: coal or
    // rock, its size and speed drawn from the program's random generator.
    static TRockBall NewBall();

private:
    void HitColumnWalls(const TColumn &column, TRockBall &ball) const;
    static void HitSlope(const TColumn &column, TRockBall &ball);

    TMotion m_motion;
    TRockBallList m_balls;
};
