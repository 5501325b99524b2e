#pragma once
// The legacy clip player: plays named clips on its object's hierarchy, one
// at a time or cross-fading between them, without a state machine. Clips
// that do not loop stop at their end, leaving the bones in their last pose.
// Events fire as for animators; bones no playing clip moves are left alone.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/PoseBinding.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class AnimationSystem;

// One clip of a player and how it plays.
struct AnimationState {
    std::string name;
    ClipRef clip;
    float time = 0.0f;  // seconds since it started, unwrapped
    float speed = 1.0f;
    float weight = 0.0f;
    bool enabled = false;  // playing

    // Cycles played: time / the clip's length.
    float normalizedTime() const;

private:
    friend class Animation;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;  // weight per second towards the target; 0: at once
    bool fresh = true;      // not advanced since it started
};

class Animation : public Behaviour {
    ENGINE_TYPE(Animation)

    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // Starts the default clip whenever the player is enabled with nothing playing.
    bool playAutomatically = true;

    ClipRef clip() const { return defaultClip_; }
    // The default clip (added to the clips when missing).
    void setClip(ClipRef clip);
    // Adds `clip` under `name` (its own name when empty); replaces a clip of that name.
    void addClip(ClipRef clip, std::string name = {});
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    // The state of that clip name; null when there is none.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;

    // Plays the default clip; false when there is none.
    bool play();
    // Plays the clip from its start and stops the others; a clip already
    // playing on its own goes on. False, with a warning, when there is no such clip.
    bool play(std::string_view name);
    // Fades the clip in and every other one out over `fadeLength` seconds.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // One update over dt seconds (the AnimationSystem calls it each frame).
    void update(float dt);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AnimationSystem;

    void rebind();

    std::vector<AnimationState> states_;
    ClipRef defaultClip_;
    PoseBinding pose_;
    bool bindingDirty_ = true;
    bool updating_ = false;
    std::vector<std::pair<ClipRef, const AnimationEvent*>> events_;
    AnimationSystem* system_ = nullptr;
};

}  // namespace engine
