#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "com.brondel.zeltrix";

std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (const char c : path.string()) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// One `cmake --install` of this build tree into a fresh prefix, shared by the cases.
class InstallTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("zeltrix-install-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const std::string command = std::string(quoted(ZELTRIX_CMAKE_COMMAND)) + " --install " +
                                    quoted(ZELTRIX_BINARY_DIR) + " --prefix " + quoted(root_ / "first") +
                                    " > " + quoted(root_ / "install.log") + " 2>&1";
        installStatus_ = std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override { ASSERT_EQ(installStatus_, 0) << readText(root_ / "install.log"); }

    // Runs the installed game at `prefix` on SDL's dummy video driver until its first
    // picture is written; returns its exit status, with stderr in `errors`. Not the offscreen
    // driver: it loads the GL driver, whose leaks at exit AddressSanitizer would report.
    static int runInstalled(const fs::path& prefix, std::string& errors) {
        const fs::path shot = root_ / "shot.png";
        fs::remove(shot);
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    quoted(prefix / "bin" / "zeltrix") + " --data-dir " +
                                    quoted(root_ / "data") + " --screenshot " + quoted(shot) +
                                    " --screenshot-at 0.5 > /dev/null 2> " + quoted(root_ / "errors.txt");
        const int status = std::system(command.c_str());
        errors = readText(root_ / "errors.txt");
        return fs::is_regular_file(shot) ? status : -1;
    }

    static inline fs::path root_;
    static inline int installStatus_ = -1;
};

TEST_F(InstallTree, PutsEveryFileWhereTheDesktopLooks) {
    const fs::path prefix = root_ / "first";
    const fs::path game = prefix / "bin" / "zeltrix";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(readText(prefix / "share" / "applications" / (kAppId + ".desktop")),
              readText(fs::path(ZELTRIX_PACKAGING_DIR) / (kAppId + ".desktop")));
    EXPECT_EQ(readText(prefix / "share" / "metainfo" / (kAppId + ".metainfo.xml")),
              readText(fs::path(ZELTRIX_PACKAGING_DIR) / (kAppId + ".metainfo.xml")));
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(
            fs::is_regular_file(prefix / "share" / "icons" / "hicolor" / edge / "apps" / (kAppId + ".png")))
            << edge;
    }
    // The licences of the bundled fonts travel with them.
    const std::string copyright = readText(prefix / "share" / "doc" / "zeltrix" / "copyright");
    EXPECT_NE(copyright.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(copyright.find("Bitstream"), std::string::npos);
    for (const char* tier : {"small", "medium", "high"}) {
        const fs::path built = fs::path(ZELTRIX_BINARY_DIR) / "resources" / tier;
        const fs::path installed = prefix / "share" / "zeltrix" / "resources" / tier;
        ASSERT_TRUE(fs::is_directory(installed)) << tier;
        EXPECT_EQ(fileNames(installed), fileNames(built)) << tier;
    }
}

// The game finds its resources beside its executable, wherever the prefix ends up: moved
// to another folder it still starts cleanly, and a required picture taken out of that
// prefix stops the launch with a line naming it, so the pictures came from there and not
// from this build tree.
TEST_F(InstallTree, GameFindsTheResourcesOfItsOwnPrefix) {
    const fs::path moved = root_ / "moved";
    fs::remove_all(moved);
    fs::copy(root_ / "first", moved, fs::copy_options::recursive);
    std::string errors;
    ASSERT_EQ(runInstalled(moved, errors), 0) << errors;
    EXPECT_EQ(errors.find("not found"), std::string::npos) << errors;

    // The 960 x 640 window chooses the medium tier; the splash draws brondel.png first.
    fs::remove(moved / "share" / "zeltrix" / "resources" / "medium" / "brondel.png");
    EXPECT_NE(runInstalled(moved, errors), 0) << errors;
    EXPECT_NE(errors.find("brondel.png is missing"), std::string::npos) << errors;
}

}  // namespace
