#pragma once

#include <QRect>
#include <QWidget>

#include <array>

#include "ball_scene.h"

namespace meldina {

// The playing field fraBalls. It draws the scene's shapes and repaints only the squares
// of those that changed: once per event loop pass, however many ticks and changes that
// pass carried, so that neither a tick nor a late timer event builds up a large region
// to repaint.
class BallField : public QWidget {
public:
    BallField(QWidget* parent, const BallScene& scene);

    // The shapes that changed since the last call: where they were and where they are
    // now get repainted at the end of this event loop pass.
    void showChanges(BallScene::Changes changes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect coverOf(BallNumber i) const;
    void repaintChanged();

    const BallScene& scene_;
    BallScene::Changes changed_;
    // The pixels each shape covered when last repainted.
    std::array<QRect, BallScene::kShapeCount> covered_;
    bool repaintPending_ = false;
};

}  // namespace meldina
