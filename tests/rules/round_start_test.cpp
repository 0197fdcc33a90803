#include <string>
#include <vector>

#include "game_fixture.h"

namespace meldina::testing {
namespace {

using RoundStartTest = GameFixture;

TEST_F(RoundStartTest, SwitchesTheWindowToItsRoundState)
{
    window.captions[Control::lbl_TimePassed] = "9";  // what the last round ended on
    startRound("5");
    EXPECT_TRUE(window.timerRunning);
    for (const Control label : kRoundLabels) {
        EXPECT_TRUE(window.visible[label]) << controlName(label);
    }
    EXPECT_FALSE(window.visible[Control::cmdSet]);
    EXPECT_FALSE(window.visible[Control::cmdReference]);
    EXPECT_FALSE(window.enabled);
    EXPECT_FALSE(window.focused) << "no control may keep the keys from the lead ball";
    EXPECT_EQ(scene.left(kLeadBall), 0);
    EXPECT_EQ(scene.top(kLeadBall), 0);
    EXPECT_EQ(window.captions[Control::lbl_TimeRemain], "6");
    EXPECT_EQ(window.captions[Control::lbl_TimePassed], "0");
    EXPECT_EQ(random.drawsAtSeed, 0) << "the balls are drawn from the round's own seed";
    EXPECT_NE(std::find(window.log.begin(), window.log.end(), "scene 0 1 2 3 4 5"), window.log.end())
        << "the field shows the new round";
    ASSERT_EQ(random.seeds.size(), 1U);
    EXPECT_GE(random.seeds[0], 0.0F);
    EXPECT_LT(random.seeds[0], 86400.0F);
    EXPECT_EQ(random.draws, 5 * 7) << "seven draws for each ball";
    EXPECT_EQ(scene.colouredBalls(), 5);
    EXPECT_EQ(state.BallsLeft, 5);
    EXPECT_EQ(state.TickCount, 0);
    EXPECT_EQ(state.SecondsPassed, 0);
    EXPECT_EQ(scene.misuses(), 0);
}

// One ball's seven draws in the order they are used, with the values they must turn into.
struct DrawCase {
    const char* name;
    std::vector<float> draws;  // left, top, red, green, blue, speed, direction
    float left;
    float top;
    Rgb colour;
    std::int16_t speed;
    std::uint8_t dir;
};

class CreateBallTest : public GameFixture, public ::testing::WithParamInterface<DrawCase> { };

TEST_P(CreateBallTest, TurnsSevenDrawsIntoPositionColourSpeedAndDirection)
{
    const DrawCase& c = GetParam();
    random.script.assign(c.draws.begin(), c.draws.end());
    startRound("5");

    const BallShape& ball = scene.shape(1);
    EXPECT_EQ(ball.left, c.left);
    EXPECT_EQ(ball.top, c.top);
    EXPECT_EQ(ball.outline, c.colour);
    EXPECT_EQ(ball.fill, c.colour);
    EXPECT_TRUE(ball.visible);
    EXPECT_EQ(ball.width, kBallSize);
    EXPECT_EQ(ball.height, kBallSize);
    EXPECT_EQ((Rgb{state.BallRed[1], state.BallGreen[1], state.BallBlue[1]}), c.colour);
    EXPECT_EQ(state.BallSpeed[1], c.speed);
    EXPECT_EQ(state.BallDir[1], c.dir);
    EXPECT_TRUE(state.BallAlive[1]);
}

// Positions scale by 5500 and 4000, colours by 256, speed by 6 plus 5, direction by 3, each cut
// down to a whole number. In the middling case 0.3 gives 76.8 and so 76, 0.6 gives 3.6 and so
// speed 8, and 0.7 gives 2.1 and so direction 2. Three different colours in the third case expose
// swapped channels.
INSTANTIATE_TEST_SUITE_P(
    Draws, CreateBallTest,
    ::testing::Values(DrawCase{"zeros", {0, 0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0}, 5, 0},
                      DrawCase{"middling", {0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F}, 550, 800, {76, 102, 128}, 8, 2},
                      DrawCase{"order_of_colours", {0, 0, 0.5F, 0.25F, 0.75F, 0, 0.34F}, 0, 0, {128, 64, 192}, 5, 1},
                      DrawCase{"close_to_one",
                               {kAlmostOne, kAlmostOne, kAlmostOne, kAlmostOne, kAlmostOne, kAlmostOne, kAlmostOne},
                               5499,
                               3999,
                               {255, 255, 255},
                               10,
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundStartTest, DrawsTheBallsInAscendingOrder)
{
    random.script = {0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F, 0.5F, 0.5F};
    startRound("5");
    EXPECT_EQ(scene.left(1), 550) << "ball 1 takes the first draws";
    EXPECT_EQ(scene.left(2), 2750) << "ball 2 the next";
    EXPECT_EQ(scene.top(2), 2000);
}

TEST_F(RoundStartTest, ResizesTheTablesToExactlyTheBallsOfTheNewRound)
{
    startRound("60");
    runUntilRoundEnds();
    ASSERT_FALSE(window.timerRunning);
    EXPECT_EQ(state.BallAlive.size(), 61U);

    startRound("5");
    for (std::size_t size : {state.BallRed.size(), state.BallGreen.size(), state.BallBlue.size(),
                             state.BallSpeed.size(), state.BallDir.size(), state.BallAlive.size()}) {
        EXPECT_EQ(size, 6U);
    }
    EXPECT_EQ(scene.colouredBalls(), 5);
    EXPECT_EQ(scene.misuses(), 0);
}

struct AllowedCase {
    int balls;
    int seconds;
};

class SecondsAllowedTest : public GameFixture, public ::testing::WithParamInterface<AllowedCase> { };

// The division drops the remainder: 9 balls give 1 + 5 = 6 seconds, like 5 balls, and 10 give 7.
TEST_P(SecondsAllowedTest, GivesOneSecondForEveryFiveBallsPlusFive)
{
    startRound(std::to_string(GetParam().balls));
    EXPECT_EQ(state.SecondsLeft, GetParam().seconds);
    EXPECT_EQ(window.captions[Control::lbl_TimeRemain], std::to_string(GetParam().seconds));
}

INSTANTIATE_TEST_SUITE_P(Counts, SecondsAllowedTest,
                         ::testing::Values(AllowedCase{5, 6}, AllowedCase{9, 6}, AllowedCase{10, 7},
                                           AllowedCase{60, 17}),
                         [](const auto& info) { return std::to_string(info.param.balls) + "_balls"; });

TEST_F(RoundStartTest, PutsTheLeadBallStandingInTheCornerAtLevelTenWhateverCameBefore)
{
    state.LeadSpeed = 3;
    state.KeyDir[kKeyRight] = true;
    place(kLeadBall, 700, 900);
    startRound("5");
    EXPECT_EQ(scene.left(kLeadBall), 0);
    EXPECT_EQ(scene.top(kLeadBall), 0);
    EXPECT_EQ(state.LeadSpeed, kStartLeadSpeed);
    for (std::int16_t key = kKeyLeft; key <= kKeyDown; ++key) {
        EXPECT_FALSE(state.KeyDir[key]) << key;
    }
}

// A seconds-passed counter that shows the last round's 12 at the start of a new round
// would be plainly wrong.
TEST_F(RoundStartTest, ShowsNoSecondsPassedAtTheStartOfALaterRound)
{
    // Sixty balls allow 17 seconds, so the round is still running after 12, and as nothing can be
    // caught it cannot be won earlier.
    startUncatchableRound(60);
    runTicks(12 * kTicksPerSecond);
    ASSERT_EQ(window.captions[Control::lbl_TimePassed], "12");
    runUntilRoundEnds();

    startRound("5");
    EXPECT_EQ(window.captions[Control::lbl_TimePassed], "0");
}

}  // namespace
}  // namespace meldina::testing
