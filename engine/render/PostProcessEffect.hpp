#pragma once
#include <memory>
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace engine {

class Material;
class RenderTexture;

// A full-screen effect on a camera's object. Once per frame, in the render
// pass, every enabled camera with effects hands its image to them in
// component order: each gets the image so far as `source` and writes its
// result into `destination` (usually RenderSystem::blit, through a material
// or as a plain copy). The last destination is the camera's target texture or
// the screen. An exception leaving onPostProcess is logged and the frame goes on.
class PostProcessEffect : public Behaviour {
    ENGINE_TYPE(PostProcessEffect)
    virtual void onPostProcess(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    PostProcessEffect() = default;
    PostProcessEffect(const PostProcessEffect&) = default;
};

// One blit of a frame, as recorded for tests and tools.
struct BlitRecord {
    std::string camera;       // name of the camera's object; "" for a blit outside a post-process pass
    std::string source;       // texture names
    std::string destination;  // "Screen" for the screen
    int sourceWidth = 0, sourceHeight = 0;
    int destinationWidth = 0, destinationHeight = 0;
    // A copy of the material as it was at the blit; nullptr for a plain copy.
    std::shared_ptr<const Material> material;
    int pass = -1;
};

}  // namespace engine
