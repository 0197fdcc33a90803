#pragma once

#include <QIcon>

namespace meldina {

// The ball icon, drawn pixel by pixel in 16 colours at 32 x 32 and 16 x 16.
QIcon appIcon();

}  // namespace meldina
