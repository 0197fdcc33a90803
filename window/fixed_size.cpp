#include "fixed_size.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace meldina {

FixedSizeUnlessMaximised::FixedSizeUnlessMaximised(QWidget& window, QSize size)
    : QObject(&window), window_(window), size_(size)
{
    window_.setFixedSize(size_);
    window_.installEventFilter(this);
}

bool FixedSizeUnlessMaximised::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // The title bar asks for a new state through the window's QWindow, which exists once
    // the window is shown: the size gives way at the asking, before the compositor
    // answers with the maximised size.
    if (event->type() == QEvent::Show && !following_ && window_.windowHandle() != nullptr) {
        connect(window_.windowHandle(), &QWindow::windowStateChanged, this, &FixedSizeUnlessMaximised::letSizeGo);
        following_ = true;
    }
    // The fixed size comes back only once the compositor has restored the window: a
    // maximised window that asked for its own size would break the protocol as well.
    if (event->type() == QEvent::WindowStateChange &&
        (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
        window_.setFixedSize(size_);
    }
    return false;
}

void FixedSizeUnlessMaximised::letSizeGo(Qt::WindowState state)
{
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // A compositor may make the window full screen by a command of its own (sway's),
    // and says so only with the size already held to the fixed one: it grows itself.
    if (state == Qt::WindowFullScreen && window_.screen() != nullptr) {
        window_.resize(window_.screen()->size());
    }
}

}  // namespace meldina
