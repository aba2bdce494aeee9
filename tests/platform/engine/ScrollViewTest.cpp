#include <gtest/gtest.h>

#include "VisualFixture.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ScrollView.h"

using namespace engine;

// A 100 x 50 view at (50, 40) onto content 100 x 200 high.
class ScrollViewTest : public VisualTest {
protected:
    ScrollView* view = nullptr;

    void SetUp() override {
        VisualTest::SetUp();
        view = ScrollView::create(Size(100, 50));
        ASSERT_NE(view, nullptr);
        view->setPosition(50, 40);
        view->setContentSize(Size(100, 200));
        scene->addChild(view);
    }
};

TEST_F(ScrollViewTest, OffsetIsClampedToTheContent) {
    EXPECT_EQ(view->getViewSize(), Size(100, 50));
    EXPECT_EQ(view->getContainerSize(), Size(100, 200));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -150));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    const std::pair<Vec2, Vec2> cases[] = {
        {Vec2(0, -150), Vec2(0, -150)},  // the top of the content at the top of the view
        {Vec2(0, -500), Vec2(0, -150)},
        {Vec2(0, 30), Vec2(0, 0)},
        {Vec2(25, -60), Vec2(0, -60)},
    };
    for (const auto& [asked, expected] : cases) {
        view->setContentOffset(asked);
        EXPECT_EQ(view->getContentOffset(), expected);
    }
    // Content shorter than the view stays where it is put, inside the view.
    view->setContentSize(Size(100, 20));
    view->setContentOffset(Vec2(0, 30));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 30));
    view->setContentOffset(Vec2(0, 45));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 30));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerWithinBounds) {
    view->setContentOffset(Vec2(0, -150));
    touch(0, 60, 50);
    EXPECT_TRUE(view->isDragging());
    touch(1, 70, 90);  // up by 40: only the vertical part counts
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -110));
    touch(1, 70, 400);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    touch(2, 70, 400);
    EXPECT_FALSE(view->isDragging());

    touch(0, 10, 10);  // outside the view
    touch(1, 10, -100);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    view->getContainer()->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100, 200));
    drawFrame();
    ASSERT_FALSE(backend.draws().empty());
    // The view in window pixels: x 100..300, y (320 - 90) * 2 .. (320 - 40) * 2.
    const auto& clip = backend.draws()[0].clip;
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, (PixelRect{100, 460, 200, 100}));
}
