/*
 * Checks how a frame's elapsed time is cut into steps and what runs, stops or is freed around
 * them: node updates, timers, pooled objects and work queued from another thread. StepCounter
 * writes the length of each step through a pointer to a vector that the test owns. Those vectors
 * and the captured counters are locals of the test body, so no step may run after it returns.
 */
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

using namespace engine;

namespace {

class StepCounter : public Node {
public:
    // The pool takes over the reference that new starts with, so the node must get a parent before
    // the frame ends or it is freed.
    static StepCounter* create(std::vector<float>* steps) {
        auto* n = new StepCounter;
        n->steps_ = steps;
        n->autorelease();
        return n;
    }
    void update(float dt) override {
        steps_->push_back(dt);
        // The step is noted before the removal, so the last one still counts. The node has to
        // outlive this call although its parent has let go of it.
        if (removeSelf) {
            removeFromParent();
        }
    }
    bool removeSelf = false;

private:
    std::vector<float>* steps_ = nullptr;
};

// Notes its destruction so tests can tell when the pool freed it.
class Tracked : public Node {
public:
    explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
    // Writes through the pointer, so the flag must outlive the object.
    ~Tracked() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

struct Split {
    float elapsed;
    std::vector<float> steps;
};

}  // namespace

class FrameSplit : public EngineTest, public ::testing::WithParamInterface<Split> {};

TEST_P(FrameSplit, StepsAreAtMostOneSixtiethAndAtMostFour) {
    director_->runWithScene(Scene::create());
    std::vector<float> steps;
    auto* n = StepCounter::create(&steps);
    n->scheduleUpdate();
    director_->getRunningScene()->addChild(n);
    // Passes the elapsed time straight in, where step() would give one fixed sixtieth per frame.
    director_->stepFrame(GetParam().elapsed);
    ASSERT_EQ(steps.size(), GetParam().steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], GetParam().steps[i], 1e-5f) << i;
    }
}

constexpr float kStep = 1.0f / 60.0f;
// 0.025 s splits into 0.01667 and the remaining 0.00833. Half a second would be 30 full steps, but
// a frame stops at four, so a long stall cannot set off a long run of updates. No elapsed time
// gives no step.
INSTANTIATE_TEST_SUITE_P(Frames, FrameSplit,
                         ::testing::Values(Split{0.01f, {0.01f}}, Split{kStep, {kStep}},
                                           Split{0.025f, {kStep, 0.025f - kStep}},
                                           Split{3 * kStep, {kStep, kStep, kStep}},
                                           Split{0.5f, {kStep, kStep, kStep, kStep}}, Split{0.0f, {}}));

TEST_F(EngineTest, PausedDirectorStepsNothingButStillDraws) {
    director_->runWithScene(Scene::create());
    std::vector<float> steps;
    auto* n = StepCounter::create(&steps);
    n->scheduleUpdate();
    director_->getRunningScene()->addChild(n);
    director_->pause();
    step(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(director_->frameCount(), 3u);
    director_->resume();
    step();
    // One step after the resume: the three paused frames are counted but not made up for.
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(EngineTest, ScheduleOnceFiresOnceAfterItsDelay) {
    director_->runWithScene(Scene::create());
    Node* n = Node::create();
    director_->getRunningScene()->addChild(n);
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "later");
    // 59 frames are about 0.983 s, just short of the delay; the next one reaches it. The 120 after
    // that would fit two more calls if the timer repeated.
    step(59);
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    step(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("later"));
}

TEST_F(EngineTest, TimerUnscheduledFromItsOwnCallbackAndAnotherTimerRemovedMidPass) {
    director_->runWithScene(Scene::create());
    Node* n = Node::create();
    director_->getRunningScene()->addChild(n);
    int own = 0, victim = 0, added = 0;
    // An interval of 0 means a call in each step. In step 1 "own" removes itself and "victim",
    // which is next in line and so never runs, then adds a timer that runs in steps 2 and 3. The
    // callback goes on using its captures after unscheduling itself, so its closure must last
    // until it returns.
    n->schedule(
        [&](float) {
            ++own;
            n->unschedule("own");
            n->unschedule("victim");
            n->schedule([&](float) { ++added; }, 0.0f, "added");
        },
        0.0f, "own");
    n->schedule([&](float) { ++victim; }, 0.0f, "victim");
    step(3);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(added, 2);  // first runs in the step after it was added
}

TEST_F(EngineTest, NodeRemovingItselfInItsOwnStepIsFreedSafely) {
    director_->runWithScene(Scene::create());
    std::vector<float> first, second;
    auto* a = StepCounter::create(&first);
    auto* b = StepCounter::create(&second);
    // a goes away in the middle of the first pass; b comes right after it and must not be skipped,
    // so it still gets all three steps.
    a->removeSelf = true;
    a->scheduleUpdate();
    b->scheduleUpdate();
    director_->getRunningScene()->addChild(a);
    director_->getRunningScene()->addChild(b);
    step(3);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(director_->getRunningScene()->getChildrenCount(), 1u);
}

TEST_F(EngineTest, AutoreleasePoolFreesUnretainedObjectsAtTheEndOfTheFrame) {
    bool keptDestroyed = false, droppedDestroyed = false;
    auto* kept = new Tracked(&keptDestroyed);
    kept->autorelease();
    auto* dropped = new Tracked(&droppedDestroyed);
    dropped->autorelease();
    // The count goes from 1 to 2 here and the pool takes one back at the end of the frame, leaving
    // 1. The other object goes from 1 to 0 and is deleted.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::shared().contains(kept));
    step();
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    // Gives back the reference taken above; with the pool done, this is the last one and deletes
    // at once.
    kept->release();
    EXPECT_TRUE(keptDestroyed);
}

TEST_F(EngineTest, PerformInMainThreadRunsQueuedWorkAtTheNextFrameStart) {
    int runs = 0;
    std::thread worker([&] { director_->performInMainThread([&] { ++runs; }); });
    // Waiting for the worker makes sure the work is queued before the count is read. The increment
    // itself runs in step() on this thread, so the counter needs no lock.
    worker.join();
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    step();
    EXPECT_EQ(runs, 1);
}
