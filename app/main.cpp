#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("meldina"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MELDINA_APP_ID));
    int status = 0;
    {
        meldina::MainWindow frm;
        frm.show();
        status = QApplication::exec();
    }
    // Qt 6.4's Wayland platform can wait for ever while it takes down its connection to
    // the compositor (its event thread and the display wait on each other). The game has
    // nothing left to save once its window is gone: on Wayland it ends here.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
