#pragma once
// PNG and JPEG encoding and decoding of 8-bit images, for textures and
// screenshots. Rows are bottom row first, like texture pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::image {

// The largest image side accepted when decoding or encoding.
inline constexpr int kMaxImageSide = 16384;
// The most pixels one image may hold (a 8192 x 8192 image).
inline constexpr std::int64_t kMaxImagePixels = std::int64_t(8192) * 8192;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, bottom row first
};

// Decodes PNG or JPEG bytes to RGBA. nullopt with the reason in `error` for
// anything else: empty input, another format, corrupt data, or a size above
// the limits (checked before any pixel memory is taken).
std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);

// Encodes `channels` (3 = RGB, 4 = RGBA) bytes per pixel, bottom row first.
// Empty when the size is out of range or the data is too short.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels);
// quality 1..100 (clamped).
std::vector<std::uint8_t> encodeJpg(int width, int height, int channels, std::span<const std::uint8_t> pixels,
                                    int quality);

}  // namespace engine::image
