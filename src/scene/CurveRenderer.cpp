/*
 * Draws one curve afresh on each onDraw call, reading sections, colour and invincibility from the
 * data source and keeping no copy of the curve. Each unbroken run of solid sections becomes one
 * triangle strip, thinned before drawing, and two round dots are added at the curve's ends. The
 * per-frame update only times the current invincibility, which onDraw turns into a colour when
 * reduced flashing is on.
 */
#include "scene/CurveRenderer.h"

#include "model/Constants.h"
#include "model/Curve.h"
#include "platform/engine/Director.h"
#include "scene/StripThinning.h"

namespace zeltrix {

namespace {
constexpr std::size_t kReservedPieces = 20;
constexpr unsigned kDotSegments = 20;
// How far, in window pixels, a curve's drawn edge may run from its sections' corners.
constexpr float kEdgeTolerancePixels = 0.25f;
// Shared by all renderers, so with two invincible curves on screen each call for one also moves
// the other's colour on.
int invincibleCounter = 0;
}  // namespace

CurveRenderer* CurveRenderer::createRenderer(CurveRendererDataSource& dataSource) {
    auto* renderer = new CurveRenderer(dataSource);
    if (!renderer->init()) {
        delete renderer;
        return nullptr;
    }
    // Without the scheduled update invincibleSeconds_ would stand still, and reduced flashing
    // would stay on its first colour.
    renderer->scheduleUpdate();
    renderer->autorelease();
    return renderer;
}

namespace {
bool g_reducedFlashing = false;
}  // namespace

void CurveRenderer::setReducedFlashing(bool reduced) {
    g_reducedFlashing = reduced;
}

bool CurveRenderer::isReducedFlashing() {
    return g_reducedFlashing;
}

void CurveRenderer::update(float seconds) {
    // Falling back to zero makes the next invincibility start its colour sequence from the
    // beginning.
    invincibleSeconds_ = dataSource_.isInvincible() ? invincibleSeconds_ + seconds : 0.0f;
}

engine::Color3B CurveRenderer::getInvincibleColor() {
    invincibleCounter = (invincibleCounter + 1) % 5;
    return invincibleColorAt(invincibleCounter);
}

engine::Color3B CurveRenderer::invincibleColorAt(int index) {
    switch (index % 5) {
        case 0:
            return {0, 255, 0};
        case 1:
            return {255, 0, 255};
        case 2:
            return {255, 255, 0};
        case 3:
            return {255, 0, 0};
        default:
            return {255, 255, 255};
    }
}

float CurveRenderer::edgeTolerance() {
    // Dividing by the window scale turns pixels into drawing units: at scale 2 the tolerance is
    // 0.125.
    return kEdgeTolerancePixels / engine::Director::getInstance()->windowScale();
}

std::vector<CurveRenderer::Piece> CurveRenderer::splitCurveAtHoles() {
    std::vector<Piece> pieces;
    pieces.reserve(kReservedPieces);
    pieces.emplace_back();
    for (const boost::shared_ptr<Section>& section : dataSource_.getCurve().getSections()) {
        if (section->type() == Section::SOLID) {
            // Sections come newest first, so pushing to the front leaves each piece running from
            // oldest to newest.
            pieces.back().push_front(section);
        } else if (!pieces.back().empty()) {
            // Opened only after a filled piece, so adjacent holes make one split; a hole at the
            // oldest end leaves an empty last piece.
            pieces.emplace_back();
        }
    }
    return pieces;
}

std::vector<engine::Vec2> CurveRenderer::calculateCurveVertices(Piece piece) {
    std::vector<engine::Vec2> vertices;
    if (piece.empty()) {
        return vertices;
    }
    vertices.reserve(2 * piece.size() + 2);
    for (const boost::shared_ptr<Section>& section : piece) {
        const Rectangle& box = section->getBoundingBox();
        vertices.push_back(box[3]);
        vertices.push_back(box[0]);
    }
    const Rectangle& newest = piece.back()->getBoundingBox();
    vertices.push_back(newest[2]);
    vertices.push_back(newest[1]);
    return vertices;
}

void CurveRenderer::onDraw() {
    clear();
    const Curve& curve = dataSource_.getCurve();
    if (curve.isEmpty()) {
        return;
    }

    engine::Color3B c = dataSource_.getCurveColor();
    if (dataSource_.isInvincible()) {
        // Starts at index 1 and moves on one colour per full hold time, wrapping after five.
        c = g_reducedFlashing
                ? invincibleColorAt(1 + static_cast<int>(invincibleSeconds_ / kReducedFlashingHoldSeconds))
                : getInvincibleColor();
    }
    const engine::Color4B fill(c, 255);
    const float tolerance = edgeTolerance();
    // The strips of calculateCurveVertices for each piece of splitCurveAtHoles, in the same
    // order, read straight from the curve: copying the pieces' shared pointers twice a frame
    // cost more than all the drawing.
    const Curve::Sections& sections = curve.getSections();
    for (auto newest = sections.begin(); newest != sections.end();) {
        if ((*newest)->type() != Section::SOLID) {
            ++newest;
            continue;
        }
        auto pastOldest = newest;
        while (pastOldest != sections.end() && (*pastOldest)->type() == Section::SOLID) {
            ++pastOldest;
        }
        strip_.clear();
        // Walks back from the run's oldest section to its newest; decrementing before reading
        // means pastOldest, possibly end(), is never dereferenced. Two sections give 2 * 2 + 2 = 6
        // vertices.
        for (auto section = pastOldest; section != newest;) {
            const Rectangle& box = (*--section)->getBoundingBox();
            strip_.push_back(box[3]);
            strip_.push_back(box[0]);
        }
        const Rectangle& head = (*newest)->getBoundingBox();
        strip_.push_back(head[2]);
        strip_.push_back(head[1]);
        thinStrip(strip_, tolerance);
        drawTriangleStrip(strip_, fill);
        newest = pastOldest;
    }

    setDrawColor(fill);
    const float radius = Constants::curveThickness() * 0.5f;
    // Neither dot depends on section type, so a curve made only of holes still shows both.
    drawSolidCircle(curve.getHead().start(), radius, kDotSegments);
    drawSolidCircle(curve.getTail().start(), radius, kDotSegments);
}

}  // namespace zeltrix
