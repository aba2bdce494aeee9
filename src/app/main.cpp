/*
 * Runs the `zeltrix` program from its arguments to its exit status. A first argument of `simulate`
 * or `server` hands the rest of the line to that command, while `replay` loads a record and
 * continues with the window options. The window path parses the options, finds the resources,
 * creates the SDL backend, starts the application and then starts one of a replay, an online
 * session or a local match before entering the loop. Setup failures return early; once the
 * application exists, failures go into a shared status so that teardown still runs. Teardown order
 * matters: whatever is hooked into the director is released first, then the director, then the
 * application, and the backend last.
 */
#include <SDL_filesystem.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameTimeLog.h"
#include "app/HeapTuning.h"
#include "app/MatchStart.h"
#if defined(ZELTRIX_ONLINE)
#include "app/OnlineStart.h"
#include "app/ServerCommand.h"
#endif
#include "app/OptionTable.h"
#include "app/ReplayCommand.h"
#include "app/ResourceDirectory.h"
#include "app/SettingsReset.h"
#include "app/Simulator.h"
#include "menus/AppDelegate.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// SDL allocates the base path and the caller has to free it, so it is copied before SDL_free.
// Empty when SDL cannot tell where the program lies.
std::string executableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    std::string dir = base;
    SDL_free(base);
    return dir;
}

// The settings file a run with these options reads; the per-user folder is named, not made.
std::string settingsFileForHelp(const app::Options& options) {
    // A folder given in the options wins over the per-user one, which is asked for only when none
    // was given.
    std::filesystem::path folder = options.dataDirectory;
    if (folder.empty()) {
        folder = engine::SdlBackend::userPreferencesDirectoryPath();
        if (folder.empty()) {
            return "(no per-user folder on this machine: give one with --data-dir DIR)";
        }
    }
    return (folder / engine::UserDefault::kFileName).string();
}

// Before the game's store reads the folder. False when the file is in the way still.
bool resetSettings(const std::string& folder) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const app::SettingsReset reset = app::setSettingsAside(folder, seconds.count());
    switch (reset.outcome) {
        case app::SettingsReset::Outcome::NoFile:
            std::fprintf(stderr, "zeltrix: no stored settings in %s; starting from the defaults\n",
                         folder.c_str());
            return true;
        case app::SettingsReset::Outcome::KeptAside:
            std::fprintf(stderr, "zeltrix: settings reset; the old ones are kept as %s\n",
                         reset.keptAs.c_str());
            return true;
        // Leaves the switch for the failure message below. There is no default case, so a compiler
        // that checks enum switches can point out an outcome added later.
        case app::SettingsReset::Outcome::Failed:
            break;
    }
    std::fprintf(stderr, "zeltrix: cannot set the settings file in %s aside (%s)\n", folder.c_str(),
                 reset.error.c_str());
    return false;
}

// Saves the last presented frame once the time has come, then ends the run. Failure ends
// the run too, with exit status 1 in `status`.
void scheduleScreenshot(engine::Director& director, engine::SdlBackend& backend, engine::Node& owner,
                        const app::Options& options, int& status) {
    // The callback holds references to the director, backend, options and status, so all four must
    // outlive it; main removes it before the director is reset. The owner node is only the key it
    // is registered and removed under.
    director.getScheduler().scheduleUpdate(
        &owner, 0,
        [&director, &backend, &options, &status](float) {
            // The update may be called again after end() was requested; without the first test a
            // second picture could be written over the first.
            if (director.isEnding() || backend.now() < options.screenshotAtSeconds) {
                return;
            }
            // A save that fails without an error text is tried again at the next update while at
            // most two frames are drawn. With framesDrawn() at 1 neither branch runs; at 3 the run
            // gives up and reports "nothing was drawn".
            if (backend.saveScreenshot(options.screenshotPath)) {
                director.end();
            } else if (!backend.screenshotError().empty() || director.framesDrawn() > 2) {
                // Frames were presented, yet no picture.
                const std::string& why = backend.screenshotError();
                std::fprintf(stderr, "zeltrix: cannot write the screenshot %s (%s)\n",
                             options.screenshotPath.c_str(), why.empty() ? "nothing was drawn" : why.c_str());
                status = 1;
                director.end();
            }
        },
        false);
}

// Empty when no candidate is a directory. Both the window path and the server command use this
// lookup, and the predicate needs no search paths to have been set.
std::optional<std::string> findResources(const std::string& given) {
    return app::findResourceDirectory(
        given, executableDirectory(), {ZELTRIX_INSTALLED_RESOURCES, ZELTRIX_BUILD_RESOURCES},
        [](const std::string& path) { return engine::FileUtils::getInstance()->isDirectory(path); });
}

// The name other players see when --name gives none: the login name, as far as it is plain.
std::string defaultPlayerName() {
    const char* user = std::getenv("USER");
    std::string name;
    // Other characters are dropped, not replaced, and the limit of 16 counts kept characters:
    // "user+1" becomes "user1". A missing USER gives a null pointer, which ends the loop at once
    // and leaves the fallback name.
    for (const char* c = user; c != nullptr && *c != '\0' && name.size() < 16; ++c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0 || *c == '-' || *c == '_' || *c == '.') {
            name += *c;
        }
    }
    return name.empty() ? "player" : name;
}

#if defined(ZELTRIX_ONLINE)
int runServer(const std::vector<std::string>& arguments) {
    const app::ServerCommand::Parsed parsed = app::ServerCommand::parse(arguments);
    if (!parsed.ok()) {
        std::fputs(app::badOptionMessage("zeltrix server", parsed.error).c_str(), stderr);
        return app::ServerCommand::kUsageExitCode;
    }
    if (parsed.options.help) {
        std::fputs(app::ServerCommand::usage().c_str(), stdout);
        return 0;
    }
    // The lookup is passed as a function, so bad options and the help text are dealt with before
    // any resources are searched for.
    return app::ServerCommand::run(parsed.options, findResources, std::cout, std::cerr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // Headless matches of CPU players: no window, no SDL.
    if (argc > 1 && std::string(argv[1]) == "simulate") {
        // argc > 1 keeps argv + 2 within the array's end; with no further arguments the vector is
        // empty.
        return app::runSimulateCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "server") {
#if defined(ZELTRIX_ONLINE)
        return runServer(std::vector<std::string>(argv + 2, argv + argc));
#else
        std::fprintf(stderr, "zeltrix: this build has no online play\n");
        return 1;
#endif
    }
    // A record to play in the window; the arguments after it are the window options.
    std::optional<zeltrix::MatchRecord> replay;
    // Declared out here because `arguments` holds views, not copies: after a replay they point
    // into these strings, which must live until parsing is done.
    std::vector<std::string> windowArguments;
    // With argc at 0 the range is empty instead of starting past the end.
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (argc > 1 && std::string(argv[1]) == "replay") {
        app::ReplayCommand::Prepared prepared = app::ReplayCommand::prepare(
            std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
        // A set exit code means the command is already finished, and no window is opened.
        if (prepared.exitCode) {
            return *prepared.exitCode;
        }
        replay = std::move(prepared.record);
        windowArguments = std::move(prepared.windowArguments);
        arguments.assign(windowArguments.begin(), windowArguments.end());
    }
    const app::CommandLine::Result parsed = app::CommandLine::parse(arguments);
    if (!parsed.ok()) {
        std::fputs(app::badOptionMessage("zeltrix", parsed.error).c_str(), stderr);
        return app::CommandLine::kUsageExitCode;
    }
    // Refers into `parsed`, which lives until main returns; the screenshot callback relies on
    // that.
    const app::Options& options = parsed.options;
    if (options.action == app::Options::Action::Help) {
        std::fputs(app::CommandLine::help("zeltrix", settingsFileForHelp(options)).c_str(), stdout);
        return 0;
    }
    if (options.action == app::Options::Action::Version) {
        std::printf("zeltrix %s\n", ZELTRIX_VERSION);
        return 0;
    }

    const auto resources = findResources(options.resourcesDirectory);
    if (!resources) {
        if (options.resourcesDirectory.empty()) {
            std::fprintf(stderr, "zeltrix: no resources folder found; give one with --resources DIR\n");
        } else {
            std::fprintf(stderr, "zeltrix: resources folder %s does not exist or cannot be searched\n",
                         options.resourcesDirectory.c_str());
        }
        return 1;
    }

    app::mapLargeBlocksSeparately();
    engine::SdlBackendOptions backendOptions;
    backendOptions.width = options.windowWidth;
    backendOptions.height = options.windowHeight;
    backendOptions.fullscreen = options.fullscreen;
    backendOptions.dataDirectory = options.dataDirectory;
    // Any given cap turns vsync off, 0 included. With vsync on, a 60 Hz display would hold a cap
    // of 144 down to 60.
    backendOptions.vsync = !options.fpsCap;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(backendOptions, error);
    if (!backend) {
        std::fprintf(stderr, "zeltrix: %s\n", error.c_str());
        return 1;
    }

    backend->loadControllerMappings();
    if (!backend->windowSizeNote().empty()) {
        std::fprintf(stderr, "zeltrix: %s\n", backend->windowSizeNote().c_str());
    }
    // Without a folder the run goes on, and a requested reset is passed over since there is no
    // file to set aside.
    const std::string dataFolder = backend->preferencesDirectory();
    if (dataFolder.empty()) {
        std::fprintf(stderr,
                     "zeltrix: no per-user folder on this machine (HOME unset or not writable); settings are "
                     "kept in memory only; give a folder with --data-dir DIR\n");
    } else if (options.resetSettings && !resetSettings(dataFolder)) {
        return 1;
    }
    // The log is written at exit; a file that cannot be made fails the run before it starts.
    if (!options.frameTimesPath.empty() && !std::ofstream(options.frameTimesPath)) {
        // The test opens the file for writing, which also empties a log left by an earlier run.
        std::fprintf(stderr, "zeltrix: cannot write the frame times to %s\n", options.frameTimesPath.c_str());
        return 1;
    }

    engine::FileUtils::getInstance()->setSearchPaths({*resources});
    zeltrix::AppDelegate& delegate = zeltrix::startUpApplication(*resources, options.verbose);
    delegate.setStartMuted(options.mute);
    // Outside the block below, since the screenshot callback writes to it and it is returned after
    // teardown.
    int status = 0;
    {
        engine::Application application(delegate, *backend);
        engine::Director& director = *engine::Director::getInstance();
        engine::RefPtr<engine::Node> screenshotOwner(engine::Node::create());
        if (!options.screenshotPath.empty()) {
            scheduleScreenshot(director, *backend, *screenshotOwner, options, status);
        }
        app::FrameTimeLog frameTimes;
        if (!options.frameTimesPath.empty()) {
            frameTimes.attach(director, *backend);
        }
        std::unique_ptr<app::MatchStart> matchStart;
        bool startFailed = false;
        std::string onlineError;
        if (application.launch()) {
            backend->setWindowIcon(engine::FileUtils::getInstance()->fullPathForFilename("window-icon.png"));
            if (options.fpsCap) {
                // A cap of 120 gives an interval of about 0.0083 s. A cap of 0 becomes an interval
                // of 0, which also avoids dividing by zero.
                director.setAnimationInterval(*options.fpsCap > 0 ? 1.0f / static_cast<float>(*options.fpsCap)
                                                                  : 0.0f);
            }
            if (replay) {
                // A replay takes precedence over online options, and those over a match from the
                // command line.
                startFailed = !app::startReplay(*replay, director);
            } else if (options.online != app::Options::Online::None) {
                // The parsed options are const, so the default name goes into a copy.
                app::Options online = options;
                if (online.playerName.empty()) {
                    online.playerName = defaultPlayerName();
                }
#if defined(ZELTRIX_ONLINE)
                // The lobby and the match hold the session: it ends with them.
                startFailed = !app::startOnline(online, director, onlineError);
#else
                onlineError = "this build has no online play";
                startFailed = true;
#endif
            } else {
                matchStart = app::startFromCommandLine(options, director, startFailed);
            }
        }
        if (startFailed && !onlineError.empty()) {
            // Only the online branch fills in this text; other failed starts, or an online one
            // without a text, get the general message below.
            std::fprintf(stderr, "zeltrix: %s: %s\n",
                         options.online == app::Options::Online::Host ? "cannot host" : "cannot join",
                         onlineError.c_str());
            status = 1;
        } else if (startFailed) {
            std::fprintf(stderr, "zeltrix: cannot start the match\n");
            status = 1;
        } else if (application.run() != 0) {
            status = 1;
        }
        if (options.verbose) {
            std::fprintf(stderr, "zeltrix: %llu frames drawn\n",
                         static_cast<unsigned long long>(director.framesDrawn()));
        }
        // The match start, the frame log and the screenshot update are let go while the director
        // still exists; `director` must not be used after resetInstance().
        matchStart.reset();
        frameTimes.detach();
        if (!options.frameTimesPath.empty() && !frameTimes.writeTo(options.frameTimesPath)) {
            std::fprintf(stderr, "zeltrix: cannot write the frame times to %s\n",
                         options.frameTimesPath.c_str());
            status = 1;
        }
        director.getScheduler().unscheduleUpdate(screenshotOwner.get());
        // Scenes hold textures of the backend: they go before it does.
        engine::Director::resetInstance();
    }
    // Runs after the block has destroyed the application, while the backend still exists until
    // main returns.
    zeltrix::shutDownApplication();
    return status;
}
