#include <string>

#include "game_fixture.h"

namespace meldina::testing {
namespace {

struct BounceCase {
    const char* name;
    BallSetup start;
    // Position, direction code and speed expected after one call.
    float left;
    float top;
    std::uint8_t dir;
    std::int16_t speed;
};

class BallMoveTest : public GameFixture, public ::testing::WithParamInterface<BounceCase> { };

TEST_P(BallMoveTest, MovesDiagonallyAndBouncesFasterOffTheWalls)
{
    const BounceCase& c = GetParam();
    // The lead ball stands far from every case's ball.
    place(kLeadBall, 2750, 2000);
    setUpBalls({c.start});
    MoveBalls(game);
    EXPECT_EQ(scene.left(1), c.left);
    EXPECT_EQ(scene.top(1), c.top);
    EXPECT_EQ(state.BallDir[1], c.dir);
    EXPECT_EQ(state.BallSpeed[1], c.speed);
    EXPECT_EQ(state.BallsLeft, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BallMoveTest,
    ::testing::Values(BounceCase{"right_up", {1000, 1000, 0, 5}, 1005, 995, 0, 5},
                      BounceCase{"left_up", {1000, 1000, 1, 5}, 995, 995, 1, 5},
                      BounceCase{"right_down", {1000, 1000, 2, 5}, 1005, 1005, 2, 5},
                      BounceCase{"left_down", {1000, 1000, 3, 5}, 995, 1005, 3, 5},
                      BounceCase{"left_wall_bounce_moves_away_at_new_speed", {3, 2000, 1, 7}, 8, 1992, 0, 8},
                      BounceCase{"top_wall_bounce_moves_away_at_new_speed", {1000, 3, 1, 6}, 994, 7, 3, 7},
                      BounceCase{"right_wall_bounce_waits_a_tick", {5495, 1000, 2, 10}, 5500, 1011, 3, 11},
                      BounceCase{"bottom_wall_bounce_waits_a_tick", {1000, 3995, 2, 10}, 1010, 4000, 0, 11},
                      BounceCase{"top_right_corner_gains_two", {5495, 5, 0, 10}, 5500, 12, 3, 12},
                      BounceCase{"exactly_one_step_from_left_wall_bounces", {7, 2000, 3, 7}, 8, 2008, 2, 8},
                      BounceCase{"on_left_wall_runs_only_up_and_down", {0, 2000, 1, 5}, 0, 1995, 1, 5},
                      // Already at any other wall it heads for, a ball bounces at once.
                      BounceCase{"at_right_wall_bounces_at_once", {5500, 1000, 0, 5}, 5500, 995, 1, 6},
                      BounceCase{"at_top_wall_bounces_at_once", {1000, 0, 0, 5}, 1006, 6, 2, 6},
                      BounceCase{"at_bottom_wall_bounces_at_once", {1000, 4000, 2, 5}, 1005, 4000, 0, 6},
                      BounceCase{"one_twip_from_left_wall_bounces", {1, 2000, 3, 5}, 6, 2006, 2, 6},
                      BounceCase{"speed_never_passes_fifty", {5495, 3995, 2, 50}, 5500, 4000, 1, 50},
                      BounceCase{"speed_forty_nine_corner_stops_at_fifty", {5495, 3995, 2, 49}, 5500, 4000, 1, 50}),
    [](const auto& info) { return std::string(info.param.name); });

struct CatchCase {
    const char* name;
    // Offset of the ball's corner from the lead ball's; a negative dy puts the ball above.
    float dx;
    float dy;
    bool caught;
};

class CatchTest : public GameFixture, public ::testing::WithParamInterface<CatchCase> { };

TEST_P(CatchTest, CatchesABallTheLeadBallTouches)
{
    const CatchCase& c = GetParam();
    place(kLeadBall, 2000, 2000);
    setUpBalls({{2000 + c.dx, 2000 + c.dy, 0, 5}});
    MoveBalls(game);
    EXPECT_EQ(state.BallsLeft, c.caught ? 0 : 1);
    EXPECT_EQ(state.BallAlive[1], !c.caught);
    EXPECT_EQ(scene.exists(1), !c.caught);
}

// The limit of 450 is inclusive and measured in a straight line: 318 each way gives 202248, within
// 450 squared = 202500, while 319 gives 203522.
INSTANTIATE_TEST_SUITE_P(Distances, CatchTest,
                         ::testing::Values(CatchCase{"same_place", 0, 0, true}, CatchCase{"right_450", 450, 0, true},
                                           CatchCase{"right_451", 451, 0, false}, CatchCase{"above_450", 0, -450, true},
                                           CatchCase{"above_451", 0, -451, false},
                                           CatchCase{"diagonal_318", -318, 318, true},
                                           CatchCase{"diagonal_319", -319, 319, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using CatchingTest = GameFixture;

TEST_F(CatchingTest, CatchesTwoBallsInOneTickAndSkipsCaughtOnes)
{
    place(kLeadBall, 2000, 2000);
    setUpBalls({{2300, 2000, 0, 5}, {3000, 3000, 0, 5}, {1700, 2000, 0, 5}});
    MoveBalls(game);
    EXPECT_EQ(state.BallsLeft, 1);
    EXPECT_FALSE(scene.exists(1));
    EXPECT_TRUE(scene.exists(2));
    EXPECT_FALSE(scene.exists(3));

    MoveBalls(game);
    EXPECT_EQ(state.BallsLeft, 1) << "a caught ball is not caught again";
    EXPECT_EQ(scene.misuses(), 0);
}

// The catch looks at the lead ball after its move and at the ball before its own.
TEST_F(CatchingTest, TestsTheCatchAfterTheLeadBallMovesAndBeforeTheBallDoes)
{
    startUncatchableRound(5);
    place(kLeadBall, 0, 0);
    SteerLead(state, kKeyRight);
    place(1, 500, 0);  // 450 from where the lead ball will be
    state.BallDir[1] = 2;  // and moving away from it
    runTicks(1);
    EXPECT_FALSE(state.BallAlive[1]);
    EXPECT_EQ(state.BallsLeft, 4);
    EXPECT_EQ(window.captions[Control::lbl_BallRemain], "4");
}

}  // namespace
}  // namespace meldina::testing
