/*
 * Turns a window's pixel size into a design area and a picture tier, then hands both to the
 * engine. The calculation touches no engine object; only the apply step changes the director and
 * the search paths.
 */
#include "app/DesignResolution.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace app {

namespace {
constexpr float kDesignWidth = 480.0f;
constexpr float kReferenceHeight = 320.0f;
}  // namespace

DesignResolution DesignResolution::forFramePixels(engine::Size frame) {
    // The negated comparisons also catch NaN, and the division below never sees a zero width.
    if (!(frame.width > 0.0f) || !(frame.height > 0.0f)) {
        frame = {kDesignWidth, kReferenceHeight};
    }
    DesignResolution result;
    // A 1280 x 720 frame gives 480 x 270 units and the high tier; a height of exactly 640 is still
    // medium.
    result.designSize = {kDesignWidth, kDesignWidth * frame.height / frame.width};
    if (frame.height > 640.0f) {
        result.tierFolder = "high";
        result.contentScale = 1280.0f / kReferenceHeight;
    } else if (frame.height > 320.0f) {
        result.tierFolder = "medium";
        result.contentScale = 640.0f / kReferenceHeight;
    } else {
        result.tierFolder = "small";
        result.contentScale = 320.0f / kReferenceHeight;
    }
    return result;
}

void DesignResolution::apply(engine::Director& director, engine::FileUtils& files,
                             const std::string& resourcesRoot) const {
    director.setDesignResolutionSize(designSize.width, designSize.height);
    director.setContentScaleFactor(contentScale);
    std::string folder = resourcesRoot;
    // An empty root gets no slash, which would make the tier folder an absolute path.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    files.addSearchPath(folder + tierFolder);
}

}  // namespace app
