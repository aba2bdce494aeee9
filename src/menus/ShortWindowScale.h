#pragma once

#include <algorithm>

#include "menus/ResourceTier.h"
#include "model/Constants.h"

namespace zeltrix {

// A screen laid out in fractions of the height draws its pieces at this scale: 1 down to
// 3:2, then the height's share of a 3:2 one. Its gaps then shrink no faster than its
// pieces, so what is clear at 3:2 stays clear on every wider window.
inline float shortWindowScale() {
    return std::min(1.0f, Constants::screenSize().height / kDesignReferenceSize.height);
}

}  // namespace zeltrix
