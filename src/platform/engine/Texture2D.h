#pragma once

#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

// A texture loaded by a backend, shared by the nodes that show it.
//
// Its pixel size is that of the file of the chosen resource tier; its content size is in
// design units (pixels divided by the content scale at loading). The backend's texture is
// released when the last reference goes, through the backend that made it, provided the
// director still drives that backend (a texture outliving its backend releases nothing).
class Texture2D : public Ref {
public:
    // Takes over a valid backend texture; returns it autoreleased, or nullptr when the info
    // is invalid or there is no backend.
    static Texture2D* create(Backend* backend, TextureInfo info, float contentScale, std::string path = {});
    ~Texture2D() override;

    const TextureInfo& getInfo() const { return info_; }
    TextureId getId() const { return info_.id; }
    Size getPixelSize() const {
        return {static_cast<float>(info_.pixelWidth), static_cast<float>(info_.pixelHeight)};
    }
    Size getContentSize() const { return getPixelSize() / contentScale_; }
    float getContentScale() const { return contentScale_; }
    const std::string& getPath() const { return path_; }
    Backend* getBackend() const { return backend_; }

private:
    Texture2D(Backend* backend, TextureInfo info, float contentScale, std::string path);

    Backend* backend_;
    TextureInfo info_;
    float contentScale_;
    std::string path_;
};

}  // namespace engine
