#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeltrix {

// Little-endian fixed-width numbers, LEB128 varints and raw bytes, appended to a string: the
// writing side of ByteReader.
class ByteWriter {
public:
    void byte(std::uint32_t value) { out_.push_back(static_cast<char>(value & 0xffu)); }
    void fixed(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            byte(static_cast<std::uint32_t>(value >> (8 * i)));
        }
    }
    void real(float value) { fixed(std::bit_cast<std::uint32_t>(value), 4); }
    void varint(std::uint32_t value) {
        while (value >= 0x80u) {
            byte((value & 0x7fu) | 0x80u);
            value >>= 7;
        }
        byte(value);
    }
    void text(std::string_view value) { out_.append(value); }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

}  // namespace zeltrix
