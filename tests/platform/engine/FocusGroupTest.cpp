/*
 * Checks how a group of items moves its focus by Tab, arrows and d-pad, and how it acts on confirm
 * and back. SetUp builds a scene with five items and puts the group in it; key presses then go
 * through the director's dispatcher, as they would in a running screen. Cases read the result as a
 * letter from focused() or from log_, which the items' activate callbacks fill. Whether the ring
 * is shown is shared by all groups, so it is reset before each case.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/Layer.h"

using namespace engine;

namespace {

// A screen of five 40 x 20 items: a row of three (a, b, c) with d below a and e below c.
//
//   a  b  c
//   d     e
class FocusGroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this a key used in an earlier case would leave the ring on and the ring case
        // would fail at its first check.
        FocusGroup::resetRingShown();
        director_->runWithScene(Scene::create());
        scene_ = director_->getRunningScene();
        group_ = FocusGroup::create();
        const Vec2 places[] = {{100, 200}, {200, 200}, {300, 200}, {100, 100}, {300, 100}};
        // The order of places is the order of the items, which is both the Tab order and the
        // tie-break between equally near items.
        for (int i = 0; i < 5; ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            auto* node = LayerColor::create(Color4B(), 40, 20);
            node->setPosition(places[i]);
            scene_->addChild(node);
            nodes_.push_back(node);
            // The closure copies name, because the string ends with this turn of the loop while
            // the group keeps the callback.
            group_->addItem({.node = node, .activate = [this, name] { log_.push_back("activate " + name); }});
        }
        scene_->addChild(group_, 10);
    }

    // Turns the focused node into its letter by its index in nodes_. A node outside nodes_, such
    // as the stepper added in one case, reads as "none".
    std::string focused() const {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (group_->getFocusedNode() == nodes_[i]) {
                return std::string(1, static_cast<char>('a' + i));
            }
        }
        return "none";
    }
    // Sends a full press and release, since moves and confirms act on different halves of it.
    void key(KeyCode k) {
        director_->getEventDispatcher().keyPressed(k);
        director_->getEventDispatcher().keyReleased(k);
    }
    void pad(GamepadButton b) {
        director_->getEventDispatcher().gamepadButtonPressed(0, b);
        director_->getEventDispatcher().gamepadButtonReleased(0, b);
    }

    Scene* scene_ = nullptr;
    FocusGroup* group_ = nullptr;
    // Plain pointers: the scene keeps the nodes alive as its children.
    std::vector<Node*> nodes_;
    std::vector<std::string> log_;
};

TEST_F(FocusGroupTest, TabAndShiftTabVisitItemsInOrderWrappingAndSkippingHiddenOnes) {
    EXPECT_EQ(focused(), "a") << "the first item added starts with the focus";
    nodes_[1]->setVisible(false);
    std::string visited;
    // With b hidden the five steps from a give c, d, e, then around to a, and c again.
    for (int i = 0; i < 5; ++i) {
        key(KeyCode::Tab);
        visited += focused();
    }
    EXPECT_EQ(visited, "cdeac");

    auto& input = director_->getEventDispatcher();
    // Shift goes down without a matching release, so it is still held for both Tabs below.
    input.keyPressed(KeyCode::LeftShift);
    key(KeyCode::Tab);
    key(KeyCode::Tab);
    EXPECT_EQ(focused(), "e") << "Shift+Tab goes back: c, a, then around to e";
    input.keyReleased(KeyCode::LeftShift);
    key(KeyCode::Tab);
    EXPECT_EQ(focused(), "a");

    // An item that goes away while focused hands the focus on to the next one.
    nodes_[0]->setVisible(false);
    // No key is sent in between: asking for the focus is enough to find it moved on. b is still
    // hidden, so the next item after a is c.
    EXPECT_EQ(focused(), "c");
}

TEST_F(FocusGroupTest, ArrowsAndTheDpadMoveToTheNearestItemThatWay) {
    struct Case {
        std::string from;
        KeyCode key;
        std::string to;
    };
    // Where nothing lies that way the focus stays, as for c with Right or a with Up: arrows do not
    // wrap as Tab does. From b, Down has d and e at the same distance, and d was added first.
    const Case cases[] = {
        {"a", KeyCode::Right, "b"}, {"b", KeyCode::Right, "c"}, {"c", KeyCode::Right, "c"},
        {"a", KeyCode::Down, "d"},  {"c", KeyCode::Down, "e"},  {"b", KeyCode::Down, "d"},
        {"d", KeyCode::Right, "e"}, {"e", KeyCode::Up, "c"},    {"d", KeyCode::Up, "a"},
        {"a", KeyCode::Up, "a"},    {"e", KeyCode::Left, "d"},
    };
    for (const Case& c : cases) {
        // Each row sets its own start, 'c' - 'a' being index 2, so a failing row does not upset
        // the next.
        group_->focus(nodes_[static_cast<std::size_t>(c.from[0] - 'a')]);
        key(c.key);
        EXPECT_EQ(focused(), c.to) << "from " << c.from << " key " << static_cast<int>(c.key);
    }
    group_->focus(nodes_[0]);
    pad(GamepadButton::DpadRight);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), "d") << "below b, d and e are equally near: the earlier item wins";
}

TEST_F(FocusGroupTest, LeftAndRightAdjustAnItemThatTakesThemAndArrowsCanBeLeftToTheScreen) {
    auto* stepper = LayerColor::create(Color4B(), 40, 20);
    // Directly below b, so that Up from the stepper has one clear nearest item.
    stepper->setPosition(200, 100);
    scene_->addChild(stepper);
    int value = 0;
    group_->addItem({.node = stepper, .adjust = [&value](int step) { value += step; }});
    group_->focus(stepper);
    key(KeyCode::Right);
    key(KeyCode::Right);
    key(KeyCode::Left);
    pad(GamepadButton::DpadRight);
    // Right, Right, Left and d-pad right add up as 1 + 1 - 1 + 1 = 2, and the focus never leaves
    // the stepper.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(group_->getFocusedNode(), stepper);
    key(KeyCode::Up);
    EXPECT_EQ(focused(), "b") << "up and down still move";

    // Turns off the arrow keys alone. Left and Down would otherwise move from b to a or d.
    group_->setArrowKeysMoveFocus(false);
    key(KeyCode::Left);
    key(KeyCode::Down);
    EXPECT_EQ(focused(), "b");
    key(KeyCode::Tab);
    EXPECT_EQ(focused(), "c") << "Tab still moves";
    pad(GamepadButton::DpadLeft);
    EXPECT_EQ(focused(), "b") << "the d-pad still moves";
}

TEST_F(FocusGroupTest, ConfirmActsOnReleaseAndOnlyAfterAPressSeenHere) {
    auto& input = director_->getEventDispatcher();
    // Confirming on the release needs the press to be remembered; otherwise letting go of the key
    // that opened this screen would activate its first item.
    input.keyReleased(KeyCode::Enter);  // pressed on the screen before
    input.gamepadButtonReleased(0, GamepadButton::A);
    EXPECT_TRUE(log_.empty());

    input.keyPressed(KeyCode::Enter);
    EXPECT_TRUE(log_.empty()) << "nothing on the press";
    input.keyReleased(KeyCode::Enter);
    key(KeyCode::Space);
    pad(GamepadButton::A);
    EXPECT_EQ(log_, (std::vector<std::string>{"activate a", "activate a", "activate a"}));

    // A release the player did not make (focus lost, pad unplugged) activates nothing.
    log_.clear();
    input.keyPressed(KeyCode::Enter);
    // The last argument marks a release that the player did not make. It ends the press without
    // confirming it.
    input.keyReleased(KeyCode::Enter, true);
    input.gamepadButtonPressed(0, GamepadButton::A);
    input.gamepadButtonReleased(0, GamepadButton::A, true);
    EXPECT_TRUE(log_.empty());

    int backs = 0;
    group_->onBack = [&backs] { ++backs; };
    // Back follows the same rule: this lone release does not count, and the full press after it
    // makes the one expected call.
    input.gamepadButtonReleased(0, GamepadButton::B);
    pad(GamepadButton::B);
    EXPECT_EQ(backs, 1);

    // A screen's own meaning of a pad button takes it from the group.
    group_->onGamepadPressed = [](int, GamepadButton b) { return b == GamepadButton::A; };
    pad(GamepadButton::A);
    EXPECT_TRUE(log_.empty());
}

TEST_F(FocusGroupTest, TheRingShowsFromTheFirstKeyOnAndFramesTheFocusedItem) {
    step();
    EXPECT_FALSE(group_->isRingShown());
    EXPECT_TRUE(group_->getRing()->getTriangles().empty()) << "the screen looks as without the group";

    // Pressed and not released, so nothing is activated, yet the ring already turns on.
    director_->getEventDispatcher().keyPressed(KeyCode::Enter);  // a confirm counts as a key used
    step();
    ASSERT_TRUE(group_->isRingShown());
    key(KeyCode::Right);
    step();
    const auto& triangles = group_->getRing()->getTriangles();
    ASSERT_FALSE(triangles.empty());
    // Starting far outside the screen on the wrong sides lets the first corner replace all four
    // values; the loop ends with the bounding box of the ring.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& t : triangles) {
        for (Vec2 p : {t.a, t.b, t.c}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Around b (200..240 x 200..220), a few units off it on every side.
    EXPECT_LT(minX, 200.0f);
    // With the check above, this keeps the gap left of b's edge at x = 200 between 0 and 15 units,
    // wide enough to see but not far off.
    EXPECT_GT(minX, 185.0f);
    EXPECT_GT(maxX, 240.0f);
    EXPECT_LT(maxX, 255.0f);
    EXPECT_LT(minY, 200.0f);
    EXPECT_GT(maxY, 220.0f);

    // Another screen made later shows it at once.
    EXPECT_TRUE(FocusGroup::create()->isRingShown());
}

}  // namespace
