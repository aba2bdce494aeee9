/*
 * Checks the widget helpers for buttons, the colour animation and the label against a headless
 * engine. Each case writes the files it needs into the temporary folder that is the only search
 * path, calls a helper and reads the result back from the returned object. Where getters are not
 * enough, the case looks at the vertices or text that reached the backend.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Scale9Sprite.h"
#include "widgets/HeadlessTestSupport.h"
#include "widgets/Widgets.h"

namespace zeltrix {
namespace {

using engine::Rect;
using engine::Size;

class WidgetsTest : public testing::HeadlessTest {};

TEST_F(WidgetsTest, SpriteButtonShowsTheWholePictureAtItsSize) {
    writePicture("button.png", 150, 50);
    engine::ControlButton* button = guiButtonWithSprite("button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPreferredSize(), Size(150, 50));
    const engine::Scale9Sprite* background = button->getBackgroundSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTextureRect(), Rect(0, 0, 150, 50));
    EXPECT_EQ(background->getCapInsets(), Rect(0, 0, 150, 50));
    EXPECT_EQ(button->getParent(), nullptr);
}

// Cells run from left to right and are as wide as the sheet is high: at height 50, index 2 starts
// at x = 100. The texture rectangle is in sheet coordinates, while the cap insets are relative to
// the cell and so start at 0 for each index.
TEST_F(WidgetsTest, SpriteSheetButtonShowsTheSquareCellOfItsIndex) {
    writePicture("sheet.png", 150, 50);
    struct Case {
        int index;
        Rect cell;
    };
    for (const Case& c :
         {Case{0, Rect(0, 0, 50, 50)}, Case{1, Rect(50, 0, 50, 50)}, Case{2, Rect(100, 0, 50, 50)}}) {
        SCOPED_TRACE(c.index);
        engine::ControlButton* button = guiButtonWithVerticalQuadraticSpriteSheet("sheet.png", c.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPreferredSize(), Size(50, 50));
        EXPECT_EQ(button->getBackgroundSprite()->getTextureRect(), c.cell);
        EXPECT_EQ(button->getBackgroundSprite()->getCapInsets(), Rect(0, 0, 50, 50));
    }
}

TEST_F(WidgetsTest, SpriteSheetButtonDrawsOnlyTheThirdCellOfTheTexture) {
    writePicture("sheet.png", 150, 50);
    engine::ControlButton* button = guiButtonWithVerticalQuadraticSpriteSheet("sheet.png", 2);
    ASSERT_NE(button, nullptr);
    button->setPosition(240, 160);
    scene_->addChild(button);
    step();

    // Each bound starts at the opposite extreme so that the first vertex replaces it. The button
    // is the only child of the scene, so the bounds are its own.
    float minU = 1, maxU = 0, minV = 1, maxV = 0, minX = 1e9f, maxX = -1e9f;
    std::size_t vertices = 0;
    for (const auto& draw : backend_->draws()) {
        for (const engine::Vertex& v : draw.vertices) {
            minU = std::min(minU, v.u), maxU = std::max(maxU, v.u);
            minV = std::min(minV, v.v), maxV = std::max(maxV, v.v);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            ++vertices;
        }
    }
    ASSERT_GT(vertices, 0u);
    // The third cell begins at 100 of 150 pixels, so u runs from 0.667 to 1 while v covers the
    // full height.
    EXPECT_NEAR(minU, 100.0f / 150.0f, 1e-4f);
    EXPECT_NEAR(maxU, 1.0f, 1e-4f);
    EXPECT_NEAR(minV, 0.0f, 1e-4f);
    EXPECT_NEAR(maxV, 1.0f, 1e-4f);
    EXPECT_NEAR(maxX - minX, 50.0f, 1e-3f);
}

TEST_F(WidgetsTest, ButtonsOfAMissingPictureAreNull) {
    EXPECT_EQ(guiButtonWithSprite("missing.png"), nullptr);
    EXPECT_EQ(guiButtonWithVerticalQuadraticSpriteSheet("missing.png", 1), nullptr);
}

TEST_F(WidgetsTest, ColorAnimationTintsThroughThePlayerColoursAndBackToWhite) {
    engine::Node* node = engine::Node::create();
    node->setColor(engine::Color3B(10, 20, 30));
    scene_->addChild(node);
    node->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));

    struct Case {
        float seconds;  // since the previous case
        engine::Color3B color;
    };
    // Colours are expected at whole and half seconds, and they repeat after five: white at 1 and
    // 6, green at 2 and 7. The first row is 10 + 245 / 2 = 132.5 for red, and the tolerance of 1
    // accepts rounding either way.
    const Case cases[] = {
        {0.5f, {132, 137, 142}},  // half way from the start colour to white
        {0.5f, {255, 255, 255}}, {1.0f, {0, 255, 0}}, {1.0f, {255, 0, 255}},
        {1.0f, {255, 255, 0}},   {1.0f, {255, 0, 0}}, {0.5f, {255, 127, 127}},  // red back to white
        {0.5f, {255, 255, 255}}, {1.0f, {0, 255, 0}},
    };
    float at = 0;
    for (const Case& c : cases) {
        at += c.seconds;
        SCOPED_TRACE(at);
        // Advancing the action manager directly moves the animation by exactly the row's time,
        // instead of the 1/60 s frames of step().
        director_->getActionManager().update(c.seconds);
        const engine::Color3B got = node->getColor();
        EXPECT_NEAR(got.r, c.color.r, 1);
        EXPECT_NEAR(got.g, c.color.g, 1);
        EXPECT_NEAR(got.b, c.color.b, 1);
    }
}

TEST_F(WidgetsTest, LabelUsesTheGameFontCentredAndTopAligned) {
    // The stream is a temporary, so the file is written and closed before the label is created.
    // Its content is not a real font, so the case checks names and settings, not glyph shapes.
    std::ofstream(assets_ + "/Arial Rounded Bold.ttf") << "font";
    engine::LabelTTF* label = guiCreateLabel("GO", 31.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "GO");
    EXPECT_EQ(label->getFontName(), "Arial Rounded Bold.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 31.0f);
    EXPECT_EQ(label->getDimensions(), Size());
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::VerticalTextAlignment::Top);
    EXPECT_EQ(label->getParent(), nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    // Looks the text up by texture id, which ties what the backend rendered to this label and not
    // just to its stored string.
    EXPECT_EQ(backend_->textOf(label->getTexture()->getId()), "GO");
}

}  // namespace
}  // namespace zeltrix
