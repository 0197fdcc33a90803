/*
 * Implements the rules' window interface without drawing anything. The count text, the timer flag
 * and the ball positions written through it read back unchanged, while calls that only affect
 * looks, focus or messages are dropped, so code timed against it pays almost nothing for the
 * window.
 */
#pragma once

#include <array>

#include "game_window.h"

namespace meldina::bench {

// The least a window can do for the rules: keep positions, ignore everything else.
class MemoryWindow final : public GameWindow {
public:
    std::string ballsText() const override { return text; }
    void setBallsText(std::string_view value) override { text = value; }
    void selectBallsText(int) override { }
    void setBallsEnabled(bool) override { }
    void focusBalls() override { }
    // Only records the request: no tick comes by itself, so the caller has to run each one.
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }
    void setVisible(Control, bool) override { }
    void setCaption(Control, std::string_view) override { }
    void createBall(BallNumber) override { }
    // Leaves left and top alone, so a removed ball's number still reads its last position.
    void removeBall(BallNumber) override { }
    float ballLeft(BallNumber i) const override { return left[i]; }
    float ballTop(BallNumber i) const override { return top[i]; }
    void setBallLeft(BallNumber i, float value) override { left[i] = value; }
    void setBallTop(BallNumber i, float value) override { top[i] = value; }
    void setBallSize(BallNumber, float, float) override { }
    void setBallOutline(BallNumber, Rgb) override { }
    void setBallFill(BallNumber, Rgb) override { }
    void setBallVisible(BallNumber, bool) override { }
    void showMessage(std::string_view, std::string_view) override { }

    std::string text;
    bool timerRunning = false;
    // Indexed straight by ball number without a bounds check, so numbers must stay below 256.
    std::array<float, 256> left{};
    std::array<float, 256> top{};
};

}  // namespace meldina::bench
