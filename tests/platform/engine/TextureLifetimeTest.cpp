/*
 * Follows textures from their first draw to their release on the headless backend. Creating a
 * sprite makes the picture's size known but puts nothing on the backend; the first frame that
 * draws it loads the texture, a spell of undrawn frames releases it, and a later draw loads it
 * again. The tests step frames through the fixture and compare the texture objects with the
 * backend's live count and draws. A last test covers the cache's check that a picture can be read,
 * which leaves neither a cache entry nor a live texture.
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

// Signed, because it is used as a loop count and in kIdle - 1.
constexpr int kIdle = static_cast<int>(TextureCache::kIdleFrames);

class TextureLifetimeTest : public VisualTest {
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

TEST_F(TextureLifetimeTest, APictureIsDecodedWhenFirstDrawnGivenBackWhenIdleAndComesBackWhenDrawnAgain) {
    writePng("shown.png", 64, 32);
    writePng("covered.png", 40, 20);
    RefPtr<Sprite> shown = Sprite::create("shown.png");
    RefPtr<Sprite> covered = Sprite::create("covered.png");
    // A second sprite on a part of the same file, kept out of the scene: it shares covered's
    // texture, so the live count stays at one per file.
    RefPtr<Sprite> neverShown = Sprite::create("covered.png", Rect(0, 0, 10, 10));
    ASSERT_TRUE(shown && covered && neverShown);
    EXPECT_EQ(covered->getTexture()->getPixelSize(), Size(40, 20)) << "from the header";
    EXPECT_EQ(backend_.liveTextureCount(), 0u) << "nothing drawn yet";
    scene_->addChild(shown.get());
    scene_->addChild(covered.get());
    drawFrame();
    EXPECT_TRUE(covered->getTexture()->isLoaded());
    EXPECT_EQ(backend_.liveTextureCount(), 2u) << "one texture per file, however many sprites";

    // Only the scene lets go here. covered and neverShown still refer to the texture, so its
    // release below comes from idleness and not from the end of its last user.
    covered->removeFromParent();
    // covered was drawn in the frame before, so its idle spell starts with this one. kIdle - 1
    // undrawn frames keep the texture, and the single frame after them completes kIdle and
    // releases it.
    drawFrames(kIdle - 1);
    EXPECT_TRUE(covered->getTexture()->isLoaded()) << "idle for one frame less than the allowance: kept";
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
    // 40 × 20 pixels at the fixture's content scale of 2.
    EXPECT_EQ(covered->getContentSize(), Size(20, 10));

    // The cache hands out the same texture, reloaded or not.
    EXPECT_EQ(TextureCache::getInstance()->addImage("covered.png"), covered->getTexture());
    // covered and neverShown share one texture, so both have to go, together with the scene's
    // references, before the count can reach zero.
    covered.reset();
    neverShown.reset();
    shown.reset();
    scene_->removeAllChildren();
    drawFrame();
    EXPECT_EQ(backend_.liveTextureCount(), 0u);
}

// A picture whose file is gone when it is to be decoded, at its first draw or when it comes
// back after an idle spell.
TEST_F(TextureLifetimeTest, TextIsNeverGivenBackAndAPictureGoneFromTheDiskIsDrawnAsNothing) {
    dir_.write("medium/Arial.ttf", "font");
    RefPtr<LabelTTF> text = LabelTTF::create("SCORE", "Arial", 12);
    ASSERT_TRUE(text && text->getTexture());
    scene_->addChild(text.get());
    // A hidden label goes undrawn through both passes, much longer than the allowance, and still
    // has to keep its texture.
    text->setVisible(false);
    // Both passes reach the deletion with the picture unloaded, once because it was not drawn yet
    // and once because it was released, so one set of checks fits both.
    for (const bool drawnBefore : {false, true}) {
        SCOPED_TRACE(drawnBefore ? "after an idle spell" : "at its first draw");
        const std::string name = drawnBefore ? "idle.png" : "fresh.png";
        const std::string path = writePng(name, 16, 16);
        RefPtr<Sprite> picture = Sprite::create(name);
        ASSERT_TRUE(picture);
        if (drawnBefore) {
            scene_->addChild(picture.get());
            drawFrame();
            picture->removeFromParent();
            // One drawn frame followed by kIdle undrawn ones is just enough for the release.
            drawFrames(kIdle);
            EXPECT_FALSE(picture->getTexture()->isLoaded());
        }
        EXPECT_EQ(backend_.liveTextureCount(), 1u) << "the text has no file to be made again from";

        std::filesystem::remove(path);
        scene_->addChild(picture.get());
        drawFrame();
        const TextureId stale = picture->getTexture()->getId();
        EXPECT_NE(stale, kNoTexture) << "an untextured quad would show where nothing should";
        // The draw is still issued, but under an id for which the backend has no texture.
        EXPECT_TRUE(drawnThisFrame(stale));
        EXPECT_FALSE(backend_.textureInfo(stale).has_value());
        EXPECT_FALSE(picture->getTexture()->isLoaded());
        // The scene would otherwise keep this sprite and go on drawing it during the next pass.
        picture->removeFromParent();
    }
}

// The launch's check of the pictures it cannot do without: each read whole through the
// backend and let go at once, the cache untouched.
TEST_F(TextureLifetimeTest, DecodesTellsWhetherTheBackendReadsAPictureAndKeepsNothing) {
    writePng("good.png", 8, 8);
    // This file exists but its content is no picture, while missing.png does not exist at all;
    // both must answer false.
    dir_.write("medium/text.png", "not a picture");
    TextureCache& cache = *TextureCache::getInstance();
    // Compared with the count afterwards rather than with zero, so that entries already in the
    // cache do not matter.
    const std::size_t cachedBefore = cache.cachedTextureCount();
    EXPECT_TRUE(cache.decodes("good.png"));
    EXPECT_FALSE(cache.decodes("text.png"));
    EXPECT_FALSE(cache.decodes("missing.png"));
    EXPECT_EQ(backend_.liveTextureCount(), 0u);
    EXPECT_EQ(cache.cachedTextureCount(), cachedBefore);
    EXPECT_EQ(cache.getTextureForKey("good.png"), nullptr);
}
