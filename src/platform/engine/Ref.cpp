/*
 * Deletes an object in the release call that brings its count to zero, so nothing may touch the
 * object after that call.
 */
#include "platform/engine/Ref.h"

#include <cassert>

#include "platform/engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(count_ > 0);
    ++count_;
}

void Ref::release() {
    assert(count_ > 0);
    if (--count_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

}  // namespace engine
