#include "last_frame.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace meldina {

namespace {

// How long a window waits for a frame that its compositor may withhold.
constexpr int kFramesWithheldMs = 2000;

// Ends the wait at the window's next update request, which it swallows: the window is
// about to be hidden.
class UpdateRequestWatch : public QObject {
public:
    explicit UpdateRequestWatch(QEventLoop& waiting) : waiting_(waiting) { }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest) {
            return false;
        }
        waiting_.quit();
        return true;
    }

private:
    QEventLoop& waiting_;
};

bool hidingWaitsForFrames()
{
    return QGuiApplication::platformName() == QLatin1String("wayland") &&
        QLibraryInfo::version() < QVersionNumber(6, 8, 2);
}

}  // namespace

void hideAfterLastFrame(QWidget& window, const std::function<void()>& hide)
{
    QWindow* handle = window.windowHandle();
    if (!hidingWaitsForFrames() || handle == nullptr || !window.isVisible()) {
        hide();
        return;
    }
    // Drawn no more, the window asks for no new frame while it waits for the last one.
    window.setUpdatesEnabled(false);
    QEventLoop waiting;
    UpdateRequestWatch watch(waiting);
    handle->installEventFilter(&watch);
    QTimer::singleShot(kFramesWithheldMs, &waiting, &QEventLoop::quit);
    handle->requestUpdate();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    handle->removeEventFilter(&watch);
    hide();
    window.setUpdatesEnabled(true);
}

}  // namespace meldina
