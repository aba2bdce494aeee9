#pragma once

namespace engine {

// Whether a frame is drawn, for screens whose only motion is a slow ambient animation.
//
// A scene with an ambient frame interval (see Scene::setAmbientFrameInterval) is drawn at
// most once per interval once nothing happened for kCalmSeconds; anything happening (input,
// a scene change, a cross-fade) draws at once and every frame for kCalmSeconds after. The
// steps run every frame regardless, so input answers as fast as ever.
class RedrawPolicy {
public:
    static constexpr double kCalmSeconds = 1.0;

    // One frame of `elapsed` seconds; `activity`: something happened in it.
    bool shouldDraw(double elapsed, double ambientInterval, bool activity);

private:
    double sinceActivity_ = 0.0;
    double sinceDraw_ = 0.0;
};

}  // namespace engine
