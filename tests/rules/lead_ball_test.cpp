#include <optional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace meldina::testing {
namespace {

// Scans the KeyDir flags from kKeyLeft to kKeyDown, which relies on the four arrow codes being
// consecutive. Empty means standing still. A second flag fails the test but the scan goes on, so
// the last one set is returned.
std::optional<std::int16_t> heading(const GameState& state)
{
    std::optional<std::int16_t> found;
    for (std::int16_t key = kKeyLeft; key <= kKeyDown; ++key) {
        if (state.KeyDir[key]) {
            EXPECT_FALSE(found) << "two headings at once";
            found = key;
        }
    }
    return found;
}

// Here an empty heading means that the ball must stand after the last key.
struct SteerCase {
    const char* name;
    std::vector<std::int16_t> keys;
    std::optional<std::int16_t> heading;
    std::int16_t speed;
};

class SteerLeadTest : public GameFixture, public ::testing::WithParamInterface<SteerCase> { };

// Each case starts at kStartLeadSpeed, which is level 10, and with no heading.
TEST_P(SteerLeadTest, SetsOneHeadingOrChangesTheSpeedLevel)
{
    const SteerCase& c = GetParam();
    state.LeadSpeed = kStartLeadSpeed;
    for (const std::int16_t key : c.keys) {
        SteerLead(state, key);
    }
    EXPECT_EQ(heading(state), c.heading);
    EXPECT_EQ(state.LeadSpeed, c.speed);
}

// Five presses more than the ten needed to get from 10 to 20, so a missing upper limit would show
// as 25. The round brackets matter: braces would make a vector of two elements, 15 and the key
// code.
const std::vector<std::int16_t> kFifteenPluses(15, kKeyPadPlus);
const std::vector<std::int16_t> kFifteenMinuses(15, kKeyPadMinus);

INSTANTIATE_TEST_SUITE_P(
    Keys, SteerLeadTest,
    ::testing::Values(SteerCase{"right", {kKeyRight}, kKeyRight, 10},
                      SteerCase{"last_arrow_wins", {kKeyLeft, kKeyDown}, kKeyDown, 10},
                      SteerCase{"escape_stops", {kKeyUp, kKeyEscape}, {}, 10},
                      SteerCase{"arrow_after_escape_starts_again", {kKeyUp, kKeyEscape, kKeyLeft}, kKeyLeft, 10},
                      SteerCase{"plus_stops_at_twenty", kFifteenPluses, {}, 20},
                      SteerCase{"minus_stops_at_two", kFifteenMinuses, {}, 2},
                      SteerCase{"speed_keeps_heading", {kKeyRight, kKeyPadPlus}, kKeyRight, 11},
                      // 187 and 189 are the main keyboard's plus and minus; 65 is 'A'.
                      SteerCase{"other_keys_do_nothing", {kKeyUp, 187, 189, 65, 36, 41, 0, -1}, kKeyUp, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The end values are compared exactly, which works because the steps are whole numbers that a
// float holds without rounding.
struct MoveCase {
    const char* name;
    float left;
    float top;
    std::optional<std::int16_t> key;
    std::int16_t speed;
    int ticks;
    float endLeft;
    float endTop;
    std::optional<std::int16_t> endHeading;
};

class MoveLeadTest : public GameFixture, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(MoveLeadTest, RunsAlongItsHeadingAndTurnsClockwiseAtTheWalls)
{
    const MoveCase& c = GetParam();
    place(kLeadBall, c.left, c.top);
    state.LeadSpeed = c.speed;
    if (c.key) {
        SteerLead(state, *c.key);
    }
    for (int t = 0; t < c.ticks; ++t) {
        MoveLead(game);
    }
    EXPECT_EQ(scene.left(kLeadBall), c.endLeft);
    EXPECT_EQ(scene.top(kLeadBall), c.endTop);
    EXPECT_EQ(heading(state), c.endHeading);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveLeadTest,
    ::testing::Values(
        MoveCase{"standing_still", 300, 300, {}, 10, 3, 300, 300, {}},
        MoveCase{"left_from_left_wall_stands", 0, 0, kKeyLeft, 10, 5, 0, 0, kKeyLeft},
        MoveCase{"up_at_top_wall_turns_right_at_once", 0, 0, kKeyUp, 10, 1, 50, 0, kKeyRight},
        MoveCase{"right_from_corner", 0, 0, kKeyRight, 10, 1, 50, 0, kKeyRight},
        MoveCase{"left_reaches_wall_on_third_tick_and_goes_up", 120, 1000, kKeyLeft, 10, 3, 0, 950, kKeyUp},
        MoveCase{"left_two_ticks", 120, 1000, kKeyLeft, 10, 2, 20, 1000, kKeyLeft},
        MoveCase{"left_into_top_left_corner_goes_right", 120, 40, kKeyLeft, 10, 3, 50, 0, kKeyRight},
        MoveCase{"right_wall_turns_down_in_same_tick", 5460, 0, kKeyRight, 10, 1, 5500, 50, kKeyDown},
        MoveCase{"exactly_one_step_from_right_wall_turns", 5450, 0, kKeyRight, 10, 1, 5500, 50, kKeyDown},
        MoveCase{"bottom_wall_turns_left_next_tick_moves", 5500, 3990, kKeyDown, 10, 2, 5450, 4000, kKeyLeft},
        // A lead ball already at a wall it heads for turns at once, except at the left
        // wall, which it must be off to run to.
        MoveCase{"at_right_wall_turns_down_at_once", 5500, 1000, kKeyRight, 10, 1, 5500, 1050, kKeyDown},
        MoveCase{"at_bottom_wall_turns_left_at_once", 1000, 4000, kKeyDown, 10, 2, 950, 4000, kKeyLeft},
        MoveCase{"one_twip_from_left_wall_turns_up", 1, 1000, kKeyLeft, 10, 1, 0, 950, kKeyUp},
        MoveCase{"fastest_level_steps_one_hundred", 1000, 1000, kKeyDown, 20, 1, 1000, 1100, kKeyDown},
        MoveCase{"slowest_level_steps_ten", 1000, 1000, kKeyUp, 2, 1, 1000, 990, kKeyUp},
        // Once round the field along all four walls and one step on from the start.
        MoveCase{"circles_the_field_clockwise", 0, 0, kKeyRight, 10, 378, 50, 0, kKeyRight}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace meldina::testing
