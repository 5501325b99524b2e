#pragma once
// Seedable pseudo-random generator (xoshiro128**, seeded through splitmix64)
// whose whole state can be saved and restored.
//
// One global instance serves the engine and game code that draws "from the
// engine's generator"; it starts from a clock seed, and the engine host seeds
// it per run so that a run with the same seed is the same run. Game code that
// wants its own sequence makes its own instance. Not thread-safe: use each
// instance from one thread (the global one from the main thread).
#include <array>
#include <cstdint>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

struct RandomState {
    std::array<std::uint32_t, 4> words{};  // never all zero in a valid state
    bool operator==(const RandomState&) const = default;
};

class Random {
public:
    // Seeded with a draw from the global generator, so instances made during
    // a seeded run are reproducible too.
    Random();
    explicit Random(std::uint64_t seed);

    void setSeed(std::uint64_t seed);
    RandomState state() const { return state_; }
    // Restores a saved state. An all-zero state (which would only ever yield
    // zeros) is refused with an error log and the generator is left as it was.
    void setState(const RandomState& state);

    // Raw 32 random bits.
    std::uint32_t nextUint();
    // [0, 2^31 - 1): a non-negative 31-bit integer.
    int nextInt();
    // [0, 1], both ends included.
    float value();
    // [min(a, b), max(a, b)], both ends included.
    float range(float a, float b);
    // [a, b): b excluded ("20 to 39" is range(20, 40)); a when b <= a. Unbiased.
    int range(int a, int b);

    // Uniform in the disc of radius 1 (length <= 1).
    Vec2 insideUnitCircle();
    // Uniform in the ball of radius 1 (length <= 1).
    Vec3 insideUnitSphere();
    // Uniform on the sphere of radius 1.
    Vec3 onUnitSphere();
    // Uniformly distributed rotation.
    Quat rotation();

    // The shared generator. Starts from clockSeed() on first use.
    static Random& global();
    static void setGlobalSeed(std::uint64_t seed);
    // A seed taken from the system clock.
    static std::uint64_t clockSeed();

private:
    RandomState state_;
};

}  // namespace engine
