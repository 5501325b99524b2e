#pragma once
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Vec3.hpp"

namespace engine {

// FNV-1a, 64 bits: the fingerprint of bake inputs and the checksum of saved
// meshes. Floats are hashed by their bits, so any change of a coordinate
// changes the hash (and -0 differs from 0).
class NavMeshHash {
public:
    void bytes(std::span<const std::uint8_t> data) {
        for (std::uint8_t b : data) {
            value_ ^= b;
            value_ *= 0x100000001b3ull;
        }
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void vec3(Vec3 v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void text(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        for (char c : s) byte(static_cast<std::uint8_t>(c));
    }

    std::uint64_t value() const { return value_; }

private:
    void byte(std::uint8_t b) {
        value_ ^= b;
        value_ *= 0x100000001b3ull;
    }

    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
