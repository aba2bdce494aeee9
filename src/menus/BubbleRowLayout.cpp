/*
 * Spaces a row evenly by halving the bar's leftover width to find the left edge, then stepping one
 * item and one gap per index.
 */
#include "menus/BubbleRowLayout.h"

#include "model/Constants.h"

namespace zeltrix {

engine::Vec2 bubbleRowPosition(float item, float gap, unsigned index, unsigned count, engine::Size bar) {
    const float s = Constants::aspectRatioScale();
    const auto n = static_cast<float>(count);
    const auto i = static_cast<float>(index);
    // Four items of 66 with gaps of 19 take 264 + 57 = 321 units before scaling.
    const float rowWidth = (item * n + gap * (n - 1.0f)) * s;
    const float left = (bar.width - rowWidth) * 0.5f;
    return {left + (item * s) * 0.5f + i * (item * s) + i * (gap * s), bar.height * 0.5f};
}

}  // namespace zeltrix
