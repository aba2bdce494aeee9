// What the page's automated test reads of the running game: a JSON text from
// Module.ccall('zeltrix_probe', 'string'). Read-only; it changes nothing in the game.
#include <cxxabi.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "model/CurveGameLogic.h"
#include "model/PlayerModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "scene/ButtonControllerView.h"
#include "scene/CurveGameScene.h"

namespace {

// Because Node is polymorphic, typeid looks through the reference and gives the object's dynamic
// class, so a derived scene reports its own name. If demangling fails, the raw mangled name is
// returned instead.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc when it gets no buffer, so the pointer must
    // go back through std::free, not delete.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    // The std::string result copies the characters before plain frees them at the end of the
    // function.
    return status == 0 && plain ? plain.get() : mangled;
}

// The match may be the running scene itself or a direct child of it; deeper descendants are not
// searched. The result is borrowed, and nullptr means no match is on.
zeltrix::CurveGameScene* runningMatch(engine::Scene& scene) {
    if (auto* match = dynamic_cast<zeltrix::CurveGameScene*>(&scene)) {
        return match;
    }
    for (engine::Node* child : scene.getChildren()) {
        if (auto* match = dynamic_cast<zeltrix::CurveGameScene*>(child)) {
            return match;
        }
    }
    return nullptr;
}

// Takes the middle of the node's content in its own space, then goes through world space to window
// pixels: a 40 by 20 node starts from (20, 10). Converting the centre rather than the position
// keeps the anchor point out of the result.
void writeWindowPoint(std::ostringstream& out, const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 world = node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    const engine::Vec2 window = engine::Director::getInstance()->designToWindow(world);
    out << "[" << window.x << "," << window.y << "]";
}

// The centres of the steering buttons, in window pixels.
void writeControls(std::ostringstream& out, zeltrix::CurveGameScene& match) {
    out << ",\"controls\":[";
    const char* separator = "";
    for (zeltrix::ControllerView* controller : match.getControllers()) {
        auto* buttons = dynamic_cast<zeltrix::ButtonControllerView*>(controller);
        // Controllers of another kind, or with no player, are left out. The separator changes
        // after a written entry, so a skipped one leaves no stray comma.
        if (buttons == nullptr || !controller->getPlayer()) {
            continue;
        }
        // Seats count from one in the JSON, so player number 0 is written as seat 1.
        out << separator << "{\"seat\":" << static_cast<int>(controller->getPlayer()->getPlayerNumber()) + 1
            << ",\"left\":";
        writeWindowPoint(out, *buttons->getLeftButton());
        out << ",\"right\":";
        writeWindowPoint(out, *buttons->getRightButton());
        out << "}";
        separator = ",";
    }
    out << "]";
}

// Appends to an object that is already open, hence the leading comma. The "winner" key is written
// when the logic is in its finished state and has a winner; otherwise the key is absent, not null.
void writeMatch(std::ostringstream& out, zeltrix::CurveGameScene& match) {
    out << ",\"match\":{\"players\":[";
    const char* separator = "";
    for (const auto& player : match.getPlayers()) {
        out << separator << "{\"seat\":" << static_cast<int>(player->getPlayerNumber()) + 1
            << ",\"points\":" << player->getPoints()
            << ",\"playing\":" << (player->isPlaying() ? "true" : "false")
            << ",\"direction\":" << static_cast<int>(player->getMoveDirection()) << "}";
        separator = ",";
    }
    out << "]";
    writeControls(out, match);
    zeltrix::CurveGameLogic* logic = match.getGameLogic();
    if (logic != nullptr && logic->getState() == zeltrix::GAME_STATE_FINISHED) {
        if (auto winner = logic->getWinner()) {
            out << ",\"winner\":" << static_cast<int>(winner->getPlayerNumber()) + 1;
        }
    }
    out << "}";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* zeltrix_probe() {
    // Static storage keeps the returned pointer valid after the function ends. The next call
    // overwrites the text, so a C++ caller must copy it before calling again.
    static std::string text;
    std::ostringstream out;
    engine::Director& director = *engine::Director::getInstance();
    const engine::Size design = director.getWinSize();
    const engine::Vec2 origin = director.designToWindow({0.0f, 0.0f});
    out << "{\"frames\":" << director.frameCount() << ",\"design\":[" << design.width << "," << design.height
        << "],\"windowOrigin\":[" << origin.x << "," << origin.y
        << "],\"windowScale\":" << director.windowScale()
        << ",\"contentScale\":" << director.getContentScaleFactor() << ",\"frame\":["
        << director.getFrameSize().width << "," << director.getFrameSize().height << "]"
        << ",\"transition\":"
        << (director.isInTransition() || director.hasPendingSceneChange() ? "true" : "false")
        << ",\"scene\":\"";
    // With no running scene the JSON stays well formed: "scene" is an empty string, "layers" an
    // empty array, and "match" is missing.
    engine::Scene* scene = director.getRunningScene();
    if (scene != nullptr) {
        out << className(*scene);
    }
    out << "\",\"layers\":[";
    if (scene != nullptr) {
        const char* separator = "";
        for (engine::Node* child : scene->getChildren()) {
            out << separator << "\"" << className(*child) << "\"";
            separator = ",";
        }
    }
    out << "]";
    if (scene != nullptr) {
        if (zeltrix::CurveGameScene* match = runningMatch(*scene)) {
            writeMatch(out, *match);
        }
    }
    out << "}";
    text = out.str();
    return text.c_str();
}
