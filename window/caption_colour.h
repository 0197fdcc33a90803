#pragma once

#include <QColor>

namespace meldina {

// The accessibility bar for text: a contrast ratio of 4.5 : 1 against what is behind it.
inline constexpr double kMinimumTextContrast = 4.5;

// The contrast ratio of two opaque colours as accessibility guidelines define it,
// from 1 (the same) to 21 (black against white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour for text and lines on `background`: `preferred` wherever it reads, else
// black or white, whichever reads better (one of them always passes the bar).
QColor readableOn(const QColor& background, const QColor& preferred);

}  // namespace meldina
