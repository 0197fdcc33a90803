#pragma once

#include <QRect>
#include <QRectF>

#include "game_form.h"

namespace meldina {

// The game is laid out in twips; the screen shows 15 of them to a logical pixel
// (1440 twips an inch at 96 dots per inch). Qt's device pixel ratio takes it from there.

// A control's rectangle, rounded to whole logical pixels.
inline QRect twipsRect(const form::Twips& place)
{
    return {form::pixels(place.left), form::pixels(place.top), form::pixels(place.width), form::pixels(place.height)};
}

// A ball's square, kept fractional so that antialiased drawing moves it smoothly.
inline QRectF twipsRectF(double left, double top, double width, double height)
{
    const double perPixel = form::kTwipsPerPixel;
    return {left / perPixel, top / perPixel, width / perPixel, height / perPixel};
}

}  // namespace meldina
