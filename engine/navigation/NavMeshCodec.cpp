// Layer compression for the tile cache and the query filter of an area mask.
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <algorithm>
#include <cstring>

#include "engine/navigation/NavigationInternals.hpp"

namespace engine::detail {

// Control byte c < 0x80: c + 1 literal bytes follow. c >= 0x80: the next byte
// repeats c - 0x80 + 3 times.
namespace {
constexpr std::size_t kMaxLiteral = 128;
constexpr std::size_t kMinRun = 3;
constexpr std::size_t kMaxRun = 0x7F + kMinRun;
}  // namespace

std::size_t rleMaxEncodedSize(std::size_t size) { return size + size / kMaxLiteral + 2; }

std::size_t rleEncode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    std::size_t o = 0, i = 0, literalStart = 0;
    auto flushLiterals = [&](std::size_t end) {
        while (literalStart < end) {
            const std::size_t n = std::min(kMaxLiteral, end - literalStart);
            out[o++] = static_cast<std::uint8_t>(n - 1);
            std::memcpy(out.data() + o, in.data() + literalStart, n);
            o += n;
            literalStart += n;
        }
    };
    while (i < in.size()) {
        std::size_t run = 1;
        while (i + run < in.size() && run < kMaxRun && in[i + run] == in[i]) ++run;
        if (run >= kMinRun) {
            flushLiterals(i);
            out[o++] = static_cast<std::uint8_t>(0x80 + (run - kMinRun));
            out[o++] = in[i];
            i += run;
            literalStart = i;
        } else {
            i += run;
        }
    }
    flushLiterals(in.size());
    return o;
}

std::optional<std::size_t> rleDecode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    std::size_t i = 0, o = 0;
    while (i < in.size()) {
        const std::uint8_t c = in[i++];
        if (c < 0x80) {
            const std::size_t n = std::size_t(c) + 1;
            if (i + n > in.size() || o + n > out.size()) return std::nullopt;
            std::memcpy(out.data() + o, in.data() + i, n);
            i += n;
            o += n;
        } else {
            const std::size_t n = std::size_t(c - 0x80) + kMinRun;
            if (i >= in.size() || o + n > out.size()) return std::nullopt;
            std::memset(out.data() + o, in[i++], n);
            o += n;
        }
    }
    return o;
}

namespace {

// True when no cell of a square layer claims a neighbour outside the grid
// (the region builder follows those links without bounds checks). Layers of
// other shapes are not ours and are passed as they are.
bool connectionsInside(const unsigned char* buffer, std::size_t cells) {
    std::size_t w = 0;
    while ((w + 1) * (w + 1) <= cells) ++w;
    if (w * w != cells) return true;
    const unsigned char* cons = buffer + 2 * cells;
    for (std::size_t z = 0; z < w; ++z) {
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned c = cons[z * w + x] & 0xFu;
            // Direction bits: 0 = -x, 1 = +z, 2 = +x, 3 = -z.
            if (((c & 1u) && x == 0) || ((c & 2u) && z + 1 == w) || ((c & 4u) && x + 1 == w) || ((c & 8u) && z == 0))
                return false;
        }
    }
    return true;
}

struct RleCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override {
        return static_cast<int>(rleMaxEncodedSize(static_cast<std::size_t>(bufferSize)));
    }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (static_cast<std::size_t>(maxCompressedSize) < rleMaxEncodedSize(static_cast<std::size_t>(bufferSize)))
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        *compressedSize = static_cast<int>(rleEncode({buffer, static_cast<std::size_t>(bufferSize)},
                                                     {compressed, static_cast<std::size_t>(maxCompressedSize)}));
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize < 0 || maxBufferSize < 0) return DT_FAILURE | DT_INVALID_PARAM;
        const auto n = rleDecode({compressed, static_cast<std::size_t>(compressedSize)},
                                 {buffer, static_cast<std::size_t>(maxBufferSize)});
        // The tile cache gives room for four bytes a cell (the fourth is for
        // regions); a layer decodes to exactly three: heights, areas, connections.
        const std::size_t cells = static_cast<std::size_t>(maxBufferSize) / 4;
        if (!n || *n != 3 * cells || !connectionsInside(buffer, cells)) return DT_FAILURE | DT_INVALID_PARAM;
        *bufferSize = static_cast<int>(*n);
        return DT_SUCCESS;
    }
};

}  // namespace

dtTileCacheCompressor& layerCompressor() {
    static RleCompressor compressor;
    return compressor;
}

void fillFilter(dtQueryFilter& filter, std::uint32_t areaMask, const NavigationSettings& settings) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
    filter.setExcludeFlags(0);
    for (int area = 0; area < NavigationSettings::kMaxAreas; ++area)
        filter.setAreaCost(recastArea(area), settings.areaCost(area));
}

}  // namespace engine::detail
