/*
 * Decodes PNG and JPEG data to RGBA and encodes raw pixels back, entirely in memory through the
 * stb libraries. Dimensions are checked before pixels are decoded or copied, and rows are flipped
 * on the way in and out. Decoding reports failure with nullopt and a message, while the encoders
 * signal it with an empty vector.
 */
#include "engine/render/ImageCodec.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The codecs are compiled into this file only, with internal linkage, and
// limited to the two formats the game reads.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Equals kMaxImageSide. Raising that limit alone would leave stb refusing images that sizeAccepted
// lets through.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::image {
namespace {

// The side limits alone are not enough: 16384 x 16384 passes them but exceeds the pixel limit,
// while 16384 x 4096 meets it exactly.
bool sizeAccepted(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           std::int64_t(width) * height <= kMaxImagePixels;
}

// stb works top row first; our images are bottom row first.
std::vector<std::uint8_t> flipRows(const std::uint8_t* data, int width, int height, int channels) {
    // Source row y goes to row height - 1 - y, so with three rows, row 0 becomes row 2. Flipping
    // twice restores the order, which is why decoding and encoding can share this.
    const std::size_t row = std::size_t(width) * std::size_t(channels);
    std::vector<std::uint8_t> out(row * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + std::size_t(height - 1 - y) * row, data + std::size_t(y) * row, row);
    return out;
}

// Write callback for stb, which may deliver the file in several pieces, so each is appended to the
// vector passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool inputAccepted(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    if (!sizeAccepted(width, height) || (channels != 3 && channels != 4)) return false;
    // A 100 x 50 RGB image needs 15000 bytes; bytes beyond the needed amount are accepted and
    // ignored.
    return pixels.size() >= std::size_t(width) * std::size_t(height) * std::size_t(channels);
}

}  // namespace

std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return std::nullopt;
    }
    // stb takes the length as an int, so this must precede the cast below.
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "the image data is too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized image can be rejected
    // cheaply.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (!sizeAccepted(width, height)) {
        error = "the image is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds. channels still receives the file's own
    // count, so the flip below must use 4 instead.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("corrupt image data (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba = flipRows(pixels, width, height, 4);
    // flipRows made a copy, so stb's buffer is released here and the image owns its own pixels.
    stbi_image_free(pixels);
    return image;
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> out;
    if (!inputAccepted(width, height, channels, pixels)) return out;
    const std::vector<std::uint8_t> topFirst = flipRows(pixels.data(), width, height, channels);
    // The last argument is the row stride in bytes, as rows are tightly packed. On failure any
    // partial output is dropped, so callers never receive a truncated file.
    if (!stbi_write_png_to_func(&appendBytes, &out, width, height, channels, topFirst.data(), width * channels))
        out.clear();
    return out;
}

std::vector<std::uint8_t> encodeJpg(int width, int height, int channels, std::span<const std::uint8_t> pixels,
                                    int quality) {
    std::vector<std::uint8_t> out;
    if (!inputAccepted(width, height, channels, pixels)) return out;
    const std::vector<std::uint8_t> topFirst = flipRows(pixels.data(), width, height, channels);
    // JPEG stores no alpha, so the fourth channel of RGBA input is ignored.
    if (!stbi_write_jpg_to_func(&appendBytes, &out, width, height, channels, topFirst.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

}  // namespace engine::image
