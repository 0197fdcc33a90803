#pragma once

#include <QIcon>
#include <QImage>

namespace meldina {

// The ball icon, drawn pixel by pixel in 16 colours at 32 x 32 and 16 x 16.
QIcon appIcon();
QImage appIconImage(int size);  // 16 or 32

}  // namespace meldina
