/*
 * Ties a backend texture to a reference-counted object that can load its file on demand and give
 * the memory back between uses. Asking for the id stamps the texture with the cache's frame count
 * and loads it if needed; the cache later compares that stamp to pick idle textures. Calls to the
 * backend after creation first check that the director still drives it.
 */
#include "platform/engine/Texture2D.h"

#include <limits>

#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Texture2D* Texture2D::create(Backend* backend, TextureInfo info, float contentScale, std::string path) {
    if (backend == nullptr || !info.valid()) {
        return nullptr;
    }
    auto* texture =
        new Texture2D(backend, info, true, contentScale > 0.0f ? contentScale : 1.0f, std::move(path));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createUnloaded(Backend* backend, int pixelWidth, int pixelHeight, float contentScale,
                                     std::string path) {
    if (backend == nullptr || path.empty() || pixelWidth < 1 || pixelHeight < 1) {
        return nullptr;
    }
    // Ids count up from 1 in every backend: this one is never issued, so a picture whose
    // first load fails is drawn as nothing, not as an untextured quad.
    const TextureInfo info{std::numeric_limits<TextureId>::max(), pixelWidth, pixelHeight};
    auto* texture =
        new Texture2D(backend, info, false, contentScale > 0.0f ? contentScale : 1.0f, std::move(path));
    texture->autorelease();
    return texture;
}

// Starting lastUse_ at the current count gives a new texture the full idle period before it can be
// released.
Texture2D::Texture2D(Backend* backend, TextureInfo info, bool loaded, float contentScale, std::string path)
    : backend_(backend),
      info_(info),
      loaded_(loaded),
      lastUse_(TextureCache::getInstance()->drawnFrames()),
      contentScale_(contentScale),
      path_(std::move(path)) {}

// The cache holds a plain pointer, so the entry must go before the object does. The loaded_ test
// keeps a placeholder or already released id from being released.
Texture2D::~Texture2D() {
    TextureCache::getInstance()->forget(this);
    if (loaded_ && drivenByDirector()) {
        backend_->releaseTexture(info_.id);
    }
}

// Only compares the backend pointer and never follows it, since the backend may already be gone.
bool Texture2D::drivenByDirector() const {
    Director* director = Director::instanceIfExists();
    return director != nullptr && director->getBackend() == backend_;
}

TextureId Texture2D::getId() const {
    lastUse_ = TextureCache::getInstance()->drawnFrames();
    // A failed load is remembered, so a broken file is not tried again at each draw.
    if (!loaded_ && !reloadFailed_ && drivenByDirector()) {
        const TextureInfo again = backend_->loadTexture(path_);
        if (again.valid()) {
            // Only the id is taken over; the sizes stay as created, so layouts based on them do
            // not shift.
            info_.id = again.id;
            loaded_ = true;
        } else {
            reloadFailed_ = true;
        }
    }
    return info_.id;
}

bool Texture2D::releaseIfUnusedSince(std::uint64_t frame) {
    // A texture without a path could not be loaded again, so it is kept. A last use equal to frame
    // still counts as recent.
    if (!loaded_ || path_.empty() || lastUse_ >= frame || !drivenByDirector()) {
        return false;
    }
    backend_->releaseTexture(info_.id);
    loaded_ = false;
    return true;
}

}  // namespace engine
