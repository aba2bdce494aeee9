#pragma once

namespace zeltrix {

class ZeltrixTimer;

// Told by a ZeltrixTimer when its countdown is over.
class ZeltrixTimerDelegate {
public:
    virtual ~ZeltrixTimerDelegate() = default;
    virtual void timerTimeIsOver(ZeltrixTimer* timer) = 0;
};

}  // namespace zeltrix
