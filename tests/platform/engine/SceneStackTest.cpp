/*
 * Checks how the director moves between scenes: which lifecycle callbacks run, who is stepped,
 * what is drawn and who receives touches. Scenes that write to one shared log make the callback
 * order comparable across scenes. A change requested between frames applies at once, one requested
 * during a frame waits until that frame's steps are done, and one with a duration cross-fades over
 * the following steps.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Touch.h"

using namespace engine;

namespace {

// Records its lifecycle calls and steps into a shared log.
class LoggingScene : public Scene {
public:
    // The log is set before anything can trigger a callback, since the callbacks use it unchecked.
    // The scene is returned autoreleased, so tests hold it in a RefPtr to read its counters after
    // it has left the stack.
    static LoggingScene* create(std::string name, std::vector<std::string>* log) {
        auto* s = new LoggingScene;
        s->name_ = std::move(name);
        s->log_ = log;
        s->init();
        s->scheduleUpdate();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }
    // Scheduled at creation, but counted only while the director is stepping this scene.
    void update(float) override { ++steps; }
    int steps = 0;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

// The log outlives the director's teardown, which still calls onExit.
class SceneStackTest : public EngineTest {
protected:
    Log log_;
};

}  // namespace

TEST_F(SceneStackTest, PushAndPopRunEntryAndExitCallbacksAndRestepOnlyTheTop) {
    RefPtr<LoggingScene> a = LoggingScene::create("a", &log_);
    RefPtr<LoggingScene> b = LoggingScene::create("b", &log_);
    director_->runWithScene(a);
    step(2);
    director_->pushScene(b);
    step(3);
    EXPECT_EQ(a->steps, 2);  // covered: not stepped
    EXPECT_EQ(b->steps, 3);
    EXPECT_FALSE(a->isRunning());
    director_->popScene();
    step(1);
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(director_->getRunningScene(), a.get());
    EXPECT_FALSE(b->isRunning());
    // Covering a scene exits it before the new one enters, and uncovering it runs both of its
    // entry callbacks again.
    EXPECT_EQ(log_, (Log{"a enter", "a entered", "a exit", "b enter", "b entered", "b exit", "a enter",
                         "a entered"}));
}

TEST_F(SceneStackTest, CrossFadeDrawsBothScenesAndFinishesAfterItsDuration) {
    RefPtr<LoggingScene> a = LoggingScene::create("a", &log_);
    RefPtr<LoggingScene> b = LoggingScene::create("b", &log_);
    a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    b->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director_->runWithScene(a);
    director_->pushScene(b, 0.3f);
    // Drops the lines from starting the fade, so that only callbacks from here on are checked.
    log_.clear();
    step(9);  // 0.15 s: half way
    const auto& mid = director_->getRenderer().commands();
    ASSERT_EQ(mid.size(), 1u);  // same texture and blend: merged
    // Each layer is one quad of 6 vertices: 0 to 5 belong to the new scene, 6 to 11 to the old
    // one.
    ASSERT_EQ(mid[0].vertices.size(), 12u);
    EXPECT_EQ(mid[0].vertices[0].color, Color4B(0, 0, 255, 255));  // new scene below
    EXPECT_EQ(mid[0].vertices[6].color.r, 255);                    // old one on top, fading
    // Half way through, 255 * 0.5 is about 128; the margin of 3 allows for rounding in the elapsed
    // time.
    EXPECT_NEAR(mid[0].vertices[6].color.a, 128, 3);
    EXPECT_TRUE(director_->isInTransition());
    EXPECT_TRUE(log_.empty());
    // The old scene is drawn during the fade but not stepped.
    EXPECT_EQ(a->steps, 0);
    // At 60 steps a second the fade takes 18 steps; 9 + 10 = 19 is safely past its end.
    step(10);
    EXPECT_FALSE(director_->isInTransition());
    EXPECT_EQ(log_, (Log{"b entered"}));
    EXPECT_EQ(director_->getRenderer().commands()[0].vertices.size(), 6u);
}

TEST_F(SceneStackTest, SceneChangesRequestedInsideAFrameApplyAfterItsSteps) {
    RefPtr<LoggingScene> a = LoggingScene::create("a", &log_);
    RefPtr<LoggingScene> b = LoggingScene::create("b", &log_);
    RefPtr<LoggingScene> c = LoggingScene::create("c", &log_);
    director_->runWithScene(a);
    a->scheduleOnce(
        [&](float) {
            director_->pushScene(b);
            director_->pushScene(c);
            // Both pushes are only queued, so the running scene is unchanged inside the callback.
            EXPECT_EQ(director_->getRunningScene(), a.get());
        },
        0.0f, "go");
    step();
    EXPECT_EQ(director_->getRunningScene(), c.get());
    EXPECT_EQ(director_->sceneStackSize(), 3u);
    // Outside a frame the change needs no step, so the checks follow directly.
    director_->popToRootScene();
    EXPECT_EQ(director_->getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(c->isRunning());
    director_->replaceScene(b);
    // Replacing swaps the top entry, here the root, so the size stays 1 and a leaves the stack.
    EXPECT_EQ(director_->sceneStackSize(), 1u);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(SceneStackTest, CoveredSceneGetsNoTouchesAndFadeBlocksNewTouches) {
    RefPtr<LoggingScene> a = LoggingScene::create("a", &log_);
    RefPtr<LoggingScene> b = LoggingScene::create("b", &log_);
    int aTouches = 0, bTouches = 0;
    auto* la = TouchListener::create();
    la->onTouchBegan = [&](Touch*, Event*) {
        ++aTouches;
        // Neither listener claims its touch, so a count of zero for a comes from being covered,
        // not from b taking the touch first.
        return false;
    };
    director_->getEventDispatcher().addTouchListener(la, a);
    auto* lb = TouchListener::create();
    lb->onTouchBegan = [&](Touch*, Event*) {
        ++bTouches;
        return false;
    };
    director_->getEventDispatcher().addTouchListener(lb, b);
    director_->runWithScene(a);
    director_->pushScene(b, 0.3f);
    step();
    director_->getEventDispatcher().touchBegan(1, 10, 10);  // during the fade
    // 20 steps outlast the 18 of the fade, so b accepts touches again.
    step(20);
    director_->getEventDispatcher().touchBegan(2, 10, 10);
    EXPECT_EQ(aTouches, 0);
    EXPECT_EQ(bTouches, 1);
    director_->popScene();
    // Popped without a fade, so a hears this touch without a step in between.
    director_->getEventDispatcher().touchBegan(3, 10, 10);
    EXPECT_EQ(aTouches, 1);
    EXPECT_EQ(bTouches, 1);
}
