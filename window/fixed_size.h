#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace meldina {

// Keeps a top-level window at one size, except while it is maximised or full screen.
// Qt's own title bar on Wayland offers maximise even on a fixed-size window, and a
// compositor that maximises a window insists that it takes the size given (weston ends
// the connection otherwise): the size gives way while maximised and comes back on restore.
class FixedSizeUnlessMaximised : public QObject {
public:
    FixedSizeUnlessMaximised(QWidget& window, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void letSizeGo(Qt::WindowState state);

    QWidget& window_;
    QSize size_;
    bool following_ = false;
};

}  // namespace meldina
