#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/ImageCodec.hpp"

namespace engine {
namespace {

std::uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::floor(channel * 255.0f + 0.5f));
}

int wrapCoordinate(int v, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return std::clamp(v, 0, size - 1);
        case TextureWrapMode::Repeat: {
            const int m = v % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            int m = v % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            const int m = v < 0 ? -v - 1 : v;
            return std::min(m, size - 1);
        }
    }
    return 0;
}

}  // namespace

Color32 Color32::fromColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color Color32::toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

bool Texture2D::sizeAccepted(int width, int height) {
    return width >= 0 && height >= 0 && width <= image::kMaxImageSide && height <= image::kMaxImageSide &&
           std::int64_t(width) * height <= image::kMaxImagePixels;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(0, 0), format_(format), mipChain_(mipChain) {
    if (!reinitialize(width, height)) reinitialize(0, 0);
}

bool Texture2D::reinitialize(int width, int height) {
    if (!sizeAccepted(width, height)) {
        log::error("Texture2D: refused the size " + std::to_string(width) + " x " + std::to_string(height) + ".");
        return false;
    }
    width_ = width;
    height_ = height;
    const Color32 blank{0, 0, 0, static_cast<std::uint8_t>(format_ == TextureFormat::RGB24 ? 255 : 0)};
    pixels_.assign(std::size_t(width) * std::size_t(height), blank);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::decode(std::span<const std::uint8_t> bytes, std::string name, bool mipChain) {
    std::string error;
    std::optional<image::Image> decoded = image::decode(bytes, error);
    if (!decoded) {
        log::error("Texture2D: could not decode the image" + (name.empty() ? std::string() : " \"" + name + "\"") +
                   ": " + error + ".");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, mipChain);
    texture->setName(std::move(name));
    texture->width_ = decoded->width;
    texture->height_ = decoded->height;
    texture->pixels_.resize(std::size_t(decoded->width) * std::size_t(decoded->height));
    for (std::size_t i = 0; i < texture->pixels_.size(); ++i)
        texture->pixels_[i] = {decoded->rgba[i * 4], decoded->rgba[i * 4 + 1], decoded->rgba[i * 4 + 2],
                               decoded->rgba[i * 4 + 3]};
    return texture;
}

bool Texture2D::loadImage(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<image::Image> decoded = image::decode(bytes, error);
    if (!decoded) {
        log::error("Texture2D: could not load the image" + (name_.empty() ? std::string() : " into \"" + name_ + "\"") +
                   ": " + error + ".");
        return false;
    }
    format_ = TextureFormat::RGBA32;
    width_ = decoded->width;
    height_ = decoded->height;
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = {decoded->rgba[i * 4], decoded->rgba[i * 4 + 1], decoded->rgba[i * 4 + 2],
                      decoded->rgba[i * 4 + 3]};
    return true;
}

std::vector<std::uint8_t> Texture2D::encodeToPNG() const {
    if (pixels_.empty()) return {};
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    std::vector<std::uint8_t> raw;
    raw.reserve(pixels_.size() * std::size_t(channels));
    for (const Color32& p : pixels_) {
        raw.push_back(p.r);
        raw.push_back(p.g);
        raw.push_back(p.b);
        if (channels == 4) raw.push_back(p.a);
    }
    return image::encodePng(width_, height_, channels, raw);
}

std::vector<std::uint8_t> Texture2D::encodeToJPG(int quality) const {
    if (pixels_.empty()) return {};
    std::vector<std::uint8_t> raw;
    raw.reserve(pixels_.size() * 3);
    for (const Color32& p : pixels_) {
        raw.push_back(p.r);
        raw.push_back(p.g);
        raw.push_back(p.b);
    }
    return image::encodeJpg(width_, height_, 3, raw, quality);
}

std::size_t Texture2D::wrapIndex(int x, int y) const {
    const int wx = wrapCoordinate(x, width_, wrapMode);
    const int wy = wrapCoordinate(y, height_, wrapMode);
    return std::size_t(wy) * std::size_t(width_) + std::size_t(wx);
}

Color32 Texture2D::getPixel32(int x, int y) const {
    if (pixels_.empty()) return {};
    return pixels_[wrapIndex(x, y)];
}

Color Texture2D::getPixel(int x, int y) const { return getPixel32(x, y).toColor(); }

void Texture2D::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32 c = Color32::fromColor(color);
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
}

std::vector<Color> Texture2D::getPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_) out.push_back(p.toColor());
    return out;
}

bool Texture2D::setPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        log::error("Texture2D: setPixels needs " + std::to_string(pixels_.size()) + " pixels, got " +
                   std::to_string(pixels.size()) + ".");
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    if (format_ == TextureFormat::RGB24)
        for (Color32& p : pixels_) p.a = 255;
    return true;
}

bool Texture2D::setPixels(std::span<const Color> pixels) {
    std::vector<Color32> converted;
    converted.reserve(pixels.size());
    for (const Color& c : pixels) converted.push_back(Color32::fromColor(c));
    return setPixels32(converted);
}

void Texture2D::fill(Color color) {
    Color32 c = Color32::fromColor(color);
    if (format_ == TextureFormat::RGB24) c.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace engine
