#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

// The director drawing real nodes through the SDL backend into a window twice as wide
// as the design area, which must stand centred between two bars.
class SdlDirectorTest : public SdlDirectorFixture {
protected:
    void SetUp() override {
        width_ = 200;
        height_ = 100;
        SdlDirectorFixture::SetUp();
        useDirector(100, 100);
        director_->setClearColor({0, 0, 0, 255});
    }
    void TearDown() override {
        resetEngineSingletons();
        SdlDirectorFixture::TearDown();
    }
};

TEST_F(SdlDirectorTest, LetterboxedSceneMapsDesignPointsIntoTheCentredArea) {
    // 4 x 2 picture: left half green, right half blue.
    std::vector<Color4B> pixels(8);
    for (int i = 0; i < 8; ++i) {
        pixels[static_cast<std::size_t>(i)] = i % 4 < 2 ? Color4B{0, 255, 0, 255} : Color4B{0, 0, 255, 255};
    }
    const std::string file = writePng("halves.png", 4, 2, pixels);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}, 100, 100));
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);  // design units, y up
    sprite->setScale(5.0f);       // 20 x 10 units
    scene->addChild(sprite);
    director_->runWithScene(scene);
    director_->stepFrame(1.0f / 60.0f);

    const SdlFramePixels p = frame();
    const Color4B black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Bars of 50 pixels on either side; the design area spans x 50..150.
    EXPECT_TRUE(near(p.at(49, 50), black));
    EXPECT_TRUE(near(p.at(150, 50), black));
    EXPECT_TRUE(near(p.at(50, 0), red));
    EXPECT_TRUE(near(p.at(149, 99), red));
    // Design (10, 10)-(30, 20) is window x 60..80, y 80..90.
    EXPECT_TRUE(near(p.at(62, 85), green));
    EXPECT_TRUE(near(p.at(78, 85), blue));
    EXPECT_TRUE(near(p.at(62, 78), red));
    EXPECT_TRUE(near(p.at(62, 91), red));
    EXPECT_TRUE(near(p.at(58, 85), red));
    EXPECT_TRUE(near(p.at(82, 85), red));
}

}  // namespace
}  // namespace engine::test
