#include <optional>
#include <string>

#include "game_fixture.h"
#include "messages.h"

namespace meldina::testing {
namespace {

struct CountCase {
    const char* name;
    std::string text;
    std::optional<int> roundOf;  // balls in the round it starts, if it starts one
    std::optional<int> storedTotal;  // BallTotal after a refusal; nullopt: unchanged
};

class BallCountTest : public GameFixture, public ::testing::WithParamInterface<CountCase> { };

TEST_P(BallCountTest, StartsARoundOnlyForFiveToSixtyBalls)
{
    const CountCase& c = GetParam();
    constexpr std::uint8_t kEarlierTotal = 42;
    state.BallTotal = kEarlierTotal;
    startRound(c.text);

    if (c.roundOf) {
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.timerRunning);
        EXPECT_EQ(state.BallTotal, *c.roundOf);
        EXPECT_EQ(scene.colouredBalls(), *c.roundOf);
        EXPECT_FALSE(window.enabled);
        return;
    }
    ASSERT_EQ(window.messages.size(), 1U);
    EXPECT_EQ(window.messages[0].prompt, kBadCountPrompt);
    EXPECT_EQ(window.messages[0].title, kBadCountTitle);
    EXPECT_TRUE(
        loggedBefore("message " + std::string(kBadCountPrompt) + " | " + std::string(kBadCountTitle), "select 3"))
        << "the count is selected again once the warning is closed";
    EXPECT_EQ(state.BallTotal, c.storedTotal.value_or(kEarlierTotal));
    // Still idle: nothing else was touched.
    EXPECT_FALSE(window.timerRunning);
    EXPECT_TRUE(window.enabled);
    EXPECT_TRUE(window.visible[Control::cmdSet]);
    EXPECT_TRUE(window.visible[Control::cmdReference]);
    EXPECT_FALSE(window.visible[Control::lbl_BallRemain]);
    EXPECT_EQ(scene.colouredBalls(), 0);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(window.log.size(), 2U) << "nothing but the box and the selection";
}

const CountCase kCountCases[] = {
    {"fewest", "5", 5, {}},
    {"most", "60", 60, {}},
    {"one_too_few", "4", {}, 4},
    {"one_too_many", "61", {}, 61},
    {"zero", "0", {}, 0},
    {"largest_convertible", "255", {}, 255},
    {"too_large_to_convert", "256", {}, {}},
    {"empty", "", {}, {}},
    {"only_blanks", "  \t ", {}, {}},
    {"surrounding_blanks", " 7 ", 7, {}},
    {"surrounding_tabs", "\t7\t", 7, {}},
    {"surrounding_newlines", "\n7\n", 7, {}},
    {"surrounding_carriage_returns", "\r7\r", 7, {}},
    {"surrounding_vertical_tabs", "\v7\v", 7, {}},
    {"surrounding_form_feeds", "\f7\f", 7, {}},
    {"leading_zeros", "007", 7, {}},
    {"letters", "abc", {}, {}},
    {"digits_then_letters", "12a", {}, {}},
    {"negative", "-5", {}, {}},
    {"plus_sign", "+5", {}, {}},
    {"fraction", "5.5", {}, {}},
    {"blank_inside", "1 2", {}, {}},
    {"four_hundred_digits", std::string(400, '9'), {}, {}},
    {"arabic_indic_seven", "\u0667", {}, {}},
    {"fullwidth_seven", "\uFF17", {}, {}},
    {"nul_inside", std::string("7\0", 2), {}, {}},
};

// GoogleTest accepts only letters, digits and underscores in these names, hence the underscores in
// the table.
INSTANTIATE_TEST_SUITE_P(Counts, BallCountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace meldina::testing
