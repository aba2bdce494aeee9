#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

using Args = std::vector<std::string_view>;

struct Good {
    Args args;
    Options expected;
};

Options with(auto change) {
    Options o;
    change(o);
    return o;
}

void expectSame(const Options& a, const Options& e, const std::string& context) {
    EXPECT_EQ(a.action, e.action) << context;
    EXPECT_EQ(a.windowWidth, e.windowWidth) << context;
    EXPECT_EQ(a.windowHeight, e.windowHeight) << context;
    EXPECT_EQ(a.fullscreen, e.fullscreen) << context;
    EXPECT_EQ(a.dataDirectory, e.dataDirectory) << context;
    EXPECT_EQ(a.resourcesDirectory, e.resourcesDirectory) << context;
    EXPECT_EQ(a.screenshotPath, e.screenshotPath) << context;
    EXPECT_DOUBLE_EQ(a.screenshotAtSeconds, e.screenshotAtSeconds) << context;
}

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
        {{"--windowed", "1280x720"}, with([](Options& o) {
             o.windowWidth = 1280;
             o.windowHeight = 720;
         })},
        {{"--windowed=320X240"}, with([](Options& o) {
             o.windowWidth = 320;
             o.windowHeight = 240;
         })},
        {{"--fullscreen"}, with([](Options& o) { o.fullscreen = true; })},
        {{"--data-dir", "/tmp/z", "--resources=/opt/r"}, with([](Options& o) {
             o.dataDirectory = "/tmp/z";
             o.resourcesDirectory = "/opt/r";
         })},
        {{"--screenshot", "/tmp/x.png"}, with([](Options& o) { o.screenshotPath = "/tmp/x.png"; })},
        {{"--screenshot-at", "2.5", "--screenshot", "x.png"}, with([](Options& o) {
             o.screenshotPath = "x.png";
             o.screenshotAtSeconds = 2.5;
         })},
        {{"--screenshot", "x.png", "--screenshot-at", "0"}, with([](Options& o) {
             o.screenshotPath = "x.png";
             o.screenshotAtSeconds = 0.0;
         })},
        // A value may look like an option.
        {{"--data-dir", "--fullscreen"}, with([](Options& o) { o.dataDirectory = "--fullscreen"; })},
        // Help wins over the run's own consistency rules.
        {{"--fullscreen", "--windowed", "800x600", "--help"}, with([](Options& o) {
             o.action = Options::Action::Help;
             o.fullscreen = true;
             o.windowWidth = 800;
             o.windowHeight = 600;
         })},
    };
    for (const Good& c : cases) {
        const CommandLine::Result r = CommandLine::parse(c.args);
        EXPECT_TRUE(r.ok()) << joined(c.args) << ": " << r.error;
        expectSame(r.options, c.expected, joined(c.args));
    }
}

TEST(CommandLineTest, RejectedArgumentListsSayWhy) {
    const std::vector<std::pair<Args, std::string>> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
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
    };
    for (const auto& [args, message] : cases) {
        const CommandLine::Result r = CommandLine::parse(args);
        EXPECT_FALSE(r.ok()) << joined(args);
        EXPECT_EQ(r.error.rfind(message, 0), 0u) << joined(args) << ": got '" << r.error << "'";
    }
    EXPECT_EQ(CommandLine::kUsageExitCode, 2);
}

TEST(CommandLineTest, ArgvSkipsTheProgramNameAndUsageListsEveryOption) {
    const char* argv[] = {"zeltrix", "--windowed", "640x480"};
    const CommandLine::Result r = CommandLine::parse(3, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 640);

    const std::string usage = CommandLine::usage("zeltrix");
    EXPECT_EQ(usage.rfind("usage: zeltrix", 0), 0u);
    for (const char* option : {"--help", "--version", "--windowed WxH", "--fullscreen", "--data-dir DIR",
                               "--resources DIR", "--screenshot FILE", "--screenshot-at SECONDS"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace app
