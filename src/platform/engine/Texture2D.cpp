/*
 * Ties a backend texture to a reference-counted object, which leaves the cache and gives the
 * texture back when it is destroyed.
 */
#include "platform/engine/Texture2D.h"

#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Texture2D* Texture2D::create(Backend* backend, TextureInfo info, float contentScale, std::string path) {
    if (backend == nullptr || !info.valid()) {
        return nullptr;
    }
    // getContentSize divides by the scale, so zero or a negative value becomes 1.
    auto* texture = new Texture2D(backend, info, contentScale > 0.0f ? contentScale : 1.0f, std::move(path));
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(Backend* backend, TextureInfo info, float contentScale, std::string path)
    : backend_(backend), info_(info), contentScale_(contentScale), path_(std::move(path)) {}

Texture2D::~Texture2D() {
    // The cache holds a plain pointer, so its entry must go now, while the path that finds it
    // still exists.
    TextureCache::getInstance()->forget(this);
    Director* director = Director::instanceIfExists();
    if (director != nullptr && director->getBackend() == backend_) {
        backend_->releaseTexture(info_.id);
    }
}

}  // namespace engine
