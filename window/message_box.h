#pragma once

#include <QString>

class QWidget;

namespace meldina {

// Shows a message box with the prompt (lines separated by carriage returns), the title,
// one OK button and no icon, and returns once the player has closed it. It is modal to
// the window: until then the window takes no clicks and no keys. Unlike Qt's own window
// modality, it leaves the window's close button working, so that closing the game
// window ends the game even while a box waits.
void showModalMessage(QWidget* window, const QString& prompt, const QString& title);

}  // namespace meldina
