#pragma once

namespace zeltrix {

// Comparisons with an absolute tolerance of 2^-23 (single-precision machine epsilon),
// whatever the size of the values.
inline constexpr float kFloatTolerance = 1.1920928955078125e-7f;

bool floatEqual(float a, float b);
bool floatLessEqual(float a, float b);
bool floatGreaterEqual(float a, float b);

}  // namespace zeltrix
