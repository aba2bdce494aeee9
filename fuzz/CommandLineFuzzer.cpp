// Feeds arbitrary argument lists (the input split at NUL bytes) to the command-line parser.
// Understood arguments must give options the game can start with, and both entry points
// must agree.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "command-line fuzzer: %s\n", what);
    std::abort();
}

// Compares field by field, so a field added to Options is checked only once it is listed here. The
// time is compared with ==, under which a NaN differs even from itself.
bool sameOptions(const app::Options& a, const app::Options& b) {
    return a.action == b.action && a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight &&
           a.windowSizeGiven == b.windowSizeGiven && a.fullscreen == b.fullscreen &&
           a.dataDirectory == b.dataDirectory && a.resourcesDirectory == b.resourcesDirectory &&
           a.screenshotPath == b.screenshotPath && a.screenshotAtSeconds == b.screenshotAtSeconds &&
           a.matchSeats == b.matchSeats && a.autostart == b.autostart && a.resetSettings == b.resetSettings &&
           a.frameTimesPath == b.frameTimesPath && a.verbose == b.verbose;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> strings;
    // Empty input stands for no arguments at all; the loop would turn it into one empty argument.
    if (!text.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t nul = text.find('\0', start);
            // Empty pieces are kept: "a", NUL, NUL, "b" gives "a", "" and "b", and a NUL at the
            // very end adds a last empty argument.
            strings.push_back(text.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
            if (nul == std::string::npos) {
                break;
            }
            start = nul + 1;
        }
    }
    // Both the views and the argv pointers refer to the buffers of strings, so strings must be
    // complete by now and stay unchanged until both parses are done.
    std::vector<std::string_view> views(strings.begin(), strings.end());
    std::vector<const char*> argv{"zeltrix"};
    for (const std::string& s : strings) {
        argv.push_back(s.c_str());
    }
    // As for main, the list ends in a null pointer that argc leaves out: two arguments make four
    // entries and an argc of 3.
    argv.push_back(nullptr);

    const app::CommandLine::Result r = app::CommandLine::parse(views);
    const app::CommandLine::Result fromArgv =
        app::CommandLine::parse(static_cast<int>(argv.size() - 1), argv.data());
    // Error texts must match on every input, options only when parsing succeeded.
    if (r.error != fromArgv.error || (r.ok() && !sameOptions(r.options, fromArgv.options))) {
        failed("parse(arguments) and parse(argc, argv) disagree");
    }
    // The limits below are demanded only of options that start the game, not of other actions.
    if (r.ok() && r.options.action == app::Options::Action::Run) {
        const app::Options& o = r.options;
        if (o.windowWidth < 1 || o.windowWidth > 16384 || o.windowHeight < 1 || o.windowHeight > 16384) {
            failed("accepted a window size outside 1..16384");
        }
        if (!std::isfinite(o.screenshotAtSeconds) || o.screenshotAtSeconds < 0) {
            failed("accepted a screenshot time that is not a finite number of seconds");
        }
        if (o.fullscreen && o.windowSizeGiven) {
            failed("accepted --windowed together with --fullscreen");
        }
    }
    // The size parser also gets the raw input, NUL bytes included, so it is tested without a
    // matching option name having to come first.
    if (const auto windowSize = app::parseWindowSize(text)) {
        if (windowSize->first < 1 || windowSize->first > 16384 || windowSize->second < 1 ||
            windowSize->second > 16384) {
            failed("parseWindowSize returned a size outside 1..16384");
        }
    }
    return 0;
}
