#pragma once

#include "game_window.h"

namespace meldina {

// The accessibility bar for text: a contrast ratio of 4.5 : 1 against what is behind it.
inline constexpr double kMinimumTextContrast = 4.5;
// The bar for shapes that must be told apart, such as an edge: 3 : 1.
inline constexpr double kMinimumShapeContrast = 3.0;

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The contrast ratio of two opaque sRGB colours as accessibility guidelines define it,
// from 1 (the same) to 21 (black against white).
double contrastRatio(Rgb a, Rgb b);

// The colour for text and lines on `background`: `preferred` wherever it reaches the
// bar, else black or white, whichever stands out more (one of them always passes
// either bar).
Rgb readableOn(Rgb background, Rgb preferred, double minimum = kMinimumTextContrast);

// The colour scheme of the form: drawn on the scheme's highlighted-text colour, which in
// dark and high-contrast schemes can be as light as the scheme's text, so the captions
// and the number boxes take `ink`, a colour that reads on it; what lies beyond the
// field in a larger window is shaded halfway between, plainly not the field.
struct FormColours {
    Rgb background;
    Rgb ink;
    Rgb beyondField;
};
FormColours formColours(Rgb highlightedText, Rgb windowText);

}  // namespace meldina
