#include "fake_window.h"

#include <array>
#include <cstdio>

namespace meldina::testing {

namespace {

std::string rgbText(Rgb c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Exactly: nine significant digits tell every float from its neighbours, so that two
// builds' traces differ wherever their arithmetic does. A whole number shows as one.
std::string formatNumber(float value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.9g", static_cast<double>(value));
    return text.data();
}

// A shape as a front end would draw it: where, how large, its colours, and whether it
// shows.
std::string shapeText(BallNumber i, const BallShape& shape)
{
    if (!shape.exists) {
        return "shape " + std::to_string(i) + " gone";
    }
    return "shape " + std::to_string(i) + " " + formatNumber(shape.left) + "," + formatNumber(shape.top) + " " +
        formatNumber(shape.width) + "x" + formatNumber(shape.height) + " " + rgbText(shape.outline) + " " +
        rgbText(shape.fill) + (shape.visible ? " shown" : " hidden");
}

}  // namespace

// The names the checks expect, written here rather than read from the form: the rules'
// tests link the rules alone.
const char* controlName(Control control)
{
    switch (control) {
    case Control::cmdSet: return "cmdSet";
    case Control::cmdReference: return "cmdReference";
    case Control::lblBallRemain: return "lblBallRemain";
    case Control::lbl_BallRemain: return "lbl_BallRemain";
    case Control::lblTimePassed: return "lblTimePassed";
    case Control::lbl_TimePassed: return "lbl_TimePassed";
    case Control::lblTimeRemain: return "lblTimeRemain";
    case Control::lbl_TimeRemain: return "lbl_TimeRemain";
    }
    return "?";
}

void FakeWindow::setBallsText(std::string_view value)
{
    text = value;
    record([&] { return "text " + text; });
}

void FakeWindow::selectBallsText(int characters)
{
    selected = characters;
    record([&] { return "select " + std::to_string(characters); });
}

// Disabling takes the focus away, but enabling does not give it back: the game has to call
// focusBalls after it.
void FakeWindow::setBallsEnabled(bool value)
{
    enabled = value;
    if (!value) {
        focused = false;
    }
    record([&] { return value ? "enable txt_Balls" : "disable txt_Balls"; });
}

void FakeWindow::focusBalls()
{
    focused = true;
    record([&] { return "focus txt_Balls"; });
}

void FakeWindow::startTimer()
{
    timerRunning = true;
    record([&] { return "start tmr"; });
}

void FakeWindow::stopTimer()
{
    timerRunning = false;
    record([&] { return "stop tmr"; });
}

void FakeWindow::setVisible(Control control, bool value)
{
    visible[control] = value;
    record([&] { return std::string(value ? "show " : "hide ") + controlName(control); });
}

void FakeWindow::setCaption(Control label, std::string_view value)
{
    captions[label] = value;
    record([&] { return std::string("caption ") + controlName(label) + " " + std::string(value); });
}

void FakeWindow::startTicks()
{
    ticking = true;
    record([&] { return "start ticks"; });
}

void FakeWindow::stopTicks()
{
    ticking = false;
    record([&] { return "stop ticks"; });
}

// The message is stored and logged before the callback runs, so the callback can already see both.
// The game waits in this call until the callback returns, as it would for an open box. The
// callback gets a reference into messages and must not use it after causing another message, since
// the vector may move its elements.
void FakeWindow::showMessage(std::string_view prompt, std::string_view title)
{
    messages.push_back({std::string(prompt), std::string(title)});
    record([&] { return "message " + messages.back().prompt + " | " + messages.back().title; });
    if (onMessage) {
        onMessage(messages.back());
    }
}

void FakeWindow::sceneChanged()
{
    const BallScene::Changes changes = scene_ != nullptr ? scene_->takeChanges() : BallScene::Changes{};
    record([&] {
        std::string entry = "scene";
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (changes.test(i)) {
                entry += " " + std::to_string(i);
            }
        }
        return entry;
    });
    for (BallNumber i = 0; i < changes.size(); ++i) {
        if (changes.test(i)) {
            record([&] { return shapeText(i, scene_->shape(i)); });
        }
    }
}

}  // namespace meldina::testing
