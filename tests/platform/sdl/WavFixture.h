#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

// A WAV file of 16-bit mono PCM; its path.
inline std::string writeWav(const std::filesystem::path& path, std::uint32_t rate,
                            const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (const std::int16_t sample : samples) {
        u16(static_cast<std::uint16_t>(sample));
    }
    return path.string();
}

// A second of a quiet square wave at 22050 frames a second.
inline std::string writeWav(const std::filesystem::path& path) {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 50) % 2 != 0 ? 2000 : -2000;
    }
    return writeWav(path, 22050, samples);
}

// A folder of its own for a test's sound files, with a second of square wave in it (wav_),
// gone after the test.
class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zeltrix-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        wav_ = writeWav(dir_ / "beep.wav");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
    std::string wav_;
};

}  // namespace engine::test
