#pragma once

#include "game_window.h"

namespace meldina {

// Colours cross to the page's script as one number, 0xRRGGBB.
inline int packed(Rgb colour)
{
    return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

inline Rgb unpacked(int colour)
{
    return {(colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff};
}

}  // namespace meldina
