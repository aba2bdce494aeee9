#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/UserDefault.h"
#include "support/TempDir.h"

using engine::UserDefault;

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(UserDefault, ValuesPersistAcrossInstances) {
    TempDir dir;
    {
        UserDefault store(dir.path());
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);
        EXPECT_TRUE(store.getBoolForKey("SPEED_ACTIVATED", true));
        store.setIntegerForKey("POINTS_TO_VICTORY", -42);
        store.setBoolForKey("SPEED_ACTIVATED", false);
        store.setBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", true);
        ASSERT_TRUE(store.flush());
    }
    UserDefault reopened(dir.path());
    EXPECT_EQ(reopened.getIntegerForKey("POINTS_TO_VICTORY", 10), -42);
    EXPECT_FALSE(reopened.getBoolForKey("SPEED_ACTIVATED", true));
    EXPECT_TRUE(reopened.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", false));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
}

TEST(UserDefault, WrongTypesBadValuesAndUnknownEntriesReadAsDefaultAndAreKept) {
    TempDir dir;
    dir.write(UserDefault::kFileName,
              "# comment\r\n"
              "\n"
              "FLAG_AS_INT=int:1\n"
              "BAD_BOOL=bool:yes\n"
              "BAD_INT=int:12abc\n"
              "TOO_BIG=int:99999999999\n"
              "FUTURE=float:1.5\n"
              "GOOD=int:7\n");
    UserDefault store(dir.path());
    EXPECT_TRUE(store.getBoolForKey("FLAG_AS_INT", true));
    EXPECT_EQ(store.getIntegerForKey("FLAG_AS_INT", 3), 1);
    EXPECT_FALSE(store.getBoolForKey("BAD_BOOL", false));
    EXPECT_EQ(store.getIntegerForKey("BAD_INT", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("TOO_BIG", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("GOOD", 0), 7);

    store.setIntegerForKey("GOOD", 8);
    ASSERT_TRUE(store.flush());
    const std::string written = TempDir::read(dir.file(UserDefault::kFileName));
    EXPECT_NE(written.find("FUTURE=float:1.5\n"), std::string::npos);
    EXPECT_NE(written.find("BAD_BOOL=bool:yes\n"), std::string::npos);
    EXPECT_NE(written.find("GOOD=int:8\n"), std::string::npos);
}

TEST(UserDefault, KeysOutsideTheAllowedCharactersAreNeverStored) {
    TempDir dir;
    UserDefault store(dir.path());
    for (const std::string key : {"", "lower", "WITH SPACE", "A=B", "NEW\nLINE=int:1"}) {
        store.setIntegerForKey(key, 3);
        EXPECT_EQ(store.getIntegerForKey(key, 9), 9) << key;
    }
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(TempDir::read(dir.file(UserDefault::kFileName)), "");
}

TEST(UserDefault, UnparsableFileIsKeptAsideAndDefaultsApply) {
    const std::string binary("\x00\x01\xff\xfe garbage", 13);
    const std::vector<std::string> cases = {
        binary,
        "POINTS_TO_VICTORY=int:12\nCURVE_SPE",  // truncated mid-line
        "POINTS_TO_VICTORY=12\n",               // no type
        "points=int:3\n",                       // lower-case key
        std::string((1 << 20) + 10, 'A'),       // huge
    };
    for (const auto& content : cases) {
        TempDir dir;
        dir.write(UserDefault::kFileName, content);
        UserDefault store(dir.path());
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);

        const auto names = filesIn(dir.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind(std::string(UserDefault::kFileName) + ".corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(TempDir::read(dir.file(names[0])), content);

        store.setIntegerForKey("CURVE_SPEED", 4);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(UserDefault(dir.path()).getIntegerForKey("CURVE_SPEED", 5), 4);
    }
}

TEST(UserDefault, SecondCorruptFileDoesNotOverwriteTheFirstKeptAside) {
    TempDir dir;
    dir.write(UserDefault::kFileName, "first broken");
    UserDefault first(dir.path());
    dir.write(UserDefault::kFileName, "second broken");
    UserDefault second(dir.path());
    const auto names = filesIn(dir.path());
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> contents = {TempDir::read(dir.file(names[0])),
                                         TempDir::read(dir.file(names[1]))};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST(UserDefault, FailedWriteKeepsOldContentLeavesNoTemporaryAndSaysSoOnce) {
    TempDir dir;
    {
        UserDefault store(dir.path());
        store.setIntegerForKey("CURVE_RADIUS", 3);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = TempDir::read(dir.file(UserDefault::kFileName));

    UserDefault store(dir.path());
    store.setIntegerForKey("CURVE_RADIUS", 9);
    for (int i = 0; i < 100; ++i) {
        store.setIntegerForKey("FILLER_" + std::to_string(i), i);
    }
    // A file size limit makes the write itself fail part-way, for root as well.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    testing::internal::CaptureStderr();
    const bool firstFlush = store.flush();
    const bool secondFlush = store.flush();
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(firstFlush);
    EXPECT_FALSE(secondFlush);
    EXPECT_NE(said.find("cannot be saved"), std::string::npos);
    EXPECT_EQ(said.find("cannot be saved"), said.rfind("cannot be saved")) << "said more than once";
    EXPECT_EQ(store.getIntegerForKey("CURVE_RADIUS", 5), 9);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
    EXPECT_EQ(TempDir::read(dir.file(UserDefault::kFileName)), before);
    EXPECT_EQ(UserDefault(dir.path()).getIntegerForKey("CURVE_RADIUS", 5), 3);
}

TEST(UserDefault, FolderThatIsAFileReportsFailure) {
    TempDir dir;
    const std::string notAFolder = dir.write("plain-file", "x");
    UserDefault store(notAFolder);
    store.setBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", false));
    EXPECT_EQ(TempDir::read(notAFolder), "x");
}

TEST(UserDefault, StoreWithoutFolderKeepsValuesInMemory) {
    UserDefault store;
    store.setIntegerForKey("CURVE_SPEED", 2);
    EXPECT_EQ(store.getIntegerForKey("CURVE_SPEED", 5), 2);
    EXPECT_FALSE(store.flush());
}
