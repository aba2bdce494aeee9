/*
 * Starts the showcase and stops or restarts the director's animation as the application goes to
 * the background and returns.
 */
#include "app/ShowcaseApplication.h"

#include "app/DesignResolution.h"
#include "app/ShowcaseScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace app {

bool ShowcaseApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // Must come before the scene is created: createFirst() places its nodes by the design size and
    // loads pictures by bare file name.
    DesignResolution::forFramePixels(director->getFrameSize())
        .apply(*director, *engine::FileUtils::getInstance(), resourcesRoot_);
    director->setAnimationInterval(1.0f / 60.0f);
    director->runWithScene(ShowcaseScene::createFirst());
    return true;
}

void ShowcaseApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void ShowcaseApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace app
