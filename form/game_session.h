#pragma once

#include <cstdint>
#include <memory>

#include "game.h"
#include "tick_schedule.h"

namespace meldina {

// What a front end does beside drawing: it owns the round's state and the dice, turns
// the form's five events into calls of the rules, and keeps the ticks on real time.
// The front end implements GameWindow on its controls, reports its timer's start and
// stop here, and calls these on its events.
class GameSession {
public:
    GameSession(GameWindow& window, std::unique_ptr<RandomSource> random,
                int maxTicksPerEvent = TickSchedule::kDesktopTicksPerEvent);

    const GameState& state() const { return state_; }
    bool roundRunning() const { return running_; }

    // Load of the form: seeds the dice, suggests a count and selects it.
    void load();
    // Click of cmdSet, or Enter in the count field.
    void clickSet();
    // Click of cmdReference: the help in a box.
    void clickReference();
    // A key pressed at the form: steers the lead ball while a round runs. Says whether
    // the game took it (in the idle form the keys belong to its controls).
    bool keyDown(std::int16_t keyCode);

    // The front end's timer started or stopped, as the rules asked: tick 0 is now.
    void timerStarted();
    void timerStopped() { running_ = false; }
    // The timer's event: runs every tick due elapsedMs after the timer started.
    void runDueTicks(std::int64_t elapsedMs);

private:
    GameWindow& window_;
    GameState state_;
    std::unique_ptr<RandomSource> random_;
    Game game_{state_, window_, *random_};
    TickSchedule schedule_;
    bool running_ = false;
};

}  // namespace meldina
