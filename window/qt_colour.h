/*
 * Converts colours between Rgb and QColor; Rgb carries no alpha, so toRgb drops it.
 */
#pragma once

#include <QColor>

#include "game_window.h"

namespace meldina {

inline QColor toQColor(Rgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

inline Rgb toRgb(const QColor& colour)
{
    // Converts an HSV or CMYK colour once, not in each getter.
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

}  // namespace meldina
