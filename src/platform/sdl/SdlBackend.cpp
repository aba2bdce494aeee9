/*
 * Runs the game's window, drawing, input and user folders on SDL. create starts SDL and hands a
 * finished window and renderer to the object, whose destructor takes them down again. Between
 * beginFrame and endFrame each accepted draw goes to the renderer at once and is also written to
 * current_; endFrame swaps that record into last_, from which readLastFrame can paint the picture
 * again for a screenshot. pollEvents tries the hotkeys before passing an event to the input
 * object, and reports window changes and quit requests to the sink. The clip and the background
 * state are remembered across calls because later steps depend on them.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/FileUtils.h"
#include "platform/engine/TexelAlignment.h"
#include "platform/sdl/PngEncoder.h"
#include "platform/sdl/SdlSoftwareQuads.h"
#include "platform/sdl/TriangleSplitter.h"

namespace engine {

namespace {

// The per-user folder is SDL's for these names.
constexpr const char* kPreferencesOrganisation = "brondel";
constexpr const char* kPreferencesApplication = "zeltrix";

// A soft picture (SdlTextures::isSoft: a glow) looks the same sampled at the nearest texel
// while a texel covers at most kSoftSpan pixels; a software rasterizer fills such triangles
// a third faster than filtered ones.
constexpr float kSoftSpan = 1.5f;

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect sdlRect(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A closed terminal ends the game as SIGTERM does: SDL turns that into a quit request, and
// this flag, read in pollEvents, does the same for SIGHUP.
volatile std::sig_atomic_t hangupReceived = 0;

// A signal handler may do very little, so it just sets the flag and leaves the quit request to
// pollEvents.
void onHangup(int) {
    hangupReceived = 1;
}

// The largest size, keeping the asked one where it fits, that the display's usable area and
// the renderer's largest texture (0: no limit) allow. Window units and pixels are taken as
// the same here; a high-density display only makes the limit stricter than it needs to be.
void fitWindow(int& width, int& height, int maxWidth, int maxHeight) {
    // Each side is cut on its own and the proportions are not kept: 1000x2000 on a 1366x728 area
    // becomes 1000x728.
    if (maxWidth > 0) {
        width = std::min(width, maxWidth);
    }
    if (maxHeight > 0) {
        height = std::min(height, maxHeight);
    }
}

void shutDownSdl() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace

// Starts SDL step by step; until the object exists, each failure that returns null fills error and
// undoes by hand what was started before it. The backend returned owns the window and renderer. A
// missing controller subsystem or a failed size query does not stop it.
std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string& error) {
    // Touch screens report fingers; a mouse is one touch. Neither is turned into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlWindowIdentity::announceAppId(options.appId);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        if (asked != nullptr && *asked != '\0') {
            error += std::string(" (SDL_VIDEODRIVER=") + asked + ")";
        }
        SDL_Quit();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when there is no display; that runs the game
    // unseen, so it is only right when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is searched for within the text because the hint can be a list: with
    // x11,offscreen asked for, ending up on offscreen is accepted.
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strstr(asked, driver) == nullptr)) {
        error = "no display: neither X11 nor Wayland is reachable (is DISPLAY or WAYLAND_DISPLAY set?)";
        SDL_Quit();
        return nullptr;
    }
    // Without controller support the game still runs on keys and touches.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        shutDownSdl();
        return nullptr;
    }

    int width = options.width;
    int height = options.height;
    SDL_Rect usable{};
    if (!options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        fitWindow(width, height, usable.w, usable.h);
    }
    // Nothing is drawn with depth. Without a depth buffer a software OpenGL (llvmpipe) may fill
    // plain rectangles by its fast path, which it keeps for framebuffers without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // With high density allowed, the renderer's output can have more pixels than the window has
    // units, which is why geometry reports both.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        error = std::string("no display: cannot open a window: ") + SDL_GetError();
        shutDownSdl();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!options.softwareRenderer) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        shutDownSdl();
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The texture limit is known once the renderer exists, so the size is checked a second time
    // and the open window adjusted.
    if (!options.fullscreen && SDL_GetRendererInfo(renderer, &info) == 0) {
        fitWindow(width, height, info.max_texture_width, info.max_texture_height);
        SDL_SetWindowSize(window, width, height);
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(window, renderer, options));
    if (width != options.width || height != options.height) {
        backend->windowSizeNote_ = "a " + std::to_string(options.width) + "x" +
                                   std::to_string(options.height) +
                                   " window does not fit on this display; using " + std::to_string(width) +
                                   "x" + std::to_string(height);
    }
    return backend;
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const SdlBackendOptions& options)
    : window_(window),
      renderer_(renderer),
      fullscreen_(window),
      textures_(std::make_unique<SdlTextures>(renderer)),
      audio_(std::make_unique<decltype(audio_)::element_type>(options.audio)),
      input_(std::make_unique<SdlInput>()),
      dataDirectory_(options.dataDirectory),
      startCounter_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
    SDL_RendererInfo info{};
    // Asked of the renderer and not of the options, because create may have fallen back to
    // software drawing.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    hangupReceived = 0;
    // signal tells the old handler just when setting a new one, so ours goes in first and comes
    // out again if hang-ups were being ignored.
    previousHangupHandler_ = std::signal(SIGHUP, onHangup);
    if (previousHangupHandler_ == SIG_IGN) {
        std::signal(SIGHUP, SIG_IGN);  // started under nohup: a hang-up is not meant for us
    }
}

SdlBackend::~SdlBackend() {
    std::signal(SIGHUP, previousHangupHandler_ == SIG_ERR ? SIG_DFL : previousHangupHandler_);
    // Released by hand because members would otherwise go after this body, when SDL is already
    // shut down. Textures go before the renderer that made them, and the renderer before its
    // window.
    input_.reset();
    audio_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    shutDownSdl();
}

double SdlBackend::now() const {
    // Subtracted as integers first, so a large counter value loses no precision in the double.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

Size SdlBackend::windowPixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::setFullscreen(bool fullscreen) {
    fullscreen_.set(fullscreen);
}

bool SdlBackend::isFullscreen() const {
    return fullscreen_.isOn();
}

TextureInfo SdlBackend::loadTexture(const std::string& path) {
    return textures_->loadPng(path);
}

std::optional<PicturePixels> SdlBackend::readPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    PicturePixels out;
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied by rows because a surface's pitch may include padding, while the result is tightly
    // packed: a picture 3 pixels wide has 12 bytes a row.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            out.rgba.data() + rowBytes * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

TextureInfo SdlBackend::createTextTexture(const TextRequest& request) {
    return textures_->createText(request);
}

void SdlBackend::releaseTexture(TextureId texture) {
    textures_->release(texture);
}

void SdlBackend::beginFrame(Color4B clearColor) {
    current_.commands.clear();
    current_.vertices.clear();
    current_.clearColor = clearColor;
    current_.presented = false;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

// Draws a triangle list and records it for render. Leftover vertices are dropped, 8 becoming 6,
// and a draw that could not show or whose texture is gone leaves no record at all.
void SdlBackend::drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    const bool clippedAway = clipped_ && (clip_.width <= 0 || clip_.height <= 0);
    if (count == 0 || clippedAway || (texture != kNoTexture && textures_->find(texture) == nullptr)) {
        return;
    }
    if (blend == BlendMode::Opaque &&
        std::any_of(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count),
                    [](const Vertex& v) { return v.color.a != 255; })) {
        blend = BlendMode::Alpha;  // fading: the picture's alpha is 1, the vertices' is not
    }
    // The record holds an index into the frame's vertices, not a pointer, because the vector may
    // move as it grows.
    DrawCommand command{texture, blend, current_.vertices.size(), count, clipped_, clip_};
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        current_.vertices.push_back(
            SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    current_.commands.push_back(command);

    SDL_Texture* sdlTexture = textures_->find(texture);
    if (sdlTexture != nullptr) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &width, &height);
        const std::span<const Vertex> drawn = vertices.first(count);
        // A soft picture whose largest texel spans 1.4 pixels is sampled at the nearest texel; at
        // 1.6 it is filtered unless its texels already fall on pixels. The choice goes into the
        // command so that render samples the same way later.
        current_.commands.back().nearest =
            placesTexelsOnPixels(drawn, width, height) ||
            (textures_->isSoft(texture) && largestTexelSpan(drawn, width, height) <= kSoftSpan);
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
        SDL_SetTextureScaleMode(
            sdlTexture, current_.commands.back().nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // SDL takes the blend mode from the texture when there is one and from the renderer for plain
    // colour, so both are set.
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    if (!submit(sdlTexture, current_.vertices.data() + command.first, static_cast<int>(count))) {
        noteRejectedDraw();
    }
}

// Shared by live drawing and by render. An accelerated renderer gets the triangles as they are; a
// software one first tries rectangle copies and falls back to smaller triangles. False when the
// renderer refuses.
bool SdlBackend::submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (!software_) {
        return SDL_RenderGeometry(renderer_, texture, vertices, count, nullptr, 0) == 0;
    }
    if (SdlSoftwareQuads::draw(renderer_, texture, vertices, count)) {
        return true;
    }
    // What cannot be copied as rectangles goes in pieces small enough for the rasterizer.
    int w = 0;
    int h = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    const float maxArea = TriangleSplitter::maxAreaFor(w, h);
    split_.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        TriangleSplitter::append(vertices[i], vertices[i + 1], vertices[i + 2], maxArea, split_);
    }
    return SDL_RenderGeometry(renderer_, texture, split_.data(), static_cast<int>(split_.size()), nullptr,
                              0) == 0;
}

void SdlBackend::noteRejectedDraw() {
    if (rejectedDraws_++ == 0) {
        std::fprintf(stderr, "zeltrix: the renderer refused a draw: %s\n", SDL_GetError());
    }
}

void SdlBackend::setClipRect(const PixelRect& rect) {
    // Kept besides SDL's own setting: later draws copy it into their commands, and readLastFrame
    // restores it.
    clipped_ = true;
    clip_ = rect;
    const SDL_Rect r = sdlRect(rect);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::clearClipRect() {
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::endFrame() {
    SDL_RenderPresent(renderer_);
    current_.presented = true;
    // last_ now holds the finished frame, and current_ gets the older record, whose contents
    // beginFrame throws away.
    std::swap(current_, last_);
}

// Seconds between refreshes while presenting waits for the display, 0 when it does not. 144 Hz
// gives about 0.0069; an unknown rate counts as 60 Hz, about 0.0167.
double SdlBackend::vsyncRefreshSeconds() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) {
        return 0.0;
    }
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / (known ? mode.refresh_rate : 60);
}

// Repeats a recorded frame on the current render target without recording it again. The clip is
// left as the last drawn command set it, so the caller has to restore it.
void SdlBackend::render(const FrameRecord& frame) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : frame.commands) {
        SDL_Texture* texture = textures_->find(c.texture);
        if (c.texture != kNoTexture && texture == nullptr) {
            continue;  // released since that frame
        }
        if (c.clipped) {
            const SDL_Rect r = sdlRect(c.clip);
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, sdlBlend(c.blend));
            SDL_SetTextureScaleMode(texture, c.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(c.blend));
        submit(texture, frame.vertices.data() + c.first, static_cast<int>(c.count));
    }
}

// Paints last_ again into a texture of the output's present size, because the contents of the
// window's buffer are not dependable after presenting. False when no frame was finished or a step
// fails; out may then be partly filled.
bool SdlBackend::readLastFrame(SdlFramePixels& out) {
    if (!last_.presented) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        render(last_);
        out.width = w;
        out.height = h;
        out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    // A read between beginFrame and endFrame must leave the frame's clip as it was.
    if (clipped_) {
        const SDL_Rect r = sdlRect(clip_);
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (!ok) {
        return false;
    }
    // The window is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return true;
}

// Redraws the last frame, encodes it in memory and writes the file last, so a failed encoding
// leaves the file untouched. The error text stays empty when no frame could be read.
bool SdlBackend::saveScreenshot(const std::string& path) {
    screenshotError_.clear();
    SdlFramePixels pixels;
    if (!readLastFrame(pixels)) {
        return false;
    }
    // The surface borrows the pixel memory without copying, so pixels has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height,
                                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const std::optional<std::string> png = PngEncoder::encode(surface);
    SDL_FreeSurface(surface);
    if (!png) {
        screenshotError_ = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return FileUtils::writeOutputFile(path, *png, screenshotError_);
}

// Window units and pixels together: at double density an 800x600 window has 1600x1200 pixels.
// Asked afresh for each event passed to the input, so a resize takes effect at once.
SdlInput::Geometry SdlBackend::geometry() const {
    SdlInput::Geometry g;
    SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    SDL_GetRendererOutputSize(renderer_, &g.pixelWidth, &g.pixelHeight);
    return g;
}

bool SdlBackend::handleHotkey(const SDL_Event& event) {
    // The release is matched by scancode, since Alt may be up before Enter is. Without this the
    // game would see a release with no press.
    if (event.type == SDL_KEYUP && swallowedScancode_ != 0 &&
        event.key.keysym.scancode == swallowedScancode_) {
        swallowedScancode_ = 0;
        return true;
    }
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Scancode code = event.key.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code != SDL_SCANCODE_F11 && !(enter && (event.key.keysym.mod & KMOD_ALT) != 0)) {
        return false;
    }
    // Holding the key sends repeats, which are swallowed but do not toggle again.
    if (event.key.repeat == 0) {
        setFullscreen(!isFullscreen());
        swallowedScancode_ = code;
    }
    return true;
}

void SdlBackend::handleWindowEvent(const SDL_Event& event, BackendEventSink& sink) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A press that began before the focus went may never get its release here, so it is
            // cancelled before the sink hears of the loss.
            input_->cancelMouse(sink);
            sink.focusLost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!background_) {
                background_ = true;
                sink.enteredBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            // Whichever of these events comes first ends the background state, and the others find
            // the flag already cleared.
            if (background_) {
                background_ = false;
                sink.enteredForeground();
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The size is asked of the renderer because the sink is given pixels, not window
            // units.
            const Size size = windowPixelSize();
            sink.windowResized(static_cast<int>(size.width), static_cast<int>(size.height));
            break;
        }
        default:
            break;
    }
}

void SdlBackend::pollEvents(BackendEventSink& sink) {
    SDL_Event event;
    auto dispatch = [&]() {
        switch (event.type) {
            case SDL_QUIT:
                sink.quitRequested();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID == SDL_GetWindowID(window_)) {
                    handleWindowEvent(event, sink);
                }
                break;
            default:
                if (!handleHotkey(event)) {
                    input_->handle(event, geometry(), sink);
                }
                break;
        }
    };
    // In the background the loop waits up to 100 ms for an event, so a hidden game does not spin;
    // an event still ends the wait at once.
    if (background_ && SDL_WaitEventTimeout(&event, 100) != 0) {
        dispatch();
    }
    while (SDL_PollEvent(&event) != 0) {
        dispatch();
    }
    if (hangupReceived != 0) {
        hangupReceived = 0;
        sink.quitRequested();
    }
}

AudioDevice& SdlBackend::audio() {
    return *audio_;
}

// Goes from the key's position to the symbol the user's layout has there, so the name matches the
// keyboard: the place of Q on a US board reads A on a French one. A key without a scancode or name
// gets its US name.
std::string SdlBackend::keyName(KeyCode key) const {
    const int scancode = SdlInput::scancodeFromKey(key);
    const char* name = scancode != SDL_SCANCODE_UNKNOWN
                           ? SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)))
                           : "";
    return (name != nullptr && name[0] != '\0') ? std::string(name) : std::string(usKeyName(key));
}

bool SdlBackend::openUrl(const std::string& url) {
    return !url.empty() && SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlBackend::preferencesDirectory() const {
    // The folder ends in a slash, so a file name can be appended directly: saves becomes saves/. A
    // failure to create it is ignored here and the path is returned all the same.
    if (!dataDirectory_.empty()) {
        std::string dir = dataDirectory_;
        if (dir.back() != '/') {
            dir += '/';
        }
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        return dir;
    }
    return makeUserPreferencesDirectory();
}

std::string SdlBackend::makeUserPreferencesDirectory() {
    char* path = SDL_GetPrefPath(kPreferencesOrganisation, kPreferencesApplication);
    if (path == nullptr) {
        return {};
    }
    std::string dir = path;
    SDL_free(path);
    return dir;
}

// Works out the path from the environment without creating anything on these systems; elsewhere
// SDL is asked, which does create the folder.
std::string SdlBackend::userPreferencesDirectoryPath() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    // Where SDL_GetPrefPath puts it on these systems.
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    // Trailing slashes go so that joining does not double them: /data// becomes /data.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + kPreferencesOrganisation + "/" + kPreferencesApplication + "/";
#else
    return makeUserPreferencesDirectory();
#endif
}

// Adds the mappings from the user's own file, if there is one, and returns how many were added. A
// missing folder, a missing file and a read failure alike give 0, the last with a line on stderr.
int SdlBackend::loadControllerMappings() {
    const std::string folder = preferencesDirectory();
    if (folder.empty()) {
        return 0;
    }
    const std::string file = folder + kControllerMappingsFile;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return 0;
    }
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        std::fprintf(stderr, "zeltrix: cannot read the controller mappings in %s: %s\n", file.c_str(),
                     SDL_GetError());
        return 0;
    }
    return added;
}

bool SdlBackend::setWindowIcon(const std::string& pngPath) {
    std::string error;
    if (!SdlWindowIdentity::setIcon(window_, pngPath, error)) {
        std::fprintf(stderr, "zeltrix: the window keeps no icon: %s\n", error.c_str());
        return false;
    }
    return true;
}

std::uint32_t SdlBackend::windowId() const {
    return SDL_GetWindowID(window_);
}

// Empty when the renderer cannot be queried or gives no name.
std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) {
        return {};
    }
    return info.name;
}

}  // namespace engine
