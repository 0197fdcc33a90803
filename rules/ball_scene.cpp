#include "ball_scene.h"

#include <algorithm>

namespace meldina {

namespace {

// What a number past Ball(60) reads as: a shape that does not exist.
constexpr BallShape kNoShape{};

}  // namespace

BallScene::BallScene()
{
    shapes_[kLeadBall] = BallShape{.exists = true, .visible = true, .outline = kLeadOutline, .fill = kLeadFill};
    changed_.set(kLeadBall);
}

const BallShape& BallScene::shape(BallNumber i) const
{
    return i < shapes_.size() ? shapes_[i] : kNoShape;
}

int BallScene::colouredBalls() const
{
    return static_cast<int>(
        std::count_if(shapes_.begin() + 1, shapes_.end(), [](const BallShape& shape) { return shape.exists; }));
}

BallShape* BallScene::changing(BallNumber i)
{
    if (i >= shapes_.size() || !shapes_[i].exists) {
        ++misuses_;
        return nullptr;
    }
    changed_.set(i);
    return &shapes_[i];
}

void BallScene::create(BallNumber i)
{
    if (i == kLeadBall || i >= shapes_.size() || shapes_[i].exists) {
        ++misuses_;
        return;
    }
    shapes_[i] = shapes_[kLeadBall];
    shapes_[i].visible = false;
    changed_.set(i);
}

void BallScene::remove(BallNumber i)
{
    if (i == kLeadBall) {
        ++misuses_;
    } else if (changing(i) != nullptr) {
        shapes_[i] = BallShape{};
    }
}

template <typename Field, typename T> void BallScene::change(BallNumber i, Field field, T value)
{
    // A value set again changes nothing a front end need draw.
    if (i < shapes_.size() && shapes_[i].exists && shapes_[i].*field == value) {
        return;
    }
    if (BallShape* shape = changing(i)) {
        shape->*field = value;
    }
}

void BallScene::setLeft(BallNumber i, float left)
{
    change(i, &BallShape::left, left);
}

void BallScene::setTop(BallNumber i, float top)
{
    change(i, &BallShape::top, top);
}

void BallScene::setSize(BallNumber i, float width, float height)
{
    change(i, &BallShape::width, width);
    change(i, &BallShape::height, height);
}

void BallScene::setOutline(BallNumber i, Rgb colour)
{
    change(i, &BallShape::outline, colour);
}

void BallScene::setFill(BallNumber i, Rgb colour)
{
    change(i, &BallShape::fill, colour);
}

void BallScene::setVisible(BallNumber i, bool visible)
{
    change(i, &BallShape::visible, visible);
}

BallScene::Changes BallScene::takeChanges()
{
    const Changes changes = changed_;
    changed_.reset();
    return changes;
}

}  // namespace meldina
