/*
 * Locates files in the generated tier directories and reads them as raw bytes, as a PNG size or as
 * decoded pixels. Failure shows in the result: an empty vector, a zero size, or ok() being false.
 * Check these before indexing the bytes or asking a Picture for pixels.
 */
#pragma once

// Reading the generated resources: tiers, raw bytes, PNG headers and pixels.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace assets_test {

struct Tier {
    const char* name;
    int scale;
};

inline constexpr std::array<Tier, 3> kTiers = {{{"small", 1}, {"medium", 2}, {"high", 4}}};

inline std::filesystem::path resources() {
    return ZELTRIX_TEST_RESOURCES;
}

inline std::filesystem::path tierFile(const Tier& tier, const std::string& name) {
    return resources() / tier.name / name;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk; zero when the file is not a PNG.
inline PngSize pngSize(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> b = readBytes(file);
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk length at 8, its type at 12, the width at 16
    // and the height at 20.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        return {};
    }
    // PNG stores numbers high byte first: 00 00 01 40 gives 320.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    return {be32(16), be32(20)};
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// A loaded picture with straight (not premultiplied) channels in [0, 255].
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str())) {
        // On failure cairo returns an error surface rather than null, so these queries are valid
        // before the status is known.
        const cairo_format_t format = cairo_image_surface_get_format(surface_.get());
        opaque_ = format == CAIRO_FORMAT_RGB24;  // cairo loads a PNG without alpha so
        ok_ = cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS &&
              (format == CAIRO_FORMAT_ARGB32 || opaque_);
        if (ok_) {
            cairo_surface_flush(surface_.get());
        }
    }
    bool ok() const { return ok_; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // In RGB24 the top byte is undefined, so an opaque picture reports 255 without reading it.
    int alpha(int x, int y) const { return opaque_ ? 255 : static_cast<int>(pixel(x, y) >> 24); }
    // Channel 0 red, 1 green, 2 blue, un-premultiplied.
    int channel(int x, int y, int c) const {
        const std::uint32_t p = pixel(x, y);
        const int a = alpha(x, y);
        if (a == 0) {
            return 0;
        }
        // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128.
        const int v = static_cast<int>((p >> (16 - 8 * c)) & 0xffu);
        return std::min(255, (v * 255 + a / 2) / a);
    }
    std::uint32_t pixel(int x, int y) const {
        // The stride is in bytes and may exceed 4 * width, so the row is found on the byte pointer
        // before x counts whole pixels. Neither x nor y is range-checked.
        const auto* row = cairo_image_surface_get_data(surface_.get()) +
                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

private:
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    bool ok_ = false;
    bool opaque_ = false;
};

}  // namespace assets_test
