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
// A texture of a file (one with a path) holds a backend texture only while it is drawn: it is
// made with the sizes of the file's header and loaded by its first getId, so that pictures of
// scenes built and never shown are never decoded; it gives its backend texture back while it
// is not drawn, the picture of a scene covered by another (see TextureCache::frameDrawn), and
// the next getId loads the file again. Should a load fail, the id is one the backend does not
// know, which it draws as nothing.
class Texture2D : public Ref {
public:
    // Takes over a valid backend texture; returns it autoreleased, or nullptr when the info
    // is invalid or there is no backend.
    static Texture2D* create(Backend* backend, TextureInfo info, float contentScale, std::string path = {});
    // The picture of a file, of the given pixel size, not loaded yet; autoreleased, or
    // nullptr when there is no backend, no path or a size is below 1.
    static Texture2D* createUnloaded(Backend* backend, int pixelWidth, int pixelHeight, float contentScale,
                                     std::string path);
    ~Texture2D() override;

    // The backend's texture, for a draw of the current frame: loaded first if it is not, and
    // noted as drawn in this frame.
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
    Texture2D(Backend* backend, TextureInfo info, bool loaded, float contentScale, std::string path);

    bool drivenByDirector() const;

    Backend* backend_;
    // The id changes when the texture is loaded (again); getId does that, hence mutable.
    mutable TextureInfo info_;
    mutable bool loaded_;
    mutable bool reloadFailed_ = false;
    // TextureCache::drawnFrames() when getId was last asked (or the texture was made).
    mutable std::uint64_t lastUse_ = 0;
    float contentScale_;
    std::string path_;
};

}  // namespace engine
