#pragma once
// Animation clips: data, not skinning. A clip holds, over its length, the
// motion of the animated object's root (root motion), the local poses of named
// bones and the events that call methods of the object's components.
//
// JSON form (every member but "name" and "length" optional):
//
//   { "name": "Walk", "length": 1.0, "loop": true,
//     "events": [ { "time": 0.5, "method": "Step", "int": 1 } ],       // or "float" / "string"
//     "root": { "position": { "z": [[0, 0], [1, 1.5]] },               // metres, clip start frame
//               "rotationY": [[0, 0], [1, 90]] },                      // degrees about up
//     "bones": [ { "path": "hips/spine",
//                  "position": { "y": [[0, 1], [1, 1.1]] },            // local position
//                  "rotation": { "x": [[0, 0], [0.5, 10], [1, 0]] } } ] }  // local Euler degrees
//
// A key is [time, value] (linear between keys) or
// { "time", "value", "inTangent", "outTangent" } (Hermite).
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/io/Json.hpp"
#include "engine/math/Curve.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Resources;

// Three keyed components; a component without keys keeps its base value
// (the bone's bind pose, or 0 for the root).
struct CurveTriple {
    std::optional<Curve> x, y, z;

    bool any() const { return x || y || z; }
    // Each keyed component evaluated at `time`, the others taken from `base`.
    Vec3 evaluate(float time, Vec3 base) const;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip, in [0, length]
    std::string method;
    // Nothing, an int, a float or a string.
    CallArg argument;
};

struct RootMotionCurves {
    // The root's position relative to where the clip started, in the clip's
    // start frame (z forward), metres.
    CurveTriple position;
    // The root's turn about up since the clip started, degrees.
    std::optional<Curve> rotationY;

    bool any() const { return position.any() || rotationY.has_value(); }
};

struct BoneCurves {
    std::string path;      // below the animated object, "/"-separated; never empty
    CurveTriple position;  // local position, metres
    CurveTriple rotation;  // local Euler angles, degrees (z, then x, then y)
};

// The root's motion over part of a clip, in the root's frame where that part began.
struct RootDelta {
    Vec3 position;
    float yawDegrees = 0.0f;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    RootMotionCurves root;
    std::vector<BoneCurves> bones;

    // The root's motion from clip time `from` to `to` (seconds, unwrapped: a
    // looping clip counts every cycle in between; a clip that does not loop
    // holds at its ends). At most kMaxCyclesPerDelta cycles are counted.
    RootDelta rootDelta(float from, float to) const;

    // Calls fn(const AnimationEvent&) for every event that playback from clip
    // time `from` to `to` (unwrapped seconds, as for rootDelta) passes, in
    // playback order: times in (from, to], or [from, to] when `includeFrom`
    // (the first step after the clip started). Backwards playback passes
    // [to, from). A looping clip passes its events once per cycle, at most
    // kMaxCyclesPerDelta cycles.
    template <class Fn>
    void forEachEventPassed(float from, float to, bool includeFrom, Fn&& fn) const;

    // Parses a clip; nullopt, after an error log naming `source` and the
    // field, when the JSON is not a valid clip.
    static std::optional<AnimationClip> fromJson(const Json& json, std::string_view source);
    // As fromJson, from text.
    static std::shared_ptr<const AnimationClip> fromText(std::string_view text, std::string_view source);
    // The clip resource at `path` ("Animations/Walk"), read once and shared;
    // null after an error log when it is missing or malformed.
    static std::shared_ptr<const AnimationClip> load(Resources& resources, std::string_view path);
};

using ClipRef = std::shared_ptr<const AnimationClip>;

// Loops counted in one root delta or one pass of event crossings; playback
// faster than this per update is treated as this many loops.
inline constexpr int kMaxCyclesPerDelta = 64;

template <class Fn>
void AnimationClip::forEachEventPassed(float from, float to, bool includeFrom, Fn&& fn) const {
    if (events.empty() || from == to) return;
    const auto inside = [&](float t, float lo, float hi, bool closedLo) {
        return (closedLo ? t >= lo : t > lo) && t <= hi;
    };
    if (!loop) {
        const float a = std::fmin(std::fmax(from, 0.0f), length);
        const float b = std::fmin(std::fmax(to, 0.0f), length);
        if (to > from) {
            for (const AnimationEvent& e : events)
                if (inside(e.time, a, b, includeFrom)) fn(e);
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (it->time >= b && (includeFrom ? it->time <= a : it->time < a)) fn(*it);
        }
        return;
    }
    const float first = std::floor(from / length);
    const float last = std::floor(to / length);
    if (to > from) {
        const float end = std::fmin(last, first + static_cast<float>(kMaxCyclesPerDelta - 1));
        for (float k = first; k <= end; k += 1.0f) {
            const float base = k * length;
            for (const AnimationEvent& e : events) {
                const float t = base + e.time;
                if (inside(t, from, to, includeFrom)) fn(e);
            }
        }
    } else {
        const float end = std::fmax(last, first - static_cast<float>(kMaxCyclesPerDelta - 1));
        for (float k = first; k >= end; k -= 1.0f) {
            const float base = k * length;
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                const float t = base + it->time;
                if (t >= to && (includeFrom ? t <= from : t < from)) fn(*it);
            }
        }
    }
}

namespace animjson {
class AssetReader;
// Reads a clip object at the reader's current field (throws AssetReadFailure).
AnimationClip readClip(AssetReader& reader, const Json& json);
// Reads a keyed curve (an array of keys).
Curve readCurve(AssetReader& reader, const Json& json);
}  // namespace animjson

}  // namespace engine
