/*
 * Reduces each colour to a luminance, compares two as a ratio, and lets that ratio decide whether
 * a preferred colour stays.
 */
#include "caption_colour.h"

#include <algorithm>
#include <cmath>

namespace meldina {

namespace {

// Relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter goes on top, so argument order doesn't matter; white and black give 1.05 / 0.05
    // = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred, double minimum)
{
    if (contrastRatio(background, preferred) >= minimum) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Black wins from a luminance of about 0.18 up, where both ratios are near 4.58.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

}  // namespace meldina
