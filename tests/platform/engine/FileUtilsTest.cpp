/*
 * Checks file and font lookup along an ordered list of folders, and reads with a size limit, using
 * real files in a temporary folder. A case writes its files through dir_, lists folders in files_
 * and compares full paths. A failed lookup gives an empty string, while a failed read gives an
 * empty optional.
 */
#include <gtest/gtest.h>

#include "platform/engine/FileUtils.h"
#include "support/TempDir.h"

using engine::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    TempDir dir_;
    FileUtils files_;
};

TEST_F(FileUtilsTest, FirstExistingMatchAlongTheSearchPathsWins) {
    dir_.write("medium/a.png", "m");
    // a.png exists in both folders, so the order of the list decides; b.png exists in the second
    // alone and shows that the search goes on.
    dir_.write("small/a.png", "s");
    dir_.write("small/b.png", "s");
    std::filesystem::create_directories(dir_.file("medium/folder.png"));
    files_.setSearchPaths({dir_.file("medium"), dir_.file("small")});

    EXPECT_EQ(files_.fullPathForFilename("a.png"), dir_.file("medium/a.png"));
    EXPECT_EQ(files_.fullPathForFilename("b.png"), dir_.file("small/b.png"));
    EXPECT_EQ(files_.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files_.fullPathForFilename(""), "");
    EXPECT_EQ(files_.fullPathForFilename("folder.png"), "") << "a folder is not a file";
    EXPECT_EQ(files_.fullPathForFilename(dir_.file("small/a.png")), dir_.file("small/a.png"));
    EXPECT_EQ(files_.fullPathForFilename(dir_.file("small/none.png")), "");

    // The flag puts the folder first, even one already listed: the order becomes small, medium,
    // and a.png now comes from small.
    files_.addSearchPath(dir_.file("small"), true);
    EXPECT_EQ(files_.fullPathForFilename("a.png"), dir_.file("small/a.png"));
    EXPECT_EQ(files_.getSearchPaths().size(), 2u) << "a folder already listed is not added twice";
    EXPECT_TRUE(files_.isDirectory(dir_.file("medium")));
    EXPECT_FALSE(files_.isDirectory(dir_.file("medium/a.png")));
    EXPECT_TRUE(files_.fileExists(dir_.file("medium/a.png")));
}

TEST_F(FileUtilsTest, FontsAreFoundByFileNameOrByFaceName) {
    dir_.write("small/Arial Rounded Bold.ttf", "f");
    dir_.write("small/Arial Rounded MT Bold.ttf", "f");
    dir_.write("small/Arial.ttf", "f");
    files_.addSearchPath(dir_.file("small"));
    // A name with its extension is taken as a file name; "Arial" has none and finds Arial.ttf, not
    // one of the longer names that start the same way.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial Rounded Bold.ttf", "small/Arial Rounded Bold.ttf"},
        {"Arial Rounded MT Bold", "small/Arial Rounded MT Bold.ttf"},
        {"Arial", "small/Arial.ttf"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files_.fullPathForFontName(name), dir_.file(expected)) << name;
    }
    EXPECT_EQ(files_.fullPathForFontName("Helvetica"), "");
}

TEST_F(FileUtilsTest, ContentsAreReadUpToALimit) {
    const std::string path = dir_.write("data.txt", "12345");
    EXPECT_EQ(files_.getContents(path, 5), "12345");
    // The limit is inclusive: 5 bytes pass a limit of 5, while a limit of 4 gives nothing at all,
    // not the first 4 bytes.
    EXPECT_FALSE(files_.getContents(path, 4).has_value());
    EXPECT_FALSE(files_.getContents(dir_.file("none.txt"), 100).has_value());
    EXPECT_EQ(FileUtils::directoryOf(path), dir_.path() + "/");
    EXPECT_EQ(FileUtils::directoryOf("bare.fnt"), "");
}
