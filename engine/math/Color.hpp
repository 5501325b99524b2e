#pragma once
// Linear RGBA colour, each channel nominally in [0, 1] (values outside are
// kept: HDR intensities and intermediate sums are legal).
//
// A default Color is (0, 0, 0, 0), the same as clear(). Equality: `==` is
// tolerant like the vectors' (squared difference below 1e-10).
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // The engine's yellow is a warm one: (1, 235/255, 4/255).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // "#RRGGBB" or "#RRGGBBAA", hex digits in either case; alpha 1 when absent.
    // nullopt for anything else (no '#', other lengths, non-hex digits).
    static std::optional<Color> fromHex(std::string_view text);
    // "RRGGBB" / "RRGGBBAA" in upper case, channels clamped to [0, 1] and
    // rounded to the nearest of 0..255. No '#'.
    std::string toHexRGB() const;
    std::string toHexRGBA() const;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }

    // The same colour with another alpha.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Largest of r, g, b.
    constexpr float maxColorComponent() const {
        const float m = r > g ? r : g;
        return m > b ? m : b;
    }
    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Vec4 toVec4() const { return {r, g, b, a}; }
    static constexpr Color fromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
};

constexpr Color operator*(float s, Color c) { return c * s; }
constexpr bool exactlyEqual(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

// Channel-wise a + (b - a) * t, t limited to [0, 1].
constexpr Color lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr Color lerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
