#pragma once

#include <cstdint>
#include <memory>

#include "ball_scene.h"
#include "game.h"
#include "game_form.h"
#include "tick_schedule.h"

namespace meldina {

// What a front end has beside its controls: the round's state, the field's shapes and
// the dice. It turns the form's events into calls of the rules, starts and stops the
// front end's ticks as the rules start and stop tmr, and keeps them on real time. The
// front end carries out GameWindow, draws the scene, and calls these on its events.
class GameSession final : private RoundTimer {
public:
    GameSession(GameWindow& window, std::unique_ptr<RandomSource> random,
                int maxTicksPerEvent = TickSchedule::kDesktopTicksPerEvent);

    const GameState& state() const { return state_; }
    const BallScene& scene() const { return scene_; }
    BallScene& scene() { return scene_; }
    bool roundRunning() const { return running_; }

    // Load of the form: seeds the dice, suggests a count and selects it.
    void load();
    // A control's event, as the form's table names it.
    void handle(form::Event event);
    // A key pressed at the form: steers the lead ball while a round runs. Says whether
    // the game took it (in the idle form the keys belong to its controls).
    bool keyDown(std::int16_t keyCode);
    // The ticks' timer event: runs every tick due elapsedMs after startTicks.
    void runDueTicks(std::int64_t elapsedMs);

private:
    // tmr, as the rules start and stop it.
    void startTimer() override;
    void stopTimer() override;

    GameWindow& window_;
    GameState state_;
    BallScene scene_;
    std::unique_ptr<RandomSource> random_;
    Game game_{state_, scene_, window_, *this, *random_};
    TickSchedule schedule_;
    bool running_ = false;
};

}  // namespace meldina
