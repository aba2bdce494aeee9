#pragma once

#include <SDL_render.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#if defined(__EMSCRIPTEN__)
#include "platform/sdl/SdlMixerAudioDevice.h"
#else
#include "platform/sdl/SdlAudioDevice.h"
#endif
#include "platform/sdl/SdlFullscreen.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlTextures.h"
#include "platform/sdl/SdlWindowIdentity.h"

namespace engine {

struct SdlBackendOptions {
    std::string title = SdlWindowIdentity::kTitle;
    std::string appId = SdlWindowIdentity::kAppId;  // the desktop entry's name, without ".desktop"
    int width = 960;  // window size in SDL's window units, made smaller where it does not fit
    int height = 640;
    bool fullscreen = false;  // desktop fullscreen: the desktop's mode, no mode change
    bool hidden = false;      // for tests and automation: the window is never shown
    bool vsync = true;
    bool softwareRenderer = false;  // skip the GPU renderer
    bool audio = true;              // false: the silent device, without trying SDL_mixer
    std::string dataDirectory;      // empty: SdlBackend::makeUserPreferencesDirectory()
};

// A pixel copy of a frame, rows top to bottom, RGBA byte order.
struct SdlFramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// The backend on SDL2: one resizable window drawn through SDL_RenderGeometry, PNG
// textures through SDL_image, text through SDL_ttf, sound through SDL_mixer, input from
// SDL's event queue. F11 and Alt+Enter toggle desktop fullscreen here and do not reach the
// engine. While the window is minimised or hidden, pollEvents waits for events (up to a
// tenth of a second) instead of returning at once, so a frame loop in the background
// sleeps instead of spinning. SIGHUP, like SIGTERM and SIGINT, reaches the engine as a quit
// request.
//
// There is one SDL per process: at most one SdlBackend may exist at a time. It owns the
// window, the renderer, every texture and font and the audio device. Main thread only.
class SdlBackend : public Backend {
public:
    // Null, with the cause in `error`, when SDL has no display or no renderer.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double now() const override;

    Size windowPixelSize() const override;
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;

    TextureInfo loadTexture(const std::string& path) override;
    TextureInfo createTextTexture(const TextRequest& request) override;
    void releaseTexture(TextureId texture) override;
    std::optional<PicturePixels> readPicture(const std::string& path) override;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) override;
    void setClipRect(const PixelRect& rect) override;
    void clearClipRect() override;
    void endFrame() override;
    double vsyncRefreshSeconds() const override;

    bool saveScreenshot(const std::string& path) override;

    void pollEvents(BackendEventSink& sink) override;

    AudioDevice& audio() override;

    bool openUrl(const std::string& url) override;
    std::string keyName(KeyCode key) const override;

    // The data folder given in the options, else the per-user folder below; empty when
    // neither is there: the settings are then kept in memory only.
    std::string preferencesDirectory() const override;
    // SDL's per-user folder of this game ("brondel/zeltrix"), made if missing; empty when
    // the machine has none (no HOME, or it cannot be made).
    static std::string makeUserPreferencesDirectory();
    // The same folder's path, without making it where the path is known without asking SDL
    // (Linux and the BSDs); empty when the machine has none.
    static std::string userPreferencesDirectoryPath();
    // Why the last saveScreenshot failed although a frame was there to save; empty when it
    // succeeded or nothing was presented yet.
    const std::string& screenshotError() const { return screenshotError_; }
    // The line saying that the window asked for did not fit and what it was made instead;
    // empty when it fitted.
    const std::string& windowSizeNote() const { return windowSizeNote_; }

    // The last presented frame, drawn again into an offscreen target; false when nothing
    // was presented yet or the renderer cannot read pixels.
    bool readLastFrame(SdlFramePixels& out);
    // The renderer's name, "software" for SDL's software renderer.
    std::string rendererName() const;
    bool inBackground() const { return background_; }
    // Game-controller mappings in SDL's format from gamecontrollerdb.txt in the data folder,
    // beside those of SDL_GAMECONTROLLERCONFIG, which SDL reads itself. The number added; 0
    // without the file, and for a file SDL cannot read (said on stderr).
    static constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";
    int loadControllerMappings();
    // The window's icon from a PNG; false, said on stderr, when it cannot be read.
    bool setWindowIcon(const std::string& pngPath);
    // SDL's id of the window, which its window events carry.
    std::uint32_t windowId() const;
    // Draws SDL refused since the start (bad texture coordinates, for one); the first is
    // said on stderr.
    std::uint64_t rejectedDraws() const { return rejectedDraws_; }

private:
    // What one frame drew, kept so the last frame can be drawn again for a screenshot.
    struct DrawCommand {
        TextureId texture = kNoTexture;
        BlendMode blend = BlendMode::Alpha;
        std::size_t first = 0;
        std::size_t count = 0;
        bool clipped = false;
        PixelRect clip;
        bool nearest = false;  // texels one on one on pixels: sampled without filtering
    };
    struct FrameRecord {
        Color4B clearColor;
        std::vector<DrawCommand> commands;
        std::vector<SDL_Vertex> vertices;
        bool presented = false;
    };

    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const SdlBackendOptions& options);
    void render(const FrameRecord& frame);
    void handleWindowEvent(const SDL_Event& event, BackendEventSink& sink);
    bool handleHotkey(const SDL_Event& event);
    SdlInput::Geometry geometry() const;
    void noteRejectedDraw();
    // Draws triangles now; false when SDL refused them.
    bool submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlFullscreen fullscreen_;
    std::unique_ptr<SdlTextures> textures_;
#if defined(__EMSCRIPTEN__)
    std::unique_ptr<SdlMixerAudioDevice> audio_;
#else
    std::unique_ptr<SdlAudioDevice> audio_;
#endif
    std::unique_ptr<SdlInput> input_;
    std::string dataDirectory_;
    std::string screenshotError_;
    std::string windowSizeNote_;
    void (*previousHangupHandler_)(int) = SIG_DFL;
    std::uint64_t startCounter_ = 0;
    double counterFrequency_ = 1.0;
    bool background_ = false;
    bool software_ = false;          // SDL's software renderer, see SdlSoftwareQuads and TriangleSplitter
    std::vector<SDL_Vertex> split_;  // the pieces of one draw on the software renderer
    std::uint64_t rejectedDraws_ = 0;
    int swallowedScancode_ = 0;  // the key of a hotkey, whose release is dropped too
    bool clipped_ = false;
    PixelRect clip_;
    FrameRecord current_;
    FrameRecord last_;
};

}  // namespace engine
