#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Director;
}

namespace zeltrix {
class OnlineSession;
}

namespace app {

// --host or --join once the game has launched: the title as the root, the lobby over it.
// Null with `error` set when the port cannot be had or the host's name does not resolve.
// The lobby and the match hold the session; the caller's copy only keeps it to the end.
// With --net-stats the session's figures go to that file when it ends.
std::shared_ptr<zeltrix::OnlineSession> startOnline(const Options& options, engine::Director& director,
                                                    std::string& error);

// The figures of an online game as one JSON object (the soak script reads it).
void writeOnlineFigures(std::ostream& out, const zeltrix::OnlineSession& session);

}  // namespace app
