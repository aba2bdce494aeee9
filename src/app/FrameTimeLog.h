#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace engine {
class Backend;
class Director;
}  // namespace engine

namespace app {

// The durations of the frames the director draws, and the triangles each drew, for
// --frame-times.
//
// Once attached, the first per-frame step of every frame reads the backend's clock; the
// time since the previous frame's reading is the duration of the frame presented in
// between. Durations are kept as whole microseconds in memory (attach reserves room for an
// hour at 60 frames a second, so recording does not allocate before that) and written only
// by writeTo. While the director is paused (an ad covering the game) its
// steps do not run: the frames drawn then count as one long frame.
class FrameTimeLog {
public:
    static constexpr std::size_t kReservedFrames = 60 * 60 * 60;

    FrameTimeLog();
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Starts recording on the director's scheduler; detach() (or the destructor) stops it.
    // The director and the backend must outlive the recording.
    void attach(engine::Director& director, const engine::Backend& backend);
    void detach();

    // A frame began at clock time `seconds`; the one before it drew `triangles`.
    void frameStarted(double seconds, std::uint32_t triangles = 0);
    const std::vector<std::uint32_t>& durations() const { return durations_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    // A line a frame: its duration in microseconds, a space, its triangles. False when the
    // file cannot be written.
    bool writeTo(const std::string& path) const;

private:
    std::vector<std::uint32_t> durations_;
    std::vector<std::uint32_t> triangles_;
    double lastStart_ = -1.0;
    engine::Director* director_ = nullptr;
    engine::RefPtr<engine::Node> owner_;  // the scheduler's target
};

}  // namespace app
