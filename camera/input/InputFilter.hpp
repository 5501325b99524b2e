#pragma once
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace Game::Character::Input {

namespace detail {

// A weighted moving average over the newest samples: the newest sample
// enters slot 0 and the older ones move on (the oldest falls out); the value
// is sum(w_i * s_i) / sum(w_i) over the slots 0 .. numSamples - 2, with
// w_0 = 1 and w_(i+1) = w_i * weightCoef, so the newest numSamples - 1
// samples count and the newest most. With fewer than two slots the value is
// the newest sample itself.
template <class V>
struct WeightedSamples {
    V value{};
    std::vector<V> samples;
    float weightCoef = 1.0f;
    int numSamples = 0;

    WeightedSamples() = default;
    WeightedSamples(int count, float coef)
        : samples(static_cast<std::size_t>(count > 0 ? count : 0)),
          weightCoef(coef),
          numSamples(count > 0 ? count : 0) {}

    void AddSample(V sample) {
        if (numSamples <= 0) {
            value = sample;
            return;
        }
        for (int i = numSamples - 1; i > 0; --i)
            samples[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i - 1)];
        samples[0] = sample;
        if (numSamples < 2) {
            value = sample;
            return;
        }
        V sum{};
        float weights = 0.0f;
        float w = 1.0f;
        for (int i = 0; i <= numSamples - 2; ++i) {
            sum += samples[static_cast<std::size_t>(i)] * w;
            weights += w;
            w *= weightCoef;
        }
        value = weights > 0.0f ? sum / weights : sample;
    }
    V GetValue() const { return value; }
    const std::vector<V>& GetSamples() const { return samples; }
};

}  // namespace detail

// The smoothing filter of 2D inputs (mouse and stick).
struct InputFilter : detail::WeightedSamples<engine::Vec2> {
    using WeightedSamples::WeightedSamples;
    // Fills every sample with v; the value stays until the next sample.
    void Reset(engine::Vec2 v);
};

// The same filter over 3D positions.
struct PositionFilter : detail::WeightedSamples<engine::Vec3> {
    using WeightedSamples::WeightedSamples;
    // Fills every sample with p and adds p once more (the value becomes p).
    void Reset(engine::Vec3 p);
};

}  // namespace Game::Character::Input
