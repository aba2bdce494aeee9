#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

namespace engine {

// The host the director drives: clock, window, drawing, textures, text, audio and input.
// Two implementations exist: the headless backend (virtual clock, recorded draws and
// sounds) and the SDL backend. The engine above never includes a backend's own headers.
//
// Coordinates handed to the backend are window pixels with the origin at the top left and
// y growing downwards; the engine maps its design space (y up) onto them.
//
// Threads: a backend and everything it hands out (its audio device, the textures) are used
// from the thread that made it, the engine's main thread, only. Work of other threads
// reaches it through Director::performInMainThread.

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct TextureInfo {
    TextureId id = kNoTexture;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool valid() const { return id != kNoTexture; }
};

struct Vertex {
    float x = 0.0f;  // window pixels
    float y = 0.0f;
    float u = 0.0f;  // texture coordinates 0..1; ignored without a texture
    float v = 0.0f;
    Color4B color;
};

// Opaque: the source replaces what is below, for pictures without transparency (cheaper to
// fill); a backend draws it as Alpha where a vertex is not fully opaque (a fade).
enum class BlendMode { Alpha, Additive, Opaque };

enum class TextAlignment { Left, Center, Right };

struct TextRequest {
    std::string fontPath;  // a TrueType file
    int pixelSize = 12;
    std::string text;  // UTF-8; '\n' breaks lines
    TextAlignment alignment = TextAlignment::Left;
    int wrapWidth = 0;  // pixels; 0 means no wrapping
};

// The pixels of a picture file: rows from the top, four bytes each (red, green, blue and
// alpha, not premultiplied).
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Sound effects and music. Handles are small integers; 0 means "not loaded".
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool available() const = 0;

    virtual bool loadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    virtual int loadEffect(const std::string& path) = 0;
    virtual void unloadEffect(int effect) = 0;
    // Returns a channel handle (0 when nothing plays).
    virtual int playEffect(int effect, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int channel) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

// Receives what the backend collected in pollEvents. Touch ids are unique among the touches
// down at one time; positions are window pixels.
class BackendEventSink {
public:
    virtual ~BackendEventSink() = default;
    virtual void touchBegan(std::int64_t id, float x, float y) = 0;
    virtual void touchMoved(std::int64_t id, float x, float y) = 0;
    virtual void touchEnded(std::int64_t id, float x, float y) = 0;
    virtual void touchCancelled(std::int64_t id, float x, float y) = 0;
    // The wheel turned with the pointer at x, y: steps are notches, positive away from the
    // player (scrolling up), fractional from smooth wheels and touchpads.
    virtual void mouseWheel(float x, float y, float steps) = 0;
    virtual void keyPressed(KeyCode key) = 0;
    virtual void keyReleased(KeyCode key) = 0;
    virtual void gamepadAdded(int gamepad) = 0;
    virtual void gamepadRemoved(int gamepad) = 0;
    virtual void gamepadButtonPressed(int gamepad, GamepadButton button) = 0;
    virtual void gamepadButtonReleased(int gamepad, GamepadButton button) = 0;
    virtual void focusLost() = 0;          // release every held key
    virtual void enteredBackground() = 0;  // minimised or hidden
    virtual void enteredForeground() = 0;  // restored
    virtual void windowResized(int pixelWidth, int pixelHeight) = 0;
    virtual void quitRequested() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds since the backend was made; monotonic.
    virtual double now() const = 0;

    virtual Size windowPixelSize() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() const = 0;

    // PNG files. An unreadable file gives an invalid TextureInfo.
    virtual TextureInfo loadTexture(const std::string& path) = 0;
    // White text on transparency, to be tinted through the vertex colour.
    virtual TextureInfo createTextTexture(const TextRequest& request) = 0;
    virtual void releaseTexture(TextureId texture) = 0;
    // A PNG file's pixels, for a node that draws part of a picture as plain geometry; nullopt
    // when the file cannot be read or this backend does not decode pictures.
    virtual std::optional<PicturePixels> readPicture(const std::string& path) {
        (void)path;
        return std::nullopt;
    }

    // One frame: begin, any number of draws, end (presents).
    virtual void beginFrame(Color4B clearColor) = 0;
    // Triangles: every three vertices make one.
    virtual void drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) = 0;
    // Restricts the later draws of this frame to rect, replacing the clip before; a rect
    // without area (width or height 0 or less) lets nothing through. Frames begin unclipped.
    virtual void setClipRect(const PixelRect& rect) = 0;
    // Lifts the clip: the one way to draw unclipped again within a frame.
    virtual void clearClipRect() = 0;
    virtual void endFrame() = 0;
    // Seconds of the display refresh each present (endFrame) waits for; 0 when presents do
    // not wait (no vsync).
    virtual double vsyncRefreshSeconds() const { return 0.0; }

    // Writes the last presented frame as PNG; false when not possible.
    virtual bool saveScreenshot(const std::string& path) = 0;

    virtual void pollEvents(BackendEventSink& sink) = 0;

    virtual AudioDevice& audio() = 0;

    virtual bool openUrl(const std::string& url) = 0;

    // The name the active keyboard layout gives the key at this key's position (on a German
    // layout the key in Z's place is "Y"); never empty.
    virtual std::string keyName(KeyCode key) const = 0;

    // Folder for stored settings, ending in a path separator.
    virtual std::string preferencesDirectory() const = 0;
};

}  // namespace engine
