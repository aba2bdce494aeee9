/*
 * Looks up files, fonts and contents in a temporary folder tree. Search paths are tried in order
 * and the first one holding a regular file wins; a failed lookup gives an empty string. Reading
 * gives an empty optional instead, both for a missing file and for one above the limit.
 */
#include <gtest/gtest.h>

#include "platform/engine/FileUtils.h"
#include "support/TempDir.h"

using engine::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    TempDir dir;
    FileUtils files;
};

TEST_F(FileUtilsTest, FirstExistingMatchAlongTheSearchPathsWins) {
    dir.write("medium/a.png", "m");
    dir.write("small/a.png", "s");
    dir.write("small/b.png", "s");
    // A folder with an image's name, to show that existing is not enough for a match.
    std::filesystem::create_directories(dir.file("medium/folder.png"));
    files.setSearchPaths({dir.file("medium"), dir.file("small")});

    EXPECT_EQ(files.fullPathForFilename("a.png"), dir.file("medium/a.png"));
    EXPECT_EQ(files.fullPathForFilename("b.png"), dir.file("small/b.png"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_EQ(files.fullPathForFilename("folder.png"), "") << "a folder is not a file";
    // A full path is taken as it is: the small copy comes back although medium is searched first.
    EXPECT_EQ(files.fullPathForFilename(dir.file("small/a.png")), dir.file("small/a.png"));
    EXPECT_EQ(files.fullPathForFilename(dir.file("small/none.png")), "");

    // The flag puts the folder in front. It was already listed second, so it moves and the count
    // stays at two.
    files.addSearchPath(dir.file("small"), true);
    EXPECT_EQ(files.fullPathForFilename("a.png"), dir.file("small/a.png"));
    EXPECT_EQ(files.getSearchPaths().size(), 2u) << "a folder already listed is not added twice";
    EXPECT_TRUE(files.isDirectory(dir.file("medium")));
    EXPECT_FALSE(files.isDirectory(dir.file("medium/a.png")));
    EXPECT_TRUE(files.fileExists(dir.file("medium/a.png")));
}

TEST_F(FileUtilsTest, FontsAreFoundByFileNameOrByFaceName) {
    dir.write("small/Arial Rounded Bold.ttf", "f");
    dir.write("small/Arial Rounded MT Bold.ttf", "f");
    dir.write("small/Arial.ttf", "f");
    files.addSearchPath(dir.file("small"));
    // A name may come with or without its extension. "Arial" must match whole, as two longer names
    // begin with it.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial Rounded Bold.ttf", "small/Arial Rounded Bold.ttf"},
        {"Arial Rounded MT Bold", "small/Arial Rounded MT Bold.ttf"},
        {"Arial", "small/Arial.ttf"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files.fullPathForFontName(name), dir.file(expected)) << name;
    }
    EXPECT_EQ(files.fullPathForFontName("Helvetica"), "");
}

TEST_F(FileUtilsTest, ContentsAreReadUpToALimit) {
    const std::string path = dir.write("data.txt", "12345");
    // The limit is inclusive: five bytes pass a limit of 5, and a limit of 4 gives nothing rather
    // than the first four bytes.
    EXPECT_EQ(files.getContents(path, 5), "12345");
    EXPECT_FALSE(files.getContents(path, 4).has_value());
    EXPECT_FALSE(files.getContents(dir.file("none.txt"), 100).has_value());
    // The folder keeps its trailing slash, so a file name can be appended directly.
    EXPECT_EQ(FileUtils::directoryOf(path), dir.path() + "/");
    EXPECT_EQ(FileUtils::directoryOf("bare.fnt"), "");
}
