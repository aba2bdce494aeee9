#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/RecordingAudioDevice.h"

namespace engine {

// A backend without a window, for tests and the simulator.
//
// The clock only moves when the caller advances it. Textures are known by their size,
// read from the PNG header of the file (a missing or non-PNG file gives an invalid
// texture); text textures get a plausible size from the text's length, lines and pixel
// size. Every frame's draw calls are recorded with the clip in force; audio calls and
// opened addresses are recorded. Input is injected in window pixels and delivered by the
// next pollEvents, in order.
class HeadlessBackend : public Backend {
public:
    struct Draw {
        TextureId texture = kNoTexture;
        std::vector<Vertex> vertices;
        BlendMode blend = BlendMode::Alpha;
        std::optional<PixelRect> clip;
    };

    HeadlessBackend(Size windowPixels, std::string preferencesDir);

    void advanceClock(double seconds) { clock_ += seconds; }

    double now() const override { return clock_; }
    Size windowPixelSize() const override { return window_; }
    void setFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool isFullscreen() const override { return fullscreen_; }

    TextureInfo loadTexture(const std::string& path) override;
    TextureInfo createTextTexture(const TextRequest& request) override;
    void releaseTexture(TextureId texture) override;
    // The pixels given by setPicture for this path; nullopt otherwise (no decoder here).
    std::optional<PicturePixels> readPicture(const std::string& path) override;
    void setPicture(const std::string& path, PicturePixels pixels) { pictures_[path] = std::move(pixels); }

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) override;
    void setClipRect(const PixelRect& rect) override;
    void clearClipRect() override;
    void endFrame() override;
    // No pixels exist: always false.
    bool saveScreenshot(const std::string& path) override { return false; }

    void pollEvents(BackendEventSink& sink) override;
    AudioDevice& audio() override { return audio_; }
    bool openUrl(const std::string& url) override;
    std::string preferencesDirectory() const override { return preferencesDir_; }
    // The US name unless setKeyName gave the key another.
    std::string keyName(KeyCode key) const override;
    // A keyboard layout for tests: the key at this position now carries this name.
    void setKeyName(KeyCode key, std::string name) { keyNames_[key] = std::move(name); }

    // Draws of the last finished frame, in order.
    const std::vector<Draw>& draws() const { return lastFrame_; }
    Color4B lastClearColor() const { return clearColor_; }
    std::size_t framesPresented() const { return frames_; }
    RecordingAudioDevice& recordedAudio() { return audio_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // Size of a live texture; nullopt when unknown or released.
    std::optional<TextureInfo> textureInfo(TextureId texture) const;
    std::size_t liveTextureCount() const { return textures_.size(); }
    // The text of a live text texture ("" for image textures).
    std::string textOf(TextureId texture) const;

    void injectTouchBegan(std::int64_t id, float x, float y);
    void injectTouchMoved(std::int64_t id, float x, float y);
    void injectTouchEnded(std::int64_t id, float x, float y);
    void injectTouchCancelled(std::int64_t id, float x, float y);
    void injectMouseWheel(float x, float y, float steps);
    void injectKeyPressed(KeyCode key);
    void injectKeyReleased(KeyCode key);
    void injectGamepadAdded(int gamepad);
    void injectGamepadRemoved(int gamepad);
    void injectGamepadButtonPressed(int gamepad, GamepadButton button);
    void injectGamepadButtonReleased(int gamepad, GamepadButton button);
    void injectFocusLost();
    void injectEnteredBackground();
    void injectEnteredForeground();
    // Also changes windowPixelSize() when delivered.
    void injectWindowResized(int pixelWidth, int pixelHeight);
    void injectQuit();
    std::size_t pendingEventCount() const { return events_.size(); }

private:
    struct TextureRecord {
        TextureInfo info;
        std::string text;
    };

    double clock_ = 0.0;
    Size window_;
    bool fullscreen_ = false;
    std::string preferencesDir_;
    std::map<TextureId, TextureRecord> textures_;
    TextureId nextTexture_ = 1;
    std::vector<Draw> currentFrame_;
    std::vector<Draw> lastFrame_;
    std::optional<PixelRect> clip_;
    Color4B clearColor_;
    std::size_t frames_ = 0;
    RecordingAudioDevice audio_;
    std::vector<std::string> urls_;
    std::map<KeyCode, std::string> keyNames_;
    std::map<std::string, PicturePixels> pictures_;
    std::vector<std::function<void(BackendEventSink&)>> events_;
};

}  // namespace engine
