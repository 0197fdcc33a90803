#pragma once

#include <QObject>

#include <functional>

class QEventLoop;
class QWidget;
class QWindow;

namespace meldina {

// Follows the frames of a top-level window, so that it is hidden only once none is on
// its way from the compositor.
//
// Qt's Wayland platform before 6.8.2 takes down a window's frame callback on the main
// thread while its frame thread may be running that callback's handler: the handler then
// runs on a window taken down (a crash in QWaylandWindow::handleFrameCallback) or frees
// the callback a second time (a heap corrupted). The boxes, which are hidden as they
// close and hidden and shown again to come forward, crashed the game so under mutter on
// a busy machine. A frame is on its way from the moment the window draws (or is exposed,
// which sends out what it has drawn) until Qt hands it the update request asked for
// then, which Qt does once that frame's callback has been handled, or exposes it again
// after a frame so late that Qt had taken the window for hidden. Elsewhere, and with
// another Qt, the window is hidden at once.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Calls hide, which hides the window, once no frame of it is on its way: until then
    // the program takes no input and the window draws nothing. A compositor may withhold
    // the frames of a window that it does not show (a minimised one): hide is then called
    // after a while.
    void hideAfterLastFrame(const std::function<void()>& hide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool windowEvent(QEvent& event, const QWindow& handle);
    void drawn();
    void askForUpdate();
    void frameBack();

    QWidget& window_;
    bool watching_;
    bool onItsWay_ = false;
    bool asked_ = false;
    bool drawnSinceAsked_ = false;
    bool late_ = false;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace meldina
