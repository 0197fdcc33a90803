#include "game.h"
#include "wall_run.h"

namespace meldina {

namespace {

// Heading along a wall, and the heading it turns to there: clockwise, so a lead ball
// that has touched a wall keeps circling the field until the player steers it.
struct LeadRun {
    std::int16_t heading;
    std::int16_t turnTo;
    WallRun run;
};

// In this order, each going by the position and heading the runs before it left, so
// that a turn at one wall is acted on by the runs after it in the same tick.
constexpr LeadRun kLeadRuns[] = {
    {kKeyLeft, kKeyUp, {Axis::Across, 0, true}},
    {kKeyUp, kKeyRight, {Axis::Down, 0, false}},
    {kKeyRight, kKeyDown, {Axis::Across, kMaxLeft, false}},
    {kKeyDown, kKeyLeft, {Axis::Down, kMaxTop, false}},
};

bool isArrow(std::int16_t keyCode)
{
    return keyCode >= kKeyLeft && keyCode <= kKeyDown;
}

}  // namespace

void SteerLead(GameState& state, std::int16_t keyCode)
{
    if (keyCode == kKeyEscape || isArrow(keyCode)) {
        state.KeyDir.clear();
        if (keyCode != kKeyEscape) {
            state.KeyDir[keyCode] = true;
        }
    }
    if (keyCode == kKeyPadPlus && state.LeadSpeed < kMaxLeadSpeed) {
        ++state.LeadSpeed;
    }
    if (keyCode == kKeyPadMinus && state.LeadSpeed > kMinLeadSpeed) {
        --state.LeadSpeed;
    }
}

void MoveLead(Game& game)
{
    const auto step = static_cast<float>(game.state.LeadSpeed * kLeadStepPerLevel);
    Corner corner = cornerOf(game.scene, kLeadBall);
    for (const LeadRun& lead : kLeadRuns) {
        if (game.state.KeyDir[lead.heading] &&
            runTowardsWall(game.scene, kLeadBall, corner, lead.run, step) == RunResult::HitWall) {
            game.state.KeyDir[lead.heading] = false;
            game.state.KeyDir[lead.turnTo] = true;
        }
    }
}

}  // namespace meldina
