#include "ball_field.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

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
    constexpr double kHalfPen = BallField::kOutlinePixels / 2.0;
    return squareOf(shape).adjusted(kHalfPen, kHalfPen, -kHalfPen, -kHalfPen);
}

}  // namespace

BallField::BallField(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraBalls"));
    // Clicking the field must not take the focus from the arrow keys.
    setFocusPolicy(Qt::NoFocus);
    // The field fills its own background (the window's colour), so a moving ball
    // repaints only the field and never the window beneath it.
    setAutoFillBackground(true);
    shapes_[kLeadBall] =
        BallShape{.exists = true, .visible = true, .outline = Qt::black, .fill = QColor(192, 192, 192)};
}

BallShape* BallField::find(BallNumber i)
{
    if (i >= shapes_.size() || !shapes_[i].exists) {
        return nullptr;
    }
    return &shapes_[i];
}

const BallShape& BallField::shape(BallNumber i) const
{
    static const BallShape none{};
    return i < shapes_.size() ? shapes_[i] : none;
}

int BallField::shapeCount() const
{
    return static_cast<int>(std::count_if(shapes_.begin(), shapes_.end(), [](const BallShape& s) { return s.exists; }));
}

QRect BallField::coverOf(BallNumber i) const
{
    const BallShape& shape = shapes_[i];
    if (!shape.exists || !shape.visible) {
        return {};
    }
    // One pixel more on each side for the antialiased rim.
    return squareOf(shape).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void BallField::touch(BallNumber i)
{
    stale_[i] |= coverOf(i);
    touched_.set(i);
    if (!repaintPending_) {
        repaintPending_ = true;
        QMetaObject::invokeMethod(this, &BallField::repaintTouched, Qt::QueuedConnection);
    }
}

void BallField::repaintTouched()
{
    repaintPending_ = false;
    for (BallNumber i = 0; i < kShapeCount; ++i) {
        if (touched_.test(i)) {
            const QRect changed = stale_[i] | coverOf(i);
            if (!changed.isEmpty()) {
                update(changed);
            }
            stale_[i] = QRect();
        }
    }
    touched_.reset();
}

void BallField::createShape(BallNumber i)
{
    if (i != kLeadBall && i < shapes_.size()) {
        touch(i);
        shapes_[i] = shapes_[kLeadBall];
        shapes_[i].visible = false;
    }
}

void BallField::removeShape(BallNumber i)
{
    if (i != kLeadBall && find(i) != nullptr) {
        touch(i);
        shapes_[i] = BallShape{};
    }
}

void BallField::setPosition(BallNumber i, float left, float top)
{
    if (BallShape* shape = find(i); shape != nullptr && (shape->left != left || shape->top != top)) {
        touch(i);
        shape->left = left;
        shape->top = top;
    }
}

void BallField::setSize(BallNumber i, float width, float height)
{
    if (BallShape* shape = find(i)) {
        touch(i);
        shape->width = width;
        shape->height = height;
    }
}

void BallField::setOutline(BallNumber i, QColor colour)
{
    if (BallShape* shape = find(i)) {
        touch(i);
        shape->outline = colour;
    }
}

void BallField::setFill(BallNumber i, QColor colour)
{
    if (BallShape* shape = find(i)) {
        touch(i);
        shape->fill = colour;
    }
}

void BallField::setShapeVisible(BallNumber i, bool visible)
{
    if (BallShape* shape = find(i)) {
        touch(i);
        shape->visible = visible;
    }
}

void BallField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(kOutlinePixels);
    const auto draw = [&](const BallShape& shape) {
        if (!shape.exists || !shape.visible || !event->rect().intersects(squareOf(shape).toAlignedRect())) {
            return;
        }
        painter.setBrush(shape.fill);
        if (shape.outline == shape.fill) {
            // A disc of one colour: filling the whole square looks the same as an
            // outline around a fill, and spares stroking the outline.
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(squareOf(shape));
        } else {
            pen.setColor(shape.outline);
            painter.setPen(pen);
            painter.drawEllipse(outlineOf(shape));
        }
    };
    // The lead ball goes on top: the player never loses sight of it among the others.
    std::for_each(shapes_.begin() + 1, shapes_.end(), draw);
    draw(shapes_[kLeadBall]);
}

}  // namespace meldina
