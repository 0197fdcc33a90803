// Bare Qt programs that show what the game shows and do nothing more, as yardsticks:
//   reference_window discs   61 antialiased discs of the game's size moving every 20 ms
//   reference_window idle    a window with one focused text field, its text selected
//   reference_window empty   an empty window of the game's size
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstring>

#include "window_layout.h"

namespace {

using namespace meldina;

// Set before main builds the QApplication, so layout::clientSize must work without one.
const int kWidth = layout::clientSize().width();
const int kHeight = layout::clientSize().height();
constexpr double kDisc = 30;

class Discs : public QWidget {
public:
    Discs()
    {
        // Scattered over the game's field.
        const QRect field = layout::place("fraBalls");
        // Start offsets wrap modulo the field's size less one disc, which puts each disc wholly
        // inside. The field must exceed 30 pixels both ways, since a remainder by 0 is undefined.
        const auto across = static_cast<std::size_t>(field.width() - kDisc);
        const auto down = static_cast<std::size_t>(field.height() - kDisc);
        for (std::size_t i = 0; i < discs_.size(); ++i) {
            // The index mixes the headings: disc 1 moves by (0.5, 0.5) a step, disc 2 by (-0.5,
            // 0.5), disc 3 by (0.5, -0.5).
            discs_[i] = {QPointF(static_cast<double>(field.left() + i * 37 % across),
                                 static_cast<double>(field.top() + i * 53 % down)),
                         QPointF(i % 2 ? 0.5 : -0.5, i % 3 ? 0.5 : -0.5)};
        }
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Discs::step);
        timer_.start(20);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(QColor(192, 192, 192));
        for (const Disc& disc : discs_) {
            const QRectF square(disc.at, QSizeF(kDisc, kDisc));
            if (event->rect().intersects(square.toAlignedRect())) {
                // The 2-pixel pen reaches 1 pixel to either side of the edge, so a 28-pixel
                // ellipse fills exactly the 30-pixel square that step() reckons with.
                painter.drawEllipse(square.adjusted(1, 1, -1, -1));
            }
        }
    }

private:
    struct Disc {
        QPointF at;
        QPointF velocity;
    };

    void step()
    {
        for (Disc& disc : discs_) {
            // Taken before the move: the old place needs repainting too, or the disc would leave a
            // trail.
            const QRect before = QRectF(disc.at, QSizeF(kDisc, kDisc)).toAlignedRect();
            disc.at += disc.velocity;
            // The turn comes after the overshoot: from x = 0 at -0.5 the disc reaches -0.5, flips
            // to 0.5 and is back at 0 on the next step.
            if (disc.at.x() < 0 || disc.at.x() > kWidth - kDisc) {
                disc.velocity.rx() = -disc.velocity.x();
            }
            if (disc.at.y() < layout::place("fraBalls").top() || disc.at.y() > kHeight - kDisc) {
                disc.velocity.ry() = -disc.velocity.y();
            }
            // update() only queues the area; Qt merges the queued areas, so the loop does not
            // paint once per disc.
            update(before.united(QRectF(disc.at, QSizeF(kDisc, kDisc)).toAlignedRect()).adjusted(-1, -1, 1, 1));
        }
    }

    std::array<Disc, 61> discs_;
    QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // An unknown mode also ends up as the empty window.
    const char* mode = argc > 1 ? argv[1] : "empty";
    QWidget* window = nullptr;
    if (std::strcmp(mode, "discs") == 0) {
        window = new Discs;
    } else {
        window = new QWidget;
        if (std::strcmp(mode, "idle") == 0) {
            auto* field = new QLineEdit(QStringLiteral("30"), window);
            field->setGeometry(layout::place("txt_Balls"));
            field->selectAll();
            field->setFocus();
        }
    }
    window->setWindowTitle(QStringLiteral("reference"));
    window->setFixedSize(kWidth, kHeight);
    window->show();
    const int status = QApplication::exec();
    // Deleted while app is still alive, as widgets need the QApplication; the text field goes with
    // its parent.
    delete window;
    return status;
}
