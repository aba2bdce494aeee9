#pragma once

#include <optional>
#include <string>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk a PNG file must start with, read without decoding the
// picture; nothing when the file cannot be read or does not start as a PNG does.
std::optional<PngSize> readPngSize(const std::string& path);

}  // namespace engine
