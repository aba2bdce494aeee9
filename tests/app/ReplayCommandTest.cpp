/*
 * Records simulated matches to files and checks that playing them back gives the same matches. The
 * first test stays in this process: Simulator writes the records, MatchRecordFile loads them and
 * ReplayVerifier plays them again. The others start the built executable through a shell, first to
 * simulate and record, then to replay, and judge it by its exit code and by its two output
 * streams, which are caught in files. All files live in a temporary folder that the fixture makes
 * and removes around each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"
#include "app/Simulator.h"
#include "replay/MatchRecordFile.h"
#include "replay/ReplayVerifier.h"

namespace app {
namespace {

// Reads in binary mode, so the bytes of a record arrive unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id in the folder's name keeps test processes that run at the same time apart. Tests
// within one process reuse the name one after another, which works because TearDown removes the
// folder in between.
class ReplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zeltrix-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs the built command; stdout and stderr go to `output`.
    int run(const std::string& arguments, const std::string& environment = "") const {
        // The environment text goes to env as it is, so it can set variables
        // ("SDL_VIDEODRIVER=dummy") or drop them ("-u DISPLAY"). A shell reads the whole line, so
        // callers must quote paths inside their arguments. Each run overwrites both output files,
        // so what a run printed has to be read before the next one.
        const std::string command = "env " + environment + " '" ZELTRIX_EXECUTABLE "' " + arguments + " >'" +
                                    output().string() + "' 2>'" + errors().string() + "'";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code; on Linux an exit code of 2 arrives as
        // 512. Anything but a normal exit becomes -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path output() const { return dir_ / "out.txt"; }
    std::filesystem::path errors() const { return dir_ / "err.txt"; }

    std::vector<std::filesystem::path> recordsIn(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            found.push_back(entry.path());
        }
        // A directory is listed in no particular order. Sorting by name puts match-0001.zxr first,
        // and callers rely on that.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path dir_;
};

TEST_F(ReplayCommandTest, FiftySeededMatchesOnWorkerThreadsAllReplayWithEveryRoundEndEqual) {
    SimulateOptions options;
    options.seats = {zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_HARD_CPU,
                     zeltrix::PLAYER_TYPE_EASY_CPU, zeltrix::PLAYER_TYPE_EASY_CPU};
    options.pointsForVictory = 3;
    options.matches = 50;
    options.seed = 4711;
    options.threads = true;
    options.recordDirectory = (dir_ / "records").string();
    Simulator simulator(options);
    simulator.run();
    EXPECT_TRUE(simulator.getRecordErrors().empty());
    const auto records = recordsIn(options.recordDirectory);
    ASSERT_EQ(records.size(), 50u);
    for (std::size_t m = 0; m < records.size(); ++m) {
        SCOPED_TRACE(records[m].string());
        const zeltrix::MatchRecordFile::Loaded loaded = zeltrix::MatchRecordFile::load(records[m].string());
        // The record is dereferenced on the next line, so a file that failed to load must end the
        // test here.
        ASSERT_TRUE(loaded.record) << loaded.error;
        const zeltrix::ReplayVerifier::Result replayed = zeltrix::ReplayVerifier::verify(*loaded.record);
        EXPECT_TRUE(replayed.verified());
        // Record m belongs to result m because the file names carry the match number padded with
        // zeros and recordsIn sorts them.
        const Simulator::MatchResult& played = simulator.getResults()[m];
        EXPECT_EQ(replayed.rounds.size(), played.roundSeconds.size());
        EXPECT_EQ(replayed.winnerSeat, played.winnerSeat);
        ASSERT_FALSE(replayed.rounds.empty());
        // The points of the last replayed round must be the final points of the match. This form
        // of std::equal reads as many values from the replay as the match has points, so the
        // replay must hold at least that many.
        EXPECT_TRUE(
            std::equal(played.points.begin(), played.points.end(), replayed.rounds.back().points.begin()));
    }
}

TEST_F(ReplayCommandTest, VerifiesGoodRecordsAndRefusesBadOnesWithOneLine) {
    ASSERT_EQ(run("simulate --seats hard,easy,hard --matches 1 --seed 3 --json --record '" +
                  (dir_ / "rec").string() + "'"),
              0);
    // Kept in memory now, because the next run writes to the same output file.
    const std::string simulated = contents(output());
    const std::string good = (dir_ / "rec" / "match-0001.zxr").string();
    const std::string bytes = contents(good);
    // The bad copies below are cut or altered at the middle byte and at byte 4; with more than 40
    // bytes the middle is at index 20 or later, so these are separate places.
    ASSERT_GT(bytes.size(), 40u);

    EXPECT_EQ(run("replay '" + good + "' --verify"), 0) << contents(errors());
    EXPECT_NE(contents(output()).find("round ends match"), std::string::npos);
    EXPECT_EQ(run("replay --verify --json '" + good + "'"), 0);
    const std::string json = contents(output());
    EXPECT_EQ(json.rfind("{\"file\":", 0), 0u) << json;
    EXPECT_NE(json.find("\"verified\":true"), std::string::npos);
    EXPECT_NE(json.find("\"roundEnds\":[{\"round\":1,\"steps\":"), std::string::npos);
    // The rounds, with every death's second and cause, as the simulator printed them.
    const std::size_t from = json.find("\"rounds\":[");
    const std::size_t to = json.find(",\"roundEnds\":");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The slice runs from "rounds":[ up to the comma before "roundEnds". In the simulator's JSON
    // the rounds come last in their object, which is why the search below adds a closing brace:
    // nothing may follow them there.
    const std::string rounds = json.substr(from, to - from);
    EXPECT_NE(rounds.find("\"cause\":"), std::string::npos) << rounds;
    EXPECT_NE(simulated.find(rounds + "}"), std::string::npos) << rounds << "\n" << simulated;

    struct Bad {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::string flipped = bytes;
    // Flips a single bit and keeps the length, so the file can be refused only for its content,
    // not for being cut short.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x10);
    std::string otherVersion = bytes;
    // Byte 4 holds the format version. The record must be refused for its version and not as
    // corrupt, although a byte has changed here as well.
    otherVersion[4] = 9;
    const std::vector<Bad> bad = {
        {"cut", bytes.substr(0, bytes.size() / 2), "cut short"},
        {"corrupt", flipped, "corrupt"},
        {"other format", otherVersion, "record format version 9"},
        {"not a record", "hello", "not a Zeltrix match record"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        const std::filesystem::path file = dir_ / (std::string(b.name) + ".zxr");
        std::ofstream(file, std::ios::binary) << b.bytes;
        // Each bad file goes through both ways of replaying, --verify and the window, which have
        // to refuse it alike.
        for (const std::string mode : {" --verify", ""}) {
            // The window is never opened for a refused record: no display is needed to say so.
            EXPECT_EQ(run("replay '" + file.string() + "'" + mode, "-u DISPLAY -u WAYLAND_DISPLAY"), 1);
            const std::string said = contents(errors());
            EXPECT_NE(said.find(b.says), std::string::npos) << said;
            // Exactly one newline means a single line of complaint, with no further messages after
            // it.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
    EXPECT_EQ(run("replay '" + (dir_ / "absent.zxr").string() + "' --verify"), 1);
    EXPECT_NE(contents(errors()).find("cannot be read"), std::string::npos);
    // Exit code 2 stands for wrong usage, here a missing file name and then --json without
    // --verify, while 1 above means that the record itself could not be used.
    EXPECT_EQ(run("replay --verify"), 2);
    EXPECT_EQ(run("replay '" + good + "' --json"), 2);
}

// SDL's dummy driver and software renderer: the window plays the record, and the run ends
// with the screenshot.
TEST_F(ReplayCommandTest, TheWindowPlaysAVerifiedRecord) {
    ASSERT_EQ(
        run("simulate --seats easy,easy --points 1 --seed 9 --record '" + (dir_ / "rec").string() + "'"), 0);
    const std::filesystem::path shot = dir_ / "shot.png";
    EXPECT_EQ(
        run("replay '" + (dir_ / "rec" / "match-0001.zxr").string() + "' --windowed 480x320 --data-dir '" +
                (dir_ / "data").string() + "' --screenshot '" + shot.string() + "' --screenshot-at 0.5",
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"),
        0)
        << contents(errors());
    EXPECT_GT(std::filesystem::file_size(shot), 33u);
    // The data folder given to the run is where a new record would have appeared.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "replays"))
        << "a replay is not kept as a new record";
}

}  // namespace
}  // namespace app
