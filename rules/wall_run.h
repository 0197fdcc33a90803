#pragma once

#include "game_window.h"

namespace meldina {

enum class Axis { Across, Down };

// A run of a ball towards one wall of the field along one axis.
struct WallRun {
    Axis axis;
    float wall;  // 0, kMaxLeft or kMaxTop
    // Only the run to the left wall asks for the ball to be off that wall; the others
    // also start from a ball already at their wall, and so turn at once.
    bool needsRoom;
};

enum class RunResult { NotRun, Moved, HitWall };

// Moves ball i by step towards the run's wall; a step that would reach or pass the
// wall leaves the ball at the wall.
RunResult runTowardsWall(GameWindow& window, BallNumber i, const WallRun& run, float step);

}  // namespace meldina
