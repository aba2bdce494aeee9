#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zeltrix {

// MT19937 (Matsumoto and Nishimura, 1998) with its standard tempering. Seeded by
// seed(s) (init_genrand) or seedWithArray (init_by_array), its outputs are the published
// reference sequences; a default-constructed generator is seeded with 5489.
class MersenneTwister {
public:
    static constexpr std::size_t kStateSize = 624;

    MersenneTwister() { seed(5489u); }

    void seed(std::uint32_t s);
    void seedWithArray(const std::uint32_t* key, std::size_t length);
    std::uint32_t next();
    // The whole state: the words and the position of the next output in them.
    const std::array<std::uint32_t, kStateSize>& stateWords() const { return state_; }
    std::size_t position() const { return index_; }

private:
    void twist();

    std::array<std::uint32_t, kStateSize> state_{};
    std::size_t index_ = kStateSize;
};

}  // namespace zeltrix
