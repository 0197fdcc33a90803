#include "app_icon.h"

#include <QPixmap>

#include "icons/meldina_16.xpm"
#include "icons/meldina_32.xpm"

namespace meldina {

QImage appIconImage(int size)
{
    return QImage(size <= 16 ? meldina_16_xpm : meldina_32_xpm);
}

QIcon appIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(appIconImage(32)));
    icon.addPixmap(QPixmap::fromImage(appIconImage(16)));
    return icon;
}

}  // namespace meldina
