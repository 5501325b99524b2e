/*
 * Samples colour and alpha from two independent key lists through one shared template, which
 * receives the way to read and blend a key as callables. The template relies on time order, which
 * setKeys establishes for both lists, and the two results are joined into one colour at the end.
 */
#include "engine/math/Gradient.hpp"

#include <algorithm>

namespace engine {
namespace {

// Evaluates a time-sorted key list: `value` reads a key, `blend` mixes two
// values by a share in [0, 1].
template <typename Key, typename Value, typename Read, typename Blend>
Value sample(const std::vector<Key>& keys, float time, GradientMode mode, Value none, Read value, Blend blend) {
    if (keys.empty()) return none;
    // Written as a negation so that a NaN time also takes the first key. Together with the next
    // test it leaves time strictly inside the range, so the search below finds a key that has a
    // predecessor.
    if (!(time > keys.front().time)) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // First key at or after time; time lies in (before.time, at.time].
    const auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (mode == GradientMode::Fixed) return value(*at);
    const Key& before = *(at - 1);
    const float span = at->time - before.time;
    // Keys at 0.2 and 0.6 sampled at 0.3 give a share of 0.1 / 0.4 = 0.25.
    const float share = span > 0.0f ? (time - before.time) / span : 1.0f;
    return blend(value(before), value(*at), share);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stability matters for keys sharing an inner time, which form a hard edge: the shared time
    // itself yields the first of them, and later times blend from the last.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float time) const {
    const Color rgb = sample(
        colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float t) { return lerp(a, b, t); });
    const float alpha = sample(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return mathf::lerp(a, b, t); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
