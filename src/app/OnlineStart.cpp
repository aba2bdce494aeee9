/*
 * Opens an online game from the command line's options and, when asked, leaves a JSON record of
 * it. startOnline makes the session, sets it up, then builds the title and the lobby, and touches
 * the director only once all of these exist. The lobby receives the same shared session that the
 * caller gets back. The record is written from the session's end callback, through
 * writeOnlineFigures.
 */
#include "app/OnlineStart.h"

#include <cstdio>
#include <fstream>
#include <ostream>

#include "menus/GameOptionsScene.h"
#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "menus/TitleScene.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"

namespace app {

namespace {

// Writes one member with its trailing comma, so another member must follow it. Values go out
// unquoted and unescaped: strings must bring their own quotes.
template <typename Number>
void writeList(std::ostream& out, const char* name, const std::vector<Number>& values) {
    out << "  \"" << name << "\": [";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i == 0 ? "" : ", ") << values[i];
    }
    out << "],\n";
}

// The host's match options as its options screen shows them from the stored settings.
zeltrix::MatchSetup storedMatchSetup() {
    // The scene is made only to read its setup and is never shown here; if it cannot be made, a
    // default MatchSetup stands in.
    zeltrix::GameOptionsScene* options =
        zeltrix::GameOptionsScene::create(zeltrix::PLAYER_TYPE_HUMAN, zeltrix::PLAYER_TYPE_HUMAN,
                                          zeltrix::PLAYER_TYPE_NONE, zeltrix::PLAYER_TYPE_NONE);
    return options != nullptr ? options->matchSetup() : zeltrix::MatchSetup{};
}

}  // namespace

void writeOnlineFigures(std::ostream& out, const zeltrix::OnlineSession& session) {
    const zeltrix::OnlineFigures& f = session.figures();
    out << "{\n  \"role\": \"" << (session.hosts() ? "host" : "guest") << "\",\n";
    writeList(out, "ownSeats", session.ownSeats());
    writeList(out, "predictedFrames", f.predictedFrames);
    writeList(out, "confirmedFrames", f.confirmedFrames);
    std::vector<std::string> hashes;
    for (const std::uint64_t hash : f.roundHashes) {
        // Hashes are written as strings because many JSON readers hold numbers as doubles, which
        // cannot keep all 64 bits. 16 digits, two quotes and the end mark take 19 of the 24
        // characters; 255 becomes "00000000000000ff".
        char text[24];
        std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
        hashes.emplace_back(text);
    }
    writeList(out, "roundHashes", hashes);
    writeList(out, "seatsToCpu", f.seatsToCpu);
    out << "  \"outOfStep\": " << f.outOfStep << ",\n";
    out << "  \"matchFinished\": " << (f.matchFinished ? "true" : "false") << ",\n";
    out << "  \"roundSeconds\": " << f.roundSeconds << ",\n";
    out << "  \"stalledSeconds\": " << f.stalledSeconds << ",\n";
    out << "  \"seconds\": " << session.secondsOpen() << ",\n";
    out << "  \"traffic\": [";
    bool first = true;
    // A host asks for guests 1 to 3, a guest only for index 0. An index without traffic is left
    // out, so the comma depends on first and not on the index.
    for (int guest = session.hosts() ? 1 : 0; guest <= (session.hosts() ? 3 : 0); ++guest) {
        if (const auto traffic = session.traffic(guest)) {
            out << (first ? "" : ", ") << "{\"guest\": " << guest << ", \"sentBytes\": " << traffic->sentBytes
                << ", \"receivedBytes\": " << traffic->receivedBytes << "}";
            first = false;
        }
    }
    out << "]\n}\n";
}

std::shared_ptr<zeltrix::OnlineSession> startOnline(const Options& options, engine::Director& director,
                                                    std::string& error) {
    const std::string name = options.playerName.empty() ? "player" : options.playerName;
    std::shared_ptr<zeltrix::OnlineSession> session;
    // Anything but Host joins, so the caller must have ruled out None.
    if (options.online == Options::Online::Host) {
        zeltrix::OnlineHostSettings settings;
        settings.port = options.port;
        settings.password = options.password;
        settings.name = name;
        session = zeltrix::OnlineSession::host(settings, error);
    } else {
        zeltrix::OnlineJoinSettings settings;
        settings.host = options.joinHost;
        settings.port = options.port;
        settings.password = options.password;
        settings.name = name;
        session = zeltrix::OnlineSession::join(settings, error);
    }
    if (!session) {
        return nullptr;
    }
    if (options.steerScript) {
        session->setScriptedSteering(*options.steerScript);
    }
    if (!options.netStatsPath.empty()) {
        // The path is copied because the callback may run after options is gone. The session comes
        // in as an argument: capturing the shared pointer would make the session own itself and
        // never be freed.
        session->setOnEnd([path = options.netStatsPath](const zeltrix::OnlineSession& ended) {
            std::ofstream out(path);
            writeOnlineFigures(out, ended);
            // A file that did not open leaves the stream failed and the writes without effect, so
            // one test after them is enough to notice it.
            if (!out) {
                std::fprintf(stderr, "zeltrix: cannot write the online figures to %s\n", path.c_str());
            }
        });
    }
    engine::Scene* title = zeltrix::TitleScene::create(false);
    engine::Scene* lobby = zeltrix::OnlineLobbyScene::create(session, storedMatchSetup());
    if (title == nullptr || lobby == nullptr) {
        error = "cannot make the lobby";
        return nullptr;
    }
    // Replacing first makes the title the root, and the lobby pushed over it uncovers the title
    // when it is popped.
    director.replaceScene(title);
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    director.pushScene(lobby);
    return session;
}

}  // namespace app
