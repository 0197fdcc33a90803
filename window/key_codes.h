#pragma once

#include <cstdint>

class QKeyEvent;

namespace meldina {

// The key code the rules steer by (Windows virtual keys: Esc 27, arrows 37..40,
// keypad plus 107 and minus 109), or 0 for a key the game does not use. The main
// keyboard's plus and minus are not the keypad's and give 0.
std::int16_t virtualKeyCode(const QKeyEvent& event);

}  // namespace meldina
