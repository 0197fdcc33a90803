#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ball_scene.h"
#include "game_state.h"
#include "game_window.h"
#include "random_source.h"

namespace meldina {

// What every rule works on: the state, the field's shapes, the window and the timer it
// acts through, and its dice.
struct Game {
    GameState& state;
    BallScene& scene;
    GameWindow& window;
    RoundTimer& timer;
    RandomSource& random;
};

// Round start: checks the typed count, then sets up the balls and starts the clock.
void StartRound(Game& game);
void CreateBall(Game& game, BallNumber i);

// The typed count as BallTotal: a whole decimal number 0..255 between optional blanks.
std::optional<std::uint8_t> parseBallCount(std::string_view text);

// One 20 ms tick: clock, lead ball, coloured balls, and the round's end.
void TickRound(Game& game);
void EndRound(Game& game);
void SuggestCount(Game& game);

// The lead ball.
void SteerLead(GameState& state, std::int16_t keyCode);
void MoveLead(Game& game);

// The coloured balls: catch, then move and bounce.
void MoveBalls(Game& game);

}  // namespace meldina
