#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/JoinAddress.h"
#include "menus/StoredSettings.h"
#include "model/SharedEnums.h"

namespace app {

// `zeltrix server`: a host with no window. It opens the lobby on a port, gives its CPU
// seats their players, waits for its guests, plays a match with them (rounds start by
// themselves, a guest that goes is played on by a CPU) and ends when the match has its
// winner; with --matches N it goes back to the lobby after each, waits for its guests
// again and plays N in all.
struct ServerOptions {
    enum class Seat { Guest, Easy, Hard, None };
    std::uint16_t port = kDefaultGamePort;
    std::array<Seat, 4> seats{Seat::Guest, Seat::Guest, Seat::None, Seat::None};
    unsigned guests = 0;  // the match starts with this many guests; 0: one per guest seat
    std::string password;
    std::string name = "server";
    unsigned pointsForVictory = zeltrix::settings::kDefaultPointsToVictory;
    unsigned speedSetting = zeltrix::settings::kDefaultCurveSpeed;
    unsigned radiusSetting = zeltrix::settings::kDefaultCurveRadius;
    std::vector<int> powerUps{0, 1, 2, 3, 4, 5};
    std::optional<std::uint32_t> seed;
    unsigned waitSeconds = 600;  // for the guests, before giving up
    unsigned maxSeconds = 3600;  // of the match, before it is stopped
    unsigned matches = 1;
    std::string statsPath;  // empty: no figures written
    std::string resourcesDirectory;
    bool help = false;
};

class ServerCommand {
public:
    static constexpr int kUsageExitCode = 2;

    struct Parsed {
        ServerOptions options;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    // The arguments after "server".
    static Parsed parse(const std::vector<std::string>& arguments);
    static std::string usage();

    // Runs a parsed server; the resources are found with findResources (given folder or
    // empty). 0 when the matches were played, 1 when one could not be (port taken, no
    // resources, the guests did not come in time).
    static int run(const ServerOptions& options,
                   const std::function<std::optional<std::string>(const std::string&)>& findResources,
                   std::ostream& out, std::ostream& err);
};

}  // namespace app
