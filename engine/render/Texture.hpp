#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// Base of the images materials and cameras use: a name, a pixel size and how
// it is sampled. Textures are shared by pointer between materials.
class Texture : public Object {
public:
    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    Texture(const Texture&) = default;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
