#pragma once
#include "engine/render/Texture.hpp"

namespace engine {

// An image a camera draws into (and post effects read and write). Headless it
// holds no pixels, only its description; "created" marks that the game asked
// for its memory and has not released it.
class RenderTexture : public Texture {
public:
    // Sizes below 1 are stored as 1; depth is the depth-buffer bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth = 24);

    void setWidth(int width);
    void setHeight(int height);
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

    // True once created (also true when it already was).
    bool create();
    void release() { created_ = false; }
    bool isCreated() const { return created_; }

private:
    int depth_ = 24;
    bool created_ = false;
};

}  // namespace engine
