#pragma once

namespace engine {

// Intrusive reference count shared by every engine object.
//
// An object starts with a count of one, owned by whoever made it. The `create` functions
// hand that first reference to the autorelease pool, which the director drains at the end
// of every frame: an object nobody retained by then is deleted. release() deletes the
// object when the count reaches zero. Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return count_; }

protected:
    Ref() = default;

private:
    unsigned count_ = 1;
};

}  // namespace engine
