/*
 * Derives the design area, picture set and content scale from the window's pixel size.
 */
#include "menus/ResourceTier.h"

namespace zeltrix {

DesignResolution DesignResolution::forFramePixels(engine::Size frame) {
    // Written as "not greater than" so that NaN also counts as no area.
    if (!(frame.width > 0.0f) || !(frame.height > 0.0f)) {
        frame = kDesignReferenceSize;
    }
    DesignResolution result;
    // A 1280 by 720 window gives 480 by 270, the high tier and a scale of 4.
    result.designSize = {kDesignReferenceSize.width, kDesignReferenceSize.width * frame.height / frame.width};
    if (frame.height > kMediumResources.size.height) {
        result.tier = &kHighResources;
    } else if (frame.height > kSmallResources.size.height) {
        result.tier = &kMediumResources;
    } else {
        result.tier = &kSmallResources;
    }
    result.contentScale = result.tier->size.height / kDesignReferenceSize.height;
    return result;
}

}  // namespace zeltrix
