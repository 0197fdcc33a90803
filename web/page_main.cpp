// The page's entry points: the form's events, as the page's script calls them, the
// colour scheme it reads off the browser, and its frames. Those that may open a box (a
// control's event, the timer) are called through Asyncify and return to the page only
// once it has closed.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "caption_colour.h"
#include "packed_rgb.h"
#include "page_window.h"

namespace {

using namespace meldina;

std::unique_ptr<PageWindow> frm;

// The keys the game takes by their KeyboardEvent.code: the arrows, Esc and the keypad's
// plus and minus; the main keyboard's plus and minus do nothing, as on the desktop.
std::int16_t virtualKeyCode(std::string_view code)
{
    constexpr struct {
        std::string_view code;
        std::int16_t key;
    } kKeys[] = {
        {"ArrowLeft", kKeyLeft}, {"ArrowUp", kKeyUp},        {"ArrowRight", kKeyRight},        {"ArrowDown", kKeyDown},
        {"Escape", kKeyEscape},  {"NumpadAdd", kKeyPadPlus}, {"NumpadSubtract", kKeyPadMinus},
    };
    for (const auto& [name, key] : kKeys) {
        if (name == code) {
            return key;
        }
    }
    return 0;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pageLoad()
{
    frm = std::make_unique<PageWindow>();
    frm->session().load();
}

// The control of that name was used: clicked, or Enter pressed in it.
EMSCRIPTEN_KEEPALIVE void pageEvent(const char* control)
{
    frm->handle(control);
}

// 1 where the game took the key (the page then keeps it from the browser), else 0.
EMSCRIPTEN_KEEPALIVE int pageKeyDown(const char* code)
{
    const std::int16_t key = virtualKeyCode(code);
    return key != 0 && frm->session().keyDown(key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pageTimer(double elapsedMs)
{
    frm->session().runDueTicks(static_cast<std::int64_t>(elapsedMs));
}

// The scheme's highlighted-text and text colours, as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE void pageColourScheme(int highlightedText, int windowText)
{
    frm->setColours(formColours(unpacked(highlightedText), unpacked(windowText)));
}

// A frame the page asked for, or the field's canvas made anew: draws the scene.
EMSCRIPTEN_KEEPALIVE void pageFrame()
{
    frm->drawFrame();
}

}  // extern "C"
