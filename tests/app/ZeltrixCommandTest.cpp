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
    EXPECT_EQ(run("", "--match hard,hard", out), 2);
    EXPECT_NE(contents(out).find("--match takes four seat kinds"), std::string::npos);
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

TEST_F(ZeltrixCommandTest, HelpNamesTheSettingsFileAndEveryNewFlag) {
    const std::string out = (dir / "out.txt").string();
    ASSERT_EQ(run("", "--help --data-dir '" + (dir / "d").string() + "'", out), 0);
    const std::string help = contents(out);
    EXPECT_NE(help.find("Stored settings: " + (dir / "d" / "settings.ini").string() + "\n"),
              std::string::npos)
        << help;
    for (const char* flag :
         {"--match SEATS", "--autostart", "--demo", "--reset-settings", "--frame-times FILE"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    ASSERT_EQ(
        run("HOME='" + dir.string() + "' XDG_DATA_HOME='" + (dir / "xdg").string() + "'", "--help", out), 0);
    EXPECT_NE(contents(out).find("Stored settings: " + (dir / "xdg").string() + "/"), std::string::npos)
        << "the per-user folder of this machine: " << contents(out);
}

TEST_F(ZeltrixCommandTest, ResetSettingsRunsOnTheDefaultsAndKeepsTheOldFile) {
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    const std::string old = "DATA_PRIVACY_SCREEN_SHOWN=bool:true\nPOINTS_TO_VICTORY=int:4\n";
    std::ofstream(data / "settings.ini") << old;
    ASSERT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--reset-settings --data-dir '" + data.string() + "' --screenshot '" +
                      (dir / "s.png").string() + "' --screenshot-at 0.2"),
              0);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().filename().string().rfind("settings.ini.reset-", 0) == 0) {
            ++kept;
            EXPECT_EQ(contents(entry.path()), old);
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_NE(contents(data / "settings.ini"), old);
}

TEST_F(ZeltrixCommandTest, DemoRunWritesOneFrameDurationAndTriangleCountALine) {
    const std::filesystem::path frames = dir / "frames.txt";
    ASSERT_EQ(
        run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
            "--demo --windowed 480x320 --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                (dir / "s.png").string() + "' --screenshot-at 0.5 --frame-times '" + frames.string() + "'"),
        0);
    std::ifstream in(frames);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        EXPECT_EQ(line.find_first_not_of("0123456789 "), std::string::npos) << line;
        EXPECT_EQ(line.find(' ', space + 1), std::string::npos) << line;
        EXPECT_GT(std::stoul(line.substr(0, space)), 0u) << line;
        EXPECT_GT(std::stoul(line.substr(space + 1)), 0u) << "a match frame draws triangles: " << line;
    }
    // Half a second at 60 frames a second, give or take a slow start.
    EXPECT_GE(lines, 5);
    EXPECT_LE(lines, 60);

    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  "--data-dir '" + (dir / "data").string() + "' --screenshot '" + (dir / "s.png").string() +
                      "' --screenshot-at 0 --frame-times '" + (dir / "no" / "such" / "f.txt").string() + "'"),
              1)
        << "a log that cannot be written fails the run";
}

}  // namespace
