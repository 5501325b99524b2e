/*
 * Keeps the registered animators and clip players and updates them once per engine callback,
 * choosing the time step by update mode. Components may be added or removed by the very updates
 * being run, so each member list defers structural changes until its pass ends. Every registered
 * component holds a pointer back to this system, which is set on add and cleared on removal or
 * when the system is destroyed.
 */
#include "engine/animation/AnimationSystem.hpp"

#include <algorithm>
#include <exception>

#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationAssets.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/time/Time.hpp"

namespace engine {

template <class T>
void AnimationSystem::Members<T>::add(T& member) {
    // During a pass newcomers wait in `joining`, so the list being walked neither reallocates nor
    // grows; they get their first update in the next pass.
    std::vector<T*>& target = running ? joining : list;
    if (std::find(target.begin(), target.end(), &member) == target.end()) target.push_back(&member);
}

template <class T>
void AnimationSystem::Members<T>::remove(T& member) {
    // A member added and removed within the same pass is still waiting here and must not be merged
    // in later.
    joining.erase(std::remove(joining.begin(), joining.end(), &member), joining.end());
    const auto it = std::find(list.begin(), list.end(), &member);
    if (it == list.end()) return;
    if (running) {
        *it = nullptr;
        // Erasing now would shift later members down and make the running loop skip one, so the
        // slot is nulled and compacted afterwards.
        holes = true;
    } else {
        list.erase(it);
    }
}

template <class T>
std::size_t AnimationSystem::Members<T>::size() const {
    // Counts waiting members and skips nulled slots, so the number is right even in the middle of
    // a pass.
    std::size_t n = joining.size();
    for (T* m : list)
        if (m) ++n;
    return n;
}

template <class T>
template <class Fn>
void AnimationSystem::Members<T>::run(Fn&& fn) {
    running = true;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        T* member = list[i];
        // Removed by an earlier member's update in this pass.
        if (!member) continue;
        try {
            fn(*member);
        } catch (const std::exception& e) {
            // One member's exception is logged and the rest still get their update.
            log::exception(e, member);
        }
    }
    running = false;
    if (holes) {
        // Compacting comes before the merge and keeps the remaining members in their order.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        holes = false;
    }
    if (!joining.empty()) {
        list.insert(list.end(), joining.begin(), joining.end());
        joining.clear();
    }
}

AnimationSystem::AnimationSystem() {
    if (Engine* host = Engine::currentOrNull()) registerAnimationAssetLoaders(host->resources());
}

AnimationSystem::AnimationSystem(Engine& engine) { registerAnimationAssetLoaders(engine.resources()); }

AnimationSystem::~AnimationSystem() {
    // Components can outlive the system, so their back pointers are cleared; slots in the list may
    // be null, those in `joining` are not.
    for (Animator* a : animators_.list)
        if (a) a->system_ = nullptr;
    for (Animator* a : animators_.joining) a->system_ = nullptr;
    for (Animation* p : players_.list)
        if (p) p->system_ = nullptr;
    for (Animation* p : players_.joining) p->system_ = nullptr;
}

AnimationSystem* AnimationSystem::current() {
    Engine* host = Engine::currentOrNull();
    return host ? host->module<AnimationSystem>() : nullptr;
}

void AnimationSystem::onPhysicsAnimate(Engine& engine) {
    const float dt = engine.time().delta();
    animators_.run([dt](Animator& a) {
        // Animators in this mode are updated only here; onAnimate() passes over them, which avoids
        // advancing them twice.
        if (a.updateMode() == AnimatorUpdateMode::AnimatePhysics && a.isActiveAndEnabled()) a.update(dt);
    });
}

void AnimationSystem::onAnimate(Engine& engine) {
    const float dt = engine.time().delta();
    const float unscaled = engine.time().unscaledDelta();
    animators_.run([dt, unscaled](Animator& a) {
        if (!a.isActiveAndEnabled()) return;
        if (a.updateMode() == AnimatorUpdateMode::Normal) a.update(dt);
        else if (a.updateMode() == AnimatorUpdateMode::UnscaledTime) a.update(unscaled);
    });
    // Clip players run after all animators and always use the scaled delta.
    players_.run([dt](Animation& p) {
        if (p.isActiveAndEnabled()) p.update(dt);
    });
}

std::size_t AnimationSystem::animatorCount() const { return animators_.size(); }
std::size_t AnimationSystem::clipPlayerCount() const { return players_.size(); }

void AnimationSystem::add(Animator& animator) {
    animators_.add(animator);
    animator.system_ = this;
}

void AnimationSystem::remove(Animator& animator) {
    animators_.remove(animator);
    animator.system_ = nullptr;
}

void AnimationSystem::add(Animation& player) {
    players_.add(player);
    player.system_ = this;
}

void AnimationSystem::remove(Animation& player) {
    players_.remove(player);
    player.system_ = nullptr;
}

}  // namespace engine
