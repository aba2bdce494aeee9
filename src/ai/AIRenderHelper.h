#pragma once

#include <mutex>
#include <vector>

#include "model/FieldIndex.h"
#include "platform/engine/Node.h"

namespace zeltrix {

// A scene node that keeps the hard CPU player's latest plan; it draws nothing.
//
// setPath may be called from the CPU player's worker thread; the path is guarded by the
// node's own lock. Everything else about the node (creation, retain and release, the scene
// tree) stays on the main thread.
class AIRenderHelper : public engine::Node {
public:
    // Returns the node autoreleased.
    static AIRenderHelper* create();

    // Replaces the kept plan with a copy of path.
    void setPath(const std::vector<FieldIndex>& path);
    std::vector<FieldIndex> getPath() const;

private:
    AIRenderHelper() = default;

    mutable std::mutex pathLock_;
    std::vector<FieldIndex> path_;
};

}  // namespace zeltrix
