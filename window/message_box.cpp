#include "message_box.h"

#include "frame_watch.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace meldina {

namespace {

// Keeps the player's input from one window while its box is open: clicks and the wheel
// are swallowed, and keys go to the box, which answers them as if it had the keyboard.
// A compositor gives the keyboard to the window clicked, and may not let a program take
// it back (mutter does not), nor keep the box above its window (sway raises the window
// over it, and only marks a window that asks to be activated as urgent): so each time
// the window is activated the box is brought forward and asked for the keyboard, and
// until it gets it, Enter still closes it. On Wayland a client cannot raise a window,
// but every compositor puts a window that is shown anew on top: there the box is shown
// again.
class InputBlocker : public QObject {
public:
    InputBlocker(QWidget* window, QWidget* box) : window_(window), box_(box) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel: return inWindow(watched);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!inWindow(watched)) {
                return false;
            }
            passToBox(*event);
            return true;
        case QEvent::WindowActivate:
            if (watched == window_) {
                QTimer::singleShot(0, box_, [this] { takeBackTheKeyboard(); });
            }
            return false;
        default: return false;
        }
    }

private:
    bool inWindow(QObject* watched) const
    {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget != nullptr && widget->window() == window_;
    }

    void passToBox(const QEvent& key) const
    {
        if (box_ == nullptr || !box_->isVisible()) {
            return;  // answered already
        }
        const std::unique_ptr<QEvent> copy(key.clone());
        QWidget* focus = box_->focusWidget();
        QCoreApplication::sendEvent(focus != nullptr ? focus : box_.data(), copy.get());
    }

    void takeBackTheKeyboard() const
    {
        if (box_ == nullptr || !box_->isVisible() || window_ == nullptr || !window_->isActiveWindow()) {
            return;
        }
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            box_->hide();
            box_->show();
        }
        box_->raise();
        box_->activateWindow();
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> box_;
};

// A box that is hidden (as it closes, or to come forward again) only once its last frame
// has come back from the compositor. While it waits for that frame, a second hide (the
// game activated meanwhile, which shows the box anew) is the first one's.
class GameMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override
    {
        if (visible || !isVisible()) {
            QMessageBox::setVisible(visible);
            return;
        }
        if (hiding_) {
            return;
        }
        hiding_ = true;
        frames_.hideAfterLastFrame([this] { QMessageBox::setVisible(false); });
        hiding_ = false;
    }

private:
    FrameWatch frames_{*this};
    bool hiding_ = false;
};

// A box sized for a one-line prompt leaves its title ("Вы проиграли!") cut short between
// the window manager's buttons: widen it to hold the title and those buttons.
void keepTitleReadable(QMessageBox& box)
{
    constexpr int kTitleBarButtonsRoom = 140;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Qt's own title bar on Wayland offers minimise and maximise on a box too, and a box
// minimised there cannot be brought back while its window waits for it: a box that is
// minimised, maximised or made full screen closes as OK would.
void closeOnStateChange(QMessageBox& box)
{
    QObject::connect(box.windowHandle(), &QWindow::windowStateChanged, &box, [&box](Qt::WindowState state) {
        if (state != Qt::WindowNoState) {
            box.button(QMessageBox::Ok)->click();
        }
    });
}

}  // namespace

void showModalMessage(QWidget* window, const QString& prompt, const QString& title)
{
    QString lines = prompt;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    GameMessageBox box(QMessageBox::NoIcon, title, lines, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK, as the box has no icon either
    keepTitleReadable(box);
    box.setWindowModality(Qt::NonModal);  // QMessageBox makes itself modal otherwise
    const InputBlocker blocker(window, &box);
    QEventLoop waiting;
    QObject::connect(&box, &QDialog::finished, &waiting, &QEventLoop::quit);
    box.show();
    closeOnStateChange(box);
    box.activateWindow();
    // Ends when the box is closed, or when the program quits because the window was.
    waiting.exec();
}

}  // namespace meldina
