#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "menus/MatchLauncher.h"
#include "platform/VungleX.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/PlatformClassRegistry.h"
#include "platform/engine/UserDefault.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::testing {

// Every field of a match set-up against the expected one; the message names each that differs.
inline ::testing::AssertionResult sameSetup(const MatchSetup& actual, const MatchSetup& expected) {
    // Differences gather here and an empty stream means success, so one failure reports them
    // together. Three points against an expected five adds " pointsToVictory 3 not 5;".
    std::ostringstream differs;
    for (int seat = 0; seat < 4; ++seat) {
        if (actual.types[seat] != expected.types[seat]) {
            differs << " seat " << seat << " type " << actual.types[seat] << " not " << expected.types[seat]
                    << ";";
        }
    }
    auto field = [&differs](const char* name, int got, int want) {
        if (got != want) {
            differs << " " << name << " " << got << " not " << want << ";";
        }
    };
    field("pointsToVictory", actual.pointsToVictory, expected.pointsToVictory);
    field("curveSpeed", actual.curveSpeed, expected.curveSpeed);
    field("curveRadius", actual.curveRadius, expected.curveRadius);
    if (actual.powerUps != expected.powerUps) {
        differs << " powerUps";
        for (int kind : actual.powerUps) {
            differs << " " << kind;
        }
        differs << " not";
        for (int kind : expected.powerUps) {
            differs << " " << kind;
        }
        differs << ";";
    }
    if (differs.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "set-up differs:" << differs.str();
}

// A headless game: a 480 x 320 pixel window with the small pictures, stored settings in a
// fresh folder, no ad bridge. Frames are driven by hand; touches are given in design units.
class MenusTest : public ::testing::Test {
protected:
    explicit MenusTest(engine::Size windowPixels = {480, 320}, engine::Size design = {480, 320})
        : harness_({.pixels = windowPixels, .design = design}) {
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        // The folder is set before a test body runs, so settings are read from and written to the
        // harness's folder.
        engine::UserDefault::getInstance()->setDirectory(dataDir_);
    }

    void TearDown() override {
        // The delegate is cleared while the engine singletons still exist.
        VungleX::sharedVungleX()->setDelegate(nullptr);
        engine::test::resetEngineSingletons();
    }

    // Frames of 1/60 s each, the virtual clock moving along.
    void step(int frames = 1) { harness_.step(frames); }
    // Rounded rather than cut, so a product just below a whole number does not lose a frame: 0.4 s
    // gives 24 frames, 1.5 s gives 90.
    void wait(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }

    // A finger put down at a design point, moved in a few steps and lifted.
    void drag(engine::Vec2 from, engine::Vec2 to, int id = 1) {
        press(from, id);
        // From (0, 0) to (100, 0) the moves land at 25, 50, 75 and 100. The last one is already at
        // the target, so the release adds no movement; the whole drag takes six frames.
        for (int i = 1; i <= 4; ++i) {
            const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / 4.0f);
            const engine::Vec2 w = director_->designToWindow(at);
            backend_->injectTouchMoved(id, w.x, w.y);
            step();
        }
        release(to, id);
    }
    void press(engine::Vec2 at, int id = 1) {
        const engine::Vec2 w = director_->designToWindow(at);
        backend_->injectTouchBegan(id, w.x, w.y);
        step();
    }
    void release(engine::Vec2 at, int id = 1) {
        const engine::Vec2 w = director_->designToWindow(at);
        backend_->injectTouchEnded(id, w.x, w.y);
        step();
    }
    void tap(const engine::Node* node) {
        // Worked out once before the press, so a node that moves or goes away when pressed still
        // gets its release at the same point.
        const engine::Vec2 at = worldPosition(node);
        press(at);
        release(at);
    }
    void releaseKey(engine::KeyCode key) {
        backend_->injectKeyReleased(key);
        step();
    }

    static engine::Vec2 worldPosition(const engine::Node* node) {
        // A node's position is in its parent's space; without a parent there is nothing to
        // convert.
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    // File names of the effects played since the last call.
    std::vector<std::string> playedEffects() {
        std::vector<std::string> names;
        auto& audio = backend_->recordedAudio();
        for (const auto& call : audio.callsNamed("playEffect")) {
            names.push_back(std::filesystem::path(call.path).filename().string());
        }
        // Clearing makes the next call start afresh, so a test can call this once and drop the
        // result to ignore earlier sounds.
        audio.clearCalls();
        return names;
    }

    // A stand-in for the platform's ad bridge class.
    struct AdStandIn {
        bool ready = true;
        int plays = 0;
        std::vector<bool> consents;
    };
    // The registered functions hold ads by reference, so it has to live for as long as the bridge
    // may be called. A test can change ready after registering, and the next call sees it.
    void registerAdStandIn(AdStandIn& ads) {
        auto& registry = engine::PlatformClassRegistry::getInstance();
        using engine::PlatformValue;
        // The signatures are in JNI form: "()Z" takes nothing and returns a boolean, "(Z)V" takes
        // a boolean and returns nothing.
        registry.registerStaticMethod(VungleX::kBridgeClass, "adIsAvailable", "()Z",
                                      [&ads](auto) { return PlatformValue(ads.ready); });
        registry.registerStaticMethod(VungleX::kBridgeClass, "playModalAd", "()V", [&ads](auto) {
            ++ads.plays;
            return PlatformValue();
        });
        registry.registerStaticMethod(VungleX::kBridgeClass, "updateVungleConsentStatus", "(Z)V",
                                      [&ads](std::span<const PlatformValue> args) {
                                          // A call without arguments is recorded as false.
                                          ads.consents.push_back(!args.empty() && std::get<bool>(args[0]));
                                          return PlatformValue();
                                      });
    }

    // Members are initialised in the order they are declared, so the harness must stay first: the
    // three below are taken from it.
    engine::test::HeadlessEngine harness_;
    std::string dataDir_ = harness_.folder().path() + "/";
    engine::HeadlessBackend* backend_ = harness_.backend();
    engine::Director* director_ = harness_.director();
};

}  // namespace zeltrix::testing
