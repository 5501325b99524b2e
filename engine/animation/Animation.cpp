/*
 * Plays named clips by keeping a time and a weight for each state and blending the enabled ones
 * into one pose per update. The play, fade and stop calls only change the states; update()
 * advances them, writes the bones and then sends the events it collected. Adding or removing clips
 * marks the binding dirty, and the next update binds again before it samples. Enabling joins the
 * current AnimationSystem, and disabling or destroying leaves it.
 */
#include "engine/animation/Animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEvents.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(engine::Animation, "engine.Animation", engine::Behaviour) {}

namespace engine {

// Not wrapped: 3 seconds into a 2 second clip gives 1.5. Without a clip, or with a length of 0, it
// is 0.
float AnimationState::normalizedTime() const { return clip && clip->length > 0.0f ? time / clip->length : 0.0f; }

// The states come along with their times and weights, but the pose binding, pending events and
// system do not: the copy binds to its own hierarchy on its first update.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      playAutomatically(other.playAutomatically),
      states_(other.states_),
      defaultClip_(other.defaultClip_) {}

Animation::~Animation() {
    if (system_) system_->remove(*this);
}

void Animation::setClip(ClipRef clip) {
    defaultClip_ = clip;
    if (!clip) return;
    // Compares clips, not names, so a clip already added under another name is not added again.
    for (const AnimationState& s : states_)
        if (s.clip == clip) return;
    addClip(clip);
}

void Animation::addClip(ClipRef clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    if (AnimationState* existing = state(name)) {
        // Only the clip and time are replaced; a state that was playing goes on playing, at its
        // weight and speed, from the new clip's start.
        existing->clip = std::move(clip);
        existing->time = 0.0f;
    } else {
        AnimationState s;
        s.name = std::move(name);
        s.clip = std::move(clip);
        states_.push_back(std::move(s));
    }
    bindingDirty_ = true;
}

void Animation::removeClip(std::string_view name) {
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [name](const AnimationState& s) { return s.name == name; }),
        states_.end());
    bindingDirty_ = true;
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::play() {
    if (!defaultClip_) return false;
    for (const AnimationState& s : states_)
        if (s.clip == defaultClip_) return play(s.name);
    return false;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        log::warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!",
                     this);
        return false;
    }
    const bool alone = target->enabled && target->weight >= 1.0f &&
                       std::none_of(states_.begin(), states_.end(),
                                    [target](const AnimationState& s) { return &s != target && s.enabled; });
    // Playing the same clip each frame therefore does not restart it.
    if (alone) return true;
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        s.enabled = false;
        s.weight = 0.0f;
    }
    // A clip that is still fading keeps its time and jumps to full weight; only a stopped one
    // starts from 0.
    if (!target->enabled) {
        target->time = 0.0f;
        target->fresh = true;
    }
    target->enabled = true;
    target->weight = 1.0f;
    target->targetWeight = 1.0f;
    target->fadeRate = 0.0f;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN, like 0 and negative lengths, switches at once.
    if (!(fadeLength > 0.0f)) return play(name);
    AnimationState* target = state(name);
    if (!target) {
        log::warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!",
                     this);
        return false;
    }
    // Weight per second: a fade of 0.5 seconds gives 2, so a clip at weight 1 is gone after 0.5
    // seconds and one at 0.5 after 0.25.
    const float rate = 1.0f / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.targetWeight = 0.0f;
        s.fadeRate = rate;
    }
    // A clip that is already playing, perhaps fading out, turns back from its present weight and
    // time without a jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->fresh = true;
        target->weight = 0.0f;
    }
    target->targetWeight = 1.0f;
    target->fadeRate = rate;
    return true;
}

void Animation::stop() {
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.weight = 0.0f;
        s.time = 0.0f;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

void Animation::rebind() {
    std::vector<ClipRef> clips;
    clips.reserve(states_.size());
    // One entry per state, in order, since update() uses the index in states_ as the slot.
    for (const AnimationState& s : states_) clips.push_back(s.clip);
    pose_.bind(transform(), clips, {{}});
    bindingDirty_ = false;
}

void Animation::update(float dt) {
    // An event handler may call update() again, which would clear events_ while it is being
    // walked. A dt that is not finite would spoil the times for good.
    if (updating_ || !std::isfinite(dt)) return;
    if (bindingDirty_) rebind();
    updating_ = true;
    events_.clear();
    pose_.beginPose();
    pose_.beginLayer();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled || !s.clip) continue;
        const AnimationClip& clip = *s.clip;
        const float before = s.weight;
        if (s.fadeRate > 0.0f) s.weight = mathf::moveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
        const float prev = s.time;
        s.time += dt * s.speed;
        // A step that moves no time, such as dt 0, does not use up the first step.
        const bool firstStep = s.fresh && s.time != prev;
        if (s.time != prev) s.fresh = false;
        // Looks at the weight before and after, so a clip still fires its events in the step where
        // it fades in from 0 or reaches 0. The stored ClipRef keeps the event pointer valid if a
        // handler removes the clip.
        if (before + s.weight > 0.0f)
            clip.forEachEventPassed(prev, s.time, firstStep,
                                    [&](const AnimationEvent& e) { events_.emplace_back(s.clip, &e); });
        bool finished = false;
        if (!clip.loop && s.time >= clip.length && s.speed > 0.0f) {
            s.time = clip.length;
            finished = true;
        }
        // Floor also wraps negative times: with length 2, a time of -0.5 samples at 1.5.
        const float sample = clip.loop ? s.time - std::floor(s.time / clip.length) * clip.length
                                       : mathf::clamp(s.time, 0.0f, clip.length);
        // Slots follow the order of states_, as bound.
        if (s.weight > 0.0f) pose_.addClip(static_cast<int>(i), sample, s.weight, false);
        // Comes after the clip was added to the pose, so a finished clip still writes its last
        // frame before it is turned off.
        if (finished || (s.targetWeight <= 0.0f && s.weight <= 0.0f)) {
            s.enabled = false;
            if (finished) s.time = 0.0f;
        }
    }
    pose_.endLayer(0, 1.0f, false);
    pose_.write(true);

    // A handler may destroy this player. When sending reports false, the loop returns without
    // touching a member again.
    const Ref<Animation> self(this);
    GameObject& object = gameObject();
    for (std::size_t i = 0; i < events_.size(); ++i)
        if (!sendAnimationEvent(object, *events_[i].second, this, [&self] { return self.alive(); })) return;
    events_.clear();
    updating_ = false;
}

void Animation::onEnable() {
    if (!system_) {
        if (AnimationSystem* system = AnimationSystem::current()) system->add(*this);
    }
    // States survive being disabled, so a player turned off in mid-clip resumes there instead of
    // starting the default clip.
    if (playAutomatically && !isPlaying()) play();
}

void Animation::onDisable() {
    if (system_) system_->remove(*this);
}

void Animation::onDestroy() {
    if (system_) system_->remove(*this);
}

}  // namespace engine
