#pragma once

#include <string>

#include "platform/engine/Geometry.h"

namespace engine {
class Director;
class FileUtils;
}  // namespace engine

namespace app {

// The start-up rule for the design area and the picture tier, from the window's size in
// pixels: the design area is 480 units wide and as high as the window's aspect ratio makes
// it; the tier is chosen by the pixel height alone (above 640 high, above 320 medium, else
// small) and sets the content scale (4, 2, 1: the tier's picture height over 320).
struct DesignResolution {
    engine::Size designSize;
    std::string tierFolder;
    float contentScale = 1.0f;

    // A window without area (not yet shown, or minimised) counts as 480 x 320.
    static DesignResolution forFramePixels(engine::Size framePixels);

    // Sets the director's design size and content scale and appends
    // resourcesRoot/tierFolder to the search paths.
    void apply(engine::Director& director, engine::FileUtils& files, const std::string& resourcesRoot) const;
};

}  // namespace app
