#pragma once

#include "platform/engine/Node.h"

namespace engine {

// The root of a tree the director runs. Its content size is the design size at creation.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
