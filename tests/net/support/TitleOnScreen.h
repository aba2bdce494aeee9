#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "menus/TitleScene.h"
#include "platform/VungleX.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net::testing {

// A player's machine in this process: the title on the headless director with the small
// pictures and its stored settings in a fresh folder. Frames go by hand, with a little real
// time between them for a loopback link to carry its packets.
class TitleOnScreen {
public:
    TitleOnScreen() {
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        engine::UserDefault::getInstance()->setDirectory(engine_.folder().path() + "/");
        title_ = TitleScene::create(false);
        if (title_ != nullptr) {
            engine_.director()->runWithScene(title_);
            engine_.step();
        }
    }
    ~TitleOnScreen() { VungleX::sharedVungleX()->setDelegate(nullptr); }
    TitleOnScreen(const TitleOnScreen&) = delete;
    TitleOnScreen& operator=(const TitleOnScreen&) = delete;

    // Null if it could not be made.
    TitleScene* title() const { return title_; }
    engine::Director& director() const { return *engine_.director(); }
    engine::HeadlessBackend& backend() const { return *engine_.backend(); }
    template <typename SceneType>
    SceneType* running() const {
        return dynamic_cast<SceneType*>(engine_.director()->getRunningScene());
    }

    void step() const { engine_.step(); }
    // Frames until done() holds; false after `frames`, a bound far above what the link takes.
    bool stepUntil(const std::function<bool()>& done, int frames = 30000) const {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            engine_.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

private:
    engine::test::HeadlessEngine engine_;
    TitleScene* title_ = nullptr;
};

}  // namespace zeltrix::net::testing
