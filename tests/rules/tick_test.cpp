#include <algorithm>
#include <string>

#include "game_fixture.h"
#include "messages.h"

namespace meldina::testing {
namespace {

class ClockTest : public GameFixture, public ::testing::WithParamInterface<int> { };

// With 5 balls 6 seconds are allowed: tick 299 still shows 1 left, tick 300 shows 0, tick 349
// still runs and tick 350 loses. The zero thus stays on screen for a full second.
TEST_P(ClockTest, ShowsZeroAtFiftyTicksASecondAndLosesOneSecondLater)
{
    const int balls = GetParam();
    const int allowed = secondsAllowed(balls);
    startUncatchableRound(balls);

    runTicks(kTicksPerSecond * allowed - 1);
    EXPECT_EQ(window.captions[Control::lbl_TimeRemain], "1");
    EXPECT_EQ(window.captions[Control::lbl_TimePassed], std::to_string(allowed - 1));

    runTicks(1);
    EXPECT_EQ(window.captions[Control::lbl_TimeRemain], "0");
    EXPECT_EQ(window.captions[Control::lbl_TimePassed], std::to_string(allowed));

    runTicks(kTicksPerSecond - 1);
    EXPECT_TRUE(window.timerRunning);
    EXPECT_TRUE(window.messages.empty());

    runTicks(1);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(state.TickCount, kTicksPerSecond * (allowed + 1));
    ASSERT_EQ(window.messages.size(), 1U);
    EXPECT_EQ(window.messages[0].prompt, kTimeUpPrompt);
    EXPECT_EQ(window.messages[0].title, kLostTitle);
}

INSTANTIATE_TEST_SUITE_P(Balls, ClockTest, ::testing::Values(5, 9, 10, 60));

using RoundEndTest = GameFixture;

TEST_F(RoundEndTest, LosingKeepsTheRoundOnScreenUntilTheBoxClosesThenRemovesOnlyUncaughtBalls)
{
    startUncatchableRound(5);
    catchBall(2);
    runTicks(1);
    ASSERT_FALSE(scene.exists(2));
    window.onMessage = [&](const Message&) {
        EXPECT_FALSE(window.timerRunning);
        EXPECT_TRUE(window.visible[Control::lbl_TimeRemain]);
        EXPECT_EQ(scene.colouredBalls(), 4);
    };
    runTicks(kTicksPerSecond * (secondsAllowed(5) + 1) - 2);
    random.script = {0.0F};
    window.log.clear();

    runTicks(1);

    const std::string box = "message Закончилось время! | Вы проиграли!";
    EXPECT_TRUE(loggedBefore("stop tmr", box));
    EXPECT_TRUE(loggedBefore(box, "hide lbl_BallRemain"));
    EXPECT_TRUE(loggedBefore(box, "scene 1 3 4 5")) << "the uncaught balls go once the box is closed";
    expectIdleWithSuggestion("5");
    EXPECT_EQ(scene.colouredBalls(), 0);
    EXPECT_EQ(scene.misuses(), 0) << "ball 2 was gone already";
    EXPECT_TRUE(state.BallAlive[1]) << "a loss removes the shapes but leaves the table as it was";
}

TEST_F(RoundEndTest, WinningStopsTheClockShowsTheTimeAndReturnsToIdle)
{
    startUncatchableRound(5);
    runTicks(9);
    for (BallNumber i = 1; i <= 5; ++i) {
        catchBall(i);
    }
    random.script = {kAlmostOne};
    window.log.clear();

    runTicks(1);

    const std::string box = "message Прошло времени - 0 с | Вы выиграли!";
    EXPECT_TRUE(loggedBefore("caption lbl_BallRemain 0", box)) << "the box shows over the last count";
    EXPECT_TRUE(loggedBefore("scene 1 2 3 4 5", box)) << "and over the field without the last balls";
    EXPECT_TRUE(loggedBefore("stop tmr", box));
    EXPECT_TRUE(loggedBefore(box, "hide lbl_BallRemain"));
    expectIdleWithSuggestion("60");
    EXPECT_EQ(state.BallsLeft, 0);
    EXPECT_EQ(scene.misuses(), 0);
}

struct WinCase {
    int balls;
    int winningTick;
    const char* prompt;
};

class WinPromptTest : public GameFixture, public ::testing::WithParamInterface<WinCase> { };

// The balls are put in reach one tick early because the catch happens inside the next tick, which
// is the winning one.
TEST_P(WinPromptTest, CountsWholeSecondsOfFiftyTicks)
{
    const WinCase& c = GetParam();
    startUncatchableRound(c.balls);
    runTicks(c.winningTick - 1);
    for (int i = 1; i <= c.balls; ++i) {
        catchBall(static_cast<BallNumber>(i));
    }
    runTicks(1);
    ASSERT_EQ(window.messages.size(), 1U);
    EXPECT_EQ(window.messages[0].prompt, c.prompt);
    EXPECT_EQ(window.messages[0].title, kWonTitle);
}

// Ticks are divided by 50 without rounding up: 199 gives 3 and 437 gives 8. For 5 balls, 349 is
// the last tick that can still win. The test names are built from the numbers, as the prompts hold
// characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Ticks, WinPromptTest,
    ::testing::Values(WinCase{5, 1, "Прошло времени - 0 с"}, WinCase{5, 49, "Прошло времени - 0 с"},
                      WinCase{5, 50, "Прошло времени - 1 с"}, WinCase{5, 199, "Прошло времени - 3 с"},
                      WinCase{5, 349, "Прошло времени - 6 с"}, WinCase{60, 437, "Прошло времени - 8 с"}),
    [](const auto& info) {
        return "tick_" + std::to_string(info.param.winningTick) + "_of_" + std::to_string(info.param.balls) + "_balls";
    });

// The loss on tick 350 is decided before any catch is looked at. The first four balls are caught
// on the way there; the fifth is put in reach only after tick 349, so it still counts as left.
TEST_F(RoundEndTest, ACatchOnTheTickOfTheLossDoesNotCount)
{
    startUncatchableRound(5);
    for (BallNumber i = 1; i <= 4; ++i) {
        catchBall(i);
    }
    runTicks(349);
    catchBall(5);
    runTicks(1);
    EXPECT_EQ(state.BallsLeft, 1);
    ASSERT_EQ(window.messages.size(), 1U);
    EXPECT_EQ(window.messages[0].title, kLostTitle);
}

struct SuggestCase {
    float draw;
    const char* text;
};

class SuggestCountTest : public GameFixture, public ::testing::WithParamInterface<SuggestCase> { };

// The suggestion is 5 plus a whole number below 56: a draw of 0.5 gives 28 and so 33.
TEST_P(SuggestCountTest, SuggestsFiveToSixtyBalls)
{
    random.script = {GetParam().draw};
    SuggestCount(game);
    EXPECT_EQ(window.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Draws, SuggestCountTest,
                         ::testing::Values(SuggestCase{0.0F, "5"}, SuggestCase{0.5F, "33"},
                                           SuggestCase{kAlmostOne, "60"}),
                         [](const auto& info) { return std::string("gives_") + info.param.text; });

}  // namespace
}  // namespace meldina::testing
