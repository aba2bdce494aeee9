/*
 * Keeps a two-digit label in step with one player's points. Creation runs init, which builds the
 * label, sizes the node to it and registers updatePoints for the point event; from then on each
 * event makes the node read the player's total again and compare it with shownPoints_. Flash and
 * highlight are both fades run on the label itself.
 */
#include "scene/PlayerPointsRenderer.h"

#include "model/GameEvents.h"
#include "model/NumberToString.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix {

namespace {
constexpr std::uint8_t kRestOpacity = 50;
constexpr std::uint8_t kFlashOpacity = 200;
constexpr std::uint8_t kHighlightOpacity = 255;
}  // namespace

PlayerPointsRenderer* PlayerPointsRenderer::createWithPlayer(boost::shared_ptr<PlayerModel> player,
                                                             engine::Color3B colour) {
    auto* renderer = new PlayerPointsRenderer(std::move(player), colour);
    if (!renderer->init()) {
        delete renderer;
        return nullptr;
    }
    renderer->autorelease();
    return renderer;
}

PlayerPointsRenderer::~PlayerPointsRenderer() {
    // The registration made in init names this object, so it has to go before the object does.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool PlayerPointsRenderer::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initPlayerLabels();
    // A missing label does not fail init: the node then has no digits but still follows the
    // points.
    if (pointsLabel_) {
        // Measured once with "00"; later digits do not resize the node.
        const engine::Size size = pointsLabel_->getContentSize();
        setContentSize(size);
        pointsLabel_->setPosition(size.width / 2.0f, size.height / 2.0f);
        pointsLabel_->setOpacity(kRestOpacity);
    }
    engine::NotificationCenter::getInstance()->addObserver(this, &PlayerPointsRenderer::updatePoints,
                                                           EVENT_PLAYER_GAINED_POINT);
    return true;
}

void PlayerPointsRenderer::initPlayerLabels() {
    pointsLabel_ = engine::LabelBMFont::create("00", "lcd-font.fnt");
    if (!pointsLabel_) {
        return;
    }
    pointsLabel_->setColor(colour_);
    addChild(pointsLabel_);
}

void PlayerPointsRenderer::updatePoints(engine::Ref*) {
    const unsigned points = player_->getPoints();
    if (points == shownPoints_) {
        return;
    }
    // Stored before the label check, so getShownPoints stays right without a font.
    shownPoints_ = points;
    if (!pointsLabel_) {
        return;
    }
    pointsLabel_->setString(numberToString(static_cast<int>(points), 2));
    pointsLabel_->setOpacity(kFlashOpacity);
    pointsLabel_->runAction(engine::FadeTo::create(0.7f, kRestOpacity));
}

void PlayerPointsRenderer::setHighlight(bool on) {
    if (!pointsLabel_) {
        return;
    }
    // A flash still running would set the same opacity as the new fade.
    pointsLabel_->stopAllActions();
    pointsLabel_->runAction(engine::FadeTo::create(0.3f, on ? kHighlightOpacity : kRestOpacity));
}

}  // namespace zeltrix
