#include <gtest/gtest.h>

#include <vector>

#include "VisualFixture.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ScrollView.h"

using namespace engine;

// A 100 x 50 view at (50, 40) onto content 100 x 200 high.
class ScrollViewTest : public VisualTest {
protected:
    ScrollView* view_ = nullptr;

    void SetUp() override {
        VisualTest::SetUp();
        view_ = ScrollView::create(Size(100, 50));
        ASSERT_NE(view_, nullptr);
        view_->setPosition(50, 40);
        view_->setContentSize(Size(100, 200));
        scene_->addChild(view_);
    }
};

TEST_F(ScrollViewTest, OffsetIsClampedToTheContent) {
    EXPECT_EQ(view_->getViewSize(), Size(100, 50));
    EXPECT_EQ(view_->getContainerSize(), Size(100, 200));
    EXPECT_EQ(view_->minContainerOffset(), Vec2(0, -150));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
    const std::pair<Vec2, Vec2> cases[] = {
        {Vec2(0, -150), Vec2(0, -150)},  // the top of the content at the top of the view
        {Vec2(0, -500), Vec2(0, -150)},
        {Vec2(0, 30), Vec2(0, 0)},
        {Vec2(25, -60), Vec2(0, -60)},
    };
    for (const auto& [asked, expected] : cases) {
        view_->setContentOffset(asked);
        EXPECT_EQ(view_->getContentOffset(), expected);
    }
    // Content shorter than the view stays where it is put, inside the view.
    view_->setContentSize(Size(100, 20));
    view_->setContentOffset(Vec2(0, 30));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 30));
    view_->setContentOffset(Vec2(0, 45));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 30));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerWithinBounds) {
    view_->setContentOffset(Vec2(0, -150));
    touch(0, 60, 50);
    EXPECT_TRUE(view_->isDragging());
    touch(1, 70, 90);  // up by 40: only the vertical part counts
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -110));
    touch(1, 70, 400);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    touch(2, 70, 400);
    EXPECT_FALSE(view_->isDragging());

    touch(0, 10, 10);  // outside the view
    touch(1, 10, -100);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    view_->getContainer()->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100, 200));
    drawFrame();
    ASSERT_FALSE(backend_.draws().empty());
    // The view in window pixels: x 100..300, y (320 - 90) * 2 .. (320 - 40) * 2.
    const auto& clip = backend_.draws()[0].clip;
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, (PixelRect{100, 460, 200, 100}));
}

// Turns go through the backend in window pixels, as the desktop sends them; a listener on
// the scene below the view hears what the view leaves.
TEST_F(ScrollViewTest, WheelOverTheViewScrollsItByNotchesWithinBounds) {
    std::vector<float> heardBelow;
    MouseListener* below = MouseListener::create();
    below->onMouseWheel = [&heardBelow](Vec2, float steps, Event*) {
        heardBelow.push_back(steps);
        return true;
    };
    director_->getEventDispatcher().addMouseListener(below, scene_);
    view_->setContentOffset(Vec2(0, -150));
    const auto turn = [this](Vec2 at, float steps) {
        const Vec2 w = director_->designToWindow(at);
        backend_.injectMouseWheel(w.x, w.y, steps);
        drawFrame();
    };
    struct Case {
        Vec2 at;
        float steps;
        float offsetY;
    };
    const Case cases[] = {
        {{60, 50}, -1.0f, -150 + ScrollView::kWheelStep},          // down: the content moves up
        {{140, 85}, -0.5f, -150 + 1.5f * ScrollView::kWheelStep},  // a smooth wheel's fraction
        {{60, 50}, 3.0f, -150},                                    // up, past the top
        {{60, 50}, -20.0f, 0},                                     // down, past the end
        {{10, 10}, 1.0f, 0},                                       // outside: left to the scene
    };
    for (const Case& c : cases) {
        turn(c.at, c.steps);
        EXPECT_FLOAT_EQ(view_->getContentOffset().y, c.offsetY) << c.at.x << ", " << c.at.y << " " << c.steps;
    }
    EXPECT_EQ(heardBelow, std::vector<float>{1.0f});

    scene_->setVisible(false);
    turn({60, 50}, 1.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, 0) << "hidden";
    scene_->setVisible(true);

    // A sideways view turns the wheel into left and right.
    view_->setDirection(ScrollView::Direction::Horizontal);
    view_->setContentSize(Size(300, 50));
    view_->setContentOffset(Vec2(0, 0));
    turn({60, 50}, -1.0f);
    EXPECT_EQ(view_->getContentOffset(), Vec2(-ScrollView::kWheelStep, 0));
    EXPECT_EQ(heardBelow.size(), 2u) << "the hidden view left its turn to the scene";
}
