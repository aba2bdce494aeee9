/*
 * Stands in for a window by keeping everything in memory. Textures are records of size and text
 * under a running id, and drawing appends to a current frame that endFrame turns into the last
 * one, which is what draws() shows. The inject functions only queue closures; nothing reaches a
 * sink, and no window size changes, until pollEvents runs them. Draws belong between beginFrame,
 * which empties the current frame and its clip, and endFrame.
 */
#include "platform/engine/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/PngSize.h"

namespace engine {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// such as "é" counts once. The range is half open: end is not read.
std::size_t codePoints(const std::string& s, std::size_t begin, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) {
            ++n;
        }
    }
    return n;
}

}  // namespace

HeadlessBackend::HeadlessBackend(Size windowPixels, std::string preferencesDir)
    : window_(windowPixels), preferencesDir_(std::move(preferencesDir)) {
    // The separator lets a file name be appended directly. An empty directory stays empty, since a
    // lone '/' would name the root; the test also keeps back() off an empty string.
    if (!preferencesDir_.empty() && preferencesDir_.back() != '/') {
        preferencesDir_ += '/';
    }
}

TextureInfo HeadlessBackend::loadTexture(const std::string& path) {
    const std::optional<PngSize> size = readPngSize(path);
    if (!size) {
        // A failed read returns before an id is taken, so failures leave no gap in the numbering
        // and no record behind.
        return {};
    }
    // Each successful load takes a fresh id, even for a path loaded before, and released ids are
    // not handed out again.
    TextureInfo info{nextTexture_++, size->width, size->height};
    textures_[info.id] = {info, {}};
    return info;
}

std::optional<PicturePixels> HeadlessBackend::readPicture(const std::string& path) {
    const auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        return std::nullopt;
    }
    return found->second;
}

TextureInfo HeadlessBackend::createTextTexture(const TextRequest& request) {
    // About 0.6 em per character and 1.2 em per line, wrapping at wrapWidth.
    const float charWidth = std::max(1, request.pixelSize) * 0.6f;
    // Rounded up to whole pixels: size 16 gives 19.2, so 20. Sizes below 1 count as 1, which keeps
    // the height above zero.
    const int lineHeight = static_cast<int>(std::ceil(std::max(1, request.pixelSize) * 1.2f));
    float widest = 0.0f;
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        // find gives npos when no newline is left, and min turns that into the end of the text.
        const std::size_t end = std::min(request.text.find('\n', begin), request.text.size());
        float width = static_cast<float>(codePoints(request.text, begin, end)) * charWidth;
        int rows = 1;
        // With pixel size 10 a character is about 6 wide, so 25 characters need 150; at a
        // wrapWidth of 100 that makes 2 rows and a width of 100. A wrapWidth of 0 or less does not
        // wrap.
        if (request.wrapWidth > 0 && width > request.wrapWidth) {
            rows = static_cast<int>(std::ceil(width / static_cast<float>(request.wrapWidth)));
            width = static_cast<float>(request.wrapWidth);
        }
        widest = std::max(widest, width);
        lines += rows;
        // Tested after the line is counted, so empty text still has one line and "a\n" has two,
        // the second one empty.
        if (end >= request.text.size()) {
            break;
        }
        begin = end + 1;
    }
    // Empty text measures 0 wide; the minimum of 1 keeps the texture from having no width.
    TextureInfo info{nextTexture_++, std::max(1, static_cast<int>(std::ceil(widest))), lines * lineHeight};
    textures_[info.id] = {info, request.text};
    return info;
}

void HeadlessBackend::releaseTexture(TextureId texture) {
    // Erasing an unknown or already released id does nothing.
    textures_.erase(texture);
}

std::optional<TextureInfo> HeadlessBackend::textureInfo(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return std::nullopt;
    }
    return it->second.info;
}

std::string HeadlessBackend::textOf(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? std::string() : it->second.text;
}

void HeadlessBackend::beginFrame(Color4B clearColor) {
    currentFrame_.clear();
    // A clip left set by the previous frame must not cut the draws of this one.
    clip_.reset();
    clearColor_ = clearColor;
}

void HeadlessBackend::drawTriangles(TextureId texture, std::span<const Vertex> vertices, BlendMode blend) {
    // An empty clip lets nothing through, so such a draw is not recorded at all.
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) {
        return;
    }
    // The vertices are copied because the span only borrows the caller's memory, while the record
    // outlives the call.
    currentFrame_.push_back({texture, {vertices.begin(), vertices.end()}, blend, clip_});
}

void HeadlessBackend::setClipRect(const PixelRect& rect) {
    clip_ = rect;
}

void HeadlessBackend::clearClipRect() {
    clip_.reset();
}

void HeadlessBackend::endFrame() {
    // After the swap currentFrame_ holds the frame before last, so it is cleared at once; its
    // storage serves the next frame.
    lastFrame_.swap(currentFrame_);
    currentFrame_.clear();
    ++frames_;
}

void HeadlessBackend::pollEvents(BackendEventSink& sink) {
    // Events injected by a handler are delivered on the next poll.
    auto batch = std::move(events_);
    // The loop walks a local batch, so a handler that injects more events cannot invalidate the
    // iteration by growing events_.
    events_.clear();
    for (auto& deliver : batch) {
        deliver(sink);
    }
}

std::string HeadlessBackend::keyName(KeyCode key) const {
    auto it = keyNames_.find(key);
    return it != keyNames_.end() ? it->second : usKeyName(key);
}

bool HeadlessBackend::openUrl(const std::string& url) {
    urls_.push_back(url);
    return true;
}

void HeadlessBackend::injectTouchBegan(std::int64_t id, float x, float y) {
    // Captured by value, as the arguments are gone by the time the event is delivered.
    events_.emplace_back([=](BackendEventSink& s) { s.touchBegan(id, x, y); });
}
void HeadlessBackend::injectTouchMoved(std::int64_t id, float x, float y) {
    events_.emplace_back([=](BackendEventSink& s) { s.touchMoved(id, x, y); });
}
void HeadlessBackend::injectTouchEnded(std::int64_t id, float x, float y) {
    events_.emplace_back([=](BackendEventSink& s) { s.touchEnded(id, x, y); });
}
void HeadlessBackend::injectTouchCancelled(std::int64_t id, float x, float y) {
    events_.emplace_back([=](BackendEventSink& s) { s.touchCancelled(id, x, y); });
}
void HeadlessBackend::injectMouseWheel(float x, float y, float steps) {
    events_.emplace_back([=](BackendEventSink& s) { s.mouseWheel(x, y, steps); });
}
void HeadlessBackend::injectKeyPressed(KeyCode key) {
    events_.emplace_back([=](BackendEventSink& s) { s.keyPressed(key); });
}
void HeadlessBackend::injectKeyReleased(KeyCode key) {
    events_.emplace_back([=](BackendEventSink& s) { s.keyReleased(key); });
}
void HeadlessBackend::injectGamepadAdded(int gamepad) {
    events_.emplace_back([=](BackendEventSink& s) { s.gamepadAdded(gamepad); });
}
void HeadlessBackend::injectGamepadRemoved(int gamepad) {
    events_.emplace_back([=](BackendEventSink& s) { s.gamepadRemoved(gamepad); });
}
void HeadlessBackend::injectGamepadButtonPressed(int gamepad, GamepadButton button) {
    events_.emplace_back([=](BackendEventSink& s) { s.gamepadButtonPressed(gamepad, button); });
}
void HeadlessBackend::injectGamepadButtonReleased(int gamepad, GamepadButton button) {
    events_.emplace_back([=](BackendEventSink& s) { s.gamepadButtonReleased(gamepad, button); });
}
void HeadlessBackend::injectFocusLost() {
    events_.emplace_back([](BackendEventSink& s) { s.focusLost(); });
}
void HeadlessBackend::injectEnteredBackground() {
    events_.emplace_back([](BackendEventSink& s) { s.enteredBackground(); });
}
void HeadlessBackend::injectEnteredForeground() {
    events_.emplace_back([](BackendEventSink& s) { s.enteredForeground(); });
}
void HeadlessBackend::injectWindowResized(int pixelWidth, int pixelHeight) {
    events_.emplace_back([=, this](BackendEventSink& s) {
        // Set before the sink is told, so a handler that asks for windowPixelSize() already gets
        // the new size.
        window_ = Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
        s.windowResized(pixelWidth, pixelHeight);
    });
}
void HeadlessBackend::injectQuit() {
    events_.emplace_back([](BackendEventSink& s) { s.quitRequested(); });
}

}  // namespace engine
