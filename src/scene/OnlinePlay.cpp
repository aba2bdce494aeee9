/*
 * Connects the match scene to the online link, once in attach() and then by polling it on each
 * update(). An ended link or a finished match is handled first and cuts the update short; after
 * that come the overlay, replaced seats and banner. Only a guest goes on to follow the host's
 * rounds and move its predicted heads. Once leaving_ is set, updates do nothing.
 */
#include "scene/OnlinePlay.h"

#include "model/Constants.h"
#include "platform/engine/Director.h"
#include "scene/CurveGameScene.h"
#include "scene/WinnerBanner.h"

namespace zeltrix {

namespace {
// Over everything of the match, the leave dialog being a scene of its own.
constexpr int kOverlayZ = 20;
// No rematch online: every way on from the winner leads to the lobby. Not longer than the
// banner's own line, whose dark strip is cut to it.
constexpr const char* kNextStep = "Enter, A or a touch on WINS: the lobby";
}  // namespace

OnlinePlay::OnlinePlay(CurveGameScene& scene, std::shared_ptr<OnlineMatchLink> link)
    : scene_(scene), link_(std::move(link)) {}

void OnlinePlay::attach() {
    overlay_ = WaitingOverlay::create();
    if (overlay_) {
        scene_.addChild(overlay_, kOverlayZ);
    }
    // The rest is for guests: their steering counts only when the host's step returns, so they
    // need predicted heads and must report each change.
    if (link_->hosts()) {
        return;
    }
    const float radius = Constants::playerCurveRadius(scene_.getRadiusSetting());
    for (ControllerView* controller : scene_.getControllers()) {
        const boost::shared_ptr<PlayerModel>& player = controller->getPlayer();
        const int seat = player->getPlayerNumber();
        PredictedHead* head = PredictedHead::create(*player, radius);
        if (head) {
            heads_[static_cast<std::size_t>(seat)] = head;
            scene_.addChild(head, 0);
        }
        // The listener holds this and a plain pointer to the player, so neither may go away while
        // the controller can still call it.
        controller->setSteeringListener([this, seat, model = player.get()](Direction command) {
            // Read back from the player instead of using the command, since a power-up may have
            // swapped the sides.
            const Direction effective = model->getMoveDirection();
            link_->localSteering(seat, command, effective);
            if (PredictedHead* own = heads_[static_cast<std::size_t>(seat)].get()) {
                own->setSteering(effective);
            }
        });
    }
}

void OnlinePlay::update() {
    if (leaving_) {
        return;
    }
    if (const auto why = link_->endedBecause()) {
        // Set before popping, so that a further update cannot pop a second time.
        leaving_ = true;
        engine::Director::getInstance()->popToRootScene();
        return;
    }
    if (link_->backInLobby()) {
        leaveFinishedMatch();
        return;
    }
    if (overlay_) {
        overlay_->showWaitingFor(link_->waitingFor());
    }
    drawReplacedSeats();
    if (WinnerBanner* banner = scene_.getWinnerBanner();
        banner != nullptr && banner->getNextStepLine() != nullptr) {
        banner->getNextStepLine()->setString(kNextStep);
    }
    if (link_->hosts()) {
        return;
    }
    followHostRounds();
    steerByScript();
    const int ahead = link_->unconfirmedSteps();
    for (std::size_t seat = 0; seat < heads_.size(); ++seat) {
        if (PredictedHead* head = heads_[seat].get()) {
            link_->predictionDrawn(static_cast<int>(seat), head->getLastDrawnSteering());
            head->setStepsAhead(ahead);
        }
    }
}

void OnlinePlay::leaveFinishedMatch() {
    if (!leaving_) {
        // Stays false when the link refuses because there is no winner yet, so a later call can
        // try again.
        leaving_ = link_->returnToLobby();
    }
}

void OnlinePlay::steerByScript() {
    const auto seed = link_->scriptedSteering();
    // The wait is decremented last, so it counts only frames in which the game is playing.
    if (!seed || scene_.getGameLogic()->getState() != GAME_STATE_PLAYING || --scriptWait_ > 0) {
        return;
    }
    if (scriptState_ == 0) {
        // Xorshift never leaves zero, so the lowest bit is set: seed 0 starts as 1.
        scriptState_ = *seed | 1u;
    }
    // xorshift32: a different press every 10 to 49 frames.
    const auto next = [this] {
        scriptState_ ^= scriptState_ << 13;
        scriptState_ ^= scriptState_ >> 17;
        scriptState_ ^= scriptState_ << 5;
        return scriptState_;
    };
    scriptWait_ = 10 + static_cast<int>(next() % 40);
    for (ControllerView* controller : scene_.getControllers()) {
        // 0 goes straight, 1 presses left and 2 right. Held buttons are released first, so the two
        // sides are never down together.
        const std::uint32_t choice = next() % 3;
        if (controller->isLeftButtonDown()) {
            controller->onButtonUp(true);
        }
        if (controller->isRightButtonDown()) {
            controller->onButtonUp(false);
        }
        if (choice != 0) {
            controller->onButtonDown(choice == 1);
        }
    }
}

void OnlinePlay::drawReplacedSeats() {
    // Taking the seats also clears them in the link, so each replacement is drawn once.
    if (!link_->takeReplacedSeats().empty()) {
        scene_.drawReplacedPlayers();
    }
}

void OnlinePlay::followHostRounds() {
    const CurveGameLogic* logic = scene_.getGameLogic();
    if (logic == nullptr || logic->getState() != GAME_STATE_WAITING) {
        return;
    }
    switch (link_->roundStart(scene_.getStepper()->currentRound())) {
        case OnlineMatchLink::RoundStart::CountingDown:
            scene_.beginRoundCountdown();
            break;
        case OnlineMatchLink::RoundStart::Running:
            // The host is already past its countdown, so the guest skips its own.
            scene_.beginRoundAtOnce();
            break;
        case OnlineMatchLink::RoundStart::NotYet:
            break;
    }
}

}  // namespace zeltrix
