// Included first in every file of the browser build. Debian's emscripten ships a libc++
// older than the C++20 the game is written in; this supplies what the game uses of the
// difference, so that the sources stay plain C++20.
#pragma once

#include <bit>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
