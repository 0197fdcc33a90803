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

void BallField::repaintShape(const BallShape& shape)
{
    if (shape.visible) {
        // One pixel more on each side for the antialiased rim.
        update(squareOf(shape).toAlignedRect().adjusted(-1, -1, 1, 1));
    }
}

void BallField::createShape(BallNumber i)
{
    if (i == kLeadBall || i >= shapes_.size()) {
        return;
    }
    shapes_[i] = shapes_[kLeadBall];
    shapes_[i].visible = false;
}

void BallField::removeShape(BallNumber i)
{
    if (BallShape* shape = find(i); shape != nullptr && i != kLeadBall) {
        repaintShape(*shape);
        *shape = BallShape{};
    }
}

void BallField::setPosition(BallNumber i, float left, float top)
{
    if (BallShape* shape = find(i); shape != nullptr && (shape->left != left || shape->top != top)) {
        repaintShape(*shape);
        shape->left = left;
        shape->top = top;
        repaintShape(*shape);
    }
}

void BallField::setSize(BallNumber i, float width, float height)
{
    if (BallShape* shape = find(i)) {
        repaintShape(*shape);
        shape->width = width;
        shape->height = height;
        repaintShape(*shape);
    }
}

void BallField::setOutline(BallNumber i, QColor colour)
{
    if (BallShape* shape = find(i)) {
        shape->outline = colour;
        repaintShape(*shape);
    }
}

void BallField::setFill(BallNumber i, QColor colour)
{
    if (BallShape* shape = find(i)) {
        shape->fill = colour;
        repaintShape(*shape);
    }
}

void BallField::setShapeVisible(BallNumber i, bool visible)
{
    if (BallShape* shape = find(i); shape != nullptr && shape->visible != visible) {
        repaintShape(*shape);
        shape->visible = visible;
        repaintShape(*shape);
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
        pen.setColor(shape.outline);
        painter.setPen(pen);
        painter.setBrush(shape.fill);
        painter.drawEllipse(outlineOf(shape));
    };
    // The lead ball goes on top: the player never loses sight of it among the others.
    std::for_each(shapes_.begin() + 1, shapes_.end(), draw);
    draw(shapes_[kLeadBall]);
}

}  // namespace meldina
