#include "fake_window.h"

#include "game_form.h"

#include <array>
#include <cstdio>
#include <utility>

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

}  // namespace

const char* controlName(Control control)
{
    return form::control(control).name.data();
}

FakeWindow::FakeWindow()
{
    visible = {{Control::cmdSet, true},          {Control::cmdReference, true},   {Control::lblBallRemain, false},
               {Control::lbl_BallRemain, false}, {Control::lblTimePassed, false}, {Control::lbl_TimePassed, false},
               {Control::lblTimeRemain, false},  {Control::lbl_TimeRemain, false}};
    captions[Control::lbl_TimePassed] = "0";
    shapes[kLeadBall] = FakeShape{.outline = {0, 0, 0}, .visible = true};
}

FakeShape& FakeWindow::shape(BallNumber i)
{
    return const_cast<FakeShape&>(std::as_const(*this).shape(i));
}

const FakeShape& FakeWindow::shape(BallNumber i) const
{
    if (!shapes[i]) {
        faults.push_back("shape " + std::to_string(i) + " used but does not exist");
        missing_ = FakeShape{};
        return missing_;
    }
    return *shapes[i];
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

void FakeWindow::createBall(BallNumber i)
{
    if (i == kLeadBall || shapes[i]) {
        faults.push_back("shape " + std::to_string(i) + " created twice");
    }
    FakeShape copy = *shapes[kLeadBall];
    copy.visible = false;
    shapes[i] = copy;
    record([&] { return "create " + std::to_string(i); });
}

void FakeWindow::removeBall(BallNumber i)
{
    if (i == kLeadBall || !shapes[i]) {
        faults.push_back("shape " + std::to_string(i) + " removed but does not exist");
    }
    shapes[i].reset();
    record([&] { return "remove " + std::to_string(i); });
}

void FakeWindow::setBallLeft(BallNumber i, float left)
{
    shape(i).left = left;
    record([&] { return "left " + std::to_string(i) + " " + formatNumber(left); });
}

void FakeWindow::setBallTop(BallNumber i, float top)
{
    shape(i).top = top;
    record([&] { return "top " + std::to_string(i) + " " + formatNumber(top); });
}

void FakeWindow::setBallSize(BallNumber i, float width, float height)
{
    shape(i).width = width;
    shape(i).height = height;
    record([&] { return "size " + std::to_string(i) + " " + formatNumber(width) + "x" + formatNumber(height); });
}

void FakeWindow::setBallOutline(BallNumber i, Rgb colour)
{
    shape(i).outline = colour;
    record([&] { return "outline " + std::to_string(i) + " " + rgbText(colour); });
}

void FakeWindow::setBallFill(BallNumber i, Rgb colour)
{
    shape(i).fill = colour;
    record([&] { return "fill " + std::to_string(i) + " " + rgbText(colour); });
}

void FakeWindow::setBallVisible(BallNumber i, bool value)
{
    shape(i).visible = value;
    record([&] { return (value ? "visible " : "invisible ") + std::to_string(i); });
}

void FakeWindow::showMessage(std::string_view prompt, std::string_view title)
{
    messages.push_back({std::string(prompt), std::string(title)});
    record([&] { return "message " + messages.back().prompt + " | " + messages.back().title; });
    if (onMessage) {
        onMessage(messages.back());
    }
}

int FakeWindow::ballCount() const
{
    int count = 0;
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        count += shapes[i].has_value() ? 1 : 0;
    }
    return count;
}

void FakeWindow::placeBall(BallNumber i, float left, float top)
{
    shape(i).left = left;
    shape(i).top = top;
}

}  // namespace meldina::testing
