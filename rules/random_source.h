#pragma once

#include <cstdint>
#include <random>

namespace meldina {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedRandom(float timeOfDay) = 0;
    // Uniform in [0, 1); never 1.
    virtual float NextRandom() = 0;
};

// Seconds since local midnight, with the fraction.
float secondsSinceMidnight();

class TimeSeededRandom final : public RandomSource {
public:
    void SeedRandom(float timeOfDay) override;
    float NextRandom() override;

private:
    std::mt19937 engine_;
};

// floor(draw * range), formed in double precision: 0..range-1 for a draw in [0, 1).
int drawBelow(float draw, int range);

}  // namespace meldina
