#pragma once

#include <cstdint>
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
//
// A texture made from a file (one with a path) may also give its backend texture back while
// it is not drawn, the picture of a scene covered by another (see TextureCache::frameDrawn);
// the next getId loads the file again, keeping the sizes of the first load. Should that
// load fail, the id stays one the backend no longer knows, which it draws as nothing.
class Texture2D : public Ref {
public:
    // Takes over a valid backend texture; returns it autoreleased, or nullptr when the info
    // is invalid or there is no backend.
    static Texture2D* create(Backend* backend, TextureInfo info, float contentScale, std::string path = {});
    ~Texture2D() override;

    // The backend's texture, for a draw of the current frame: loaded again first if it was
    // given back, and noted as drawn in this frame.
    TextureId getId() const;
    // Whether the backend holds the texture now.
    bool isLoaded() const { return loaded_; }
    // Gives the backend's texture back when the texture has a file to load it from again, the
    // director drives its backend, and getId was last asked before drawn frame `frame`.
    // Returns whether it did.
    bool releaseIfUnusedSince(std::uint64_t frame);
    Size getPixelSize() const {
        return {static_cast<float>(info_.pixelWidth), static_cast<float>(info_.pixelHeight)};
    }
    Size getContentSize() const { return getPixelSize() / contentScale_; }
    float getContentScale() const { return contentScale_; }
    const std::string& getPath() const { return path_; }
    Backend* getBackend() const { return backend_; }

private:
    Texture2D(Backend* backend, TextureInfo info, float contentScale, std::string path);

    bool drivenByDirector() const;

    Backend* backend_;
    // The id changes when the texture is loaded again; getId does that, hence mutable.
    mutable TextureInfo info_;
    mutable bool loaded_ = true;
    mutable bool reloadFailed_ = false;
    // TextureCache::drawnFrames() when getId was last asked (or the texture was made).
    mutable std::uint64_t lastUse_ = 0;
    float contentScale_;
    std::string path_;
};

}  // namespace engine
