#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tick_schedule.h"

namespace meldina::testing {
namespace {

struct ScheduleCase {
    const char* name;
    std::vector<std::int64_t> eventsAtMs;
    std::vector<int> ticks;
};

class TickScheduleTest : public ::testing::TestWithParam<ScheduleCase> { };

TEST_P(TickScheduleTest, RunsEveryTickThatIsDueByTheClock)
{
    const ScheduleCase& c = GetParam();
    TickSchedule schedule;
    schedule.start();
    for (std::size_t i = 0; i < c.eventsAtMs.size(); ++i) {
        EXPECT_EQ(schedule.takeDueTicks(c.eventsAtMs[i]), c.ticks[i]) << "event at " << c.eventsAtMs[i] << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Events, TickScheduleTest,
                         ::testing::Values(ScheduleCase{"on_time", {20, 40, 60}, {1, 1, 1}},
                                           ScheduleCase{"a_late_event_catches_up", {20, 75, 80}, {1, 2, 1}},
                                           ScheduleCase{"an_early_event_waits", {19, 21, 39, 40}, {0, 1, 0, 1}},
                                           ScheduleCase{"a_long_stall_five_at_a_time", {200, 220, 240}, {5, 5, 2}},
                                           ScheduleCase{"a_clock_that_goes_nowhere", {0, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TickScheduleRestartTest, StartsAfreshWithEachRound)
{
    TickSchedule schedule;
    schedule.start();
    EXPECT_EQ(schedule.takeDueTicks(100), 5);
    schedule.start();
    EXPECT_EQ(schedule.takeDueTicks(20), 1);
}

}  // namespace
}  // namespace meldina::testing
