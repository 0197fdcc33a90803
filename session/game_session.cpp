#include "game_session.h"

#include "help_text.h"
#include "messages.h"

namespace meldina {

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
    window_.sceneChanged();
}

void GameSession::handle(form::Event event)
{
    switch (event) {
    case form::Event::none: return;
    case form::Event::set: StartRound(game_); return;
    case form::Event::help: window_.showMessage(helpPrompt(), kHelpTitle); return;
    }
}

bool GameSession::keyDown(std::int16_t keyCode)
{
    if (!running_) {
        return false;
    }
    SteerLead(state_, keyCode);
    return true;
}

void GameSession::startTimer()
{
    schedule_.start();
    running_ = true;
    window_.startTicks();
}

void GameSession::stopTimer()
{
    window_.stopTicks();
    running_ = false;
}

void GameSession::runDueTicks(std::int64_t elapsedMs)
{
    // A tick that ends the round stops the timer; the ticks still due then are void.
    for (int ticks = schedule_.takeDueTicks(elapsedMs); ticks > 0 && running_; --ticks) {
        TickRound(game_);
    }
}

}  // namespace meldina
