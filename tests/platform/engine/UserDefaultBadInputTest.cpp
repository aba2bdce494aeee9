/*
 * Checks that UserDefault copes with damaged settings: bad numbers, an empty file, files that are
 * huge or not regular, and folders that cannot be written. Each case prepares a file or folder on
 * disk, constructs a store on it, which is when the file is read, and compares the values returned
 * with the defaults. Messages are caught from stderr around the constructor and flush(). Where
 * saving should work, a second store on the same folder proves that the value reached the disk and
 * not merely the first store's memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/UserDefault.h"
#include "support/TempDir.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Entries of any kind are listed, folders and links included, and their order is unspecified; the
// callers therefore expect a single name.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    return names;
}

bool isKeptAside(const std::string& name) {
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for the prefix.
    return name.rfind(std::string(UserDefault::kFileName) + ".corrupt-", 0) == 0;
}

}  // namespace

TEST(UserDefaultBadInput, EachStoredNumberReadsAsStoredOrAsTheDefault) {
    struct Case {
        const char* line;
        int expected;
    };
    constexpr int kDefault = 10;
    // A number must fill the whole text after "int:" and fit an int. Both limits are accepted, and
    // one step beyond either gives the default instead of the nearest limit. A leading plus,
    // spaces, hex and fractions are refused, as is a value stored under another type.
    const Case cases[] = {
        {"POINTS_TO_VICTORY=int:-5", -5},
        {"POINTS_TO_VICTORY=int:0", 0},
        {"POINTS_TO_VICTORY=int:150", 150},
        {"POINTS_TO_VICTORY=int:2147483647", 2147483647},
        {"POINTS_TO_VICTORY=int:-2147483648", -2147483647 - 1},
        {"POINTS_TO_VICTORY=int:2147483648", kDefault},
        {"POINTS_TO_VICTORY=int:-2147483649", kDefault},
        {"POINTS_TO_VICTORY=int:99999999999999999999999999", kDefault},
        {"POINTS_TO_VICTORY=int:ten", kDefault},
        {"POINTS_TO_VICTORY=int:", kDefault},
        {"POINTS_TO_VICTORY=int:+5", kDefault},
        {"POINTS_TO_VICTORY=int: 5", kDefault},
        {"POINTS_TO_VICTORY=int:5 ", kDefault},
        {"POINTS_TO_VICTORY=int:0x10", kDefault},
        {"POINTS_TO_VICTORY=int:5.0", kDefault},
        {"POINTS_TO_VICTORY=int:--5", kDefault},
        {"POINTS_TO_VICTORY=text:ten", kDefault},
        {"POINTS_TO_VICTORY=bool:true", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new folder for each case, so that the listing below sees nothing from the previous
        // one.
        TempDir dir;
        dir.write(UserDefault::kFileName, std::string(c.line) + "\n");
        UserDefault store(dir.path());
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", kDefault), c.expected);
        // A bad value spoils neither the file nor the other settings.
        store.setIntegerForKey("CURVE_SPEED", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
        // The line must be written back exactly as it was, although its value could not be used.
        // The newline in the search catches a lost trailing blank, as in "int:5 ".
        EXPECT_NE(TempDir::read(dir.file(UserDefault::kFileName)).find(std::string(c.line) + "\n"),
                  std::string::npos);
        EXPECT_EQ(UserDefault(dir.path()).getIntegerForKey("CURVE_SPEED", 5), 3);
    }
}

TEST(UserDefaultBadInput, EmptyFileIsAnEmptyStore) {
    TempDir dir;
    dir.write(UserDefault::kFileName, "");
    testing::internal::CaptureStderr();
    UserDefault store(dir.path());
    // Silence matters here: an empty file is a normal state, so it is neither reported nor moved
    // aside.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);
    EXPECT_TRUE(store.getBoolForKey("SPEED_ACTIVATED", true));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{UserDefault::kFileName});
}

// Files that are far too large or no regular file at all: none may hang the
// start or fill the memory; each is kept aside once, and the defaults apply and can be saved.
TEST(UserDefaultBadInput, UntrustworthyFileIsKeptAsideWithoutReadingItAll) {
    constexpr std::uintmax_t kHuge = 50u << 20;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        // The kept file's size, where it is a regular file.
        std::uintmax_t size;
    };
    const Case cases[] = {
        {"50 MB of well-formed lines",
         [](const std::string& p) {
             // A block is 4096 * 25 = 102400 bytes, and 512 of them are exactly 52428800, which is
             // kHuge. Were the line's length changed, the loop could write past kHuge and the size
             // check below would fail.
             const std::string line = "POINTS_TO_VICTORY=int:12\n";  // 25 bytes: 512 blocks make 50 MiB
             std::string block;
             for (int i = 0; i < 4096; ++i) {
                 block += line;
             }
             std::ofstream out(p, std::ios::binary);
             for (std::uintmax_t written = 0; written < kHuge; written += block.size()) {
                 out << block;
             }
         },
         kHuge},
        {"50 MB hole",
         [](const std::string& p) {
             std::ofstream(p) << "";
             // Growing an empty file this way leaves a hole that reads as zeros, so it is large
             // without being written.
             fs::resize_file(p, kHuge);
         },
         kHuge},
        {"a FIFO nobody writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, 0},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 0},
        // Cannot be opened (as an unreadable file for anyone but root): kept, not overwritten later.
        {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.file(UserDefault::kFileName));

        testing::internal::CaptureStderr();
        UserDefault store(dir.path());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept as"), std::string::npos) << said;
        // The first case holds 12 in every line; getting 10 shows that none of an oversized file
        // is used.
        EXPECT_EQ(store.getIntegerForKey("POINTS_TO_VICTORY", 10), 10);
        EXPECT_EQ(store.getIntegerForKey("CURVE_SPEED", 5), 5);

        const auto names = filesIn(dir.path());
        ASSERT_EQ(names.size(), 1u);
        ASSERT_TRUE(isKeptAside(names[0])) << names[0];
        // A size of 0 marks the cases that are no regular file. Asking for their size would fail
        // or mean nothing.
        if (c.size != 0) {
            EXPECT_EQ(fs::file_size(dir.file(names[0])), c.size);
        }

        // The old entry was moved out of the way, so its name is free for a regular file, even
        // where a folder or a FIFO stood before.
        store.setIntegerForKey("POINTS_TO_VICTORY", 12);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(UserDefault(dir.path()).getIntegerForKey("POINTS_TO_VICTORY", 10), 12);
    }
}

// A folder that cannot take the file; tests may run as root, so none of these relies on
// permissions.
TEST(UserDefaultBadInput, FolderThatCannotBeWrittenSaysSoOnceAndKeepsTheValues) {
    TempDir dir;
    const std::string plainFile = dir.write("plain-file", "x");
    // Three ways to fail: a path that leads through a regular file, a folder in /proc, where none
    // can be created, and a name of 300 characters, longer than the usual limit of 255.
    const std::string cases[] = {
        plainFile + "/settings-folder",
        "/proc/zeltrix-no-such-folder",
        dir.file(std::string(300, 'n')),
    };
    for (const std::string& folder : cases) {
        SCOPED_TRACE(folder.substr(0, 80));
        testing::internal::CaptureStderr();
        UserDefault store(folder);
        store.setIntegerForKey("CURVE_RADIUS", 7);
        const bool first = store.flush();
        // The value changes again so that the second flush has something new to save and must fail
        // on its own account.
        store.setIntegerForKey("CURVE_RADIUS", 8);
        const bool second = store.flush();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        EXPECT_NE(said.find("cannot be saved"), std::string::npos) << said;
        // The first newline being the last character means exactly one line for two failed saves.
        // With no output both sides would be npos and equal, so the check above has to establish
        // that there was a message.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        // A failed save does not undo the change: the latest value stays available in memory.
        EXPECT_EQ(store.getIntegerForKey("CURVE_RADIUS", 5), 8);
    }
    // The file that stood in the way must be neither replaced by a folder nor altered, and the
    // attempts must leave nothing else behind.
    EXPECT_EQ(TempDir::read(plainFile), "x");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plain-file"});
}
