/*
 * Holds both sides of the image at 1 or more, in the constructor and the setters alike; create()
 * just sets a flag and cannot fail.
 */
#include "engine/render/RenderTexture.hpp"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(width, 1), std::max(height, 1)), depth_(depth) {}

void RenderTexture::setWidth(int width) { width_ = std::max(width, 1); }

void RenderTexture::setHeight(int height) { height_ = std::max(height, 1); }

bool RenderTexture::create() {
    created_ = true;
    return true;
}

}  // namespace engine
