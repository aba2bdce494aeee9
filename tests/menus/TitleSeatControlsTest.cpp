#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/BubbleSlotView.h"
#include "menus/BubbleView.h"
#include "menus/MenusTestSupport.h"
#include "menus/TitleSceneMobile.h"
#include "menus/TitleSeatControls.h"
#include "scene/GamepadSeats.h"

namespace zeltrix {
namespace {

using engine::GamepadButton;
using engine::KeyCode;
// One-letter names let a row of seats be read at a glance: {N, N, H, H} is seats 1 and 2 empty,
// seats 3 and 4 human.
constexpr CurveGamePlayerType H = PLAYER_TYPE_HUMAN;
constexpr CurveGamePlayerType E = PLAYER_TYPE_EASY_CPU;
constexpr CurveGamePlayerType C = PLAYER_TYPE_HARD_CPU;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;

class TitleSeatControlsTest : public testing::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        GamepadSeats::clear();
    }
    void TearDown() override {
        GamepadSeats::clear();
        MenusTest::TearDown();
    }
    TitleSceneMobile* runTitle() {
        TitleSceneMobile::setSkipAds();
        title_ = TitleSceneMobile::create(false);
        director_->runWithScene(title_);
        wait(1.5f);
        return title_;
    }
    std::vector<CurveGamePlayerType> seats() const {
        std::vector<CurveGamePlayerType> types;
        for (unsigned slot = 0; slot < 4; ++slot) {
            types.push_back(title_->getSeatType(slot));
        }
        return types;
    }
    void key(KeyCode k) {
        backend_->injectKeyPressed(k);
        backend_->injectKeyReleased(k);
        step();
    }
    void pad(int gamepad, GamepadButton b) {
        backend_->injectGamepadButtonPressed(gamepad, b);
        backend_->injectGamepadButtonReleased(gamepad, b);
        step();
    }

    TitleSceneMobile* title_ = nullptr;
};

// Four steps forward close the circle, and the two backward cases include the wrap from empty to
// hard, where a plain remainder of a negative number would go wrong.
TEST_F(TitleSeatControlsTest, CyclingGoesEmptyHumanEasyHardAndAround) {
    struct Case {
        CurveGamePlayerType from;
        int step;
        CurveGamePlayerType to;
    };
    for (const Case c :
         {Case{N, 1, H}, Case{H, 1, E}, Case{E, 1, C}, Case{C, 1, N}, Case{N, -1, C}, Case{H, -1, N}}) {
        EXPECT_EQ(TitleSeatControls::cycledType(c.from, c.step), c.to) << c.from << " by " << c.step;
    }
}

TEST_F(TitleSeatControlsTest, SteeringKeysTakeTheirOwnSeatAsHumanWhateverItHeld) {
    backend_->setKeyName(KeyCode::Z, "Y");
    runTitle();
    EXPECT_NE(title_->getSeatControls()->getHintLabel()->getString().find("(Y/X, Left/Right, 9/0, 1/2)"),
              std::string::npos)
        << "the hint names the keys as the layout does";

    title_->setSeatType(2, C);
    key(KeyCode::Num0);  // seat 3's right key
    key(KeyCode::Num1);  // seat 4's left key
    key(KeyCode::Num2);  // seat 4 again: stays human
    wait(0.4f);
    EXPECT_EQ(seats(), (std::vector<CurveGamePlayerType>{N, N, H, H}));
    EXPECT_EQ(title_->getBubbleViewBar()->getBubbles().size(), 3u) << "the bar is refilled";
    for (BubbleView* bubble : title_->getBubbleViewBar()->getBubbles()) {
        EXPECT_NE(bubble, nullptr);
    }
    EXPECT_EQ(title_->getBubbleSlotBar()->getSlotView(2)->getContent()->getColor(),
              title_->bubbleSlotBarColorForSlot(2))
        << "tinted as a dropped bubble";
    EXPECT_TRUE(title_->getBubbleSlotBar()->isStartButtonShown());

    // Emptying a seat from the keyboard lets the bubble fade out as a drag away does.
    engine::RefPtr<BubbleView> leaving(title_->getBubbleSlotBar()->getSlotView(3)->getContent());
    title_->getSeatControls()->getFocus()->focus(title_->getBubbleSlotBar()->getSlotView(3));
    backend_->injectKeyPressed(KeyCode::LeftShift);
    key(KeyCode::Tab);
    backend_->injectKeyReleased(KeyCode::LeftShift);
    key(KeyCode::Tab);  // there and back: seat 4 again
    for (int i = 0; i < 3; ++i) {
        key(KeyCode::Enter);  // human, easy, hard, empty
    }
    wait(0.4f);
    EXPECT_EQ(seats(), (std::vector<CurveGamePlayerType>{N, N, H, N}));
    EXPECT_EQ(leaving->getParent(), nullptr) << "faded out and removed";
    EXPECT_FALSE(title_->getBubbleSlotBar()->isStartButtonShown());
}

TEST_F(TitleSeatControlsTest, APadsATakesTheFirstEmptySeatOnceAndThenWorksTheFocus) {
    runTitle();
    title_->setSeatType(0, E);
    pad(3, GamepadButton::A);
    EXPECT_EQ(seats(), (std::vector<CurveGamePlayerType>{E, H, N, N}));
    EXPECT_EQ(GamepadSeats::seatOf(3), PLAYER_TWO);
    pad(3, GamepadButton::A);  // seated: the focused seat 1 goes easy to hard
    EXPECT_EQ(seats(), (std::vector<CurveGamePlayerType>{C, H, N, N}));

    // A pad whose seat was cycled away takes the next empty one.
    title_->setSeatType(1, E);
    pad(3, GamepadButton::A);
    EXPECT_EQ(seats(), (std::vector<CurveGamePlayerType>{C, E, H, N}));
    EXPECT_EQ(GamepadSeats::seatOf(3), PLAYER_THREE);
    key(KeyCode::Num9);  // seat 3's own keys steer it as well; the pad keeps it
    EXPECT_EQ(GamepadSeats::seatOf(3), PLAYER_THREE);

    // With every seat taken, a new pad's A works the focus.
    key(KeyCode::Num1);
    pad(5, GamepadButton::A);
    EXPECT_EQ(seats()[0], N);
    EXPECT_EQ(GamepadSeats::seatOf(5), std::nullopt);

    backend_->injectGamepadRemoved(3);
    step();
    EXPECT_EQ(GamepadSeats::seatOf(3), std::nullopt) << "an unplugged pad gives its seat up";
}

// From a 3:2 window to a 3:1 one the hint stays under the bubble bar and clear of the
// maker's name, which keeps inside the window; at 3:2 both keep their places and size.
class TitleHintPlacementTest : public testing::MenusTest, public ::testing::WithParamInterface<float> {
protected:
    TitleHintPlacementTest() : MenusTest({480, GetParam()}, {480, GetParam()}) {}
};

TEST_P(TitleHintPlacementTest, HintKeepsItsTopAndEndsAboveTheMakersName) {
    const float h = GetParam();
    TitleSceneMobile::setSkipAds();
    TitleSceneMobile* title = TitleSceneMobile::create(false);
    director_->runWithScene(title);
    wait(1.5f);
    ASSERT_NE(title->getSeatControls(), nullptr);
    ASSERT_NE(title->getMakerTitle(), nullptr);
    const engine::LabelTTF* hint = title->getSeatControls()->getHintLabel();
    const engine::Rect box = hint->getBoundingBox();
    // The picture's drawn part: 3 of its 28 rows are empty above and below.
    const engine::Rect picture = title->getMakerTitle()->getBoundingBox();
    const float inset = 3.0f / 28.0f * picture.size.height;
    EXPECT_NEAR(box.maxY(), 0.2f * h - 9.0f + 0.5f * hint->getContentSize().height, 0.01f)
        << "top under the bar";
    EXPECT_GE(box.minY(), picture.maxY() - inset) << "clear of the maker's name";
    EXPECT_GE(picture.minY() + inset, 0.0f) << "the name inside the window";
    if (h == 320.0f) {
        EXPECT_FLOAT_EQ(hint->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(title->getMakerTitle()->getPosition().y, 0.1f * h);
    }
}

// 3:2, 16:9, 21:9 and 3:1 windows 480 pixels wide.
INSTANTIATE_TEST_SUITE_P(WindowShapes, TitleHintPlacementTest,
                         ::testing::Values(320.0f, 270.0f, 205.7f, 160.0f));

}  // namespace
}  // namespace zeltrix
