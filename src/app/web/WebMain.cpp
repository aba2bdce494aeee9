// The game as a web page. The page's address query stands for the command line:
// index.html?demo is `zeltrix --demo`, index.html?match=human,hard,none,none is
// `zeltrix --match human,hard,none,none`.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "app/CommandLine.h"
#include "app/MatchStart.h"
#include "menus/AppDelegate.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/BrowserMainLoop.h"

namespace {

// Packed into the page's .data file: sounds and fonts at the top, pictures per tier below.
constexpr const char* kResources = "/resources/";

std::vector<std::string> argumentsFromQuery() {
    // The script's result stays emscripten's until the next call.
    const std::string query = emscripten_run_script_string(
        "Array.from(new URLSearchParams(window.location.search),"
        " ([name, value]) => '--' + name + (value === '' ? '' : '=' + value)).join('\\n')");
    std::vector<std::string> arguments{"zeltrix"};
    std::size_t start = 0;
    while (start < query.size()) {
        const std::size_t end = std::min(query.find('\n', start), query.size());
        arguments.push_back(query.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

app::Options optionsFromQuery() {
    std::vector<std::string> arguments = argumentsFromQuery();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    const app::CommandLine::Result parsed =
        app::CommandLine::parse(static_cast<int>(argv.size()), argv.data());
    if (!parsed.ok()) {
        std::fprintf(stderr, "zeltrix: %s (the address query is ignored)\n", parsed.error.c_str());
        return {};
    }
    return parsed.options;
}

engine::SdlBackendOptions backendOptions() {
    engine::SdlBackendOptions options;
    options.title = "Zeltrix";
    options.width = emscripten_run_script_int("window.innerWidth");
    options.height = emscripten_run_script_int("window.innerHeight");
    options.dataDirectory = engine::kBrowserDataDirectory;
    return options;
}

}  // namespace

int main() {
    // No threads in the page: CPU players plan inside the frame.
    zeltrix::AIPlayer::setDefaultPlanningMode(zeltrix::PlanningMode::Inline);
    static const app::Options options = optionsFromQuery();

    std::string error;
    static std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(backendOptions(), error);
    if (!backend) {
        std::fprintf(stderr, "zeltrix: %s\n", error.c_str());
        return 1;
    }
    engine::FileUtils::getInstance()->setSearchPaths({kResources});
    zeltrix::AppDelegate& delegate = zeltrix::startUpApplication(kResources);
    static engine::Application application(delegate, *backend);
    if (!application.launch()) {
        return 1;
    }
    bool startFailed = false;
    static std::unique_ptr<app::MatchStart> matchStart =
        app::startFromCommandLine(options, *engine::Director::getInstance(), startFailed);
    if (startFailed) {
        std::fprintf(stderr, "zeltrix: cannot start the match\n");
    }
    engine::runBrowserMainLoop(application);
}
