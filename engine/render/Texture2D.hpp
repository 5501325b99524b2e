#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// An 8-bit RGBA colour, the storage of texture pixels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
    // Channels clamped to [0, 1] and rounded to the nearest of 0..255.
    static Color32 fromColor(Color c);
    Color toColor() const;
};

enum class TextureFormat { RGBA32, RGB24 };

// A texture whose pixels live in memory: made by code, decoded from PNG or
// JPEG bytes, or encoded back to PNG. Pixel (0, 0) is the bottom-left corner.
// RGB24 textures keep an alpha of 255 in every pixel.
class Texture2D : public Texture {
public:
    // A texture of (0, 0, 0, 0) pixels (alpha 255 for RGB24). A side below 0
    // or above 16384, or more than 8192 x 8192 pixels in all, is refused with
    // an error log and the texture is 0 x 0.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    // The texture decoded from PNG or JPEG bytes (RGBA32, mipmapped when
    // `mipChain`); nullptr with an error log naming `name` and the reason when
    // the bytes are not a readable image.
    static std::shared_ptr<Texture2D> decode(std::span<const std::uint8_t> bytes, std::string name = {},
                                             bool mipChain = true);

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipChain_; }

    // Replaces size and pixels with the decoded image (the format becomes
    // RGBA32). False with an error log when the bytes are not a readable
    // image; the texture is then unchanged.
    bool loadImage(std::span<const std::uint8_t> bytes);
    // PNG bytes of the whole texture (RGBA32 as RGBA, RGB24 as RGB); empty for a 0 x 0 texture.
    std::vector<std::uint8_t> encodeToPNG() const;
    // quality 1..100.
    std::vector<std::uint8_t> encodeToJPG(int quality = 75) const;

    // The pixel at (x, y); outside the texture the coordinates wrap or clamp
    // by wrapMode. (0, 0, 0, 0) for a 0 x 0 texture.
    Color getPixel(int x, int y) const;
    Color32 getPixel32(int x, int y) const;
    // Outside the texture: ignored.
    void setPixel(int x, int y, Color color);
    // Every pixel, row by row from the bottom.
    const std::vector<Color32>& getPixels32() const { return pixels_; }
    std::vector<Color> getPixels() const;
    // False (error log) when the count is not width * height.
    bool setPixels32(std::span<const Color32> pixels);
    bool setPixels(std::span<const Color> pixels);
    // Every pixel set to one colour.
    void fill(Color color);
    // New size, pixels cleared to (0, 0, 0, 0); false (error log) for a refused size.
    bool reinitialize(int width, int height);

private:
    static bool sizeAccepted(int width, int height);
    std::size_t wrapIndex(int x, int y) const;

    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    std::vector<Color32> pixels_;
};

}  // namespace engine
