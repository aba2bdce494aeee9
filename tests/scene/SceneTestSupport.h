#pragma once

#include <boost/shared_ptr.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "model/PlayerModel.h"
#include "model/SharedEnums.h"
#include "platform/engine/FileUtils.h"
#include "scene/StartNewRoundButton.h"
#include "widgets/HeadlessTestSupport.h"

namespace zeltrix::testing {

// Every power-up kind, in type order, for matches that enable them all.
inline const std::vector<PowerUpType> kAllKinds = {POWER_UP_INVINCIBLE,      POWER_UP_ADD_POINT,
                                                   POWER_UP_SPEED_UP,        POWER_UP_JUST_CURVES,
                                                   POWER_UP_CHANGE_CONTROLS, POWER_UP_BREAK_THROUGH_WALLS};

class CountingStartRoundDelegate : public StartNewRoundButtonDelegate {
public:
    void startNewRoundButtonCountdownFinished() override { ++finished; }
    int finished = 0;
};

// A headless director (480 x 320) with the game's generated small-tier resources.
class SceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
    }

    // The files of the effects played so far, by bare name.
    std::vector<std::string> playedEffects() const {
        std::vector<std::string> names;
        for (const auto& call : backend_->recordedAudio().callsNamed("playEffect")) {
            names.push_back(call.path.substr(call.path.find_last_of('/') + 1));
        }
        return names;
    }

    // Whole frames of 1/60 s for about s seconds.
    void seconds(float s) { step(static_cast<int>(std::lround(s * 60.0f))); }

    // Input in design points, delivered by the next frame.
    void touchDown(int id, engine::Vec2 at) { backend_->injectTouchBegan(id, at.x, 320.0f - at.y); }
    void touchUp(int id, engine::Vec2 at) { backend_->injectTouchEnded(id, at.x, 320.0f - at.y); }
    void tap(engine::Vec2 at) {
        touchDown(1, at);
        touchUp(1, at);
        step();
    }

    static boost::shared_ptr<PlayerModel> playingPlayer(PlayerNumber number) {
        boost::shared_ptr<PlayerModel> player(new PlayerModel(number, 35.0f, 10.0f));
        player->resetPlayer(engine::Vec2(240.0f, 160.0f));
        return player;
    }
};

}  // namespace zeltrix::testing
