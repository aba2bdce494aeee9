#pragma once

#include <boost/shared_ptr.hpp>

#include "model/PlayerModel.h"
#include "platform/engine/Color.h"
#include "platform/engine/LabelBMFont.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// One player's points as two LCD digits ("lcd-font.fnt") in the player's colour, dimmed to
// opacity 50 at rest. It listens to "EVENT_PLAYER_GAINED_POINT": when its player's points
// differ from the shown value the digits change and flash (opacity 200 fading to 50 over
// 0.7 s); events that leave its player's points as shown change nothing.
//
// The node is as large as its label, which sits at its centre, so the scene can anchor the
// display by any edge. Keeps the player alive; stops observing when destroyed.
class PlayerPointsRenderer : public engine::Node {
public:
    static PlayerPointsRenderer* createWithPlayer(boost::shared_ptr<PlayerModel> player,
                                                  engine::Color3B colour);
    ~PlayerPointsRenderer() override;

    void initPlayerLabels();
    void updatePoints(engine::Ref* object);
    // Stops any flash and fades the digits to 255 (on) or 50 (off) over 0.3 s.
    void setHighlight(bool on);

    // Null when the font could not be loaded.
    engine::LabelBMFont* getPointsLabel() const { return pointsLabel_.get(); }
    unsigned getShownPoints() const { return shownPoints_; }
    const boost::shared_ptr<PlayerModel>& getPlayer() const { return player_; }

protected:
    PlayerPointsRenderer(boost::shared_ptr<PlayerModel> player, engine::Color3B colour)
        : player_(std::move(player)), colour_(colour) {}
    bool init() override;

private:
    boost::shared_ptr<PlayerModel> player_;
    engine::Color3B colour_;
    unsigned shownPoints_ = 0;
    engine::RefPtr<engine::LabelBMFont> pointsLabel_;
};

}  // namespace zeltrix
