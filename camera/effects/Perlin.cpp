/*
 * Evaluates gradient noise in one, two or three dimensions from tables that the constructor fills
 * once. A Noise call splits its coordinates into lattice cells with setup and hashes the cell
 * corners through the permutation p to pick gradients. Each corner contributes its gradient times
 * the offset from that corner, and sCurve weights blend the contributions. The Noise methods only
 * read the tables, so equal inputs give equal results for the life of the object.
 */
#include "camera/effects/Perlin.hpp"

#include <cmath>

#include "engine/math/Random.hpp"

namespace Game {

namespace {

float sCurve(float t) { return t * t * (3.0f - 2.0f * t); }
float lerp(float t, float a, float b) { return a + t * (b - a); }

// The lattice cell of a coordinate and the offsets from its two corners.
struct Lattice {
    int b0, b1;
    float r0, r1;
};

Lattice setup(float v) {
    // Adding N keeps coordinates from -4096 up non-negative, so the int cast rounds down. For v =
    // -0.25, t is 4095.75, which gives cells 255 and 0 with offsets 0.75 and -0.25.
    float t = v + static_cast<float>(Perlin::N);
    // Far-off or broken coordinates fold to the origin rather than overflow the cell index.
    if (!(std::fabs(t) < 1e9f)) t = 0.0f;
    const int whole = static_cast<int>(t);
    Lattice l;
    // Masking wraps the cell into the 256 entries, so the noise repeats every 256 units.
    l.b0 = whole & Perlin::BM;
    l.b1 = (l.b0 + 1) & Perlin::BM;
    l.r0 = t - static_cast<float>(whole);
    l.r1 = l.r0 - 1.0f;
    return l;
}

// A random gradient component in [-1, 1).
float gradient(engine::Random& random) {
    return static_cast<float>(random.range(0, Perlin::B + Perlin::B) - Perlin::B) / static_cast<float>(Perlin::B);
}

}  // namespace

// Each entry takes six draws and the shuffle 255 more, 1791 in all. Reordering them changes the
// noise that a given generator state produces.
Perlin::Perlin(engine::Random& random) {
    for (int i = 0; i < B; ++i) {
        p[static_cast<std::size_t>(i)] = i;
        g1[static_cast<std::size_t>(i)] = gradient(random);
        auto& v2 = g2[static_cast<std::size_t>(i)];
        for (float& c : v2) c = gradient(random);
        const float l2 = std::sqrt(v2[0] * v2[0] + v2[1] * v2[1]);
        // A gradient drawn as all zeros stays zero, as dividing by its length would fill the table
        // with NaN.
        if (l2 > 0.0f)
            for (float& c : v2) c /= l2;
        auto& v3 = g3[static_cast<std::size_t>(i)];
        for (float& c : v3) c = gradient(random);
        const float l3 = std::sqrt(v3[0] * v3[0] + v3[1] * v3[1] + v3[2] * v3[2]);
        if (l3 > 0.0f)
            for (float& c : v3) c /= l3;
    }
    // Swapping keeps p a permutation of 0 to 255, whatever is drawn.
    for (int i = B - 1; i > 0; --i) {
        const int j = random.range(0, B);
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
    }
    // Repeats the start of each table past B, so that a hash plus a cell index, at most 255 + 255
    // = 510, needs no second wrap. The last two passes copy entries that the first two wrote, so i
    // must ascend.
    for (int i = 0; i < B + 2; ++i) {
        const std::size_t from = static_cast<std::size_t>(i), to = static_cast<std::size_t>(B + i);
        p[to] = p[from];
        g1[to] = g1[from];
        g2[to] = g2[from];
        g3[to] = g3[from];
    }
}

// At a whole coordinate r0 and the weight are both 0, so the result is 0.
float Perlin::Noise(float x) const {
    const Lattice lx = setup(x);
    const float sx = sCurve(lx.r0);
    const float u = lx.r0 * g1[static_cast<std::size_t>(p[static_cast<std::size_t>(lx.b0)])];
    const float v = lx.r1 * g1[static_cast<std::size_t>(p[static_cast<std::size_t>(lx.b1)])];
    return lerp(sx, u, v);
}

float Perlin::Noise(float x, float y) const {
    const Lattice lx = setup(x), ly = setup(y);
    const int i = p[static_cast<std::size_t>(lx.b0)];
    const int j = p[static_cast<std::size_t>(lx.b1)];
    const auto& q00 = g2[static_cast<std::size_t>(p[static_cast<std::size_t>(i + ly.b0)])];
    const auto& q10 = g2[static_cast<std::size_t>(p[static_cast<std::size_t>(j + ly.b0)])];
    const auto& q01 = g2[static_cast<std::size_t>(p[static_cast<std::size_t>(i + ly.b1)])];
    const auto& q11 = g2[static_cast<std::size_t>(p[static_cast<std::size_t>(j + ly.b1)])];
    const float sx = sCurve(lx.r0), sy = sCurve(ly.r0);
    const float a = lerp(sx, lx.r0 * q00[0] + ly.r0 * q00[1], lx.r1 * q10[0] + ly.r0 * q10[1]);
    const float b = lerp(sx, lx.r0 * q01[0] + ly.r1 * q01[1], lx.r1 * q11[0] + ly.r1 * q11[1]);
    return lerp(sy, a, b);
}

float Perlin::Noise(float x, float y, float z) const {
    const Lattice lx = setup(x), ly = setup(y), lz = setup(z);
    const int i = p[static_cast<std::size_t>(lx.b0)];
    const int j = p[static_cast<std::size_t>(lx.b1)];
    const int b00 = p[static_cast<std::size_t>(i + ly.b0)];
    const int b10 = p[static_cast<std::size_t>(j + ly.b0)];
    const int b01 = p[static_cast<std::size_t>(i + ly.b1)];
    const int b11 = p[static_cast<std::size_t>(j + ly.b1)];
    const float sx = sCurve(lx.r0), sy = sCurve(ly.r0), sz = sCurve(lz.r0);
    const auto at = [&](int corner, float rx, float ry, float rz) {
        const auto& q = g3[static_cast<std::size_t>(corner)];
        return rx * q[0] + ry * q[1] + rz * q[2];
    };
    // Blends the four corners of one z plane. The z cell is added to the corner hash and indexes
    // g3 directly, without another lookup in p.
    const auto layer = [&](int bz, float rz) {
        const float a = lerp(sx, at(b00 + bz, lx.r0, ly.r0, rz), at(b10 + bz, lx.r1, ly.r0, rz));
        const float b = lerp(sx, at(b01 + bz, lx.r0, ly.r1, rz), at(b11 + bz, lx.r1, ly.r1, rz));
        return lerp(sy, a, b);
    };
    return lerp(sz, layer(lz.b0, lz.r0), layer(lz.b1, lz.r1));
}

}  // namespace Game
