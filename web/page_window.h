#pragma once

#include <array>
#include <string>

#include "game_session.h"

namespace meldina {

// The game's form on a web page: GameWindow carried out on the page's elements, which
// page_library.js makes from the form's table, and on the field's canvas, which the page
// draws from the shapes that this window hands it.
class PageWindow final : public GameWindow {
public:
    // A browser runs a hidden tab's timers about once a second: one timer event may
    // then run a second's ticks, and more.
    static constexpr int kTicksPerEvent = kTicksPerSecond * 20;

    PageWindow();

    GameSession& session() { return session_; }

    // GameWindow
    std::string ballsText() const override;
    void setBallsText(std::string_view text) override;
    void selectBallsText(int characters) override;
    void setBallsEnabled(bool enabled) override;
    void focusBalls() override;
    void startTimer() override;
    void stopTimer() override;
    void setVisible(Control control, bool visible) override;
    void setCaption(Control label, std::string_view text) override;
    void createBall(BallNumber i) override;
    void removeBall(BallNumber i) override;
    float ballLeft(BallNumber i) const override { return shapes_[i].left; }
    float ballTop(BallNumber i) const override { return shapes_[i].top; }
    void setBallLeft(BallNumber i, float left) override;
    void setBallTop(BallNumber i, float top) override;
    void setBallSize(BallNumber i, float width, float height) override;
    void setBallOutline(BallNumber i, Rgb colour) override;
    void setBallFill(BallNumber i, Rgb colour) override;
    void setBallVisible(BallNumber i, bool visible) override;
    void showMessage(std::string_view prompt, std::string_view title) override;

private:
    struct Shape {
        bool exists = false;
        bool visible = false;
        float left = 0;
        float top = 0;
        float width = kBallSize;
        float height = kBallSize;
        Rgb outline{};
        Rgb fill{192, 192, 192};
    };
    // Hands shape i, as it is now, to the page's drawing; a shape that does not exist
    // is neither changed nor shown.
    Shape* changing(BallNumber i);
    void publish(BallNumber i) const;
    // Sets one property of shape i and hands the shape on, where it exists and the
    // value is new.
    template <typename Field, typename T> void change(BallNumber i, Field field, T value);

    std::array<Shape, kMaxBalls + 1> shapes_;
    // The number labels' captions as the page shows them, by Control.
    std::array<std::string, static_cast<std::size_t>(Control::lbl_TimeRemain) + 1> captions_;
    GameSession session_;
};

}  // namespace meldina
