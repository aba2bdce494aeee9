/*
 * Takes the game from process start to its first scene and holds the one application handler.
 * startUpApplication creates the handler; applicationDidFinishLaunching then sets up the picture
 * folder, checks the required pictures, prepares sounds and settings, and runs the splash. The
 * steps build on each other: the checks need the search path, and the stored choices need the
 * store's directory. The background and foreground callbacks pause and resume the frame loop
 * together with the sound.
 */
#include "menus/AppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "menus/AccessibilityChoices.h"
#include "menus/BrondelSplash.h"
#include "menus/SoundControls.h"
#include "menus/TitleSceneMobile.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"

namespace zeltrix {

namespace {
// The function-local static is built on first use, so the owner exists whenever start-up or
// shut-down asks for it.
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}
}  // namespace

AppDelegate::AppDelegate(std::string resourcesRoot) : resourcesRoot_(std::move(resourcesRoot)) {}

AppDelegate::~AppDelegate() {
    // The engine is ended while its instance still exists; destroyInstance then removes that
    // instance.
    engine::AudioEngine::getInstance()->end();
    engine::AudioEngine::destroyInstance();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    initResourceFolderAndAspectRatio(*director);
    // Existence is checked before decoding, so an absent file is reported as missing and not as
    // damaged. Either failure returns before sounds, settings or a scene are touched.
    if (const char* missing = missingRequiredPicture()) {
        std::fprintf(stderr, "zeltrix: the picture %s is missing from the resources; reinstall the game\n",
                     missing);
        return false;
    }
    if (const char* damaged = unreadableRequiredPicture()) {
        std::fprintf(stderr, "zeltrix: the picture %s in the resources cannot be read; reinstall the game\n",
                     damaged);
        return false;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    preloadSounds();
    director->setAnimationInterval(kFrameInterval);

    // The stored settings live where the platform keeps preferences, unless a folder was
    // chosen before launch.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getDirectory().empty() && director->getBackend() != nullptr) {
        store->setDirectory(director->getBackend()->preferencesDirectory());
    }
    // Reads the store, so it has to follow the directory choice above.
    AccessibilityChoices::applyStored();
    if (auto* sound = SoundControls::create(startMuted_)) {
        director->setOverlay(sound);
    }
    // The first title entry after a start never shows an ad.
    TitleSceneMobile::setSkipAds();
    director->runWithScene(BrondelSplash::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}

const char* AppDelegate::missingRequiredPicture() {
    const engine::FileUtils& files = *engine::FileUtils::getInstance();
    for (const char* name : kRequiredPictures) {
        // An empty path means that no search folder holds the picture, so the tier folder must be
        // on the search path before this runs.
        if (files.fullPathForFilename(name).empty()) {
            return name;
        }
    }
    return nullptr;
}

const char* AppDelegate::unreadableRequiredPicture() {
    if (engine::Director::getInstance()->getBackend() == nullptr) {
        return nullptr;  // nothing to load textures with
    }
    const engine::TextureCache& textures = *engine::TextureCache::getInstance();
    for (const char* name : kRequiredPictures) {
        if (!textures.decodes(name)) {
            return name;
        }
    }
    return nullptr;
}

DesignResolution AppDelegate::initResourceFolderAndAspectRatio(engine::Director& director) const {
    const DesignResolution chosen = DesignResolution::forFramePixels(director.getFrameSize());
    director.setDesignResolutionSize(chosen.designSize.width, chosen.designSize.height);
    std::string folder = resourcesRoot_;
    // Adds the separator only where it is needed: "res" and "res/" both become "res/", while an
    // empty root stays empty and leaves the bare tier name.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    engine::FileUtils::getInstance()->addSearchPath(folder + chosen.tier->directory);
    director.setContentScaleFactor(chosen.contentScale);
    return chosen;
}

void AppDelegate::preloadSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Entry 0 goes to the music player, so the effects loop starts at 1.
    audio->preloadBackgroundMusic(kPreloadedSounds[0]);
    for (std::size_t i = 1; i < std::size(kPreloadedSounds); ++i) {
        audio->preloadEffect(kPreloadedSounds[i]);
    }
}

AppDelegate& startUpApplication(const std::string& resourcesRoot, bool verbose) {
    if (verbose) {
        std::fprintf(stderr, "D/main: zeltrix native start-up\n");
    }
    // Destroys the old handler before the new one is made. A plain assignment would build the new
    // one first and only then run the old destructor, which shuts the sound engine down.
    // References returned by earlier calls end here.
    owner().reset();
    owner() = std::make_unique<AppDelegate>(resourcesRoot);
    return *owner();
}

void shutDownApplication() {
    owner().reset();
}

}  // namespace zeltrix
