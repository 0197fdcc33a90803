#include "key_codes.h"

#include <QKeyEvent>

#include "game_state.h"

namespace meldina {

namespace {

// The keypad's plus and minus as X keysyms, which Qt's X11 and Wayland platforms give as
// the native key. Qt 6.4 on Wayland sends these keys without the keypad modifier.
constexpr quint32 kKeysymKeypadAdd = 0xffab;
constexpr quint32 kKeysymKeypadSubtract = 0xffad;

bool fromKeypad(const QKeyEvent& event)
{
    const quint32 native = event.nativeVirtualKey();
    return event.modifiers().testFlag(Qt::KeypadModifier) || native == kKeysymKeypadAdd ||
        native == kKeysymKeypadSubtract;
}

}  // namespace

std::int16_t virtualKeyCode(const QKeyEvent& event)
{
    const bool keypad = fromKeypad(event);
    switch (event.key()) {
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Plus: return keypad ? kKeyPadPlus : 0;
    case Qt::Key_Minus: return keypad ? kKeyPadMinus : 0;
    default: return 0;
    }
}

}  // namespace meldina
