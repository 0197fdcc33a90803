#pragma once

#include <cstdint>

namespace meldina {

// Keeps the ticks of a round on real time: tick N is due N x 20 ms after the round's
// start, however late the timer's events come. A plain 20 ms timer loses every tick
// that a late event swallows, and the clock on screen runs slow.
class TickSchedule {
public:
    // At most this many ticks run in one timer event, so that a long stall is caught
    // up over a few events rather than in one jump.
    static constexpr int kMaxTicksPerEvent = 5;

    void start() { ticksRun_ = 0; }
    // How many ticks to run now, elapsedMs after the start; counts them as run.
    int takeDueTicks(std::int64_t elapsedMs);

private:
    std::int64_t ticksRun_ = 0;
};

}  // namespace meldina
