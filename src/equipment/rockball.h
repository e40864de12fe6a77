#pragma once

#include <cstddef>
#include <vector>

// Kinds of ball; any other kind is drawn as a marked ball.
enum TRockBallKind
{
    rbCoal,
    rbRock,
    rbBubble
};

// A piece of coal or rock (or an air bubble) moved by an animated vessel: a
// plain record, copied by value, all zero when new. The units of position,
// radius and velocity are those of the vessel that moves it.
struct TRockBall
{
    double X = 0;
    double Y = 0;
    // Only balls of the same layer meet each other.
    double Layer = 0;
    double Radius = 0;
    int Kind = rbCoal;
    double VX = 0;
    double VY = 0;
    // The drift the ball would have in still water.
    double OwnVX = 0;
    double OwnVY = 0;
};

// The ordered balls of a vessel, owned by it. The vessel's owner feeds new
// balls while the vessel removes the ones that leave it; settings that keep
// them from ever leaving must not let the feed grow the list without end,
// so the list holds at most MaxCount balls.
class TRockBallList
{
public:
    static constexpr int MaxCount = 200;

    int Count() const { return static_cast<int>(m_balls.size()); }
    TRockBall &operator[](int index) { return m_balls[static_cast<std::size_t>(index)]; }
    const TRockBall &operator[](int index) const
    {
        return m_balls[static_cast<std::size_t>(index)];
    }

    // Appends a copy of the ball; false (nothing added) without a ball or
    // while the list is full.
    bool Add(const TRockBall *ball);
    // False for an index outside 0 .. Count() - 1.
    bool Delete(int index);

    // Calls `step` for every ball in order. A ball for which it gives false
    // leaves the list at once and the next one takes its index, so none is
    // skipped; a step may look at the other balls, which are those still
    // in the list. Only the balls there at the start are stepped: one that
    // a step adds to this list waits for the next walk.
    template <typename Step>
    void StepEach(Step step)
    {
        for (int i = 0, count = Count(); i < count;) {
            if (step((*this)[i])) {
                ++i;
            } else {
                Delete(i);
                --count;
            }
        }
    }

private:
    std::vector<TRockBall> m_balls;
};
