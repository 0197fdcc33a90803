/*
 * Carries the session's orders to the page's script. The constructor sends the form and its
 * controls from the table, then the lead ball; later calls either go straight to a js function or
 * pass through the copies kept in shapes_ and captions_, whose setters reach the script only when
 * a value changes. Shape setters go through change(), which finds the ball with changing() and
 * hands on the whole shape with publish().
 */
#include "page_window.h"

#include <string>

#include "game_form.h"
#include "packed_rgb.h"
#include "page_calls.h"

namespace meldina {

namespace {

// A string_view need not end in a zero, but the script's functions take C strings. The copy must
// outlive the call it is passed to.
std::string zeroEnded(std::string_view text)
{
    return std::string(text);
}

// As CSS names them: each face quoted, the system's sans serif last.
std::string fontFamilies()
{
    std::string families;
    for (const std::string_view family : form::kFontFamilies) {
        families += '"' + std::string(family) + "\", ";
    }
    return families + "sans-serif";
}

// Returns the table's own characters uncopied, so each name there must be followed by a zero.
const char* nameOf(Control control)
{
    return form::control(control).name.data();
}

}  // namespace

// session_ is declared last, so shapes_ and captions_ are already built when it receives *this.
PageWindow::PageWindow() : session_(*this, std::make_unique<TimeSeededRandom>(), kTicksPerEvent)
{
    jsSetForm(form::kTitle.data(), form::pixels(form::kClientWidth), form::pixels(form::kClientHeight),
              form::kTwipsPerPixel, form::kFontPoints, form::kFontBold ? 1 : 0, fontFamilies().c_str());
    for (const form::ControlEntry& entry : form::kControls) {
        const form::Twips& at = entry.place;
        jsAddControl(entry.name.data(), static_cast<int>(entry.kind), zeroEnded(entry.caption).c_str(),
                     form::pixels(at.left), form::pixels(at.top), form::pixels(at.width), form::pixels(at.height),
                     form::shownAtStart(entry) ? 1 : 0);
        // Records what the page already shows, so that a first setCaption with the same text is
        // skipped.
        if (entry.kind == form::Kind::numberLabel) {
            captions_.at(static_cast<std::size_t>(*entry.control)) = entry.caption;
        }
    }
    // Set directly because createBall refuses the lead ball.
    shapes_[kLeadBall] = Shape{.exists = true, .visible = true};
    publish(kLeadBall);
}

std::string PageWindow::ballsText() const
{
    // One byte is added for the terminating zero and dropped again below: "30" needs a buffer of 3
    // and returns 2 characters.
    std::string text(static_cast<std::size_t>(jsBallsTextBytes()) + 1, '\0');
    jsCopyBallsText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

void PageWindow::setBallsText(std::string_view text)
{
    jsSetBallsText(zeroEnded(text).c_str());
}

void PageWindow::selectBallsText(int characters)
{
    jsSelectBallsText(characters);
}

void PageWindow::setBallsEnabled(bool enabled)
{
    jsSetBallsEnabled(enabled ? 1 : 0);
}

void PageWindow::focusBalls()
{
    jsFocusBalls();
}

void PageWindow::startTimer()
{
    // The session hears of the start before the page's timer runs, and of the stop only after it
    // has ended.
    session_.timerStarted();
    jsStartTimer();
}

void PageWindow::stopTimer()
{
    jsStopTimer();
    session_.timerStopped();
}

void PageWindow::setVisible(Control control, bool visible)
{
    jsSetShown(nameOf(control), visible ? 1 : 0);
}

void PageWindow::setCaption(Control label, std::string_view text)
{
    // The balls-left caption is set on every tick: the page is touched (and laid out
    // again) only when it changes.
    std::string& shown = captions_.at(static_cast<std::size_t>(label));
    if (shown != text) {
        shown = text;
        jsSetCaption(nameOf(label), shown.c_str());
    }
}

PageWindow::Shape* PageWindow::changing(BallNumber i)
{
    // Null for an index past the array or a ball not created; callers then do nothing.
    return i < shapes_.size() && shapes_[i].exists ? &shapes_[i] : nullptr;
}

void PageWindow::publish(BallNumber i) const
{
    const Shape& s = shapes_[i];
    jsSetShape(i, s.exists && s.visible ? 1 : 0, s.left, s.top, s.width, s.height, packed(s.outline), packed(s.fill));
}

void PageWindow::createBall(BallNumber i)
{
    if (i != kLeadBall && i < shapes_.size()) {
        // A new ball takes the lead ball's current place, size and colours, and stays hidden until
        // setBallVisible.
        shapes_[i] = shapes_[kLeadBall];
        shapes_[i].visible = false;
        publish(i);
    }
}

void PageWindow::removeBall(BallNumber i)
{
    if (i != kLeadBall && changing(i) != nullptr) {
        shapes_[i] = Shape{};
        publish(i);
    }
}

template <typename Field, typename T> void PageWindow::change(BallNumber i, Field field, T value)
{
    if (Shape* shape = changing(i); shape != nullptr && !(shape->*field == value)) {
        shape->*field = value;
        publish(i);
    }
}

void PageWindow::setBallLeft(BallNumber i, float left)
{
    change(i, &Shape::left, left);
}

void PageWindow::setBallTop(BallNumber i, float top)
{
    change(i, &Shape::top, top);
}

void PageWindow::setBallSize(BallNumber i, float width, float height)
{
    // A change of both sides publishes twice, the first time with the old height.
    change(i, &Shape::width, width);
    change(i, &Shape::height, height);
}

void PageWindow::setBallOutline(BallNumber i, Rgb colour)
{
    change(i, &Shape::outline, colour);
}

void PageWindow::setBallFill(BallNumber i, Rgb colour)
{
    change(i, &Shape::fill, colour);
}

void PageWindow::setBallVisible(BallNumber i, bool visible)
{
    change(i, &Shape::visible, visible);
}

void PageWindow::showMessage(std::string_view prompt, std::string_view title)
{
    // Both temporary strings live until the call returns, so the texts stay valid while the box is
    // open.
    jsShowMessage(zeroEnded(prompt).c_str(), zeroEnded(title).c_str());
}

}  // namespace meldina
