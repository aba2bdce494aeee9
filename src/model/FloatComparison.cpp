/*
 * The two ordered comparisons widen a strict test by floatEqual, so nearly equal values pass both;
 * NaN fails all three.
 */
#include "model/FloatComparison.h"

namespace zeltrix {

bool floatEqual(float a, float b) {
    const float difference = a - b;
    return -kFloatTolerance <= difference && difference <= kFloatTolerance;
}

bool floatLessEqual(float a, float b) {
    return a < b || floatEqual(a, b);
}

bool floatGreaterEqual(float a, float b) {
    return a > b || floatEqual(a, b);
}

}  // namespace zeltrix
