/*
 * Starts Qt, names the application and its desktop file, then shows the game window until the
 * event loop ends.
 */
#include <QApplication>

#include "main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("meldina"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MELDINA_APP_ID));
    meldina::MainWindow frm;
    frm.show();
    return QApplication::exec();
}
