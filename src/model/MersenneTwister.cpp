/*
 * Fills a 624-word state from a seed or a key, then hands it out word by word. next renews the
 * whole state through twist once index_ reaches the end, so seeding sets index_ to kStateSize to
 * force that before the first output. The results depend on unsigned arithmetic wrapping modulo
 * 2^32.
 */
#include "model/MersenneTwister.h"

#include <algorithm>

namespace zeltrix {

namespace {

constexpr std::size_t kShift = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7fffffffu;

}  // namespace

void MersenneTwister::seed(std::uint32_t s) {
    state_[0] = s;
    for (std::size_t i = 1; i < kStateSize; ++i) {
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    }
    index_ = kStateSize;
}

void MersenneTwister::seedWithArray(const std::uint32_t* key, std::size_t length) {
    seed(19650218u);
    if (length == 0) {
        return;
    }
    std::size_t i = 1;
    std::size_t j = 0;
    // Runs at least 624 and at least length times, so every key word is mixed in; a shorter key
    // repeats.
    for (std::size_t k = std::max(kStateSize, length); k > 0; --k) {
        state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + key[j] +
                    static_cast<std::uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            // Each step reads the word before it, so word 0 must mirror the last word before i
            // returns to 1.
            state_[0] = state_[kStateSize - 1];
            i = 1;
        }
        if (j >= length) {
            j = 0;
        }
    }
    for (std::size_t k = kStateSize - 1; k > 0; --k) {
        state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) -
                    static_cast<std::uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            state_[0] = state_[kStateSize - 1];
            i = 1;
        }
    }
    state_[0] = 0x80000000u;  // a non-zero initial state is assured
    index_ = kStateSize;
}

void MersenneTwister::twist() {
    // Must ascend, as it works in place: from i = 227 on, the word 397 ahead wraps to one already
    // renewed.
    for (std::size_t i = 0; i < kStateSize; ++i) {
        const std::uint32_t y = (state_[i] & kUpperMask) | (state_[(i + 1) % kStateSize] & kLowerMask);
        state_[i] = state_[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrixA : 0u);
    }
    index_ = 0;
}

std::uint32_t MersenneTwister::next() {
    if (index_ >= kStateSize) {
        twist();
    }
    std::uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace zeltrix
