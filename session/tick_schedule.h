#pragma once

#include <cstdint>

namespace meldina {

// Keeps the ticks of a round on real time: tick N is due N x 20 ms after the round's
// start, however late the timer's events come. A plain 20 ms timer loses every tick
// that a late event swallows, and the clock on screen runs slow.
class TickSchedule {
public:
    // The desktop's cap: a long stall is caught up over a few events rather than in one
    // jump.
    static constexpr int kDesktopTicksPerEvent = 5;

    // At most maxTicksPerEvent ticks run in one timer event. A browser runs a hidden
    // tab's timers about once a second: there one event must run a second's ticks.
    explicit TickSchedule(int maxTicksPerEvent = kDesktopTicksPerEvent) : maxTicksPerEvent_(maxTicksPerEvent) { }

    void start() { ticksRun_ = 0; }
    // How many ticks to run now, elapsedMs after the start; counts them as run.
    int takeDueTicks(std::int64_t elapsedMs);

private:
    int maxTicksPerEvent_;
    std::int64_t ticksRun_ = 0;
};

}  // namespace meldina
