#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The one process-wide pool of deferred releases. drain() releases every object handed
// over since the last drain, once per hand-over; objects autoreleased while draining wait
// for the next drain. The director drains it at the end of every frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void addObject(Ref* object);
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
