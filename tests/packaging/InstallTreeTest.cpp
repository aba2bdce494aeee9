#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Files and links, dangling ones included.
std::set<std::string> entryNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_symlink() || entry.is_regular_file()) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

fs::path resourcesOf(const fs::path& prefix) {
    return prefix / ZELTRIX_INSTALL_DATADIR / "zeltrix" / "resources";
}

// One `cmake --install` of this build tree into a fresh prefix, shared by the cases.
class InstallTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("zeltrix-install-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        installStatus_ = install("", root_ / "first");
        // As a package build stages it: DESTDIR holds what will be /usr.
        stagedStatus_ = install(root_ / "stage", "/usr");
    }

    static int install(const fs::path& destdir, const fs::path& prefix) {
        const std::string command = (destdir.empty() ? "" : "DESTDIR=" + quoted(destdir) + " ") +
                                    quoted(ZELTRIX_CMAKE_COMMAND) + " --install " +
                                    quoted(ZELTRIX_BINARY_DIR) + " --prefix " + quoted(prefix) + " >> " +
                                    quoted(root_ / "install.log") + " 2>&1";
        return std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override {
        ASSERT_EQ(installStatus_, 0) << readText(root_ / "install.log");
        ASSERT_EQ(stagedStatus_, 0) << readText(root_ / "install.log");
    }

    // Runs the installed game at `prefix` on SDL's dummy video driver until its first
    // picture is written; returns its exit status, with stderr in `errors`. Not the offscreen
    // driver: it loads the GL driver, whose leaks at exit AddressSanitizer would report.
    static int runInstalled(const fs::path& prefix, std::string& errors) {
        const fs::path shot = root_ / "shot.png";
        fs::remove(shot);
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    quoted(prefix / ZELTRIX_INSTALL_BINDIR / "zeltrix") + " --data-dir " +
                                    quoted(root_ / "data") + " --screenshot " + quoted(shot) +
                                    " --screenshot-at 0.5 > /dev/null 2> " + quoted(root_ / "errors.txt");
        const int status = std::system(command.c_str());
        errors = readText(root_ / "errors.txt");
        return fs::is_regular_file(shot) ? status : -1;
    }

    static inline fs::path root_;
    static inline int installStatus_ = -1;
    static inline int stagedStatus_ = -1;
};

TEST_F(InstallTree, PutsEveryFileWhereTheDesktopLooks) {
    const fs::path prefix = root_ / "first";
    const fs::path share = prefix / ZELTRIX_INSTALL_DATADIR;
    const fs::path game = prefix / ZELTRIX_INSTALL_BINDIR / "zeltrix";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(readText(share / "applications" / (kAppId + ".desktop")),
              readText(fs::path(ZELTRIX_PACKAGING_DIR) / (kAppId + ".desktop")));
    EXPECT_EQ(readText(share / "metainfo" / (kAppId + ".metainfo.xml")),
              readText(fs::path(ZELTRIX_BINARY_DIR) / "packaging" / (kAppId + ".metainfo.xml")));
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / edge / "apps" / (kAppId + ".png")))
            << edge;
    }
    EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / (kAppId + ".svg")));
    EXPECT_TRUE(fs::is_regular_file(prefix / ZELTRIX_INSTALL_MANDIR / "man6" / "zeltrix.6.gz"));
    // Both packages carry the machine-readable copyright file and the changelog.
    for (const char* package : {"zeltrix", "zeltrix-data"}) {
        const fs::path doc = share / "doc" / package;
        EXPECT_EQ(readText(doc / "copyright")
                      .rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                             "copyright-format/1.0/\n",
                             0),
                  0u)
            << package;
        EXPECT_TRUE(fs::is_regular_file(doc / "changelog.gz")) << package;
    }
    for (const char* tier : {"small", "medium", "high"}) {
        const fs::path built = fs::path(ZELTRIX_BINARY_DIR) / "resources" / tier;
        ASSERT_TRUE(fs::is_directory(resourcesOf(prefix) / tier)) << tier;
        EXPECT_EQ(entryNames(resourcesOf(prefix) / tier), entryNames(built)) << tier;
    }
}

// Every resource is stored once: identical files of different tiers are links, and so are
// the fonts, which come from the system. Every link leads to a file.
TEST_F(InstallTree, StoresEachResourceOnceAndEveryLinkResolves) {
    std::map<std::string, fs::path> firstWithBytes;
    int fontLinks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resourcesOf(root_ / "first"))) {
        if (entry.is_symlink()) {
            EXPECT_TRUE(fs::is_regular_file(entry.path())) << entry.path() << " leads nowhere";
            fontLinks += entry.path().extension() == ".ttf" ? 1 : 0;
            continue;
        }
        if (!entry.is_regular_file()) {
            continue;
        }
        const auto [it, isNew] = firstWithBytes.emplace(readText(entry.path()), entry.path());
        EXPECT_TRUE(isNew) << entry.path() << " repeats " << it->second;
    }
    EXPECT_EQ(fontLinks, 9);
}

// In a package the links are relative where Debian asks for it: the tiers among themselves,
// and the fonts (/usr/share/zeltrix to /usr/share/fonts); read from /usr they reach files of
// the staged tree or the system's fonts.
TEST_F(InstallTree, StagedForUsrLinksRelativelyToTheSystemFonts) {
    const fs::path installed = fs::path("/usr") / ZELTRIX_INSTALL_DATADIR / "zeltrix" / "resources";
    const fs::path stage = root_ / "stage";
    int fontLinks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(stage / installed.relative_path())) {
        if (!entry.is_symlink()) {
            continue;
        }
        const fs::path target = fs::read_symlink(entry.path());
        EXPECT_TRUE(target.is_relative()) << entry.path() << " -> " << target;
        const fs::path logical =
            (installed / fs::relative(entry.path().parent_path(), stage / installed.relative_path()) / target)
                .lexically_normal();
        const bool inPackage = logical.string().starts_with(installed.string());
        const fs::path reached = inPackage ? stage / logical.relative_path() : logical;
        EXPECT_TRUE(fs::is_regular_file(reached)) << entry.path() << " -> " << target;
        if (!inPackage) {
            ++fontLinks;
            EXPECT_TRUE(logical.string().starts_with("/usr/share/fonts/")) << logical;
        }
    }
    EXPECT_EQ(fontLinks, 9);
}

// The game finds its resources beside its executable, wherever the prefix ends up: moved
// to another folder it still starts cleanly, and a required picture taken out of that
// prefix stops the launch with a line naming it, so the pictures came from there and not
// from this build tree.
TEST_F(InstallTree, GameFindsTheResourcesOfItsOwnPrefix) {
    const fs::path moved = root_ / "moved";
    fs::remove_all(moved);
    fs::copy(root_ / "first", moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::string errors;
    ASSERT_EQ(runInstalled(moved, errors), 0) << errors;
    EXPECT_EQ(errors.find("not found"), std::string::npos) << errors;

    // The 960 x 640 window chooses the medium tier; the splash draws brondel.png first.
    fs::remove(resourcesOf(moved) / "medium" / "brondel.png");
    EXPECT_NE(runInstalled(moved, errors), 0) << errors;
    EXPECT_NE(errors.find("brondel.png is missing"), std::string::npos) << errors;
}

}  // namespace
