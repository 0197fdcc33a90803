#include "ball_field.h"

#include <QPaintEvent>
#include <QPainter>

#include "game_form.h"
#include "qt_colour.h"
#include "twips.h"

namespace meldina {

namespace {

QRectF squareOf(const BallShape& shape)
{
    return twipsRectF(shape.left, shape.top, shape.width, shape.height);
}

// The outline lies inside the square, as the shape's border does.
QRectF outlineOf(const BallShape& shape)
{
    constexpr double kHalfPen = form::kOutlinePixels / 2.0;
    return squareOf(shape).adjusted(kHalfPen, kHalfPen, -kHalfPen, -kHalfPen);
}

}  // namespace

BallField::BallField(QWidget* parent, const BallScene& scene) : QWidget(parent), scene_(scene)
{
    setObjectName(QStringLiteral("fraBalls"));
    // Clicking the field must not take the focus from the arrow keys.
    setFocusPolicy(Qt::NoFocus);
    // The field fills its own background (the window's colour), so a moving ball
    // repaints only the field and never the window beneath it.
    setAutoFillBackground(true);
    for (BallNumber i = 0; i < BallScene::kShapeCount; ++i) {
        covered_[i] = coverOf(i);
    }
}

QRect BallField::coverOf(BallNumber i) const
{
    const BallShape& shape = scene_.shape(i);
    if (!shape.shown()) {
        return {};
    }
    // One pixel more on each side for the antialiased rim.
    return squareOf(shape).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void BallField::showChanges(BallScene::Changes changes)
{
    changed_ |= changes;
    if (changed_.any() && !repaintPending_) {
        repaintPending_ = true;
        QMetaObject::invokeMethod(this, &BallField::repaintChanged, Qt::QueuedConnection);
    }
}

void BallField::repaintChanged()
{
    repaintPending_ = false;
    for (BallNumber i = 0; i < BallScene::kShapeCount; ++i) {
        if (changed_.test(i)) {
            const QRect now = coverOf(i);
            if (const QRect changed = covered_[i] | now; !changed.isEmpty()) {
                update(changed);
            }
            covered_[i] = now;
        }
    }
    changed_.reset();
}

void BallField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(form::kOutlinePixels);
    const auto draw = [&](BallNumber i) {
        const BallShape& shape = scene_.shape(i);
        if (!shape.shown() || !event->rect().intersects(squareOf(shape).toAlignedRect())) {
            return;
        }
        painter.setBrush(toQColor(shape.fill));
        if (shape.outline == shape.fill) {
            // A disc of one colour: filling the whole square looks the same as an
            // outline around a fill, and spares stroking the outline.
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(squareOf(shape));
        } else {
            pen.setColor(toQColor(shape.outline));
            painter.setPen(pen);
            painter.drawEllipse(outlineOf(shape));
        }
    };
    // The lead ball goes on top: the player never loses sight of it among the others.
    for (BallNumber i = 1; i < BallScene::kShapeCount; ++i) {
        draw(i);
    }
    draw(kLeadBall);
}

}  // namespace meldina
