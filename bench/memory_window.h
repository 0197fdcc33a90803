#pragma once

#include <string>

#include "game_window.h"

namespace meldina::bench {

// The least a window and its timer can do for the rules: keep the count's text and
// whether the timer runs, and ignore everything else.
class MemoryWindow final : public GameWindow, public RoundTimer {
public:
    std::string ballsText() const override { return text; }
    void setBallsText(std::string_view value) override { text = value; }
    void selectBallsText(int) override { }
    void setBallsEnabled(bool) override { }
    void focusBalls() override { }
    void setVisible(Control, bool) override { }
    void setCaption(Control, std::string_view) override { }
    void startTicks() override { }
    void stopTicks() override { }
    void showMessage(std::string_view, std::string_view) override { }
    void sceneChanged() override { }
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    std::string text;
    bool timerRunning = false;
};

}  // namespace meldina::bench
