#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ball_scene.h"
#include "game_window.h"

namespace meldina::testing {

struct Message {
    std::string prompt;
    std::string title;
};

// An in-memory window and timer: keeps what a real one shows, and records every
// operation in order (when asked to). On each notice that the scene changed it records
// the shapes that changed, as a front end would draw them: "scene 1 3", then a line for
// each ("shape 1 550,800 450x450 76,102,128 76,102,128 shown", "shape 3 gone").
class FakeWindow : public GameWindow, public RoundTimer {
public:
    FakeWindow() = default;
    explicit FakeWindow(BallScene& scene) : scene_(&scene) { }
    // The scene whose changes a notice records.
    void watch(BallScene& scene) { scene_ = &scene; }

    std::string ballsText() const override { return text; }
    void setBallsText(std::string_view value) override;
    void selectBallsText(int characters) override;
    void setBallsEnabled(bool value) override;
    void focusBalls() override;
    void setVisible(Control control, bool value) override;
    void setCaption(Control label, std::string_view value) override;
    void startTicks() override;
    void stopTicks() override;
    void showMessage(std::string_view prompt, std::string_view title) override;
    void sceneChanged() override;

    // RoundTimer
    void startTimer() override;
    void stopTimer() override;

    std::string text;
    int selected = 0;
    bool enabled = true;
    bool focused = true;
    bool timerRunning = false;
    bool ticking = false;
    std::map<Control, bool> visible{{Control::cmdSet, true},         {Control::cmdReference, true},
                                    {Control::lblBallRemain, false}, {Control::lbl_BallRemain, false},
                                    {Control::lblTimePassed, false}, {Control::lbl_TimePassed, false},
                                    {Control::lblTimeRemain, false}, {Control::lbl_TimeRemain, false}};
    std::map<Control, std::string> captions{{Control::lbl_TimePassed, "0"}};
    std::vector<Message> messages;
    std::function<void(const Message&)> onMessage;

    bool recording = true;
    std::vector<std::string> log;

private:
    // Builds the entry only when recording, so that a benchmark pays nothing for it.
    template <typename MakeEntry> void record(MakeEntry makeEntry)
    {
        if (recording) {
            log.emplace_back(makeEntry());
        }
    }
    BallScene* scene_ = nullptr;
};

const char* controlName(Control control);

}  // namespace meldina::testing
