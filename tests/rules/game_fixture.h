#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "fake_window.h"
#include "game.h"
#include "scripted_random.h"

namespace meldina::testing {

// The largest draw the random source can give.
inline const float kAlmostOne = std::nextafter(1.0F, 0.0F);

struct BallSetup {
    float left;
    float top;
    std::uint8_t dir;
    std::int16_t speed;
};

class GameFixture : public ::testing::Test {
protected:
    GameFixture() { random.log = &window.log; }

    // Types the count and clicks Set.
    void startRound(const std::string& text)
    {
        window.text = text;
        StartRound(game);
    }

    // A round of `count` balls that all run up and down the left wall (code 1 at
    // Left 0 never moves sideways) while the lead ball stands in the far top-right
    // corner: nothing is ever caught unless a test puts a ball in reach.
    void startUncatchableRound(int count)
    {
        for (int i = 0; i < count; ++i) {
            random.script.insert(random.script.end(), {0.0F, 0.5F, 0.1F, 0.2F, 0.3F, 0.0F, 0.34F});
        }
        startRound(std::to_string(count));
        place(kLeadBall, kMaxLeft, 0);
        window.log.clear();
    }

    // Coloured balls 1..n set up by hand, without a round start.
    void setUpBalls(std::initializer_list<BallSetup> balls)
    {
        state.BallTotal = static_cast<std::uint8_t>(balls.size());
        state.BallsLeft = state.BallTotal;
        state.BallDir.assign(balls.size() + 1, 0);
        state.BallSpeed.assign(balls.size() + 1, 0);
        state.BallAlive.assign(balls.size() + 1, true);
        BallNumber i = 1;
        for (const BallSetup& ball : balls) {
            scene.create(i);
            place(i, ball.left, ball.top);
            scene.setVisible(i, true);
            state.BallDir[i] = ball.dir;
            state.BallSpeed[i] = ball.speed;
            ++i;
        }
    }

    // Holds where two operations must come in this order: `first` is logged, and before
    // the first `second`.
    ::testing::AssertionResult loggedBefore(const std::string& first, const std::string& second) const
    {
        const auto firstAt = std::find(window.log.begin(), window.log.end(), first);
        if (firstAt == window.log.end()) {
            return ::testing::AssertionFailure() << "no '" << first << "' was logged";
        }
        if (std::find(window.log.begin(), firstAt, second) != firstAt) {
            return ::testing::AssertionFailure() << "'" << second << "' came before '" << first << "'";
        }
        return ::testing::AssertionSuccess();
    }

    // The idle window that either ending returns to: the count field the player's again,
    // with a new suggestion's first three characters selected.
    void expectIdleWithSuggestion(const std::string& suggestion)
    {
        EXPECT_FALSE(window.timerRunning);
        for (const Control label : kRoundLabels) {
            EXPECT_FALSE(window.visible[label]) << controlName(label);
        }
        EXPECT_TRUE(window.visible[Control::cmdSet]);
        EXPECT_FALSE(window.visible[Control::cmdReference]) << "help is offered only before the first round";
        EXPECT_TRUE(window.enabled);
        EXPECT_TRUE(window.focused);
        EXPECT_EQ(window.text, suggestion);
        EXPECT_EQ(window.selected, 3);
        EXPECT_TRUE(loggedBefore("text " + suggestion, "select 3")) << "the new suggestion is what is selected";
    }

    void place(BallNumber i, float left, float top)
    {
        scene.setLeft(i, left);
        scene.setTop(i, top);
    }

    void catchBall(BallNumber i) { place(i, scene.left(kLeadBall), scene.top(kLeadBall)); }

    void runTicks(int ticks)
    {
        for (int t = 0; t < ticks; ++t) {
            TickRound(game);
        }
    }

    // Ticks while the round runs, up to a limit; returns the ticks run.
    int runUntilRoundEnds(int limit = 2000)
    {
        int ticks = 0;
        while (window.timerRunning && ticks < limit) {
            TickRound(game);
            ++ticks;
        }
        return ticks;
    }

    BallScene scene;
    FakeWindow window{scene};
    ScriptedRandom random;
    GameState state;
    Game game{state, scene, window, window, random};
};

}  // namespace meldina::testing
