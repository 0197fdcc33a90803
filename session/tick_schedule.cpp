#include "tick_schedule.h"

#include <algorithm>

#include "game_state.h"

namespace meldina {

int TickSchedule::takeDueTicks(std::int64_t elapsedMs)
{
    const std::int64_t due = elapsedMs / kTimerIntervalMs - ticksRun_;
    const auto ticks = static_cast<int>(std::clamp<std::int64_t>(due, 0, maxTicksPerEvent_));
    ticksRun_ += ticks;
    return ticks;
}

}  // namespace meldina
