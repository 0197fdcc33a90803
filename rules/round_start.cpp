#include <string>

#include "game.h"
#include "messages.h"

namespace meldina {

namespace {

bool isPlayableCount(std::optional<std::uint8_t> count)
{
    return count && *count >= kMinBalls && *count <= kMaxBalls;
}

void refuseCount(Game& game)
{
    game.window.showMessage(kBadCountPrompt, kBadCountTitle);
    game.window.selectBallsText(kBallsSelection);
}

void switchToRoundControls(GameWindow& window)
{
    setRoundLabelsVisible(window, true);
    window.setVisible(Control::cmdReference, false);
    window.setVisible(Control::cmdSet, false);
}

void placeLeadBallStanding(Game& game)
{
    game.state.KeyDir.clear();
    game.scene.setLeft(kLeadBall, 0);
    game.scene.setTop(kLeadBall, 0);
}

void resizeBallTables(GameState& state, BallNumber i)
{
    // One more than i because entry 0 is kept for the lead ball. Calls must come in ascending
    // order: a smaller i cuts the tables back, which is how ball 1 of a new round drops the last
    // round's entries.
    const std::size_t size = i + 1u;
    state.BallRed.resize(size);
    state.BallGreen.resize(size);
    state.BallBlue.resize(size);
    state.BallSpeed.resize(size);
    state.BallDir.resize(size);
    state.BallAlive.resize(size);
}

std::int16_t drawColourComponent(RandomSource& random)
{
    return static_cast<std::int16_t>(drawBelow(random.NextRandom(), kColourLevels));
}

}  // namespace

void StartRound(Game& game)
{
    GameState& state = game.state;
    GameWindow& window = game.window;
    const auto count = parseBallCount(window.ballsText());
    if (count) {
        state.BallTotal = *count;
    }
    if (!isPlayableCount(count)) {
        refuseCount(game);
        return;
    }
    game.timer.startTimer();
    switchToRoundControls(window);
    placeLeadBallStanding(game);
    // With both buttons hidden and the field disabled no control holds the focus,
    // so the arrow keys reach the lead ball.
    window.setBallsEnabled(false);
    game.random.SeedRandom(secondsSinceMidnight());
    state.LeadSpeed = kStartLeadSpeed;
    for (int i = 1; i <= state.BallTotal; ++i) {
        CreateBall(game, static_cast<BallNumber>(i));
    }
    state.BallsLeft = state.BallTotal;
    state.TickCount = 0;
    state.SecondsPassed = 0;
    state.SecondsLeft = secondsAllowed(state.BallTotal);
    window.setCaption(Control::lbl_TimeRemain, std::to_string(state.SecondsLeft));
    // A new round has had no second yet, whatever the last one ended on.
    window.setCaption(Control::lbl_TimePassed, std::to_string(state.SecondsPassed));
    window.sceneChanged();
}

void CreateBall(Game& game, BallNumber i)
{
    GameState& state = game.state;
    BallScene& scene = game.scene;
    RandomSource& random = game.random;
    resizeBallTables(state, i);
    scene.create(i);
    scene.setSize(i, kBallSize, kBallSize);
    scene.setLeft(i, static_cast<float>(drawBelow(random.NextRandom(), static_cast<int>(kMaxLeft))));
    scene.setTop(i, static_cast<float>(drawBelow(random.NextRandom(), static_cast<int>(kMaxTop))));
    state.BallAlive[i] = true;
    scene.setVisible(i, true);
    state.BallRed[i] = drawColourComponent(random);
    state.BallGreen[i] = drawColourComponent(random);
    state.BallBlue[i] = drawColourComponent(random);
    const Rgb colour{state.BallRed[i], state.BallGreen[i], state.BallBlue[i]};
    scene.setOutline(i, colour);
    scene.setFill(i, colour);
    state.BallSpeed[i] =
        static_cast<std::int16_t>(drawBelow(random.NextRandom(), kNewBallSpeedChoices) + kMinNewBallSpeed);
    state.BallDir[i] = static_cast<std::uint8_t>(drawBelow(random.NextRandom(), kNewBallDirChoices));
}

}  // namespace meldina
