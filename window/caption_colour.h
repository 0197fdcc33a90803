#pragma once

#include <QColor>

namespace meldina {

// The accessibility bar for text: a contrast ratio of 4.5 : 1 against what is behind it.
inline constexpr double kMinimumTextContrast = 4.5;
// The bar for shapes that must be told apart, such as an edge: 3 : 1.
inline constexpr double kMinimumShapeContrast = 3.0;

// The contrast ratio of two opaque colours as accessibility guidelines define it,
// from 1 (the same) to 21 (black against white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour for text and lines on `background`: `preferred` wherever it reaches the
// bar, else black or white, whichever stands out more (one of them always passes
// either bar).
QColor readableOn(const QColor& background, const QColor& preferred, double minimum = kMinimumTextContrast);

}  // namespace meldina
