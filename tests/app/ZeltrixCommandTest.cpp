#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the built command with the given environment and arguments; returns its exit code.
int run(const std::string& environment, const std::string& arguments,
        const std::string& output = "/dev/null") {
    const std::string command =
        "env " + environment + " '" ZELTRIX_EXECUTABLE "' " + arguments + " >'" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

class ZeltrixCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zeltrix-command-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

TEST_F(ZeltrixCommandTest, ExitCodesForHelpVersionBadOptionsAndNoDisplay) {
    const std::string out = (dir / "out.txt").string();
    EXPECT_EQ(run("", "--help", out), 0);
    EXPECT_NE(contents(out).find("--screenshot FILE"), std::string::npos);
    EXPECT_EQ(run("", "--version", out), 0);
    EXPECT_EQ(contents(out).rfind("zeltrix ", 0), 0u);

    EXPECT_EQ(run("", "--windowed 12", out), 2);
    EXPECT_NE(contents(out).find("usage: zeltrix"), std::string::npos);
    EXPECT_EQ(run("", "--no-such-option"), 2);
    EXPECT_EQ(run("", "extra"), 2);

    EXPECT_EQ(run("", "--resources '" + (dir / "missing").string() + "'", out), 1);
    EXPECT_NE(contents(out).find("does not exist"), std::string::npos);

    EXPECT_EQ(run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", "", out), 1);
    EXPECT_NE(contents(out).find("zeltrix: no display"), std::string::npos) << contents(out);
}

// SDL's dummy driver: a window without a display, drawn by the software renderer, and no GL
// driver whose leaks at exit AddressSanitizer would report.
TEST_F(ZeltrixCommandTest, ScreenshotRunWritesAPngOfTheWindowAndExits) {
    const std::filesystem::path shot = dir / "shot.png";
    ASSERT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--windowed 480x320 --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                      shot.string() + "' --screenshot-at 0.2"),
              0);
    const std::string png = contents(shot);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(png, 16), 480u);
    EXPECT_EQ(bigEndian(png, 20), 320u);

    // A folder that cannot take the file: the run ends with an error instead of running on.
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--screenshot '" + (dir / "no" / "such" / "x.png").string() + "' --screenshot-at 0"),
              1);
}

}  // namespace
