#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game::Character::CharacterController {

// Moves or turns a transform to a target over a fixed time, advanced once
// per physics step by the physics step's time, with an optional call at the
// end. One instance, made on first use. Ended tweens are kept for the next
// ones, so starting and ending tweens allocates nothing once as many have run
// at once before (the first few always fit).
class Tweener : public engine::Behaviour {
    ENGINE_TYPE(Tweener)

    using OnFinish = std::function<void()>;

    struct Tween {
        engine::Ref<engine::Transform> transform;
        float Time = 0.0f;
        float Timeout = 0.0f;
        OnFinish callback;
        virtual ~Tween() = default;
        // Advances the tween by `dt` seconds and puts the transform on its path.
        virtual void Update(float dt) = 0;
    };
    // position = StartPos + (TargetPos - StartPos) * clamp(Timeout / Time, 0, 1)
    struct TweenPos : Tween {
        engine::Vec3 TargetPos;
        engine::Vec3 StartPos;
        void Update(float dt) override;
    };
    // rotation = slerp(StartRot, TargetRot, clamp(Timeout / Time, 0, 1))
    struct TweenRot : Tween {
        engine::Quat TargetRot;
        engine::Quat StartRot;
        void Update(float dt) override;
    };

    Tweener() = default;
    Tweener(const Tweener& other) : engine::Behaviour(other) {}

    // The instance; made on a new object "Tweener" in the active scene when there is none.
    static Tweener& Instance();

    // Starts a move (turn) from the transform's current position (rotation).
    void MoveTo(engine::Transform& transform, engine::Vec3 targetPos, float time, OnFinish onFinish = {});
    void RotateTo(engine::Transform& transform, engine::Quat targetRot, float time, OnFinish onFinish = {});

    // Tweens running, in start order.
    std::size_t RunningCount() const { return tweens.size(); }

    void onWake() override;
    void onDestroy() override;
    // Each tween in start order; those that reached their time call back and end.
    void onPhysicsStep() override;

private:
    // Room made at wake-up in every list.
    static constexpr std::size_t kRoom = 8;
    // Kept records of each kind made at wake-up.
    static constexpr std::size_t kSpare = 2;

    // A kept tween of that kind, or a new one.
    template <class T>
    std::unique_ptr<T> take(std::vector<std::unique_ptr<T>>& spare);
    // Keeps an ended tween for reuse; its callback and transform are let go.
    void keep(std::unique_ptr<Tween> tween);

    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<Tween*> finishedTweens;
    std::vector<std::unique_ptr<TweenPos>> spareMoves;
    std::vector<std::unique_ptr<TweenRot>> spareTurns;
    static engine::Ref<Tweener> instance;
};

}  // namespace Game::Character::CharacterController
