#pragma once

#include <string>

#include "platform/engine/Application.h"

namespace app {

// The application delegate while the menus do not exist yet: the game's start-up rules
// (design resolution and tier from the window, 1/60 s frames) and the showcase scenes.
// Does not own anything beyond what it puts into the director.
class ShowcaseApplication : public engine::ApplicationDelegate {
public:
    explicit ShowcaseApplication(std::string resourcesRoot) : resourcesRoot_(std::move(resourcesRoot)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string resourcesRoot_;
};

}  // namespace app
