#pragma once

#include <array>
#include <bitset>

#include "game_state.h"

namespace meldina {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The lead ball's look; a coloured ball starts as a copy of it.
inline constexpr Rgb kLeadOutline{0, 0, 0};
inline constexpr Rgb kLeadFill{192, 192, 192};

// One circle shape of the control array Ball: its square within the field, in twips.
struct BallShape {
    bool exists = false;
    bool visible = false;
    float left = 0;
    float top = 0;
    float width = kBallSize;
    float height = kBallSize;
    Rgb outline{};
    Rgb fill{};

    bool shown() const { return exists && visible; }
};

// The field's shapes, Ball(0) to Ball(60), as the rules leave them: a ball's position
// lives here and nowhere else. The rules read and write it; a front end draws from it
// when told that it changed, and learns which shapes changed since it last looked.
class BallScene {
public:
    static constexpr int kShapeCount = kMaxBalls + 1;
    using Changes = std::bitset<kShapeCount>;

    // Ball(0), the lead ball, exists from the start.
    BallScene();

    const BallShape& shape(BallNumber i) const;
    bool exists(BallNumber i) const { return shape(i).exists; }
    float left(BallNumber i) const { return shape(i).left; }
    float top(BallNumber i) const { return shape(i).top; }
    int colouredBalls() const;  // the coloured balls' shapes that exist

    // Ball(i) for i >= 1 is created as a hidden copy of the lead ball and removed again.
    void create(BallNumber i);
    void remove(BallNumber i);
    void setLeft(BallNumber i, float left);
    void setTop(BallNumber i, float top);
    void setSize(BallNumber i, float width, float height);
    void setOutline(BallNumber i, Rgb colour);
    void setFill(BallNumber i, Rgb colour);
    void setVisible(BallNumber i, bool visible);

    // The shapes changed since the last call, which forgets them.
    Changes takeChanges();

    // Uses that a window refuses: a shape created twice, or used or removed while it
    // does not exist, or a number past Ball(60). The scene ignores them; the tests and
    // the fuzzer count them.
    int misuses() const { return misuses_; }

private:
    // Shape i, marked as changed, if it exists.
    BallShape* changing(BallNumber i);
    template <typename Field, typename T> void change(BallNumber i, Field field, T value);

    std::array<BallShape, kShapeCount> shapes_;
    Changes changed_;
    int misuses_ = 0;
};

}  // namespace meldina
