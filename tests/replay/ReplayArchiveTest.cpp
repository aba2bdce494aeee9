/*
 * Stores match records in a real temporary directory and checks what is kept, what is reported and
 * what is refused. SetUp makes a new directory for each test and TearDown removes it, so the tests
 * share no files. Two tests go through the archive, which picks the paths itself; the last one
 * saves and loads record files by path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "replay/MatchRecordFile.h"
#include "replay/ReplayArchive.h"
#include "replay/ReplayTestSupport.h"

namespace zeltrix {
namespace {

class ReplayArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrix-archive-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer, and pattern holds
        // the real path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all does not throw, so a failed clean-up cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    std::string data_;
};

TEST_F(ReplayArchiveTest, KeepsTheNewestTwentyAndLeavesOtherFilesAlone) {
    const ReplayArchive archive(data_ + "/replays");
    std::filesystem::create_directories(archive.folder());
    std::ofstream(archive.folder() + "/notes.txt") << "mine";
    std::vector<std::string> written;
    // The seed tells otherwise equal records apart. With 23 stored and 20 kept, seeds 0 to 2 go
    // and 3 to 22 stay, listed oldest first, so kept.back() holds seed 22.
    for (std::uint32_t match = 0; match < 23; ++match) {
        MatchRecord record = testing::smallRecord();
        record.seed = match;
        std::string error;
        written.push_back(archive.store(record, error));
        ASSERT_FALSE(written.back().empty()) << error;
    }
    const std::vector<std::string> kept = archive.records();
    EXPECT_EQ(kept, std::vector<std::string>(written.begin() + 3, written.end())) << "the three oldest go";
    EXPECT_TRUE(std::filesystem::exists(archive.folder() + "/notes.txt"));
    const MatchRecordFile::Loaded newest = MatchRecordFile::load(kept.back());
    ASSERT_TRUE(newest.record) << newest.error;
    EXPECT_EQ(newest.record->seed, 22u);
    for (const auto& entry : std::filesystem::directory_iterator(archive.folder())) {
        EXPECT_NE(entry.path().extension(), ".part") << "no temporary file stays behind";
    }
}

TEST_F(ReplayArchiveTest, AFolderThatCannotBeMadeIsReportedNotThrown) {
    // A regular file takes the folder's name, so the directory cannot be created whatever rights
    // the test runs with.
    std::ofstream(data_ + "/replays") << "a file where the folder should be";
    std::string error;
    EXPECT_EQ(ReplayArchive(data_ + "/replays").store(testing::smallRecord(), error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(ReplayArchive(data_ + "/replays").records().empty());
}

TEST_F(ReplayArchiveTest, RecordsOfAnotherBuildAreRefusedWithOneLine) {
    MatchRecord other = testing::smallRecord();
    other.build = "zeltrix 0.0.1 0123abcd GNU-1.0 pdp11";
    std::string error;
    const std::string path = data_ + "/other.zxr";
    ASSERT_TRUE(MatchRecordFile::save(path, other, error)) << error;
    const MatchRecordFile::Loaded loaded = MatchRecordFile::load(path);
    EXPECT_FALSE(loaded.record);
    // rfind with position 0 matches at the start alone, which makes this a prefix check; the
    // running build's own text after it may vary.
    EXPECT_EQ(loaded.error.rfind(
                  "recorded by another build (zeltrix 0.0.1 0123abcd GNU-1.0 pdp11); this is zeltrix ", 0),
              0u)
        << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
    EXPECT_EQ(MatchRecordFile::load(data_ + "/absent.zxr").error, "cannot be read");
}

}  // namespace
}  // namespace zeltrix
