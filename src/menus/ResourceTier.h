#pragma once

#include "platform/engine/Geometry.h"

namespace zeltrix {

// One of the three picture sets: its size in pixels and its folder's name.
struct ResourceTier {
    engine::Size size;
    char directory[100];
};

inline constexpr engine::Size kDesignReferenceSize{480.0f, 320.0f};
inline constexpr ResourceTier kSmallResources{{480.0f, 320.0f}, "small"};
inline constexpr ResourceTier kMediumResources{{960.0f, 640.0f}, "medium"};
inline constexpr ResourceTier kHighResources{{1920.0f, 1280.0f}, "high"};

// The start-up rule: the design area is 480 units wide and as high as the window's aspect
// ratio makes it; the tier follows the window's pixel height alone (above 640 high, above
// 320 medium, else small), and the content scale is the tier's height over 320.
struct DesignResolution {
    engine::Size designSize;
    const ResourceTier* tier = &kSmallResources;
    float contentScale = 1.0f;

    // A window without area (not shown yet, minimised) counts as the reference size.
    static DesignResolution forFramePixels(engine::Size framePixels);
};

}  // namespace zeltrix
