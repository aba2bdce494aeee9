#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::testing {

// A valid RGBA PNG of the given size, all pixels transparent, stored without compression.
inline std::string pngOfSize(std::uint32_t width, std::uint32_t height) {
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t crc = 0xffffffffu;
        for (unsigned char c : bytes) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) {
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            }
        }
        return crc ^ 0xffffffffu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    // Each row: filter byte 0, then 4 zero bytes per pixel.
    const std::string raw(static_cast<std::size_t>(height) * (1 + 4 * width), '\0');
    std::string zlib = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(n & 0xff);
        zlib += static_cast<char>(n >> 8);
        zlib += static_cast<char>(~n & 0xff);
        zlib += static_cast<char>((~n >> 8) & 0xff);
        zlib += raw.substr(at, n);
        if (last) {
            break;
        }
    }
    zlib += be32((b << 16) | a);
    const std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) +
           chunk("IEND", "");
}

// Every case gets a fresh engine on a headless backend (480 × 320 design units, one pixel
// per unit), a running empty scene, and the case's temporary folder as the only asset search
// path.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({assets_});
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
    }
    // Before the fixture's own members go (the harness resets again as it goes).
    void TearDown() override { engine::test::resetEngineSingletons(); }

    void writePicture(const std::string& name, std::uint32_t width, std::uint32_t height) const {
        std::ofstream(assets_ + "/" + name, std::ios::binary) << pngOfSize(width, height);
    }

    // Frames of one 1/60 s step each.
    void step(int frames = 1) { harness_.step(frames); }

    engine::test::HeadlessEngine harness_;
    std::string assets_ = harness_.folder().path();
    engine::HeadlessBackend* backend_ = harness_.backend();
    engine::Director* director_ = harness_.director();
    engine::Scene* scene_ = nullptr;
};

}  // namespace zeltrix::testing
