/*
 * Creates an autoreleased scene node and copies its path in and out under one lock, so a reader
 * gets a whole path even while another thread replaces it.
 */
#include "ai/AIRenderHelper.h"

namespace zeltrix {

AIRenderHelper* AIRenderHelper::create() {
    auto* node = new AIRenderHelper();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void AIRenderHelper::setPath(const std::vector<FieldIndex>& newPath) {
    std::lock_guard<std::mutex> guard(pathLock_);
    path_ = newPath;
}

std::vector<FieldIndex> AIRenderHelper::getPath() const {
    std::lock_guard<std::mutex> guard(pathLock_);
    return path_;
}

}  // namespace zeltrix
