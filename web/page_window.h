#pragma once

#include <map>
#include <string>
#include <string_view>

#include "caption_colour.h"
#include "game_session.h"

namespace meldina {

// The game's form on a web page: GameWindow carried out on the page's elements, which it
// makes from the form's table, and the field's canvas, which it hands the scene to draw
// once a frame. Each call into the page's script is written once, in page_window.cpp.
class PageWindow final : public GameWindow {
public:
    // A browser runs a hidden tab's timers about once a second: one timer event may
    // then run a second's ticks, and more.
    static constexpr int kTicksPerEvent = kTicksPerSecond * 20;

    PageWindow();

    GameSession& session() { return session_; }
    // The event of the control of that name, as the form's table names it.
    void handle(std::string_view control);
    // The scheme's colours; the field is drawn again in them.
    void setColours(const FormColours& colours);
    // A frame is due: hands every shape shown to the page's drawing, in one call.
    void drawFrame();

    // GameWindow
    std::string ballsText() const override;
    void setBallsText(std::string_view text) override;
    void selectBallsText(int characters) override;
    void setBallsEnabled(bool enabled) override;
    void focusBalls() override;
    void setVisible(Control control, bool visible) override;
    void setCaption(Control label, std::string_view text) override;
    void startTicks() override;
    void stopTicks() override;
    void showMessage(std::string_view prompt, std::string_view title) override;
    void sceneChanged() override;

private:
    // The number labels' captions as the page shows them.
    std::map<Control, std::string> captions_;
    Rgb background_ = kWhite;
    bool framePending_ = false;
    GameSession session_;
};

}  // namespace meldina
