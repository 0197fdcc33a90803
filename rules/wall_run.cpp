/*
 * Moves a ball along one axis towards a wall, reading its position from the window and writing the
 * new one back. The room left before the wall decides the result; turning and speeding up are left
 * to the caller.
 */
#include "wall_run.h"

namespace meldina {

namespace {

float position(const GameWindow& window, BallNumber i, Axis axis)
{
    return axis == Axis::Across ? window.ballLeft(i) : window.ballTop(i);
}

void setPosition(GameWindow& window, BallNumber i, Axis axis, float value)
{
    if (axis == Axis::Across) {
        window.setBallLeft(i, value);
    } else {
        window.setBallTop(i, value);
    }
}

}  // namespace

RunResult runTowardsWall(GameWindow& window, BallNumber i, const WallRun& run, float step)
{
    const float from = position(window, i, run.axis);
    const bool towardsOrigin = run.wall == 0;
    const float room = towardsOrigin ? from : run.wall - from;
    if (run.needsRoom ? !(room > 0) : !(room >= 0)) {
        return RunResult::NotRun;
    }
    // Room equal to the step counts as a hit: 7 twips at step 7 ends on the wall, as do 3.
    if (room > step) {
        setPosition(window, i, run.axis, towardsOrigin ? from - step : from + step);
        return RunResult::Moved;
    }
    setPosition(window, i, run.axis, run.wall);
    return RunResult::HitWall;
}

}  // namespace meldina
