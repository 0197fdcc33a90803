#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game_window.h"

namespace meldina::testing {

struct FakeShape {
    float left = 0;
    float top = 0;
    float width = kBallSize;
    float height = kBallSize;
    Rgb outline{};
    Rgb fill{192, 192, 192};
    bool visible = false;
};

struct Message {
    std::string prompt;
    std::string title;
};

// An in-memory window: keeps what a real one shows, records every operation in order
// (when asked to), and notes every misuse that a real window would refuse.
class FakeWindow : public GameWindow {
public:
    FakeWindow();

    std::string ballsText() const override { return text; }
    void setBallsText(std::string_view value) override;
    void selectBallsText(int characters) override;
    void setBallsEnabled(bool value) override;
    void focusBalls() override;
    void startTimer() override;
    void stopTimer() override;
    void setVisible(Control control, bool value) override;
    void setCaption(Control label, std::string_view value) override;
    void createBall(BallNumber i) override;
    void removeBall(BallNumber i) override;
    float ballLeft(BallNumber i) const override { return shape(i).left; }
    float ballTop(BallNumber i) const override { return shape(i).top; }
    void setBallLeft(BallNumber i, float left) override;
    void setBallTop(BallNumber i, float top) override;
    void setBallSize(BallNumber i, float width, float height) override;
    void setBallOutline(BallNumber i, Rgb colour) override;
    void setBallFill(BallNumber i, Rgb colour) override;
    void setBallVisible(BallNumber i, bool value) override;
    void showMessage(std::string_view prompt, std::string_view title) override;

    bool hasBall(BallNumber i) const { return shapes[i].has_value(); }
    int ballCount() const;  // coloured balls' shapes
    void placeBall(BallNumber i, float left, float top);

    std::string text;
    int selected = 0;
    bool enabled = true;
    bool focused = true;
    bool timerRunning = false;
    std::map<Control, bool> visible;
    std::map<Control, std::string> captions;
    std::array<std::optional<FakeShape>, 256> shapes;
    std::vector<Message> messages;
    std::function<void(const Message&)> onMessage;

    bool recording = true;
    std::vector<std::string> log;
    // Misuses: a shape created twice, or used or removed while it does not exist.
    mutable std::vector<std::string> faults;

private:
    // Builds the entry only when recording, so that a benchmark pays nothing for it.
    template <typename MakeEntry> void record(MakeEntry makeEntry)
    {
        if (recording) {
            log.emplace_back(makeEntry());
        }
    }
    FakeShape& shape(BallNumber i);
    const FakeShape& shape(BallNumber i) const;
    mutable FakeShape missing_;  // absorbs the use of a shape that does not exist
};

const char* controlName(Control control);

}  // namespace meldina::testing
