#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ball_scene.h"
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

// tmr as the rules see it: started as a round starts, stopped as it ends. The session
// carries it out, since it runs the ticks; no front end reports it back.
class RoundTimer {
public:
    virtual ~RoundTimer() = default;
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
};

// What differs between the front ends, and nothing more: the count field, the controls'
// visibility and captions, the ticks, the modal box, and the notice that the field's
// shapes changed (the shapes themselves are the scene's). Texts are UTF-8.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual std::string ballsText() const = 0;
    virtual void setBallsText(std::string_view text) = 0;
    virtual void selectBallsText(int characters) = 0;
    virtual void setBallsEnabled(bool enabled) = 0;
    virtual void focusBalls() = 0;

    virtual void setVisible(Control control, bool visible) = 0;
    virtual void setCaption(Control label, std::string_view text) = 0;

    // The session's: from startTicks on, a timer every kTimerIntervalMs calls the
    // session's runDueTicks, until stopTicks.
    virtual void startTicks() = 0;
    virtual void stopTicks() = 0;

    // Modal: returns only once the player has closed the box.
    virtual void showMessage(std::string_view prompt, std::string_view title) = 0;

    // The scene's shapes changed (BallScene::takeChanges says which): the field shows
    // them by its next frame, and before any box.
    virtual void sceneChanged() = 0;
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
