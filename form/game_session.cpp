/*
 * Passes the form's events to the rules and turns elapsed time into ticks. The calls share one
 * round state, and running_, set by timerStarted and cleared by timerStopped, decides whether keys
 * and ticks take effect.
 */
#include "game_session.h"

#include "help_text.h"
#include "messages.h"

namespace meldina {

// random must not be null: game_ binds to *random_ while the session is built.
GameSession::GameSession(GameWindow& window, std::unique_ptr<RandomSource> random, int maxTicksPerEvent)
    : window_(window), random_(std::move(random)), schedule_(maxTicksPerEvent)
{
}

void GameSession::load()
{
    random_->SeedRandom(secondsSinceMidnight());
    SuggestCount(game_);
    window_.selectBallsText(kBallsSelection);
    window_.focusBalls();
}

void GameSession::clickSet()
{
    StartRound(game_);
}

void GameSession::clickReference()
{
    window_.showMessage(helpPrompt(), kHelpTitle);
}

bool GameSession::keyDown(std::int16_t keyCode)
{
    if (!running_) {
        return false;
    }
    SteerLead(state_, keyCode);
    return true;
}

void GameSession::timerStarted()
{
    // Zeroes the tick count, so the elapsedMs given to runDueTicks must count from this moment.
    schedule_.start();
    running_ = true;
}

void GameSession::runDueTicks(std::int64_t elapsedMs)
{
    // A tick that ends the round stops the timer; the ticks still due then are void.
    for (int ticks = schedule_.takeDueTicks(elapsedMs); ticks > 0 && running_; --ticks) {
        TickRound(game_);
    }
}

}  // namespace meldina
