#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace zeltrix {

// One line on the title saying why the player is back there, such as "the host left" when
// an online match ends that way. Posted before the return; the title's next entry shows it
// (and takes it), over the artwork, until the title is left. Main thread only.
class TitleNotice {
public:
    static constexpr int kTag = 0x7171;

    static void post(std::string line);
    static const std::string& pending();
    // The pending line as a label of the title (tag kTag), replacing one shown before; a
    // title with nothing pending loses the old one.
    static void showOn(engine::Scene& title);
};

}  // namespace zeltrix
