// Writes the form's layout in logical pixels at 96 dpi, the client area (frm) and then a
// control a line, as "name left top width height": the scripts that find things on a
// screenshot of the window read it, so that the layout is written down once, in
// form/game_form.h.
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
    const auto write = [out](std::string_view name, const QRect& place) {
        std::fprintf(out, "%.*s %d %d %d %d\n", static_cast<int>(name.size()), name.data(), place.left(), place.top(),
                     place.width(), place.height());
    };
    write("frm", QRect(QPoint(0, 0), meldina::layout::clientSize()));
    for (const meldina::form::ControlEntry& entry : meldina::form::kControls) {
        write(entry.name, meldina::twipsRect(entry.place));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
