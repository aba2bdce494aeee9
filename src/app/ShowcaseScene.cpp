/*
 * Builds two scenes from labels, sprites, a drawing and a button, and links them by timers. Their
 * only shared state is the director's scene stack: pushSecond() and the second scene's timer both
 * check its size before they change it. Labels, sprites and the button are tested for null after
 * creation, so a missing resource leaves a gap instead of ending the showcase.
 */
#include "app/ShowcaseScene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/LabelBMFont.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace app {

namespace {

using engine::Color4B;
using engine::Director;
using engine::Vec2;

constexpr float kIconSize = 24.0f;  // cells of "power-ups.png"
constexpr int kIconCount = 6;

// Both the button and the first scene's timer end up here, possibly one shortly after the other.
// The checks let a push through only when the first scene is alone on the stack and no cross-fade
// is running, so a second scene is never stacked twice.
void pushSecond() {
    Director* director = Director::getInstance();
    if (!director->isInTransition() && director->sceneStackSize() == 1) {
        director->pushScene(ShowcaseScene::createSecond(), ShowcaseScene::kCrossFadeSeconds);
    }
}

// A wavy band as one triangle strip and a few dots, in the node's own space.
engine::DrawNode* makeDrawing(float width) {
    engine::DrawNode* drawing = engine::DrawNode::create();
    std::vector<Vec2> strip;
    const int steps = 48;
    // With 48 steps there are 49 positions and 98 points. The sine advances by an eighth of pi per
    // step, so a wave takes 16 steps and the band shows three; at width 300 each wave is 100 long.
    for (int i = 0; i <= steps; ++i) {
        const float x = width * static_cast<float>(i) / steps;
        const float y = 10.0f * std::sin(static_cast<float>(i) * std::numbers::pi_v<float> / 8.0f);
        // Lower and upper edge points alternate, as a triangle strip needs, and make the band 6
        // high.
        strip.emplace_back(x, y - 3.0f);
        strip.emplace_back(x, y + 3.0f);
    }
    drawing->drawTriangleStrip(strip, Color4B(255, 196, 0, 255));
    const std::array<Color4B, 4> colours{Color4B(230, 60, 60, 255), Color4B(60, 200, 90, 255),
                                         Color4B(70, 120, 240, 255), Color4B(240, 220, 60, 255)};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Each dot sits in the middle of its quarter: at width 300 the centres are 37.5, 112.5,
        // 187.5 and 262.5. The band reaches down to -13 and the dots up to -17, so they do not
        // touch.
        drawing->drawSolidCircle(Vec2(width * (static_cast<float>(i) + 0.5f) / 4.0f, -24.0f), 7.0f, 24,
                                 colours[i]);
    }
    return drawing;
}

}  // namespace

engine::Scene* ShowcaseScene::createFirst() {
    const engine::Size size = Director::getInstance()->getWinSize();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(16, 22, 40, 255), size.width, size.height));

    if (engine::Sprite* field = engine::Sprite::create("playing-field-bg.png")) {
        field->setPosition(size.width / 2, size.height / 2);
        field->setOpacity(200);
        scene->addChild(field);
    }

    if (auto* title = engine::LabelTTF::create("zeltrix", "Arial Rounded Bold.ttf", 36)) {
        title->setPosition(size.width / 2, size.height - 40);
        title->setColor(engine::Color3B(250, 250, 255));
        scene->addChild(title);
    }
    if (auto* subtitle = engine::LabelTTF::create("SDL backend showcase", "Arial.ttf", 12)) {
        subtitle->setPosition(size.width / 2, size.height - 66);
        subtitle->setColor(engine::Color3B(170, 190, 220));
        scene->addChild(subtitle);
    }

    // The six power-up icons, each turning at its own pace.
    for (int i = 0; i < kIconCount; ++i) {
        // The cells lie side by side in one row: icon 0 starts at x 0, icon 5 at x 120.
        auto* icon =
            engine::Sprite::create("power-ups.png", engine::Rect(kIconSize * i, 0, kIconSize, kIconSize));
        // All icons come from the same picture, so when one cannot be made the rest are not tried.
        if (icon == nullptr) {
            break;
        }
        // Subtracting 2.5 centres the six icons: their offsets are -100, -60, -20, 20, 60 and 100.
        icon->setPosition(size.width / 2 + (static_cast<float>(i) - 2.5f) * 40.0f, size.height / 2 + 40);
        icon->setScale(1.25f);
        // A full turn takes 2 seconds for the first icon and 7 for the last, and odd icons turn
        // the other way.
        icon->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(2.0f + static_cast<float>(i), i % 2 == 0 ? 360.0f : -360.0f)));
        scene->addChild(icon);
    }

    engine::DrawNode* drawing = makeDrawing(300.0f);
    // The drawing starts at its own x 0 and is 300 wide, so moving it left by 150 centres it.
    drawing->setPosition(size.width / 2 - 150.0f, size.height / 2 - 10);
    scene->addChild(drawing);

    if (auto* digits = engine::LabelBMFont::create("0123456789", "lcd-font.fnt")) {
        digits->setPosition(size.width / 2, 64);
        digits->setScale(0.6f);
        scene->addChild(digits);
    }

    if (auto* background = engine::Scale9Sprite::create("main-menu.png")) {
        if (auto* button = engine::ControlButton::create(background)) {
            button->setPosition(size.width - 70, 30);
            // The callback captures nothing and finds the director anew when called, so it holds
            // no pointer that could go stale.
            button->addTarget(
                scene, [](engine::Ref*, engine::ControlEvent) { pushSecond(); },
                engine::ControlEvent::TouchUpInside);
            scene->addChild(button);
        }
    }

    // Fires once for this scene; pressing the button is the other way to the second scene, also
    // after coming back.
    scene->scheduleOnce([](float) { pushSecond(); }, kSecondsPerScene, "showcase-next");
    return scene;
}

engine::Scene* ShowcaseScene::createSecond() {
    const engine::Size size = Director::getInstance()->getWinSize();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(60, 14, 40, 255), size.width, size.height));

    if (auto* label = engine::LabelTTF::create("second scene", "Arial Rounded Bold.ttf", 28)) {
        label->setPosition(size.width / 2, size.height / 2 + 50);
        scene->addChild(label);
    }
    if (auto* glow = engine::Sprite::create("power-up-glow.png")) {
        glow->setPosition(size.width / 2, size.height / 2 - 20);
        glow->setScale(2.0f);
        // The two tints of 0.6 s form one cycle of 1.2 s, ending on the blue from which the next
        // cycle starts.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::TintTo::create(0.6f, 255, 80, 80), engine::TintTo::create(0.6f, 80, 160, 255))));
        scene->addChild(glow);
    }
    scene->scheduleOnce(
        [](float) {
            Director* director = Director::getInstance();
            // Pops only when a scene lies underneath, so the director is not left without one if
            // this scene was started on its own.
            if (director->sceneStackSize() > 1) {
                director->popScene();
            }
        },
        kSecondsPerScene, "showcase-back");
    return scene;
}

}  // namespace app
