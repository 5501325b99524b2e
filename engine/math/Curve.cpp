/*
 * Builds, edits and samples keyframed curves. The lookups are binary searches over the key list,
 * so construction and bulk replacement sort it, and single-key edits insert at the position that
 * keeps it sorted. Evaluation settles the degenerate key lists first, then wraps the time into the
 * key range, finds the enclosing segment and interpolates it.
 */
#include "engine/math/Curve.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    // Handled before the polynomial, where an infinite tangent would turn the sum into infinity or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit time but s runs from 0 to 1, so they are scaled by span. With
    // flat tangents, values 0 and 1 and s = 0.25, only h01 counts: -2/64 + 3/16 = 0.15625.
    return h00 * k0.value + h10 * (k0.outTangent * span) + h01 * k1.value + h11 * (k1.inTangent * span);
}

float wrap(WrapMode mode, float time, float start, float end) {
    const float span = end - start;
    switch (mode) {
        case WrapMode::Loop: return start + mathf::repeat(time - start, span);
        case WrapMode::PingPong: return start + mathf::pingPong(time - start, span);
        case WrapMode::Clamp: break;
    }
    return mathf::clamp(time, start, end);
}

}  // namespace

Curve::Curve() : keys_{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)} {}

Curve::Curve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

Curve Curve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero, so the slope falls back to 0. Swapped ends still describe
    // the same line: (3, 20) to (1, 10) gives -10 / -2 = 5, and setKeys puts the keys in order.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return Curve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

Curve Curve::constant(float timeStart, float timeEnd, float value) {
    return Curve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

Curve Curve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void Curve::setKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

// Needs at least one key, since front() and back() are undefined on an empty list; evaluate checks
// this first.
float Curve::wrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    if (time < start) return wrap(preWrapMode, time, start, end);
    if (time > end) return wrap(postWrapMode, time, start, end);
    return time;
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Also catches several keys that all share one time, which would leave a zero span to wrap
    // over.
    if (keys_.size() == 1 || !(keys_.back().time > keys_.front().time)) return keys_.front().value;
    const float t = wrapTime(time);
    // NaN compares false with every key time, so without this test the search would run to the end
    // and return the last key's value.
    if (std::isnan(t)) return keys_.front().value;
    // First key strictly after t: the segment is [after - 1, after).
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
    // Reached when t equals the last key's time, as it does after clamping past the end. For keys
    // sharing an inner time, the search passes all of them, so the last one starts the segment and
    // its span is never zero.
    if (after == keys_.end()) return keys_.back().value;
    if (after == keys_.begin()) return keys_.front().value;
    return hermite(*(after - 1), *after, t);
}

std::optional<int> Curve::addKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    // lower_bound yields the first key not earlier than the new one, so a clash in time can only
    // be at this position.
    if (at != keys_.end() && at->time == key.time) return std::nullopt;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

std::optional<int> Curve::moveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) {
        log::error("Curve::moveKey: key index " + std::to_string(index) + " is outside [0, " +
                   std::to_string(length()) + ")");
        return std::nullopt;
    }
    // Look for a clash before erasing, so that a refused move leaves the curve intact. The key's
    // own time is allowed, which permits changing just its value or tangents.
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return std::nullopt;
    }
    keys_.erase(keys_.begin() + index);
    // The index can change: with times 0, 1, 2, moving key 0 to 1.5 leaves 1, 2 and reinserts at
    // index 1.
    return addKey(key);
}

bool Curve::removeKey(int index) {
    if (index < 0 || index >= length()) {
        log::error("Curve::removeKey: key index " + std::to_string(index) + " is outside [0, " +
                   std::to_string(length()) + ")");
        return false;
    }
    keys_.erase(keys_.begin() + index);
    return true;
}

}  // namespace engine
