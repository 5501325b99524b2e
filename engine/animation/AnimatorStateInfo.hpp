#pragma once
// What an animator reports about the states it plays, per layer.
#include <cstdint>
#include <string_view>

#include "engine/animation/AnimationClip.hpp"

namespace engine {

// A stable 32-bit hash of a name (FNV-1a): parameter and state ids. The same
// name gives the same id in every run and on every machine.
constexpr int animatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

struct AnimatorStateInfo {
    int nameHash = 0;      // hash of the state's own name ("Run"); 0 when there is no state
    int fullPathHash = 0;  // hash of "<layer>.<machine>...<state>" ("Base Layer.Locomotion.Run")
    int tagHash = 0;       // hash of the state's tag ("" when it has none)
    // Cycles played since the state was entered: 0.5 halfway through the
    // first pass, 2.25 a quarter into the third; it keeps growing past 1
    // whether or not the motion loops.
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of one cycle at speed 1 (a blend's weighted length)
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // the value of its speed parameter (1 without one)
    bool loop = false;

    // True when `name` is the state's own name or its full path.
    bool isName(std::string_view name) const {
        const int h = animatorHash(name);
        return nameHash != 0 && (h == nameHash || h == fullPathHash);
    }
    bool isTag(std::string_view tag) const { return nameHash != 0 && animatorHash(tag) == tagHash; }
    bool valid() const { return nameHash != 0; }
};

// A clip the layer plays now and its share of the layer's pose.
struct AnimatorClipInfo {
    ClipRef clip;
    float weight = 0.0f;
};

}  // namespace engine
