/*
 * Measures frames by reading a clock once per frame from a scheduled step and keeping the
 * differences in memory. The step also counts the triangles in the renderer's command list, so
 * each duration is stored beside the triangles of the same frame. Nothing reaches the disk until
 * the caller asks for the file.
 */
#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/engine/Backend.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"

namespace app {

FrameTimeLog::FrameTimeLog() = default;

FrameTimeLog::~FrameTimeLog() {
    detach();
}

void FrameTimeLog::attach(engine::Director& director, const engine::Backend& backend) {
    // Drops an earlier registration first, so that attaching twice does not leave two steps
    // recording.
    detach();
    durations_.reserve(kReservedFrames);
    triangles_.reserve(kReservedFrames);
    director_ = &director;
    owner_ = engine::Node::create();
    // A frame of more than 1/60 s has several steps: only its first one reads the clock.
    auto lastFrame = std::make_shared<std::uint64_t>(std::numeric_limits<std::uint64_t>::max());
    director.getScheduler().scheduleUpdate(
        owner_.get(), std::numeric_limits<int>::min(),
        [this, &director, &backend, lastFrame](float) {
            if (director.frameCount() != *lastFrame) {
                *lastFrame = director.frameCount();
                std::size_t vertices = 0;
                for (const engine::Renderer::Command& c : director.getRenderer().commands()) {
                    // This step runs ahead of the new frame's drawing, so the list still describes
                    // the previous frame; three vertices make a triangle.
                    vertices += c.vertices.size();
                }
                frameStarted(backend.now(), static_cast<std::uint32_t>(vertices / 3));
            }
        },
        false);
}

void FrameTimeLog::detach() {
    // The stored pointer is only compared until it proves to be the current director, so one
    // already destroyed is not called.
    if (director_ != nullptr && owner_ && engine::Director::instanceIfExists() == director_) {
        director_->getScheduler().unscheduleUpdate(owner_.get());
    }
    director_ = nullptr;
    owner_ = nullptr;
}

void FrameTimeLog::frameStarted(double seconds, std::uint32_t triangles) {
    // A negative start means no earlier reading: the first call stores nothing, and readings at
    // 2.0 and 2.5 s store 500000.
    if (lastStart_ >= 0.0) {
        const double micros = std::round((seconds - lastStart_) * 1e6);
        // A clock that steps back gives 0, and a huge gap is capped, since converting an
        // out-of-range double is undefined.
        durations_.push_back(static_cast<std::uint32_t>(
            std::clamp(micros, 0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()))));
        triangles_.push_back(triangles);
    }
    lastStart_ = seconds;
}

bool FrameTimeLog::writeTo(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < durations_.size(); ++i) {
        ok = ok && std::fprintf(file, "%u %u\n", static_cast<unsigned>(durations_[i]),
                                static_cast<unsigned>(triangles_[i])) > 0;
    }
    // The close comes first in the test so that it happens even after a failed write; it can also
    // report buffered output that did not reach the disk.
    return std::fclose(file) == 0 && ok;
}

}  // namespace app
