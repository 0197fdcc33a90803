#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <bitset>

#include "game_state.h"

namespace meldina {

// One circle shape of the control array Ball: its square within the field, in twips.
struct BallShape {
    bool exists = false;
    bool visible = false;
    float left = 0;
    float top = 0;
    float width = kBallSize;
    float height = kBallSize;
    QColor outline;
    QColor fill;
};

// The playing field fraBalls. It draws its ball shapes itself and repaints only the
// squares of the shapes that changed: once per event loop pass, however many ticks and
// changes that pass carried, so that neither a tick nor a late timer event builds up
// a large region to repaint.
class BallField : public QWidget {
public:
    explicit BallField(QWidget* parent);

    static constexpr int kShapeCount = kMaxBalls + 1;
    static constexpr int kOutlinePixels = 2;

    // Ball(0), the lead ball, exists from the start; Ball(i) for i >= 1 is created as
    // a hidden copy of it and removed again. Numbers outside 0..60 are ignored.
    void createShape(BallNumber i);
    void removeShape(BallNumber i);
    const BallShape& shape(BallNumber i) const;
    int shapeCount() const;  // including the lead ball

    void setPosition(BallNumber i, float left, float top);
    void setSize(BallNumber i, float width, float height);
    void setOutline(BallNumber i, QColor colour);
    void setFill(BallNumber i, QColor colour);
    void setShapeVisible(BallNumber i, bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BallShape* find(BallNumber i);
    QRect coverOf(BallNumber i) const;
    // Call before changing shape i: the pixels it covers now, and those it will cover
    // then, get repainted at the end of this event loop pass.
    void touch(BallNumber i);
    void repaintTouched();

    std::bitset<kShapeCount> touched_;
    std::array<QRect, kShapeCount> stale_;  // pixels touched shapes covered before
    bool repaintPending_ = false;

    std::array<BallShape, kShapeCount> shapes_;
};

}  // namespace meldina
