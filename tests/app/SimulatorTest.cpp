/*
 * Plays whole matches between computer players without a window and checks results, reports and
 * option parsing. Most tests fill a SimulateOptions, run a Simulator in this process and read its
 * results. The test for repeatable seeds runs each simulation in a forked child and gets the
 * report back through a pipe, as state kept by the process would otherwise carry over from one run
 * to the next. The last two tests cover the parser and the simulate command's answer to bad
 * options.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"
#include "app/Simulator.h"
#include "platform/engine/FileUtils.h"

namespace app {
namespace {

using zeltrix::PLAYER_TYPE_EASY_CPU;
using zeltrix::PLAYER_TYPE_HARD_CPU;
using zeltrix::PLAYER_TYPE_NONE;

// The report of a simulation run in a fresh child process (the power-up placement keeps
// process-wide state, so two runs in one process would not start alike).
std::string reportInChild(const SimulateOptions& options) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "pipe failed";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Simulator simulator(options);
        simulator.run();
        std::ostringstream report;
        simulator.writeReport(report, false);
        const std::string text = report.str();
        std::size_t written = 0;
        // write() may take fewer bytes than it was offered, above all on a pipe, so the loop
        // continues from where the last call stopped. On an error it gives up and the parent sees
        // a shorter text.
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        // _exit ends the child at once. A normal exit would also run the exit handlers and flush
        // the output buffers copied from the parent, and a return would let the child go on with
        // the remaining tests.
        _exit(0);
    }
    // The parent has to give up its own copy of the write end before reading. read() reports the
    // end of the data only when no process holds that end open, so the loop below would otherwise
    // wait forever.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    // The pipe is emptied before waitpid. A report larger than the pipe's buffer blocks the child
    // in write(), and a parent already waiting for the child's exit would then never read it free.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or exited with another code gives a fixed text in place of a partial
    // report.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

TEST(SimulatorTest, TheSameSeedPlaysTheSameMatches) {
    SimulateOptions options;
    options.seats = {PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE};
    options.pointsForVictory = 3;
    options.matches = 2;
    options.seed = 42;
    const std::string first = reportInChild(options);
    const std::string second = reportInChild(options);
    // Rules out that the two reports are equal merely because both runs failed with the same error
    // text.
    ASSERT_NE(first.find("match 2: "), std::string::npos) << first;
    EXPECT_EQ(first, second);

    options.seed = 43;
    // A different seed must change the report; without this check, a simulator that ignored its
    // seed would pass.
    EXPECT_NE(reportInChild(options), first);
}

TEST(SimulatorTest, PlaysEveryMatchToAWinnerWithTheLogicsPoints) {
    SimulateOptions options;
    // The players sit in seats 1 and 3 with empty seats around them, so a result counted by player
    // instead of by seat would show up in the checks below.
    options.seats = {PLAYER_TYPE_NONE, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_EASY_CPU};
    options.pointsForVictory = 2;
    options.matches = 3;
    options.seed = 5;
    Simulator simulator(options);
    ::testing::internal::CaptureStderr();
    // Only the run itself is captured, so that output from setting up the simulator is not held
    // against it.
    simulator.run();
    // Nothing is drawn, so the pictures it has no folder for are not worth a line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // FileUtils is one object for the whole process, so its reporting of missing files has to be
    // on once the run is over, or later users would miss those messages.
    EXPECT_TRUE(engine::FileUtils::getInstance()->reportsMissing());
    ASSERT_EQ(simulator.getResults().size(), 3u);
    unsigned wins = 0;
    for (const Simulator::MatchResult& match : simulator.getResults()) {
        EXPECT_FALSE(match.capped);
        ASSERT_TRUE(match.winnerSeat == 1 || match.winnerSeat == 3);
        // The winner alone holds the most points, at least the points for victory.
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != match.winnerSeat) {
                EXPECT_LT(match.points[seat], match.points[match.winnerSeat]);
            }
        }
        EXPECT_GE(match.points[match.winnerSeat], 2u);
        // Points are unsigned, so a sum of zero means that both empty seats have none.
        EXPECT_EQ(match.points[0] + match.points[2], 0u);
        EXPECT_FALSE(match.roundSeconds.empty());
        for (double round : match.roundSeconds) {
            EXPECT_GT(round, 0.0);
        }
        ++wins;
    }
    const std::vector<unsigned> perSeat = simulator.winsPerSeat();
    // Each of the matches added one win, so the two occupied seats must share all of them between
    // themselves.
    EXPECT_EQ(perSeat[1] + perSeat[3], wins);
    EXPECT_GT(simulator.medianRoundSeconds(), 0.0);
}

TEST(SimulatorTest, AMatchThatDoesNotEndIsStoppedAndReportedSo) {
    SimulateOptions options;
    options.seats = {PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE};
    options.seed = 1;
    options.maxRoundSeconds = 0.5;  // no round of two players ends this soon
    Simulator simulator(options);
    simulator.run();
    // The number of matches is not set above, so this also pins the default of one.
    ASSERT_EQ(simulator.getResults().size(), 1u);
    const Simulator::MatchResult& match = simulator.getResults()[0];
    EXPECT_TRUE(match.capped);
    // Seats count from 0, so -1 cannot be mistaken for a seat and marks a match without a winner.
    EXPECT_EQ(match.winnerSeat, -1);
    std::ostringstream report;
    simulator.writeReport(report, false);
    EXPECT_NE(report.str().find("stopped unfinished"), std::string::npos) << report.str();
    EXPECT_EQ(report.str().find("rate:"), std::string::npos);
}

// The deaths the simulator writes down must be the ones the logic scored: in a duel without
// power-ups, a player who goes out gives the other a point while that one still plays, and a
// head-on collision gives both a point.
TEST(SimulatorTest, EveryRoundListsItsDeathsAsTheLogicScoredThem) {
    SimulateOptions options;
    options.seats = {PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE};
    // The default is a full set of power-ups, so they have to be removed for the scoring rule
    // above to hold.
    options.powerUps.clear();
    options.pointsForVictory = 6;
    options.matches = 3;
    options.seed = 11;
    Simulator simulator(options);
    simulator.run();
    for (const Simulator::MatchResult& match : simulator.getResults()) {
        ASSERT_EQ(match.rounds.size(), match.roundSeconds.size());
        // Rebuilt from the listed deaths alone and compared with the logic's own points at the end
        // of the match. It has an entry for each of the four seats, as the comparison covers the
        // empty ones too.
        std::vector<unsigned> points(4, 0);
        for (std::size_t r = 0; r < match.rounds.size(); ++r) {
            const Simulator::Round& round = match.rounds[r];
            EXPECT_EQ(round.seconds, match.roundSeconds[r]);
            ASSERT_GE(round.deaths.size(), 1u);
            // Two players allow one death, when the other is still in at the round's end, or two.
            ASSERT_LE(round.deaths.size(), 2u);
            const Simulator::Death& first = round.deaths.front();
            for (const Simulator::Death& death : round.deaths) {
                EXPECT_TRUE(death.seat == 0 || death.seat == 2) << death.seat;
                EXPECT_GT(death.second, 0.0);
                // The tiny allowance absorbs floating-point rounding when a death falls exactly on
                // the round's end.
                EXPECT_LE(death.second, round.seconds + 1e-9);
            }
            const int other = first.seat == 0 ? 2 : 0;
            if (round.deaths.size() == 2) {
                EXPECT_EQ(round.deaths[1].seat, other);
            }
            // Only the first death decides. If seat 2 goes out first, seat 0 gets the point, and
            // if seat 0 goes out later in that round nobody gains, since seat 2 is no longer
            // playing. A head-on collision must list both players with the same cause and gives
            // each of them a point.
            if (first.cause == Simulator::DeathCause::HeadOn) {
                ASSERT_EQ(round.deaths.size(), 2u);
                EXPECT_EQ(round.deaths[1].cause, Simulator::DeathCause::HeadOn);
                ++points[0];
                ++points[2];
            } else {
                ++points[static_cast<std::size_t>(other)];
            }
        }
        EXPECT_EQ(points, match.points);
    }

    std::ostringstream json;
    SimulateOptions asJson = options;
    asJson.json = true;
    Simulator jsonSimulator(asJson);
    jsonSimulator.run();
    jsonSimulator.writeReport(json, false);
    // The expected values come from this simulator's own results and not from the run above. Both
    // runs share a process, so the second need not repeat the first even with the same seed.
    const Simulator::Death& death = jsonSimulator.getResults()[0].rounds[0].deaths[0];
    // to_string writes six decimals, and only the first four characters are kept: 12.345678
    // becomes "12.3" and 9.876543 becomes "9.87". The JSON may go on with more digits after them.
    const std::string expected = std::string("\"rounds\":[{\"seconds\":") +
                                 std::to_string(jsonSimulator.getResults()[0].rounds[0].seconds).substr(0, 4);
    EXPECT_NE(json.str().find(expected), std::string::npos) << json.str().substr(0, 400);
    // Seats count from 0 in the results but from 1 in the JSON, so seat 2 is written as 3.
    EXPECT_NE(json.str().find(std::string("{\"seat\":") + std::to_string(death.seat + 1) + ",\"second\":"),
              std::string::npos);
    EXPECT_NE(json.str().find(std::string("\"cause\":\"") + deathCauseName(death.cause) + "\""),
              std::string::npos);
}

// Frames wait for the searches, so the threaded game is the inline one give or take noise.
// Every search is waited for to its end, so the outcome does not depend on the machine's
// speed.
TEST(SimulatorTest, ThreadedPlanningPlaysTheGameInlinePlanningPlays) {
    SimulateOptions options;
    options.seats = {PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_HARD_CPU};
    options.pointsForVictory = 6;
    options.matches = 2;
    // Plays three seeds with two matches each, six matches per mode, and returns the lengths of
    // all their rounds in ascending order.
    auto roundsOf = [&](bool threads) {
        std::vector<double> rounds;
        for (const std::uint32_t seed : {3u, 4u, 5u}) {
            // A copy for each run, so the seed and the thread setting of one run do not leak into
            // the next.
            SimulateOptions run = options;
            run.threads = threads;
            run.seed = seed;
            Simulator simulator(run);
            simulator.waitForEverySearch(true);
            simulator.run();
            for (const Simulator::MatchResult& match : simulator.getResults()) {
                EXPECT_FALSE(match.capped);
                rounds.insert(rounds.end(), match.roundSeconds.begin(), match.roundSeconds.end());
            }
        }
        // The median below is read straight from the middle position, which requires sorted
        // values.
        std::sort(rounds.begin(), rounds.end());
        return rounds;
    };
    const std::vector<double> inlineRounds = roundsOf(false);
    const std::vector<double> threadedRounds = roundsOf(true);
    // Keeps the median from resting on a handful of rounds, and keeps the index and the division
    // below valid.
    ASSERT_GE(inlineRounds.size(), 10u);
    ASSERT_GE(threadedRounds.size(), 10u);
    // With an even count this takes the upper of the two middle values: of 10 rounds, the sixth.
    const double inlineMedian = inlineRounds[inlineRounds.size() / 2];
    const double threadedMedian = threadedRounds[threadedRounds.size() / 2];
    // The ratio may lie between 0.65 and 1.35, so an inline median of 20 s allows a threaded one
    // from 13 s to 27 s.
    EXPECT_NEAR(threadedMedian / inlineMedian, 1.0, 0.35)
        << threadedMedian << " s against " << inlineMedian << " s";
    // Rounds that end in the first seconds come from heads left without plans.
    const auto early =
        std::count_if(threadedRounds.begin(), threadedRounds.end(), [](double r) { return r < 3.0; });
    // One such round is tolerated, since a short round can also happen by chance.
    EXPECT_LE(early, 1);
}

TEST(SimulateOptionsTest, ParsesValidOptions) {
    // Mixes both ways of giving a value, "--points=3" and "--speed" followed by "1", and puts
    // flags without a value last.
    const auto parsed = SimulateOptionsParser::parse(
        {"--seats", "hard,none,easy", "--points=3", "--speed", "1", "--radius", "10", "--powerups",
         "add-point,open-walls", "--matches", "4", "--seed", "4294967295", "--threads", "--json"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SimulateOptions& o = parsed.options;
    // Three kinds were given for four seats, and the seat left over is empty.
    EXPECT_EQ(o.seats,
              (std::array{PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE}));
    EXPECT_EQ(o.pointsForVictory, 3u);
    EXPECT_EQ(o.speedSetting, 1u);
    EXPECT_EQ(o.radiusSetting, 10u);
    // The order of the command line is kept, and "open-walls" is the option's word for
    // POWER_UP_BREAK_THROUGH_WALLS.
    EXPECT_EQ(o.powerUps, (std::vector{zeltrix::POWER_UP_ADD_POINT, zeltrix::POWER_UP_BREAK_THROUGH_WALLS}));
    EXPECT_EQ(o.matches, 4u);
    // The largest value that fits in 32 bits; the next test shows that one more is refused.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.threads);
    EXPECT_TRUE(o.json);

    const auto defaults = SimulateOptionsParser::parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.options.pointsForVictory, 10u);
    EXPECT_EQ(defaults.options.speedSetting, 5u);
    EXPECT_EQ(defaults.options.radiusSetting, 5u);
    EXPECT_EQ(defaults.options.powerUps.size(), 6u);
    // A seed that was not given stays apart from any number, 0 included.
    EXPECT_FALSE(defaults.options.seed.has_value());
    // The word "none" gives an empty list, whereas leaving the option out gives all six power-ups.
    EXPECT_TRUE(SimulateOptionsParser::parse({"--powerups", "none"}).options.powerUps.empty());
}

TEST(SimulateOptionsTest, RefusesBadOptionsWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;  // part of the error
    };
    // Limits are tried from just outside: radius 0 and 11, and a seed of 4294967296. Seats left
    // out count as empty, so "easy" fails for the same reason as "easy,none,none,none". Messages
    // count seats from 1, so the human in "easy,human" is in seat 2.
    const Case cases[] = {
        {{"--seats", "easy,human"}, "seat 2 is human"},
        {{"--seats", "easy"}, "at least two players"},
        {{"--seats", "easy,none,none,none"}, "at least two players"},
        {{"--seats", "easy,hard,easy,hard,easy"}, "one to four"},
        {{"--seats", "easy,robot"}, "unknown seat kind 'robot'"},
        {{"--radius", "0"}, "--radius takes"},
        {{"--radius", "11"}, "--radius takes"},
        {{"--speed", "5x"}, "--speed takes"},
        {{"--points", "100"}, "--points takes"},
        {{"--matches", "0"}, "--matches takes"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--powerups", "speed-up,lasers"}, "unknown power-up 'lasers'"},
        {{"--points"}, "--points needs a value"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::ostringstream out;
        std::ostringstream err;
        // Goes through the command and not just the parser, so it also covers the exit code and
        // which stream the message is sent to.
        EXPECT_EQ(runSimulateCommand(c.arguments, out, err), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // Nothing may reach the normal output, where a reader would expect a report.
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
}  // namespace app
