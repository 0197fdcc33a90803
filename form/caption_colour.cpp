/*
 * Picks the form's colours by measured contrast: channels are linearised and weighted into a
 * luminance, two luminances give a ratio, and a preferred colour that misses its bar gives way to
 * black or white.
 */
#include "caption_colour.h"

#include <algorithm>
#include <cmath>

namespace meldina {

namespace {

// Relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(Rgb colour)
{
    const auto linear = [](int component) {
        const double channel = component / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

}  // namespace

double contrastRatio(Rgb a, Rgb b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white against black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb readableOn(Rgb background, Rgb preferred, double minimum)
{
    if (contrastRatio(background, preferred) >= minimum) {
        return preferred;
    }
    return contrastRatio(background, kBlack) >= contrastRatio(background, kWhite) ? kBlack : kWhite;
}

FormColours formColours(Rgb highlightedText, Rgb windowText)
{
    const Rgb ink = readableOn(highlightedText, windowText);
    // Halves are whole numbers: black ink on white gives 127, whose contrast of about 4.0 passes
    // the shape bar of 3, so the grey stays.
    const Rgb halfway{(ink.red + highlightedText.red) / 2, (ink.green + highlightedText.green) / 2,
                      (ink.blue + highlightedText.blue) / 2};
    return {highlightedText, ink, readableOn(highlightedText, halfway, kMinimumShapeContrast)};
}

}  // namespace meldina
