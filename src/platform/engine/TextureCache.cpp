/*
 * Maps resolved file paths to textures that others own, so that one file is loaded once for its
 * many users. Lookups go from name to full path to entry; a miss makes a texture, which removes
 * its own entry through forget when it is freed. The frame counter kept here is the clock by which
 * textures record their use and by which idle ones are released.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PngSize.h"
#include "platform/engine/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();  // textures may be freed at exit
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        if (!name.empty()) {
            files->reportOnce(FileUtils::notFoundLine("Picture", name, "nothing is drawn for it"));
        }
        return nullptr;
    }
    Director* director = Director::instanceIfExists();
    Backend* backend = director != nullptr ? director->getBackend() : nullptr;
    if (backend == nullptr) {
        return nullptr;
    }
    auto it = textures_.find(path);
    // A texture made by another backend is not reused: its id means nothing to this one. The new
    // texture then takes over the entry, while the old one lives on with its holders.
    if (it != textures_.end() && it->second->getBackend() == backend) {
        return it->second;
    }
    // A file that does not start as a PNG does goes to the backend at once, which may still
    // decode it or says why it cannot.
    const float scale = director->getContentScaleFactor();
    const std::optional<PngSize> size = readPngSize(path);
    Texture2D* texture = size ? Texture2D::createUnloaded(backend, size->width, size->height, scale, path)
                              : Texture2D::create(backend, backend->loadTexture(path), scale, path);
    // Failures are not cached, so a later call tries the file again.
    if (texture != nullptr) {
        textures_[path] = texture;
    }
    return texture;
}

bool TextureCache::decodes(const std::string& name) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    Director* director = Director::instanceIfExists();
    Backend* backend = director != nullptr ? director->getBackend() : nullptr;
    if (path.empty() || backend == nullptr) {
        return false;
    }
    // Goes straight to the backend, because a texture from addImage may not have been decoded yet.
    const TextureInfo loaded = backend->loadTexture(path);
    if (!loaded.valid()) {
        return false;
    }
    backend->releaseTexture(loaded.id);
    return true;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::forget(const Texture2D* texture) {
    auto it = textures_.find(texture->getPath());
    // The pointer must match as well as the path: when a newer texture has taken over the path,
    // freeing the old one must leave the new entry in place.
    if (it != textures_.end() && it->second == texture) {
        textures_.erase(it);
    }
}

void TextureCache::frameDrawn() {
    ++drawnFrames_;
    // The counter is unsigned, so subtracting too early would wrap to a huge number and make every
    // texture look idle.
    if (drawnFrames_ <= kIdleFrames) {
        return;
    }
    // At count 1000 this is 700: a texture last used at 699 is released, one used at 700 stays.
    const std::uint64_t idleBefore = drawnFrames_ - kIdleFrames;
    // Releasing leaves the entry and the object in place, so the map does not change during the
    // loop.
    for (auto& [path, texture] : textures_) {
        texture->releaseIfUnusedSince(idleBefore);
    }
}

}  // namespace engine
