#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Backend.h"

namespace engine::test {

// Another backend with its frames held back: each frame is kept, not drawn, until
// presentLastFrame hands the last one to the backend beneath, which draws it as the engine
// would have. Everything else (textures, text, window, input, sound) goes straight through,
// so labels have their real sizes; only the pixel filling of the frames between is spared.
class HeldFrameBackend : public Backend {
public:
    explicit HeldFrameBackend(Backend& inner) : inner_(inner) {}

    // Draws the last finished frame through the backend beneath; false before the first.
    bool presentLastFrame() {
        if (!finished_) {
            return false;
        }
        inner_.beginFrame(last_.clearColor);
        for (const Step& step : last_.steps) {
            if (const auto* draw = std::get_if<Draw>(&step)) {
                inner_.drawTriangles(draw->texture, draw->vertices, draw->blend);
            } else if (const auto* clip = std::get_if<PixelRect>(&step)) {
                inner_.setClipRect(*clip);
            } else {
                inner_.clearClipRect();
            }
        }
        inner_.endFrame();
        return true;
    }

    double now() const override { return inner_.now(); }
    Size windowPixelSize() const override { return inner_.windowPixelSize(); }
    void setFullscreen(bool fullscreen) override { inner_.setFullscreen(fullscreen); }
    bool isFullscreen() const override { return inner_.isFullscreen(); }
    TextureInfo loadTexture(const std::string& path) override { return inner_.loadTexture(path); }
    TextureInfo createTextTexture(const TextRequest& request) override {
        return inner_.createTextTexture(request);
    }
    void releaseTexture(TextureId texture) override { inner_.releaseTexture(texture); }

    void beginFrame(Color4B clearColor) override { current_ = Frame{clearColor, {}}; }
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) override {
        current_.steps.emplace_back(Draw{texture, {vertices.begin(), vertices.end()}, blend});
    }
    void setClipRect(const PixelRect& rect) override { current_.steps.emplace_back(rect); }
    void clearClipRect() override { current_.steps.emplace_back(Unclip{}); }
    void endFrame() override {
        last_ = std::move(current_);
        finished_ = true;
    }
    double vsyncRefreshSeconds() const override { return 0.0; }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

    void pollEvents(BackendEventSink& sink) override { inner_.pollEvents(sink); }
    AudioDevice& audio() override { return inner_.audio(); }
    bool openUrl(const std::string& url) override { return inner_.openUrl(url); }
    std::string keyName(KeyCode key) const override { return inner_.keyName(key); }
    std::string preferencesDirectory() const override { return inner_.preferencesDirectory(); }

private:
    struct Draw {
        TextureId texture;
        std::vector<Vertex> vertices;
        BlendMode blend;
    };
    struct Unclip {};
    using Step = std::variant<Draw, PixelRect, Unclip>;
    struct Frame {
        Color4B clearColor;
        std::vector<Step> steps;
    };

    Backend& inner_;
    Frame current_;
    Frame last_;
    bool finished_ = false;
};

}  // namespace engine::test
