#pragma once

#include <QRect>
#include <QSize>

#include "game_state.h"
#include "twips.h"

namespace meldina::layout {

// Places of the window's controls, in twips, as (left, top, width, height).
inline constexpr int kClientWidth = 5964;
inline constexpr int kClientHeight = 5340;

inline QSize clientSize()
{
    return {twipsToPixels(kClientWidth), twipsToPixels(kClientHeight)};
}

inline QRect lblBalls()
{
    return twipsRect(180, 60, 1935, 330);
}
inline QRect txt_Balls()
{
    return twipsRect(2220, 60, 480, 420);
}
inline QRect cmdSet()
{
    return twipsRect(2880, 120, 1332, 372);
}
inline QRect cmdReference()
{
    return twipsRect(4440, 120, 1332, 372);
}
inline QRect lblBallRemain()
{
    return twipsRect(2880, 60, 2400, 330);
}
inline QRect lbl_BallRemain()
{
    return twipsRect(5370, 60, 480, 330);
}
inline QRect lblTimePassed()
{
    return twipsRect(240, 480, 1995, 330);
}
inline QRect lbl_TimePassed()
{
    return twipsRect(2340, 480, 480, 330);
}
inline QRect lblTimeRemain()
{
    return twipsRect(3000, 480, 2220, 336);
}
inline QRect lbl_TimeRemain()
{
    return twipsRect(5285, 480, 480, 336);
}
inline QRect fraBalls()
{
    return twipsRect(0, 900, kFieldWidth, kFieldHeight);
}

inline constexpr int kFontPoints = 12;
// The look the game was drawn for first, then the nearest sans serifs with Cyrillic.
// Liberation Sans has the metrics of the first two and fits every caption in its box.
inline constexpr const char* kFontFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                                "DejaVu Sans"};

}  // namespace meldina::layout
