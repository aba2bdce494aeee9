/*
 * Runs the asset generator again into a scratch directory and checks that each tier comes out byte
 * for byte equal to the one the build produced. A second test checks that bad arguments or absent
 * fonts end in a non-zero status. The fixture empties the scratch directory before and after a
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "assets/ResourceFiles.h"

namespace assets_test {
namespace {

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class GeneratorRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing a directory.
        out_ = std::filesystem::temp_directory_path() / ("zeltrix-assets-" + std::to_string(getpid()));
        std::filesystem::remove_all(out_);
    }
    void TearDown() override { std::filesystem::remove_all(out_); }

    int run(const std::string& arguments) {
        const std::string command =
            std::string("\"") + ZELTRIX_ASSETS_GENERATOR + "\" " + arguments + " 2>/dev/null";
        // This is the raw status from system(): 0 means success, but other values are not plain
        // exit codes.
        return std::system(command.c_str());
    }

    std::filesystem::path out_;
};

TEST_F(GeneratorRun, WritesTheSameBytesAsTheBuild) {
    ASSERT_EQ(run("--out \"" + out_.string() + "\""), 0);
    for (const Tier& tier : kTiers) {
        const auto built = resources() / tier.name;
        const auto again = out_ / tier.name;
        const std::vector<std::string> names = filesIn(built);
        // The names are compared first because readBytes gives an empty vector for a file it
        // cannot open.
        ASSERT_EQ(filesIn(again), names) << tier.name;
        for (const std::string& name : names) {
            EXPECT_TRUE(readBytes(built / name) == readBytes(again / name)) << tier.name << "/" << name;
        }
    }
}

TEST_F(GeneratorRun, FailsWithoutItsFontsOrWithBadArguments) {
    EXPECT_NE(run("--out \"" + out_.string() + "\" --fonts-from \"" + (out_ / "no-fonts").string() + "\""),
              0);
    EXPECT_FALSE(std::filesystem::exists(out_ / "small" / "Arial.ttf"));
    EXPECT_NE(run(""), 0);
    EXPECT_NE(run("--out"), 0);
    EXPECT_NE(run("--contact-sheet x.png --tier huge"), 0);
    EXPECT_NE(run("--bogus value"), 0);
}

}  // namespace
}  // namespace assets_test
