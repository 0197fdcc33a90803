#pragma once

#include <QRect>
#include <QRectF>

namespace meldina {

// The game is laid out in twips; the screen shows 15 of them to a logical pixel
// (1440 twips an inch at 96 dots per inch). Qt's device pixel ratio takes it from there.
inline constexpr double kTwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}

// A control's rectangle, rounded to whole logical pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A ball's square, kept fractional so that antialiased drawing moves it smoothly.
inline QRectF twipsRectF(double left, double top, double width, double height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

}  // namespace meldina
