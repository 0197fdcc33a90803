#include <initializer_list>

#include "game.h"
#include "wall_run.h"

namespace meldina {

namespace {

// A coloured ball's run towards one wall: the direction codes that take it there (a set
// of codes 0..3 as bits), and how the code changes when the ball bounces there. Each
// change keeps the code within 0..3.
struct BallRun {
    unsigned codes;
    int bounce;
    WallRun run;
};

constexpr unsigned codeSet(std::initializer_list<int> codes)
{
    unsigned set = 0;
    for (const int code : codes) {
        set |= 1U << code;
    }
    return set;
}

// Codes: 0 right-up, 1 left-up, 2 right-down, 3 left-down.
constexpr BallRun kBallRuns[] = {
    {codeSet({1, 3}), -1, {Axis::Across, 0, true}},
    {codeSet({0, 1}), +2, {Axis::Down, 0, false}},
    {codeSet({0, 2}), +1, {Axis::Across, kMaxLeft, false}},
    {codeSet({2, 3}), -2, {Axis::Down, kMaxTop, false}},
};

bool touches(Corner lead, Corner ball)
{
    // Squares of twip distances reach 3e7: exact in double, not in float.
    const double dx = double{lead.left} - ball.left;
    const double dy = double{lead.top} - ball.top;
    return dx * dx + dy * dy <= kCatchDistance * kCatchDistance;
}

void catchBall(Game& game, BallNumber i)
{
    --game.state.BallsLeft;
    game.state.BallAlive[i] = false;
    game.scene.remove(i);
}

void speedUp(std::int16_t& speed)
{
    if (speed < kMaxBallSpeed) {
        ++speed;
    }
}

// In this order, each going by the code, speed and position the runs before it left: a
// bounce off the left or top wall is followed in the same tick by a step away from it
// at the new speed.
void moveBall(Game& game, BallNumber i, Corner corner)
{
    std::uint8_t& dir = game.state.BallDir[i];
    std::int16_t& speed = game.state.BallSpeed[i];
    for (const BallRun& ball : kBallRuns) {
        if (((ball.codes >> dir) & 1U) != 0 &&
            runTowardsWall(game.scene, i, corner, ball.run, static_cast<float>(speed)) == RunResult::HitWall) {
            dir = static_cast<std::uint8_t>(dir + ball.bounce);
            speedUp(speed);
        }
    }
}

}  // namespace

void MoveBalls(Game& game)
{
    // The lead ball has made this tick's move already and stands still while the balls move.
    const Corner lead = cornerOf(game.scene, kLeadBall);
    for (int n = 1; n <= game.state.BallTotal; ++n) {
        const auto i = static_cast<BallNumber>(n);
        if (!game.state.BallAlive[i]) {
            continue;
        }
        const Corner corner = cornerOf(game.scene, i);
        if (touches(lead, corner)) {
            catchBall(game, i);
        } else {
            moveBall(game, i, corner);
        }
    }
}

}  // namespace meldina
