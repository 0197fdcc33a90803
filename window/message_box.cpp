#include "message_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace meldina {

namespace {

// Swallows the player's input to one window (its clicks, keys and wheel) while it lives.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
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
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel: {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            return widget != nullptr && widget->window() == window_;
        }
        default: return false;
        }
    }

private:
    QPointer<QWidget> window_;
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

}  // namespace

void showModalMessage(QWidget* window, const QString& prompt, const QString& title)
{
    QString lines = prompt;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, title, lines, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK, as the box has no icon either
    keepTitleReadable(box);
    box.setWindowModality(Qt::NonModal);  // QMessageBox makes itself modal otherwise
    const InputBlocker blocker(window);
    QEventLoop waiting;
    QObject::connect(&box, &QDialog::finished, &waiting, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    // Ends when the box is closed, or when the program quits because the window was.
    waiting.exec();
}

}  // namespace meldina
