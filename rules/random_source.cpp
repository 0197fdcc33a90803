#include "random_source.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

namespace meldina {

float secondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const auto fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

void TimeSeededRandom::SeedRandom(float timeOfDay)
{
    // The float's own bits are the seed (copied: std::bit_cast is not in every C++ library
    // the game is built with).
    static_assert(sizeof timeOfDay == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &timeOfDay, sizeof bits);
    engine_.seed(bits);
}

float TimeSeededRandom::NextRandom()
{
    // 24 bits fill a float's mantissa exactly, so the largest draw is 1 - 2^-24, never 1.
    constexpr int kMantissaBits = 24;
    const auto bits = engine_() >> (32 - kMantissaBits);
    return std::ldexp(static_cast<float>(bits), -kMantissaBits);
}

int drawBelow(float draw, int range)
{
    return static_cast<int>(std::floor(static_cast<double>(draw) * range));
}

}  // namespace meldina
