/*
 * Pins down how CommandLine turns arguments into Options or an error. Two tables carry most of it:
 * accepted lists are compared with a complete expected Options, rejected ones with the beginning
 * of their error message. The last test covers the argc/argv form of parse and the usage and help
 * texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

using Args = std::vector<std::string_view>;

// expected describes the whole result, not just the fields the arguments mention, so an option
// that also changes something unrelated fails its case.
struct Good {
    Args args;
    Options expected;
};

// Starts from a default Options and lets change adjust it, so a case spells out only what differs
// from the defaults. The auto parameter makes this a template that accepts any callable taking
// Options&.
Options with(auto change) {
    Options o;
    change(o);
    return o;
}

// Compares field by field so that a failure names the field and the argument list. A field added
// to Options goes unchecked until it gets a line here.
void expectSame(const Options& a, const Options& e, const std::string& context) {
    EXPECT_EQ(a.action, e.action) << context;
    EXPECT_EQ(a.windowWidth, e.windowWidth) << context;
    EXPECT_EQ(a.windowHeight, e.windowHeight) << context;
    EXPECT_EQ(a.fullscreen, e.fullscreen) << context;
    EXPECT_EQ(a.mute, e.mute) << context;
    EXPECT_EQ(a.dataDirectory, e.dataDirectory) << context;
    EXPECT_EQ(a.resourcesDirectory, e.resourcesDirectory) << context;
    EXPECT_EQ(a.screenshotPath, e.screenshotPath) << context;
    // Compares doubles with googletest's small rounding tolerance instead of bit for bit.
    EXPECT_DOUBLE_EQ(a.screenshotAtSeconds, e.screenshotAtSeconds) << context;
    EXPECT_EQ(a.matchSeats, e.matchSeats) << context;
    EXPECT_EQ(a.autostart, e.autostart) << context;
    EXPECT_EQ(a.resetSettings, e.resetSettings) << context;
    EXPECT_EQ(a.frameTimesPath, e.frameTimesPath) << context;
    EXPECT_EQ(a.verbose, e.verbose) << context;
    EXPECT_EQ(a.fpsCap, e.fpsCap) << context;
}

using Seats = std::array<zeltrix::CurveGamePlayerType, 4>;
// Short names keep the seat lists in the table readable; their order there is the order of the
// seats.
constexpr auto kHuman = zeltrix::PLAYER_TYPE_HUMAN;
constexpr auto kEasy = zeltrix::PLAYER_TYPE_EASY_CPU;
constexpr auto kHard = zeltrix::PLAYER_TYPE_HARD_CPU;
constexpr auto kNone = zeltrix::PLAYER_TYPE_NONE;

// Used only in failure messages. The string_view is converted to std::string because operator+ is
// needed to append the space.
std::string joined(const Args& args) {
    std::string s;
    for (auto a : args) {
        s += std::string(a) + " ";
    }
    return s;
}

TEST(CommandLineTest, UnderstoodArgumentLists) {
    const std::vector<Good> cases{
        {{}, Options{}},
        {{"--help"}, with([](Options& o) { o.action = Options::Action::Help; })},
        {{"--version"}, with([](Options& o) { o.action = Options::Action::Version; })},
        {{"-h"}, with([](Options& o) { o.action = Options::Action::Help; })},
        {{"-V"}, with([](Options& o) { o.action = Options::Action::Version; })},
        {{"--verbose"}, with([](Options& o) { o.verbose = true; })},
        {{"--windowed", "1280x720"}, with([](Options& o) {
             // The value follows as its own argument here; the next case attaches it with = and
             // uses a capital X. Both forms must give the same kind of result.
             o.windowWidth = 1280;
             o.windowHeight = 720;
         })},
        {{"--windowed=320X240"}, with([](Options& o) {
             o.windowWidth = 320;
             o.windowHeight = 240;
         })},
        {{"--fullscreen"}, with([](Options& o) { o.fullscreen = true; })},
        {{"--mute"}, with([](Options& o) { o.mute = true; })},
        {{"--data-dir", "/tmp/z", "--resources=/opt/r"}, with([](Options& o) {
             o.dataDirectory = "/tmp/z";
             o.resourcesDirectory = "/opt/r";
         })},
        {{"--screenshot", "/tmp/x.png"}, with([](Options& o) { o.screenshotPath = "/tmp/x.png"; })},
        {{"--screenshot-at", "2.5", "--screenshot", "x.png"}, with([](Options& o) {
             // --screenshot-at may come before the --screenshot it depends on, so that dependency
             // can only be judged once all arguments have been read.
             o.screenshotPath = "x.png";
             o.screenshotAtSeconds = 2.5;
         })},
        {{"--screenshot", "x.png", "--screenshot-at", "0"}, with([](Options& o) {
             o.screenshotPath = "x.png";
             // Zero is a valid time, while the rejected table has -1. The field is written out so
             // that the case holds whatever the default is.
             o.screenshotAtSeconds = 0.0;
         })},
        // A value may look like an option.
        {{"--data-dir", "--fullscreen"}, with([](Options& o) { o.dataDirectory = "--fullscreen"; })},
        {{"--match", "human,hard,none,easy"}, with([](Options& o) {
             // Seats are filled by position: none takes up the third place and easy stays in the
             // fourth, without closing the gap.
             o.matchSeats = Seats{kHuman, kHard, kNone, kEasy};
         })},
        {{"--match=none,none,easy,easy", "--autostart"}, with([](Options& o) {
             o.matchSeats = Seats{kNone, kNone, kEasy, kEasy};
             o.autostart = true;
         })},
        {{"--autostart", "--match", "human,human,human,human"}, with([](Options& o) {
             o.matchSeats = Seats{kHuman, kHuman, kHuman, kHuman};
             o.autostart = true;
         })},
        {{"--demo"}, with([](Options& o) {
             // --demo gives the same options as --match hard,hard,hard,hard with --autostart,
             // which is why the rejected table refuses it together with either of them.
             o.matchSeats = Seats{kHard, kHard, kHard, kHard};
             o.autostart = true;
         })},
        {{"--reset-settings", "--frame-times", "/tmp/frames.txt"}, with([](Options& o) {
             o.resetSettings = true;
             o.frameTimesPath = "/tmp/frames.txt";
         })},
        {{"--fps-cap", "0"}, with([](Options& o) { o.fpsCap = 0; })},
        {{"--fps-cap=1000"}, with([](Options& o) { o.fpsCap = 1000; })},
        // Help wins over the run's own consistency rules.
        {{"--fullscreen", "--windowed", "800x600", "--help"}, with([](Options& o) {
             // The same pair without --help is rejected as mutually exclusive. With it parsing
             // succeeds, and the other options keep their parsed values instead of falling back to
             // defaults. Help does not excuse every mistake, though: giving it twice is still an
             // error.
             o.action = Options::Action::Help;
             o.fullscreen = true;
             o.windowWidth = 800;
             o.windowHeight = 600;
         })},
    };
    for (const Good& c : cases) {
        const CommandLine::Result r = CommandLine::parse(c.args);
        // The error text is printed with the arguments, so a list that is wrongly refused shows
        // the reason at once.
        EXPECT_TRUE(r.ok()) << joined(c.args) << ": " << r.error;
        expectSame(r.options, c.expected, joined(c.args));
    }
}

// Lists are built so that the intended mistake is the one reported: --autostart=yes, for example,
// comes with a valid --match, which leaves the inline value as the only thing to complain about.
TEST(CommandLineTest, RejectedArgumentListsSayWhy) {
    // Each string is the start of the expected message, so a case can leave out the tail. The seat
    // lists separate a wrong count from a wrong name: "hard,easy" has too few entries, while
    // "hard,easy,none," splits into four and fails on the empty fourth. For --screenshot-at, nan
    // and inf are refused even though common number parsers accept them.
    const std::vector<std::pair<Args, std::string>> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-help"}, "unknown option '-help'"},
        // A short name is the same option as its long one, and takes no inline value.
        {{"-h", "--help"}, "--help is given more than once"},
        {{"-V=1"}, "unknown option '-V=1'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--windowed"}, "--windowed needs a value (WxH)"},
        {{"--windowed", "960"}, "--windowed expects"},
        {{"--windowed", "0x640"}, "--windowed expects"},
        {{"--windowed", "-960x640"}, "--windowed expects"},
        {{"--windowed", "960x640x2"}, "--windowed expects"},
        {{"--windowed", "960x"}, "--windowed expects"},
        {{"--windowed", "20000x100"}, "--windowed expects"},
        {{"--windowed", "99999999999x1"}, "--windowed expects"},
        {{"--windowed", " 960x640"}, "--windowed expects"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given more than once"},
        {{"--windowed", "800x600", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--resources="}, "--resources needs a non-empty value"},
        {{"--screenshot"}, "--screenshot needs a value (FILE)"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs --screenshot"},
        {{"--screenshot", "x.png", "--screenshot-at", "soon"}, "--screenshot-at expects"},
        {{"--screenshot", "x.png", "--screenshot-at", "-1"}, "--screenshot-at expects"},
        {{"--screenshot", "x.png", "--screenshot-at", "nan"}, "--screenshot-at expects"},
        {{"--screenshot", "x.png", "--screenshot-at", "inf"}, "--screenshot-at expects"},
        {{"--screenshot", "x.png", "--screenshot-at", "1s"}, "--screenshot-at expects"},
        {{"--match"}, "--match needs a value (SEATS)"},
        {{"--match", ""}, "--match takes four seat kinds"},
        {{"--match", "hard,easy"}, "--match takes four seat kinds"},
        {{"--match", "hard,easy,none,none,none"}, "--match takes four seat kinds"},
        {{"--match", "hard,easy,none,"}, "--match: unknown seat kind '' for seat 4"},
        {{"--match", "hard,,easy,none"}, "--match: unknown seat kind '' for seat 2"},
        {{"--match", "hard,medium,none,none"}, "--match: unknown seat kind 'medium' for seat 2"},
        {{"--match", "Hard,easy,none,none"}, "--match: unknown seat kind 'Hard'"},
        {{"--match", "hard, easy,none,none"}, "--match: unknown seat kind ' easy'"},
        {{"--match", "none,none,none,none"}, "--match needs at least two players"},
        {{"--match", "none,human,none,none"}, "--match needs at least two players"},
        {{"--match", "hard,hard,none,none", "--match", "easy,easy,none,none"},
         "--match is given more than once"},
        {{"--autostart"}, "--autostart needs --match"},
        {{"--autostart=yes", "--match", "hard,hard,none,none"}, "--autostart takes no value"},
        {{"--demo", "--autostart"}, "--demo already means"},
        {{"--match", "easy,easy,none,none", "--demo"}, "--demo already means"},
        {{"--demo", "--demo"}, "--demo is given more than once"},
        {{"--reset-settings=now"}, "--reset-settings takes no value"},
        {{"--frame-times"}, "--frame-times needs a value (FILE)"},
        {{"--frame-times="}, "--frame-times needs a non-empty value"},
        {{"--fps-cap"}, "--fps-cap needs a value (N)"},
        {{"--fps-cap", "-1"}, "--fps-cap expects"},
        {{"--fps-cap", "1001"}, "--fps-cap expects"},
        {{"--fps-cap", "60fps"}, "--fps-cap expects"},
    };
    for (const auto& [args, message] : cases) {
        const CommandLine::Result r = CommandLine::parse(args);
        EXPECT_FALSE(r.ok()) << joined(args);
        // rfind with position 0 can match only at the very start, so this is a starts-with test: 0
        // means the error begins with message, and otherwise the result is npos.
        EXPECT_EQ(r.error.rfind(message, 0), 0u) << joined(args) << ": got '" << r.error << "'";
    }
    // Scripts can see the exit code, so its value is pinned; 2 is the customary code for wrong
    // usage.
    EXPECT_EQ(CommandLine::kUsageExitCode, 2);
}

TEST(CommandLineTest, ArgvSkipsTheProgramNameAndUsageListsEveryOption) {
    const char* argv[] = {"zeltrix", "--windowed", "640x480"};
    // The count of 3 includes the program name. If parse did not skip it, "zeltrix" would be
    // refused as an unexpected argument, just as "play" is above.
    const CommandLine::Result r = CommandLine::parse(3, argv);
    // ASSERT ends the test here on failure, since the options of a failed parse say nothing
    // useful.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 640);

    const std::string usage = CommandLine::usage("zeltrix");
    EXPECT_EQ(usage.rfind("usage: zeltrix", 0), 0u);
    const std::string help =
        CommandLine::help("zeltrix", "/home/p/.local/share/brondel/zeltrix/settings.ini");
    // Help must begin with the complete usage text, so the option check below, made on usage
    // alone, holds for help as well.
    EXPECT_EQ(help.rfind(usage, 0), 0u) << "help starts with the usage";
    // The entries include short names and value placeholders as printed. The list is kept by hand,
    // so a new option is covered only once it is added here.
    for (const char* option :
         {"-h, --help", "-V, --version", "--windowed WxH", "--fullscreen", "--data-dir DIR",
          "--resources DIR", "--screenshot FILE", "--screenshot-at SECONDS", "--match SEATS", "--autostart",
          "--demo", "--reset-settings", "--frame-times FILE", "--verbose", "--fps-cap N"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The path passed to help must appear unchanged and end its line; the newline in the search
    // text rules out anything printed after it.
    EXPECT_NE(help.find("Stored settings: /home/p/.local/share/brondel/zeltrix/settings.ini\n"),
              std::string::npos)
        << help;
    // DIR and the reset file name are literal placeholders in the help text, so these two checks
    // do not depend on the path passed in.
    EXPECT_NE(help.find("DIR/settings.ini"), std::string::npos);
    EXPECT_NE(help.find("settings.ini.reset-<seconds since 1970>"), std::string::npos);
}

}  // namespace
}  // namespace app
