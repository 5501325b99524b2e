#pragma once
// Keyframed float curve (tuning curves, fades, falloffs): cubic Hermite
// segments between keys sorted by time, with a wrap mode before the first key
// and after the last.
#include <optional>
#include <vector>

#include "engine/math/Mathf.hpp"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An
    // infinite slope on either side of a segment makes the segment a step: it
    // holds the left key's value until the right key's time.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

enum class WrapMode {
    Clamp,     // hold the end key's value
    Loop,      // repeat the key range
    PingPong,  // repeat it forwards, then backwards
};

class Curve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // Straight line from (0, 0) to (1, 1).
    Curve();
    // Keys are sorted by time (stable, so equal times keep their order).
    explicit Curve(std::vector<Keyframe> keys);

    static Curve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: an S-shaped ease.
    static Curve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Value at time. 0 for a curve without keys; the key's value for a single key.
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Replaces every key; they are sorted by time.
    void setKeys(std::vector<Keyframe> keys);
    // Inserts the key in time order and returns its index; nullopt (and the
    // curve unchanged) when a key already has that time.
    std::optional<int> addKey(Keyframe key);
    std::optional<int> addKey(float time, float value) { return addKey(Keyframe(time, value)); }
    // Replaces key `index` with `key`, keeping time order; returns its new
    // index, or nullopt for a bad index or a time already taken by another key.
    std::optional<int> moveKey(int index, Keyframe key);
    // false when index is outside [0, length()).
    bool removeKey(int index);

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
