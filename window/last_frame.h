#pragma once

#include <functional>

class QWidget;

namespace meldina {

// Calls hide, which hides the top-level window, once no frame of that window is on its
// way from the compositor; at once where that does not matter.
//
// Qt's Wayland platform before 6.8.2 takes down a window's frame callback on the main
// thread while its frame thread may be running that callback's handler: the handler then
// frees the callback a second time (glibc's "corrupted double-linked list") or runs on a
// window taken down (a crash in QWaylandWindow::handleFrameCallback). The boxes, which
// are hidden as they close and hidden and shown again to come forward, crashed the game
// so under mutter on a busy machine. Qt hands a window its update request only once the
// frame callback has come back; until then the program takes no input, and the window
// draws nothing more before it is hidden. A compositor may withhold the frames of a
// window it does not show (a minimised box): the window is then hidden after a while.
void hideAfterLastFrame(QWidget& window, const std::function<void()>& hide);

}  // namespace meldina
