#include <string>

#include "game.h"
#include "messages.h"

namespace meldina {

namespace {

// Back to the idle window after a won or lost round; cmdReference stays hidden.
void closeRound(Game& game)
{
    setRoundLabelsVisible(game.window, false);
    game.window.setVisible(Control::cmdSet, true);
}

void loseRound(Game& game)
{
    GameWindow& window = game.window;
    const GameState& state = game.state;
    game.timer.stopTimer();
    window.showMessage(kTimeUpPrompt, kLostTitle);
    closeRound(game);
    for (int i = 1; i <= state.BallTotal; ++i) {
        if (state.BallAlive[i]) {
            game.scene.remove(static_cast<BallNumber>(i));
        }
    }
    window.sceneChanged();
    EndRound(game);
}

void winRound(Game& game)
{
    game.timer.stopTimer();
    const std::string prompt = std::string(kWonPromptHead) + std::to_string(game.state.TickCount / kTicksPerSecond) +
        std::string(kWonPromptTail);
    game.window.showMessage(prompt, kWonTitle);
    closeRound(game);
    EndRound(game);
}

void countSecond(Game& game)
{
    GameState& state = game.state;
    ++state.SecondsPassed;
    --state.SecondsLeft;
    game.window.setCaption(Control::lbl_TimePassed, std::to_string(state.SecondsPassed));
    game.window.setCaption(Control::lbl_TimeRemain, std::to_string(state.SecondsLeft));
}

}  // namespace

void TickRound(Game& game)
{
    GameState& state = game.state;
    ++state.TickCount;
    if (state.TickCount % kTicksPerSecond == 0) {
        // The time check comes first: a ball caught on the tick of the loss does not count.
        if (state.SecondsLeft <= 0) {
            loseRound(game);
            return;
        }
        countSecond(game);
    }
    MoveLead(game);
    MoveBalls(game);
    game.window.sceneChanged();
    game.window.setCaption(Control::lbl_BallRemain, std::to_string(state.BallsLeft));
    if (state.BallsLeft == 0) {
        winRound(game);
    }
}

void EndRound(Game& game)
{
    game.window.setBallsEnabled(true);
    game.window.focusBalls();
    SuggestCount(game);
    // Comes after the new text is set, so that the selection covers it and typing replaces it.
    game.window.selectBallsText(kBallsSelection);
}

void SuggestCount(Game& game)
{
    // The + 1 makes 60 reachable: 56 choices, 0..55, shifted to 5..60.
    const int count = drawBelow(game.random.NextRandom(), kMaxBalls - kMinBalls + 1) + kMinBalls;
    game.window.setBallsText(std::to_string(count));
}

}  // namespace meldina
