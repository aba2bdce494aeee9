#pragma once

#include <boost/shared_ptr.hpp>
#include <deque>
#include <vector>

#include "model/CurveRendererDataSource.h"
#include "model/Section.h"
#include "platform/engine/Color.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// Draws one player's curve every frame: each run of solid sections as a filled band of the
// curve thickness, holes left empty, and a round dot at the head's tip and at the tail.
//
// The data source is not owned and must outlive the renderer (the player stays in the match
// scene's list for the whole match). Nothing of the curve is kept between frames: every draw
// rebuilds the strips from the curve, the same ones that calculateCurveVertices gives for the
// pieces of splitCurveAtHoles (only the strip buffer's memory is kept). While the player is
// invincible the colour cycles through the player colours and white, one step per drawn
// frame, on a counter that all renderers share.
class CurveRenderer : public engine::DrawNode {
public:
    // A run of consecutive solid sections, oldest first.
    using Piece = std::deque<boost::shared_ptr<Section>>;

    static CurveRenderer* createRenderer(CurveRendererDataSource& dataSource);

    // Triangle-strip points of one piece: for each section from the oldest, the left then the
    // right corner at its start point, then the left and right corners at the newest
    // section's end point. 2 * size + 2 points.
    virtual std::vector<engine::Vec2> calculateCurveVertices(Piece piece);
    // The solid runs of the current curve, the run nearest the head first; holes open a new
    // piece only after a non-empty one, so no piece is empty unless the curve is.
    virtual std::vector<Piece> splitCurveAtHoles();

    // Advances the shared counter and returns its colour: green, magenta, yellow, red,
    // white for 0 to 4. The first call of a process returns magenta.
    static engine::Color3B getInvincibleColor();
    // How far (design units) a drawn band's edge may run from the sections' corners: a
    // quarter of a window pixel. The bands are the pieces' strips thinned by it (see
    // thinStrip).
    static float edgeTolerance();
    // Reduced flashing, for every renderer: an invincible curve holds each colour of the
    // cycle for kReducedFlashingHoldSeconds of its own time (at most 2.5 changes a second,
    // below the three flashes a second accessibility guidelines allow), from magenta on.
    static constexpr float kReducedFlashingHoldSeconds = 0.4f;
    static void setReducedFlashing(bool reduced);
    static bool isReducedFlashing();

    void update(float seconds) override;
    const CurveRendererDataSource& getDataSource() const { return dataSource_; }

protected:
    explicit CurveRenderer(CurveRendererDataSource& dataSource) : dataSource_(dataSource) {}
    void onDraw() override;

private:
    static engine::Color3B invincibleColorAt(int index);

    CurveRendererDataSource& dataSource_;
    float invincibleSeconds_ = 0.0f;  // how long the curve has been invincible
    std::vector<engine::Vec2> strip_;
};

}  // namespace zeltrix
