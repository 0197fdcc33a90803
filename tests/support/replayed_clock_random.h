#pragma once

#include <cstdint>

#include "game_state.h"
#include "random_source.h"

namespace meldina::testing {

// Dice on the play's own clock instead of the wall clock: a round reseeds them from the
// time of day, which here starts at a given second and runs on 20 ms a tick, so that a
// play replays the same from that second alone.
class ReplayedClockRandom final : public RandomSource {
public:
    explicit ReplayedClockRandom(std::uint32_t startSecond) : startSecond_(startSecond) { }
    void SeedRandom(float /*wallClock*/) override
    {
        dice_.SeedRandom(static_cast<float>(startSecond_ + static_cast<double>(ticks_) / kTicksPerSecond));
    }
    float NextRandom() override { return dice_.NextRandom(); }
    void tick() { ++ticks_; }

private:
    std::uint32_t startSecond_;
    std::uint64_t ticks_ = 0;
    TimeSeededRandom dice_;
};

}  // namespace meldina::testing
