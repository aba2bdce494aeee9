#pragma once

#include <cstdint>

namespace zeltrix {

// The generator for what only the eye sees (a power-up icon's spin sense): an MT19937 of
// its own, apart from RandomSeed's, so what is drawn never moves the match's sequence and a
// headless replay draws exactly what the window drew. Seeded once from the random device on
// first use; seedWith fixes it for tests. Main thread only.
class PresentationRandom {
public:
    static void seedWith(std::uint32_t seed);
    // Each of a..b equally likely, as RandomSeed::next(int, int) maps it; b < a gives a.
    static int nextInt(int a, int b);
};

}  // namespace zeltrix
