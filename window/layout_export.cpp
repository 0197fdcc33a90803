// Writes the window's layout in logical pixels at 96 dpi, the client area (frm) and then
// a control a line, as "name left top width height": the scripts that find things on a screenshot of the
// window read it, so that the layout is written down once, in window_layout.h.
//   layout_export FILE
#include <cstdio>

#include "window_layout.h"

int main(int argc, char* argv[])
{
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "usage: layout_export FILE (a file it can write)\n");
        return 1;
    }
    using namespace meldina::layout;
    const struct {
        const char* name;
        QRect place;
    } places[] = {
        {"frm", QRect(QPoint(0, 0), clientSize())},
        {"lblBalls", lblBalls()},
        {"txt_Balls", txt_Balls()},
        {"cmdSet", cmdSet()},
        {"cmdReference", cmdReference()},
        {"lblBallRemain", lblBallRemain()},
        {"lbl_BallRemain", lbl_BallRemain()},
        {"lblTimePassed", lblTimePassed()},
        {"lbl_TimePassed", lbl_TimePassed()},
        {"lblTimeRemain", lblTimeRemain()},
        {"lbl_TimeRemain", lbl_TimeRemain()},
        {"fraBalls", fraBalls()},
    };
    for (const auto& [name, place] : places) {
        std::fprintf(out, "%s %d %d %d %d\n", name, place.left(), place.top(), place.width(), place.height());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
