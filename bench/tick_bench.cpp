// What one tick of a full 60-ball round costs the rules, through an in-memory window.
#include <benchmark/benchmark.h>

#include "game.h"
#include "memory_window.h"

namespace {

using namespace meldina;

void BM_TickRoundSixtyBalls(benchmark::State& bench)
{
    bench::MemoryWindow window;
    GameState state;
    BallScene scene;
    TimeSeededRandom random;
    random.SeedRandom(12345.0F);
    Game game{state, scene, window, window, random};
    window.text = std::to_string(kMaxBalls);
    StartRound(game);
    // Parked off the field, the lead ball catches nothing: all sixty stay in play.
    scene.setLeft(kLeadBall, -10 * kMaxLeft);
    scene.setTop(kLeadBall, -10 * kMaxTop);
    for (auto _ : bench) {
        if (state.SecondsLeft == 0) {
            state.SecondsLeft = secondsAllowed(kMaxBalls);  // the clock never runs out
        }
        TickRound(game);
        scene.takeChanges();  // as a front end does on the tick's notice
    }
    if (state.BallsLeft != kMaxBalls || !window.timerRunning) {
        bench.SkipWithError("the round did not keep its sixty balls");
    }
}
BENCHMARK(BM_TickRoundSixtyBalls);

}  // namespace

BENCHMARK_MAIN();
