#pragma once

#include <optional>
#include <string_view>

#include "game_state.h"
#include "game_window.h"

// The game's form as both front ends build it, the desktop window and the web page: its
// size, its controls with their kinds, captions and places, and the look of its text.
// Places are in twips; either front end shows 15 of them to a logical (CSS) pixel.
namespace meldina::form {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidth = 5964;
inline constexpr int kClientHeight = 5340;

// Whole pixels of a length in twips, to the nearest (a half rounds up).
constexpr int pixels(int twips)
{
    return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind : std::uint8_t {
    caption,  // a fixed caption
    numberLabel,  // a number, centred in a single-line box
    countField,  // the single-line text field for the count, its text centred
    button,
    field,  // the borderless container the balls are drawn in
};

// What a control does when the player uses it (a button's click, Enter in the count
// field), as the session handles it.
enum class Event : std::uint8_t {
    none,
    set,  // starts a round with the typed count
    help,  // shows the help in a box
};

struct ControlEntry {
    std::string_view name;
    Kind kind;
    std::string_view caption;
    Twips place;
    // The rules' name for it, where the rules show, hide or caption it.
    std::optional<Control> control;
    Event event = Event::none;
};

// In the order of the tab chain and of drawing: the count field, then the two buttons
// are the only controls that take the focus.
inline constexpr ControlEntry kControls[] = {
    {"lblBalls", Kind::caption, "Шариков, всего:", {180, 60, 1935, 330}, std::nullopt},
    {"txt_Balls", Kind::countField, "", {2220, 60, 480, 420}, std::nullopt, Event::set},
    {"cmdSet", Kind::button, "Задать", {2880, 120, 1332, 372}, Control::cmdSet, Event::set},
    {"cmdReference", Kind::button, "Справка", {4440, 120, 1332, 372}, Control::cmdReference, Event::help},
    {"lblBallRemain", Kind::caption, "Осталось шариков:", {2880, 60, 2400, 330}, Control::lblBallRemain},
    {"lbl_BallRemain", Kind::numberLabel, "", {5370, 60, 480, 330}, Control::lbl_BallRemain},
    {"lblTimePassed", Kind::caption, "Прошло секунд:", {240, 480, 1995, 330}, Control::lblTimePassed},
    {"lbl_TimePassed", Kind::numberLabel, "0", {2340, 480, 480, 330}, Control::lbl_TimePassed},
    {"lblTimeRemain", Kind::caption, "Осталось секунд:", {3000, 480, 2220, 336}, Control::lblTimeRemain},
    {"lbl_TimeRemain", Kind::numberLabel, "", {5285, 480, 480, 336}, Control::lbl_TimeRemain},
    {"fraBalls", Kind::field, "", {0, 900, kFieldWidth, kFieldHeight}, std::nullopt},
};

// The first control that `matches`; every control a front end asks for is in the table.
constexpr const ControlEntry& findControl(auto matches)
{
    for (const ControlEntry& entry : kControls) {
        if (matches(entry)) {
            return entry;
        }
    }
    return kControls[0];  // not reached for a control of the table
}

constexpr const ControlEntry& control(std::string_view name)
{
    return findControl([name](const ControlEntry& entry) { return entry.name == name; });
}

// The rules' control's entry.
constexpr const ControlEntry& control(Control which)
{
    return findControl([which](const ControlEntry& entry) { return entry.control == which; });
}

// The six round labels start hidden: they take the buttons' place while a round runs.
constexpr bool shownAtStart(const ControlEntry& entry)
{
    for (const Control label : kRoundLabels) {
        if (entry.control == label) {
            return false;
        }
    }
    return true;
}

// The text's look: 12 points, bold. The face the game was drawn for first, then the
// nearest sans serifs with Cyrillic: Liberation Sans has the metrics of the first two and
// fits every caption in its box.
inline constexpr int kFontPoints = 12;
inline constexpr bool kFontBold = true;
inline constexpr std::string_view kFontFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                                     "DejaVu Sans"};

// The balls' outline, in pixels: it lies inside the ball's square.
inline constexpr int kOutlinePixels = 2;

// The window's title, the program's name.
inline constexpr std::string_view kTitle = "Мельдина";

}  // namespace meldina::form
