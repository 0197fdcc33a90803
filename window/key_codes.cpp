#include "key_codes.h"

#include <QKeyEvent>

#include "game_state.h"

namespace meldina {

std::int16_t virtualKeyCode(const QKeyEvent& event)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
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
