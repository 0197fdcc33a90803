#include "frame_watch.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace meldina {

namespace {

// How long a window waits for a frame that its compositor may withhold.
constexpr int kFramesWithheldMs = 2000;

bool hidingWaitsForFrames()
{
    return QGuiApplication::platformName() == QLatin1String("wayland") &&
        QLibraryInfo::version() < QVersionNumber(6, 8, 2);
}

}  // namespace

FrameWatch::FrameWatch(QWidget& window) : window_(window), watching_(hidingWaitsForFrames())
{
    if (watching_) {
        qApp->installEventFilter(this);
    }
}

FrameWatch::~FrameWatch()
{
    if (watching_) {
        qApp->removeEventFilter(this);
    }
}

void FrameWatch::hideAfterLastFrame(const std::function<void()>& hide)
{
    if (!onItsWay_ || waiting_ != nullptr) {
        hide();
        return;
    }
    window_.setUpdatesEnabled(false);
    QEventLoop waiting;
    waiting_ = &waiting;
    QTimer::singleShot(kFramesWithheldMs, &waiting, &QEventLoop::quit);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = nullptr;
    hide();
    window_.setUpdatesEnabled(true);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr) {
        return false;
    }
    if (watched == handle) {
        return windowEvent(*event, *handle);
    }
    if (watched == &window_ && event->type() == QEvent::Hide) {
        // Hidden, the window has no frame callback left.
        onItsWay_ = false;
        late_ = false;
    }
    if (event->type() == QEvent::Paint) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() == &window_) {
            drawn();
        }
    }
    return false;
}

bool FrameWatch::windowEvent(QEvent& event, const QWindow& handle)
{
    switch (event.type()) {
    case QEvent::UpdateRequest:
        if (!asked_) {
            return false;
        }
        asked_ = false;
        // A frame drawn after the request was asked for may have asked for a callback of
        // its own once the last one had been handled.
        if (drawnSinceAsked_) {
            askForUpdate();
        } else {
            frameBack();
        }
        return true;
    case QEvent::Expose:
        // Qt takes a window whose frame is late for hidden, and exposes it again once the
        // frame has come, instead of handing it the update request: then, unless the
        // window is waiting to be hidden and draws nothing, Qt sends out what it has drawn
        // (without painting anything anew).
        if (!handle.isExposed()) {
            late_ = onItsWay_;
        } else if (late_ && waiting_ != nullptr) {
            late_ = false;
            frameBack();
        } else {
            late_ = false;
            drawn();
        }
        return false;
    case QEvent::Paint: drawn(); return false;
    default: return false;
    }
}

void FrameWatch::drawn()
{
    onItsWay_ = true;
    if (asked_) {
        drawnSinceAsked_ = true;
    } else {
        askForUpdate();
    }
}

void FrameWatch::askForUpdate()
{
    asked_ = true;
    drawnSinceAsked_ = false;
    window_.windowHandle()->requestUpdate();
}

void FrameWatch::frameBack()
{
    onItsWay_ = false;
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

}  // namespace meldina
