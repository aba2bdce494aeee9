#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/engine/Backend.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace app {

FrameTimeLog::FrameTimeLog() = default;

FrameTimeLog::~FrameTimeLog() {
    detach();
}

void FrameTimeLog::attach(engine::Director& director, const engine::Backend& backend) {
    detach();
    durations_.reserve(kReservedFrames);
    director_ = &director;
    owner_ = engine::Node::create();
    // A frame of more than 1/60 s has several steps: only its first one reads the clock.
    auto lastFrame = std::make_shared<std::uint64_t>(std::numeric_limits<std::uint64_t>::max());
    director.getScheduler().scheduleUpdate(
        owner_.get(), std::numeric_limits<int>::min(),
        [this, &director, &backend, lastFrame](float) {
            if (director.frameCount() != *lastFrame) {
                *lastFrame = director.frameCount();
                frameStarted(backend.now());
            }
        },
        false);
}

void FrameTimeLog::detach() {
    if (director_ != nullptr && owner_ && engine::Director::instanceIfExists() == director_) {
        director_->getScheduler().unscheduleUpdate(owner_.get());
    }
    director_ = nullptr;
    owner_ = nullptr;
}

void FrameTimeLog::frameStarted(double seconds) {
    if (lastStart_ >= 0.0) {
        const double micros = std::round((seconds - lastStart_) * 1e6);
        durations_.push_back(static_cast<std::uint32_t>(
            std::clamp(micros, 0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()))));
    }
    lastStart_ = seconds;
}

bool FrameTimeLog::writeTo(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    for (std::uint32_t micros : durations_) {
        ok = ok && std::fprintf(file, "%u\n", static_cast<unsigned>(micros)) > 0;
    }
    return std::fclose(file) == 0 && ok;
}

}  // namespace app
