#pragma once

#include "ball_scene.h"

namespace meldina {

enum class Axis { Across, Down };

// Where a ball's square is: its top-left corner within the field.
struct Corner {
    float left;
    float top;

    float& along(Axis axis) { return axis == Axis::Across ? left : top; }
};

// A run of a ball towards one wall of the field along one axis.
struct WallRun {
    Axis axis;
    float wall;  // 0, kMaxLeft or kMaxTop
    // Only the run to the left wall asks for the ball to be off that wall; the others
    // also start from a ball already at their wall, and so turn at once.
    bool needsRoom;
};

enum class RunResult { NotRun, Moved, HitWall };

inline Corner cornerOf(const BallScene& scene, BallNumber i)
{
    return {scene.left(i), scene.top(i)};
}

inline void placeAlong(BallScene& scene, BallNumber i, Axis axis, float position)
{
    if (axis == Axis::Across) {
        scene.setLeft(i, position);
    } else {
        scene.setTop(i, position);
    }
}

// Moves the corner by step towards the run's wall and places the ball there; a step
// that would reach or pass the wall leaves the ball at the wall. Inline: it runs twice
// for every ball on every tick.
inline RunResult runTowardsWall(BallScene& scene, BallNumber i, Corner& corner, const WallRun& run, float step)
{
    float& position = corner.along(run.axis);
    const bool towardsOrigin = run.wall == 0;
    const float room = towardsOrigin ? position : run.wall - position;
    if (run.needsRoom ? !(room > 0) : !(room >= 0)) {
        return RunResult::NotRun;
    }
    const bool reachesWall = !(room > step);
    if (reachesWall) {
        position = run.wall;
    } else {
        position = towardsOrigin ? position - step : position + step;
    }
    placeAlong(scene, i, run.axis, position);
    return reachesWall ? RunResult::HitWall : RunResult::Moved;
}

}  // namespace meldina
