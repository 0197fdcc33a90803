/*
 * Builds one QIcon from two compiled-in pixmaps, so Qt can pick by size.
 */
#include "app_icon.h"

#include <QPixmap>

#include "icons/meldina_16.xpm"
#include "icons/meldina_32.xpm"

namespace meldina {

QIcon appIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(meldina_32_xpm));
    icon.addPixmap(QPixmap(meldina_16_xpm));
    return icon;
}

}  // namespace meldina
