#pragma once

#include <deque>
#include <string>
#include <vector>

#include "random_source.h"

namespace meldina::testing {

// Hands out the scripted draws in order, then `filler` for ever.
class ScriptedRandom : public RandomSource {
public:
    void SeedRandom(float timeOfDay) override
    {
        seeds.push_back(timeOfDay);
        drawsAtSeed = draws;
        if (log != nullptr) {
            log->push_back("seed");
        }
    }
    float NextRandom() override
    {
        ++draws;
        if (script.empty()) {
            return filler;
        }
        const float next = script.front();
        script.pop_front();
        return next;
    }

    std::deque<float> script;
    float filler = 0.5F;
    int draws = 0;
    std::vector<float> seeds;
    int drawsAtSeed = 0;  // draws made before the last seeding
    std::vector<std::string>* log = nullptr;  // where to note each seeding, if anywhere
};

}  // namespace meldina::testing
