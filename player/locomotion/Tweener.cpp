/*
 * Runs timed moves and turns of transforms from a single list that is advanced on the physics
 * step. MoveTo and RotateTo fill a record with the current pose, the target and the time, and
 * append it. Each step updates the records in order, runs the callbacks of those that are due,
 * then closes the gaps they leave. Ended records are wiped and go to a spare list for their kind,
 * from which the next start draws.
 */
#include "player/locomotion/Tweener.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

namespace Game::Character::CharacterController {

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::Tweener, "Game.Character.CharacterController.Tweener",
                     engine::Behaviour) {}

engine::Ref<Tweener> Tweener::instance;

namespace {
// Share of a tween's time that has passed; a tween of no time is at its end.
float share(float timeout, float time) {
    // Written as a negated test so that zero, negative and NaN times all give 1 and never reach
    // the division.
    if (!(time > 0.0f)) return 1.0f;
    return engine::mathf::clamp(timeout / time, 0.0f, 1.0f);
}
}  // namespace

// The position is worked out from the stored start each time, so rounding does not build up and
// outside changes to the position are overwritten. Without a transform the time still runs, so the
// tween ends and calls back.
void Tweener::TweenPos::Update(float dt) {
    Timeout += dt;
    const float t = share(Timeout, Time);
    if (engine::Transform* tr = transform.get()) tr->setPosition(StartPos + (TargetPos - StartPos) * t);
}

void Tweener::TweenRot::Update(float dt) {
    Timeout += dt;
    if (engine::Transform* tr = transform.get())
        tr->setRotation(engine::slerp(StartRot, TargetRot, share(Timeout, Time)));
}

Tweener& Tweener::Instance() {
    if (Tweener* t = instance.get()) return *t;
    engine::World& world = engine::Engine::current().world();
    engine::Scene* scene = world.activeScene();
    engine::GameObject& o = scene ? scene->createObject("Tweener") : world.persistentScene().createObject("Tweener");
    Tweener& t = o.addComponent<Tweener>();
    instance = engine::Ref<Tweener>(&t);
    return t;
}

void Tweener::onWake() {
    instance = engine::Ref<Tweener>(this);
    tweens.reserve(kRoom);
    finishedTweens.reserve(kRoom);
    spareMoves.reserve(kRoom);
    spareTurns.reserve(kRoom);
    // A few kept records of each kind from the start, so the first lifts and
    // turns of a run make none.
    for (std::size_t i = 0; i < kSpare; ++i) {
        spareMoves.push_back(std::make_unique<TweenPos>());
        spareTurns.push_back(std::make_unique<TweenRot>());
    }
}

void Tweener::onDestroy() {
    // Clears the shared reference only if it still names this object; another Tweener that has
    // since woken keeps its place.
    if (instance.get() == this) instance = {};
}

template <class T>
std::unique_ptr<T> Tweener::take(std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) return std::make_unique<T>();
    std::unique_ptr<T> tween = std::move(spare.back());
    spare.pop_back();
    return tween;
}

void Tweener::keep(std::unique_ptr<Tween> tween) {
    tween->callback = nullptr;
    tween->transform = {};
    // MoveTo and RotateTo do not set Timeout, so it must be zeroed here, or a reused record would
    // start partly or wholly finished.
    tween->Timeout = 0.0f;
    if (dynamic_cast<TweenPos*>(tween.get())) spareMoves.emplace_back(static_cast<TweenPos*>(tween.release()));
    else if (dynamic_cast<TweenRot*>(tween.get())) spareTurns.emplace_back(static_cast<TweenRot*>(tween.release()));
}

// A tween already running on the same transform is not cancelled. Both write the position each
// step, and the one started later wins.
void Tweener::MoveTo(engine::Transform& transform, engine::Vec3 targetPos, float time, OnFinish onFinish) {
    std::unique_ptr<TweenPos> tween = take(spareMoves);
    tween->transform = engine::Ref<engine::Transform>(&transform);
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tween->StartPos = transform.position();
    tween->TargetPos = targetPos;
    tweens.push_back(std::move(tween));
}

void Tweener::RotateTo(engine::Transform& transform, engine::Quat targetRot, float time, OnFinish onFinish) {
    std::unique_ptr<TweenRot> tween = take(spareTurns);
    tween->transform = engine::Ref<engine::Transform>(&transform);
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tween->StartRot = transform.rotation();
    tween->TargetRot = targetRot;
    tweens.push_back(std::move(tween));
}

void Tweener::onPhysicsStep() {
    const float dt = engine::Engine::current().time().fixedStep();
    // Walk by index over the tweens present at the start: a callback that
    // starts a tween appends it safely; it runs from the next step.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens[i];
        tween.Update(dt);
        // The end is tested after the update, so the transform is already on its target when the
        // callback runs. A time of 0.05 with steps of 0.02 ends on the third step, at 0.06, with
        // the share clamped to 1.
        if (tween.Time <= tween.Timeout) {
            if (tween.callback) tween.callback();
            // The record stays in the list until the loop is over, so a tween started by a
            // callback cannot be handed a record that is still in use.
            finishedTweens.push_back(&tween);
        }
    }
    if (finishedTweens.empty()) return;
    // The running ones move up in order; the finished ones are kept for reuse.
    std::size_t running = 0;
    // Covers the whole list, including tweens that callbacks have just added. If A of A, B, C has
    // ended, A goes to the spares, B moves to slot 0 and C to slot 1, and the resize drops the
    // empty last slot. The index test avoids moving an entry onto itself.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        const bool finished =
            std::find(finishedTweens.begin(), finishedTweens.end(), tweens[i].get()) != finishedTweens.end();
        if (finished) keep(std::move(tweens[i]));
        else if (running++ != i) tweens[running - 1] = std::move(tweens[i]);
    }
    tweens.resize(running);
    finishedTweens.clear();
}

}  // namespace Game::Character::CharacterController
