#pragma once
#include <array>

namespace engine {
class Random;
}

namespace Game {

// Classic gradient noise (Ken Perlin's reference form): a doubled permutation
// table of 256 entries and random gradient tables for one, two and three
// dimensions, smoothed with the s-curve 3t^2 - 2t^3. Values lie in about [-1, 1].
class Perlin {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;

    // The tables are filled from `random`.
    explicit Perlin(engine::Random& random);

    float Noise(float x) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

private:
    std::array<int, B + B + 2> p{};
    std::array<float, B + B + 2> g1{};
    std::array<std::array<float, 2>, B + B + 2> g2{};
    std::array<std::array<float, 3>, B + B + 2> g3{};
};

}  // namespace Game
