#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "fake_window.h"
#include "game_form.h"
#include "game_session.h"
#include "help_text.h"
#include "scripted_random.h"

namespace meldina::testing {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() { window.watch(session.scene()); }

    bool logged(const std::string& entry) const
    {
        return std::find(window.log.begin(), window.log.end(), entry) != window.log.end();
    }

    FakeWindow window;
    GameSession session{window, std::make_unique<ScriptedRandom>()};
};

// The events the form's table names, as the player meets them.
struct EventCase {
    const char* control;
    bool startsRound;
    bool showsHelp;
};

class FormEventTest : public GameSessionTest, public ::testing::WithParamInterface<EventCase> { };

TEST_P(FormEventTest, DoesWhatTheControlIsFor)
{
    const EventCase& c = GetParam();
    session.load();
    window.text = "5";
    session.handle(form::control(c.control).event);
    EXPECT_EQ(session.roundRunning(), c.startsRound);
    EXPECT_EQ(window.ticking, c.startsRound);
    ASSERT_EQ(window.messages.size(), c.showsHelp ? 1U : 0U);
    if (c.showsHelp) {
        EXPECT_EQ(window.messages[0].prompt, helpPrompt());
        EXPECT_EQ(window.messages[0].title, kHelpTitle);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, FormEventTest,
                         ::testing::Values(EventCase{"cmdSet", true, false}, EventCase{"txt_Balls", true, false},
                                           EventCase{"cmdReference", false, true}, EventCase{"lblBalls", false, false},
                                           EventCase{"fraBalls", false, false}),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(GameSessionTest, StartsAndStopsItsOwnTicksWithTheRound)
{
    session.load();
    EXPECT_FALSE(session.keyDown(kKeyRight)) << "the idle form's keys are its controls'";
    window.text = "5";
    session.handle(form::Event::set);
    ASSERT_TRUE(window.ticking);
    EXPECT_TRUE(session.keyDown(kKeyRight));

    session.runDueTicks(100);
    EXPECT_EQ(session.state().TickCount, 5);
    // A stall far past the round's end: the ticks that end it run, the rest are void.
    for (std::int64_t ms = 200; window.ticking; ms += 100) {
        session.runDueTicks(ms);
    }
    EXPECT_FALSE(session.roundRunning());
    EXPECT_TRUE(logged("stop ticks"));
    const int ticksAtEnd = session.state().TickCount;
    session.runDueTicks(1000000);
    EXPECT_EQ(session.state().TickCount, ticksAtEnd);
    EXPECT_FALSE(session.keyDown(kKeyRight));

    window.log.clear();
    session.handle(form::Event::set);
    session.runDueTicks(20);
    EXPECT_EQ(session.state().TickCount, 1) << "a new round's ticks count from its own start";
}

}  // namespace
}  // namespace meldina::testing
