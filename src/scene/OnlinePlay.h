#pragma once

#include <array>
#include <memory>

#include "platform/engine/RefPtr.h"
#include "scene/OnlineMatchLink.h"
#include "scene/PredictedHead.h"
#include "scene/WaitingOverlay.h"

namespace zeltrix {

class CurveGameScene;

// What an online match adds to its scene: the link, the "waiting for" overlay, the
// predicted heads of a guest's own seats (with their steering sent to the host), the host's
// CPU takeover of seats whose guest has gone, a guest's rounds started by the host, the way
// back to the lobby after the winner (on a guest also when the host went back first), and
// the way back to the title when the link ended. Made and owned by the scene, stepped once
// a frame from its update.
class OnlinePlay {
public:
    OnlinePlay(CurveGameScene& scene, std::shared_ptr<OnlineMatchLink> link);

    OnlineMatchLink& link() const { return *link_; }
    bool hosts() const { return link_->hosts(); }

    // Once the players, controllers and stepper are made: overlay, predicted heads,
    // steering listeners.
    void attach();
    void update();
    // The match has its winner and this machine's player moves on (WINS touched).
    void leaveFinishedMatch();

    WaitingOverlay* getWaitingOverlay() const { return overlay_.get(); }
    // Null for a seat that is not this guest's own.
    PredictedHead* getPredictedHead(int seat) const { return heads_[static_cast<std::size_t>(seat)].get(); }

private:
    void drawReplacedSeats();
    void followHostRounds();
    void steerByScript();

    CurveGameScene& scene_;
    std::shared_ptr<OnlineMatchLink> link_;
    engine::RefPtr<WaitingOverlay> overlay_;
    std::array<engine::RefPtr<PredictedHead>, 4> heads_;
    bool leaving_ = false;
    // The scripted steering: its generator state and the frames until the next change.
    std::uint32_t scriptState_ = 0;
    int scriptWait_ = 0;
};

}  // namespace zeltrix
