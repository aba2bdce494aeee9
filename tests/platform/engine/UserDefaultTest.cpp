/*
 * Checks a store of settings that reads one text file when it is constructed and writes it back on
 * flush. An entry is a line of the form KEY=type:value, and a getter falls back to the caller's
 * default when the key is absent, has another type or holds a value that cannot be read. The tests
 * look at the getters and also at the raw text and the file names left in the folder, because what
 * a save preserves matters as much as what it changes. A second store on the same folder plays the
 * next start, or another game running at the same time.
 */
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

// Sorted, because directory_iterator promises no order. Folders are listed too. Tests compare the
// whole list, so a temporary or copy left behind makes them fail.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// rfind with position 0 can match only at the start, so this is a prefix test; the part after the
// dash is left open.
bool isKeptAside(const std::string& name) {
    return name.rfind(std::string(UserDefault::kFileName) + ".corrupt-", 0) == 0;
}

// Keeps zero bytes inside a literal, where the std::string constructor for a const char* would
// stop at the first. N counts the terminating zero too: "\x00\x01" has N = 3 and gives 2 bytes.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

}  // namespace

TEST(UserDefault, ValuesPersistAcrossInstances) {
    TempDir dir;
    {
        UserDefault store(dir.path());
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);
        EXPECT_TRUE(store.getBoolForKey("SPEED_ACTIVATED", true));
        // Each value differs from the default it is read back with below, so a lost entry cannot
        // pass for a stored one.
        store.setIntegerForKey("POINTS_TO_VICTORY", -42);
        store.setBoolForKey("SPEED_ACTIVATED", false);
        store.setBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", true);
        ASSERT_TRUE(store.flush());
    }
    UserDefault reopened(dir.path());
    EXPECT_EQ(reopened.getIntegerForKey("POINTS_TO_VICTORY", 10), -42);
    EXPECT_FALSE(reopened.getBoolForKey("SPEED_ACTIVATED", true));
    EXPECT_TRUE(reopened.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", false));
    // The save must leave the settings file alone in the folder, with no temporary beside it.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
}

TEST(UserDefault, WrongTypesBadValuesAndUnknownEntriesReadAsDefaultAndAreKept) {
    TempDir dir;
    // These entries all have the KEY=type:value form, which is why they are kept even where the
    // value is of no use: digits followed by letters, a number too large for a 32-bit int, and a
    // type the getters here do not ask for.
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
    // The entry itself is fine and reads as 1 once it is asked for with its own type.
    EXPECT_EQ(store.getIntegerForKey("FLAG_AS_INT", 3), 1);
    EXPECT_FALSE(store.getBoolForKey("BAD_BOOL", false));
    EXPECT_EQ(store.getIntegerForKey("BAD_INT", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("TOO_BIG", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("GOOD", 0), 7);

    // A changed value gives the save something to write; the entries that the getters refused must
    // still be in the file afterwards.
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
    // The last key shows what is at stake: written as it stands, its newline would split it and
    // put a line of its own, starting with LINE=int:1, into the file.
    for (const std::string key : {"", "lower", "WITH SPACE", "A=B", "NEW\nLINE=int:1"}) {
        store.setIntegerForKey(key, 3);
        EXPECT_EQ(store.getIntegerForKey(key, 9), 9) << key;
    }
    // Refusing a key is not a failed save, so flush still reports success.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(TempDir::read(dir.file(UserDefault::kFileName)), "");
}

// A file edited by hand: each line that cannot be read is skipped alone, named by its
// number in one line; the rest keeps its values. Only then is a copy of the file as it was
// kept aside, and the file is written again without the skipped lines.
TEST(UserDefault, EachBadLineIsSkippedAloneAndOnlyThenIsACopyKeptAside) {
    struct Case {
        const char* what;
        std::string content;
        int points;           // POINTS_TO_VICTORY read with default 10
        int radius;           // CURVE_RADIUS read with default 5
        const char* skipped;  // the message's list, or nullptr when nothing is skipped
        // What the file holds after loading; looked at only when something is skipped, since
        // otherwise the file must still equal content.
        std::string rewritten;
    };
    const Case cases[] = {
        {"byte-order mark and a last line without newline",
         "\xEF\xBB\xBFPOINTS_TO_VICTORY=int:12\nCURVE_RADIUS=int:6", 12, 6, nullptr, ""},
        {"tab and accent in a comment, blank lines, CRLF",
         "# r\xC3\xA9glages\tdu jeu\r\n\r\nPOINTS_TO_VICTORY=int:12\r\n", 12, 5, nullptr, ""},
        {"spaces around key and type", "POINTS_TO_VICTORY = int:12\n\tCURVE_RADIUS\t= int :6\n", 12, 6,
         nullptr, ""},
        {"section header, lower-case key, no type",
         "[zeltrix]\nPOINTS_TO_VICTORY=int:12\npoints=int:3\nCURVE_SPEED=4\nCURVE_RADIUS=int:6\n", 12, 6,
         "lines 1, 3 and 4", "POINTS_TO_VICTORY=int:12\nCURVE_RADIUS=int:6\n"},
        {"last line cut mid-entry", "POINTS_TO_VICTORY=int:12\nCURVE_RAD", 12, 5, "line 2",
         "POINTS_TO_VICTORY=int:12\n"},
        {"binary", bytes("\x00\x01\xff\xfe garbage\nCURVE_RADIUS=int:7\n"), 10, 7, "line 1",
         "CURVE_RADIUS=int:7\n"},
        {"a control character in a value", "POINTS_TO_VICTORY=int:1\x01\n# kept\n", 10, 5, "line 1",
         "# kept\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write(UserDefault::kFileName, c.content);
        // The file is read in the constructor, so the capture surrounds that alone.
        testing::internal::CaptureStderr();
        UserDefault store(dir.path());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), c.points);
        EXPECT_EQ(store.getIntegerForKey("CURVE_RADIUS", 5), c.radius);

        const auto names = filesIn(dir.path());
        if (c.skipped == nullptr) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(names, std::vector<std::string>{UserDefault::kFileName});
            // Loading by itself must not tidy the file: the byte-order mark, the CRLF ends and a
            // missing last newline all stay.
            EXPECT_EQ(TempDir::read(file), c.content);
        } else {
            EXPECT_NE(said.find(file + ": " + c.skipped + " skipped"), std::string::npos) << said;
            // The first newline is also the last character, so the message is one complete line.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
            // The settings file's name is a prefix of the copy's name and therefore sorts first,
            // which makes names[1] the copy.
            ASSERT_EQ(names.size(), 2u);
            ASSERT_TRUE(isKeptAside(names[1])) << names[1];
            EXPECT_NE(said.find("kept as " + dir.file(names[1])), std::string::npos) << said;
            // The copy holds the file as it was before the rewrite, skipped lines included.
            EXPECT_EQ(TempDir::read(dir.file(names[1])), c.content);
            EXPECT_EQ(TempDir::read(file), c.rewritten);
            testing::internal::CaptureStderr();
            UserDefault again(dir.path());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the rewritten file reads cleanly";
        }
    }
}

TEST(UserDefault, SavingKeepsCommentsBlankLinesAndTheOrderOfTheFile) {
    TempDir dir;
    const std::string today = "DATA_PRIVACY_SCREEN_SHOWN=bool:true\nPOINTS_TO_VICTORY=int:4\n";
    const std::string file = dir.write(UserDefault::kFileName, today);
    {
        UserDefault store(dir.path());
        store.setBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", true);  // unchanged
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempDir::read(file), today) << "a file as the game writes it reads and writes the same";
    }
    dir.write(UserDefault::kFileName,
              "# my settings\n\nPOINTS_TO_VICTORY=int:4\n  # speed next\nCURVE_SPEED=int:2\n\n");
    UserDefault store(dir.path());
    // One key that the file has and one that it lacks: CURVE_SPEED changes in its own line, while
    // CURVE_RADIUS is added at the end, after the trailing blank line.
    store.setIntegerForKey("CURVE_SPEED", 9);
    store.setIntegerForKey("CURVE_RADIUS", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(TempDir::read(file),
              "# my settings\n\nPOINTS_TO_VICTORY=int:4\n  # speed "
              "next\nCURVE_SPEED=int:9\n\nCURVE_RADIUS=int:3\n");
}

// Two games on one folder: each save writes only what that game changed, onto the file as
// the other one left it.
TEST(UserDefault, SavesOfTwoStoresOnOneFolderKeepEachOthersChanges) {
    TempDir dir;
    dir.write(UserDefault::kFileName, "POINTS_TO_VICTORY=int:10\nCURVE_SPEED=int:5\n");
    // Both stores read the file before either of them saves, so each is out of date once the other
    // has saved.
    UserDefault first(dir.path());
    UserDefault second(dir.path());
    first.setIntegerForKey("POINTS_TO_VICTORY", 42);
    ASSERT_TRUE(first.flush());
    // second read POINTS_TO_VICTORY as 10. Were it to write out all it holds, first's 42 would be
    // undone.
    second.setIntegerForKey("CURVE_SPEED", 3);
    second.setBoolForKey("SPEED_ACTIVATED", false);
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(second.getIntegerForKey("POINTS_TO_VICTORY", 0), 42) << "the save read the other's change";
    // The same in the other direction: first has not yet seen CURVE_SPEED=3 or SPEED_ACTIVATED and
    // must not drop them.
    first.setIntegerForKey("CURVE_RADIUS", 2);
    ASSERT_TRUE(first.flush());

    UserDefault reopened(dir.path());
    EXPECT_EQ(reopened.getIntegerForKey("POINTS_TO_VICTORY", 0), 42);
    EXPECT_EQ(reopened.getIntegerForKey("CURVE_SPEED", 0), 3);
    EXPECT_FALSE(reopened.getBoolForKey("SPEED_ACTIVATED", true));
    EXPECT_EQ(reopened.getIntegerForKey("CURVE_RADIUS", 0), 2);
}

// What a save killed midway leaves goes at the next start; look-alikes stay.
TEST(UserDefault, LoadingRemovesTheTemporariesOfKilledSavesOnly) {
    TempDir dir;
    dir.write(UserDefault::kFileName, "CURVE_SPEED=int:3\n");
    for (const char* stale : {"settings.ini.tmp-a1B2c3", "settings.ini.tmp-ZZZZZZ"}) {
        // Cut in the middle of an entry, as an interrupted write would leave it. The value read
        // below has to come from the settings file.
        dir.write(stale, "CURVE_SPEED=int:");
    }
    // A temporary is recognised by the settings file's own name, then ".tmp-" and exactly six
    // letters or digits. Here one name belongs to another file, abc is too short, a1B2c3d too
    // long, and a.b-c_ has six characters but not the right kind.
    const std::vector<std::string> others = {"notes.txt", "other.ini.tmp-a1B2c3", "settings.ini.tmp-abc",
                                             "settings.ini.tmp-a1B2c3d", "settings.ini.tmp-a.b-c_"};
    for (const std::string& name : others) {
        dir.write(name, "x");
    }
    // The name fits the pattern, but this is a folder and has to stay.
    std::filesystem::create_directory(dir.file("settings.ini.tmp-FOLDER"));

    UserDefault store(dir.path());
    EXPECT_EQ(store.getIntegerForKey("CURVE_SPEED", 5), 3);
    std::vector<std::string> expected = others;
    expected.emplace_back(UserDefault::kFileName);
    expected.emplace_back("settings.ini.tmp-FOLDER");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST(UserDefault, SecondCorruptFileDoesNotOverwriteTheFirstKeptAside) {
    TempDir dir;
    dir.write(UserDefault::kFileName, "first broken");
    // Constructing the store is enough to keep the copy and rewrite the file. The next write then
    // puts new damage in its place, whose copy needs a different name.
    UserDefault first(dir.path());
    dir.write(UserDefault::kFileName, "second broken");
    UserDefault second(dir.path());
    // The names of the copies are not predicted, so their contents are compared, sorted because
    // the names need not tell which came first.
    std::vector<std::string> contents;
    for (const std::string& name : filesIn(dir.path())) {
        if (isKeptAside(name)) {
            contents.push_back(TempDir::read(dir.file(name)));
        }
    }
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
    // Enough entries to pass the 64-byte limit set below: "FILLER_0=int:0" with its newline takes
    // 15 bytes, so five such lines already make 75.
    for (int i = 0; i < 100; ++i) {
        store.setIntegerForKey("FILLER_" + std::to_string(i), i);
    }
    // A file size limit makes the write itself fail part-way, for root as well.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    // The old limit is saved because it holds for the whole process, later tests included.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    testing::internal::CaptureStderr();
    // The results are checked after the limit is lifted, because a failed expectation prints, and
    // output sent to a file would meet the limit as well.
    const bool firstFlush = store.flush();
    const bool secondFlush = store.flush();
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(firstFlush);
    EXPECT_FALSE(secondFlush);
    EXPECT_NE(said.find("cannot be saved"), std::string::npos);
    // The first and the last occurrence are the same one, so the two failed saves gave a single
    // message.
    EXPECT_EQ(said.find("cannot be saved"), said.rfind("cannot be saved")) << "said more than once";
    // A failed save costs nothing in memory: this store still answers 9, while a new one on the
    // folder, at the end of the test, reads the 3 saved earlier.
    EXPECT_EQ(store.getIntegerForKey("CURVE_RADIUS", 5), 9);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
    EXPECT_EQ(TempDir::read(dir.file(UserDefault::kFileName)), before);
    EXPECT_EQ(UserDefault(dir.path()).getIntegerForKey("CURVE_RADIUS", 5), 3);
}

TEST(UserDefault, FolderThatIsAFileReportsFailure) {
    TempDir dir;
    // The path exists but is a regular file, so no settings file can be created beneath it.
    const std::string notAFolder = dir.write("plain-file", "x");
    UserDefault store(notAFolder);
    store.setBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    // Ends the capture, of which only one can be open at a time; the text is dropped because the
    // wording is not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.getBoolForKey("DATA_PRIVACY_SCREEN_SHOWN", false));
    EXPECT_EQ(TempDir::read(notAFolder), "x");
}

TEST(UserDefault, StoreWithoutFolderKeepsValuesInMemory) {
    UserDefault store;
    store.setIntegerForKey("CURVE_SPEED", 2);
    EXPECT_EQ(store.getIntegerForKey("CURVE_SPEED", 5), 2);
    // Without a folder there is nowhere to save, and flush says so; the value set above remains
    // readable.
    EXPECT_FALSE(store.flush());
}
