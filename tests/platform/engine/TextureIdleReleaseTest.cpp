/*
 * Steps frames on the headless backend to check when a picture's texture leaves memory and how it
 * returns. A sprite that is held by a reference but stays out of the scene goes undrawn; once that
 * has lasted longer than the cache's allowance the texture is released, and a draw brings it back.
 * The tests read both sides of this: the texture object's own loaded state, and the live count and
 * draws of the backend. A label and a picture with a deleted file show the two limits of the
 * scheme.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "VisualFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {

// A signed copy of the cache's allowance, so that it can serve as a loop count for drawFrames.
constexpr int kIdle = static_cast<int>(TextureCache::kIdleFrames);

class TextureIdleReleaseTest : public VisualTest {
protected:
    void drawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            drawFrame();
        }
    }
    bool drawnThisFrame(TextureId id) const {
        for (const auto& draw : backend_.draws()) {
            if (draw.texture == id) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(TextureIdleReleaseTest, APictureNotDrawnGivesItsTextureBackAndComesBackWhenDrawnAgain) {
    writePng("shown.png", 64, 32);
    writePng("covered.png", 40, 20);
    RefPtr<Sprite> shown = Sprite::create("shown.png");
    RefPtr<Sprite> covered = Sprite::create("covered.png");
    ASSERT_TRUE(shown && covered);
    scene_->addChild(shown.get());
    // Counted to prove that each step really drew a frame; a skipped one would leave the idle
    // spell shorter than the expectations below assume.
    const std::uint64_t drawnBefore = director_->framesDrawn();

    drawFrames(kIdle);
    ASSERT_EQ(director_->framesDrawn() - drawnBefore, static_cast<std::uint64_t>(kIdle));
    EXPECT_TRUE(covered->getTexture()->isLoaded()) << "idle for exactly the allowance: kept";
    // One frame past the allowance: after kIdle + 1 frames without a draw the texture goes, and
    // shown's is the one left on the backend.
    drawFrame();
    EXPECT_FALSE(covered->getTexture()->isLoaded());
    EXPECT_TRUE(shown->getTexture()->isLoaded()) << "drawn in every frame";
    EXPECT_EQ(backend_.liveTextureCount(), 1u);

    scene_->addChild(covered.get());
    drawFrame();
    EXPECT_TRUE(covered->getTexture()->isLoaded());
    EXPECT_EQ(backend_.liveTextureCount(), 2u);
    const TextureId again = covered->getTexture()->getId();
    EXPECT_TRUE(drawnThisFrame(again)) << "drawn with the new texture in the frame it came back";
    EXPECT_EQ(covered->getTexture()->getPixelSize(), Size(40, 20));
    // The file's 40 × 20 pixels are 20 × 10 design units at the fixture's content scale of 2.
    EXPECT_EQ(covered->getContentSize(), Size(20, 10));

    // The cache hands out the same texture, reloaded or not.
    EXPECT_EQ(TextureCache::getInstance()->addImage("covered.png"), covered->getTexture());
    // The scene holds references of its own, so both the local ones and the children have to go
    // before the count can reach zero.
    covered.reset();
    shown.reset();
    scene_->removeAllChildren();
    drawFrame();
    EXPECT_EQ(backend_.liveTextureCount(), 0u);
}

TEST_F(TextureIdleReleaseTest, TextIsNeverGivenBackAndAPictureGoneFromTheDiskIsDrawnAsNothing) {
    const std::string path = writePng("deleted.png", 16, 16);
    dir_.write("medium/Arial.ttf", "font");
    RefPtr<Sprite> picture = Sprite::create("deleted.png");
    RefPtr<LabelTTF> text = LabelTTF::create("SCORE", "Arial", 12);
    ASSERT_TRUE(picture && text && text->getTexture());
    scene_->addChild(text.get());
    // Hidden, so that the label is in the scene yet goes undrawn for the same spell that releases
    // the picture.
    text->setVisible(false);
    drawFrames(kIdle + 1);
    EXPECT_FALSE(picture->getTexture()->isLoaded());
    EXPECT_EQ(backend_.liveTextureCount(), 1u) << "the text has no file to be made again from";

    // Deleted after the release, so that the next draw has to load from a path that is gone.
    std::filesystem::remove(path);
    scene_->addChild(picture.get());
    drawFrame();
    const TextureId stale = picture->getTexture()->getId();
    EXPECT_NE(stale, kNoTexture) << "an untextured quad would show where nothing should";
    EXPECT_FALSE(backend_.textureInfo(stale).has_value());
    EXPECT_FALSE(picture->getTexture()->isLoaded());
}
