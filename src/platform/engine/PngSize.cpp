/*
 * Reads the first 24 bytes of a file, checks that they open a PNG, and takes the picture's size
 * from them.
 */
#include "platform/engine/PngSize.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {

std::optional<PngSize> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // Fails for a file that did not open as well as for one shorter than 24 bytes.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Bytes 8 to 11, the chunk length, are not checked.
    if (!std::equal(signature, signature + 8, header) || !std::equal(header + 12, header + 16, "IHDR")) {
        return std::nullopt;
    }
    // The high byte comes first: 00 00 02 80 gives 2 * 256 + 128 = 640.
    auto be32 = [](const unsigned char* p) {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    };
    const std::uint32_t w = be32(header + 16);
    const std::uint32_t h = be32(header + 20);
    // PNG limits dimensions to 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
