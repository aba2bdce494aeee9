/*
 * Runs actions on a node and reads the node back after a chosen number of frames. The table feeds
 * one parameterised test with an action, the frames to step, a reader and the value expected; the
 * tests after it cover callbacks in sequences, stopping, and a node freed by its own action.
 * ActionTestBase puts its node into the running scene first, because the actions of a node outside
 * it do not advance, as the last test shows.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

class ActionTestBase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director_->runWithScene(scene_);
        node_ = Node::create();
        // The scene keeps the node alive from here; node_ is a plain pointer and dangles once a
        // test has the node removed and freed.
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

struct TimedValue {
    const char* name;
    // A factory and not an action, because the table is built before SetUp has run.
    std::function<Action*()> make;
    std::function<float(const Node&)> read;
    int frames;  // of 1/60 s
    float expected;
};

class ActionValues : public ActionTestBase, public ::testing::WithParamInterface<TimedValue> {};

float px(const Node& n) {
    return n.getPosition().x;
}
float opacity(const Node& n) {
    return n.getOpacity();
}

}  // namespace

// Node starts at x = 0, opacity 255, scale 1, rotation 0, white. One second is 60 frames.
INSTANTIATE_TEST_SUITE_P(
    AtChosenTimes, ActionValues,
    ::testing::Values(
        TimedValue{"MoveToHalfway",
                   [] {
                       return MoveTo::create(1.0f, {100, 50});
                   },
                   px, 30, 50.0f},
        TimedValue{"MoveToEndsExactly",
                   [] {
                       // 90 frames are 1.5 times the duration, so the move must stop at 100 and
                       // not run on to 150.
                       return MoveTo::create(1.0f, {100, 50});
                   },
                   px, 90, 100.0f},
        TimedValue{"ScaleToQuarter", [] { return ScaleTo::create(1.0f, 2.0f, 3.0f); },
                   [](const Node& n) { return n.getScaleY(); }, 15, 1.5f},
        TimedValue{"FadeOutHalfway", [] { return FadeOut::create(1.0f); }, opacity, 30, 128.0f},
        TimedValue{"FadeToQuarter", [] { return FadeTo::create(1.0f, 55); }, opacity, 15, 205.0f},
        TimedValue{"TintToHalfway", [] { return TintTo::create(1.0f, 55, 0, 255); },
                   [](const Node& n) { return float(n.getColor().r); }, 30, 155.0f},
        TimedValue{"RotateByIsRelative", [] { return RotateBy::create(0.5f, 90.0f); },
                   [](const Node& n) { return n.getRotation(); }, 15, 45.0f},
        TimedValue{"EaseInRate2",
                   [] {
                       // Half the time, squared, is 0.25: 25 of 100.
                       return EaseIn::create(MoveTo::create(1.0f, {100, 0}), 2.0f);
                   },
                   px, 30, 25.0f},
        TimedValue{"EaseOutRate2",
                   [] {
                       // The inverse power: the square root of 0.25 is 0.5.
                       return EaseOut::create(MoveTo::create(1.0f, {100, 0}), 2.0f);
                   },
                   px, 15, 50.0f},
        TimedValue{"EaseInOutRate2FirstHalf",
                   [] {
                       // Each half is eased by itself: a quarter of the time is 0.5 of the first
                       // half, and 0.5 squared, then halved, is 0.125.
                       return EaseInOut::create(MoveTo::create(1.0f, {100, 0}), 2.0f);
                   },
                   px, 15, 12.5f},
        TimedValue{"EaseInOutRate2SecondHalf",
                   [] {
                       // The mirror image of the first half: 1 - 0.125 = 0.875.
                       return EaseInOut::create(MoveTo::create(1.0f, {100, 0}), 2.0f);
                   },
                   px, 45, 87.5f},
        TimedValue{"EaseInOutRateHalfIsSteepFirst",
                   [] {
                       // A rate below 1 starts fast: half the root of 0.5 is 0.354, ahead of the
                       // 0.25 of an uneased move.
                       return EaseInOut::create(MoveTo::create(1.0f, {100, 0}), 0.5f);
                   },
                   px, 15, 50.0f * std::sqrt(0.5f)},
        TimedValue{"SequenceSecondPart",
                   [] {
                       // 45 frames are 0.75 s, so the second move is halfway back from the 100
                       // where the first ended.
                       return Sequence::create(MoveTo::create(0.5f, {100, 0}), MoveTo::create(0.5f, {0, 0}));
                   },
                   px, 45, 50.0f},
        TimedValue{"SequenceDelayHolds",
                   [] {
                       // One frame short of the 30 that the delay lasts, so the move has not
                       // begun.
                       return Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {100, 0}));
                   },
                   px, 29, 0.0f},
        TimedValue{"SpawnRunsPartsTogether",
                   [] {
                       return Spawn::create(MoveTo::create(1.0f, {100, 0}), FadeOut::create(0.5f));
                   },
                   opacity, 30, 0.0f},
        TimedValue{"RepeatForeverCarriesOvershoot",
                   [] { return RepeatForever::create(RotateBy::create(0.5f, 90.0f)); },
                   [](const Node& n) { return n.getRotation(); }, 75, 225.0f}),
    [](const ::testing::TestParamInfo<TimedValue>& p) { return std::string(p.param.name); });

TEST_P(ActionValues, HaveTheExpectedValue) {
    node_->runAction(GetParam().make());
    step(GetParam().frames);
    // A whole frame too many or too few shifts MoveToHalfway by 1.67 and fails, while rounded
    // opacity passes: half a fade-out is 127.5 against the 128 expected.
    EXPECT_NEAR(GetParam().read(*node_), GetParam().expected, 1.01f);
}

TEST_F(ActionTestBase, SequenceRunsCallBacksOnceInOrderAndFinishes) {
    std::vector<int> calls;
    node_->runAction(
        Sequence::create({CallFunc::create([&] { calls.push_back(1); }), DelayTime::create(0.25f),
                          CallFunc::create([&] { calls.push_back(2); }), MoveTo::create(0.25f, {10, 0}),
                          CallFunc::create([&] { calls.push_back(3); })}));
    step();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // 15 frames cover the 0.25 s delay; the move and the last callback are still to come.
    step(15);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // One long step passes the rest in one go: parts complete in order.
    director_->getActionManager().update(1.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node_->getPosition().x, 10.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTestBase, StoppingActionsCancelsPendingCallBacks) {
    int calls = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    node_->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    // 10 frames are 0.167 s: past the repeat's first 0.1 s, short of its second round at 0.2 s and
    // of the 0.5 s delay.
    step(10);
    node_->stopAllActions();
    step(60);
    EXPECT_EQ(calls, 1);  // the repeat fired once at 0.1 s
}

TEST_F(ActionTestBase, CallBackStoppingItsOwnNodesActionsEndsTheSequenceThere) {
    int after = 0;
    // A second action on the node, so the callback clears more than its own sequence while that
    // sequence is being stepped.
    Action* other = node_->runAction(MoveTo::create(1.0f, {100, 0}));
    node_->runAction(Sequence::create(CallFunc::create([&] { node_->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })));
    step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    (void)other;
}

TEST_F(ActionTestBase, CallBackMayRemoveAndFreeItsNode) {
    node_->runAction(
        Sequence::create(CallFunc::create([&] { node_->removeFromParent(); }), MoveTo::create(1.0f, {9, 9})));
    step();
    director_->stepFrame(0.0f);  // the pool drain frees the node
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The node is gone by now, so nothing may still step the move that was to follow the callback.
    step(5);
}

TEST_F(ActionTestBase, StopActionByTagStopsOnlyThatOne) {
    Action* move = MoveTo::create(1.0f, {60, 0});
    move->setTag(7);
    node_->runAction(move);
    node_->runAction(FadeOut::create(1.0f));
    step(30);
    node_->stopActionByTag(7);
    step(30);
    // 30 frames at one unit each; without the stop it would be 60.
    EXPECT_NEAR(node_->getPosition().x, 30.0f, 0.5f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(EngineTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    // The RefPtr keeps the node alive while it has no parent to hold it.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(1.0f, {60, 0}));
    step(30);
    EXPECT_EQ(loose->getPosition().x, 0.0f);
    director_->runWithScene(Scene::create());
    director_->getRunningScene()->addChild(loose);
    step(30);
    // Had the 30 frames of waiting counted, the move would already be at 60.
    EXPECT_NEAR(loose->getPosition().x, 30.0f, 0.5f);
}
