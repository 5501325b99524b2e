/*
 * Converts NavMeshData to bytes and back. toBytes writes the fields into a body, hashes it and
 * puts a 16-byte header in front; fromBytes checks header and checksum before it parses a field,
 * and checks counts before they size anything. Both directions must keep the same field order, as
 * nothing in the body names its fields.
 */
#include "engine/navigation/NavMeshData.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/navigation/NavMeshHash.hpp"

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x56414E45u;  // "ENAV" read as little-endian bytes
// fromBytes accepts this value only, so raising it turns away meshes saved before, and
// loadOrBakeNavMesh then bakes again.
constexpr std::uint32_t kVersion = 1;
// Sanity limits for reading: far beyond any city, small enough that a corrupt
// count cannot ask for absurd memory.
constexpr std::uint32_t kMaxTilesPerAxis = 4096;
// 16 MiB for one compressed layer.
constexpr std::uint32_t kMaxLayerBytes = 1u << 24;

// Appends values in little-endian order by shifting, so the bytes do not depend on the machine.
class Writer {
public:
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Keeps the bit pattern, so a float comes back exactly as it was.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void vec3(Vec3 v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void blob(const std::vector<std::uint8_t>& b) {
        u32(static_cast<std::uint32_t>(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> out;
};

// Failure sticks: after the first read past the end, ok() stays false and later reads give 0
// without moving on. Callers can therefore read a run of fields and test ok() once.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return in_.size() - pos_; }

    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(in_[pos_++]) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        // Two statements fix the order, low half first; inside one expression the compiler could
        // call u32() in either order.
        const std::uint64_t lo = u32();
        const std::uint64_t hi = u32();
        return lo | (hi << 32);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    Vec3 vec3() {
        const float x = f32(), y = f32(), z = f32();
        return {x, y, z};
    }
    // Tests the stored length against the limit and the bytes left before copying, so a corrupt
    // length allocates nothing.
    bool blob(std::vector<std::uint8_t>& out, std::uint32_t maxSize) {
        const std::uint32_t size = u32();
        if (!ok_ || size > maxSize || !need(size)) return ok_ = false;
        out.assign(in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   in_.begin() + static_cast<std::ptrdiff_t>(pos_ + size));
        pos_ += size;
        return true;
    }

private:
    // Compares with the bytes left instead of adding n to pos_, a sum that could wrap.
    bool need(std::size_t n) {
        if (!ok_ || left() < n) ok_ = false;
        return ok_;
    }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void writeBuild(Writer& w, const NavMeshBuildSettings& b) {
    NavMeshBuildSettings::visitBakeValues(b, [&w](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) w.f32(value);
        else w.i32(value);
    });
}

// Mirrors writeBuild: the visitor sets the order and each member's type picks f32 or i32. Adding
// or moving a visited value changes the file layout.
NavMeshBuildSettings readBuild(Reader& r) {
    NavMeshBuildSettings b;
    NavMeshBuildSettings::visitBakeValues(b, [&r](auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) value = r.f32();
        else value = r.i32();
    });
    return b;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::vector<std::uint8_t> NavMeshData::toBytes() const {
    Writer body;
    writeBuild(body, build);
    body.u64(sourceHash);
    body.vec3(boundsMin);
    body.vec3(boundsMax);
    body.i32(tilesX);
    body.i32(tilesZ);
    body.u32(static_cast<std::uint32_t>(layers.size()));
    for (const auto& layer : layers) body.blob(layer);

    // Covers the body only; the header fields are compared directly by fromBytes.
    NavMeshHash checksum;
    checksum.bytes(body.out);
    Writer file;
    file.u32(kMagic);
    file.u32(kVersion);
    file.u64(checksum.value());
    file.out.insert(file.out.end(), body.out.begin(), body.out.end());
    return std::move(file.out);
}

std::optional<NavMeshData> NavMeshData::fromBytes(std::span<const std::uint8_t> bytes, std::string_view source) {
    auto fail = [&](std::string_view why) -> std::optional<NavMeshData> {
        log::error(fmt::format("{}: not a usable navigation mesh ({}).", source, why));
        return std::nullopt;
    };
    Reader header(bytes);
    const std::uint32_t magic = header.u32();
    const std::uint32_t version = header.u32();
    const std::uint64_t checksum = header.u64();
    if (!header.ok() || magic != kMagic) return fail("no navigation mesh header");
    if (version != kVersion) return fail(fmt::format("version {}, expected {}", version, kVersion));
    // 4 bytes magic, 4 version and 8 checksum. header.ok() above has proved that these 16 bytes
    // exist, which subspan requires.
    const std::span<const std::uint8_t> body = bytes.subspan(16);
    NavMeshHash actual;
    actual.bytes(body);
    if (actual.value() != checksum) return fail("checksum mismatch: the file is damaged");

    Reader r(body);
    NavMeshData data;
    data.build = readBuild(r);
    data.sourceHash = r.u64();
    data.boundsMin = r.vec3();
    data.boundsMax = r.vec3();
    data.tilesX = r.i32();
    data.tilesZ = r.i32();
    const std::uint32_t layerCount = r.u32();
    if (!r.ok()) return fail("truncated");
    // Validates a copy: a mesh whose settings fail is refused, not carried on with corrected
    // values its layers were not baked with.
    NavMeshBuildSettings checked = data.build;
    if (!checked.validate(source) || !finite(data.boundsMin) || !finite(data.boundsMax))
        return fail("settings or bounds out of range");
    if (data.tilesX < 0 || data.tilesZ < 0 || static_cast<std::uint32_t>(data.tilesX) > kMaxTilesPerAxis ||
        static_cast<std::uint32_t>(data.tilesZ) > kMaxTilesPerAxis)
        return fail("tile counts out of range");
    // Multiplied in 64 bits: 4096 x 4096 tiles are 2^24, so 256 layers per tile would already wrap
    // a 32-bit product. With no tiles the limit is 0, which still admits an empty mesh.
    const std::uint64_t maxLayers =
        std::uint64_t(data.tilesX) * std::uint64_t(data.tilesZ) * std::uint64_t(data.build.maxLayersPerTile);
    if (layerCount > maxLayers) return fail("more layers than tiles hold");
    data.layers.resize(layerCount);
    for (auto& layer : data.layers)
        if (!r.blob(layer, kMaxLayerBytes)) return fail("truncated layer");
    if (r.left() != 0) return fail("trailing bytes");
    return data;
}

}  // namespace engine
