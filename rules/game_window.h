#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game_state.h"

namespace meldina {

// The controls that the rules show, hide or caption; names as in the window.
enum class Control : std::uint8_t {
    cmdSet,
    cmdReference,
    lblBallRemain,
    lbl_BallRemain,
    lblTimePassed,
    lbl_TimePassed,
    lblTimeRemain,
    lbl_TimeRemain,
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Everything the rules may do to the window, and nothing more.
// Ball positions live only in the window's shapes; the rules read and write them here.
// Texts are UTF-8.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual std::string ballsText() const = 0;
    virtual void setBallsText(std::string_view text) = 0;
    virtual void selectBallsText(int characters) = 0;
    virtual void setBallsEnabled(bool enabled) = 0;
    virtual void focusBalls() = 0;

    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;

    virtual void setVisible(Control control, bool visible) = 0;
    virtual void setCaption(Control label, std::string_view text) = 0;

    // Creates shape i >= 1 as a hidden copy of the lead ball's shape.
    virtual void createBall(BallNumber i) = 0;
    virtual void removeBall(BallNumber i) = 0;
    virtual float ballLeft(BallNumber i) const = 0;
    virtual float ballTop(BallNumber i) const = 0;
    virtual void setBallLeft(BallNumber i, float left) = 0;
    virtual void setBallTop(BallNumber i, float top) = 0;
    virtual void setBallSize(BallNumber i, float width, float height) = 0;
    virtual void setBallOutline(BallNumber i, Rgb colour) = 0;
    virtual void setBallFill(BallNumber i, Rgb colour) = 0;
    virtual void setBallVisible(BallNumber i, bool visible) = 0;

    // Modal: returns only once the player has closed the box.
    virtual void showMessage(std::string_view prompt, std::string_view title) = 0;
};

// The six labels that take the buttons' place while a round runs, in the order
// they are shown and hidden.
inline constexpr Control kRoundLabels[] = {
    Control::lbl_BallRemain, Control::lblBallRemain,  Control::lbl_TimePassed,
    Control::lblTimePassed,  Control::lbl_TimeRemain, Control::lblTimeRemain,
};

inline void setRoundLabelsVisible(GameWindow& window, bool visible)
{
    for (const Control label : kRoundLabels) {
        window.setVisible(label, visible);
    }
}

}  // namespace meldina
