/*
 * Appends copies at the end or erases by index, which shifts every later ball down one index.
 */
#include "equipment/rockball.h"

bool TRockBallList::Add(const TRockBall *ball)
{
    if (!ball || Count() >= MaxCount)
        return false;
    m_balls.push_back(*ball);
    return true;
}

bool TRockBallList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return false;
    m_balls.erase(m_balls.begin() + index);
    return true;
}
