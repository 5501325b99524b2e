#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/rope/RopePointsMaker.hpp"

namespace engine {
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace Game {

// The rope the hero shoots, drawn by the line renderer on this object (its
// points in this object's local space, whose forward axis is turned at the
// target every frame). A shot unrolls as a narrowing spiral, straightens into
// a line, and then either stays fixed between the hand and the target or,
// after a miss, vanishes. The locomotion driver does the physics; this is
// only the line.
class Rope : public engine::Behaviour {
    ENGINE_TYPE(Rope)

    enum class State : int {
        disabled = 0,
        increasing = 1,      // unrolling
        straightening = 2,   // the spiral becomes a line
        decreasing = 3,      // attached: the line follows the target
        dragDecreasing = 4,  // fading out
        fail = 5,            // not used by the component
    };

    // The hand point where the rope starts (scene data).
    engine::Ref<engine::Transform> HookPlaceholder;
    State state = State::disabled;
    // Unrolling and straightening times (each shot passes its own), fade-out time.
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;
    // Game time when the shot (or the fade-out) began.
    float startTime = 0.0f;
    bool failShoot = false;
    engine::Vec3 staticTarget;
    // The object the rope's end follows; none for a fixed point.
    engine::Ref<engine::Transform> movingTarget;
    // The end point relative to movingTarget.
    engine::Vec3 offset;
    std::shared_ptr<engine::Material> mat;
    // The shader property id of "_Progress"; 0 until the rope first needs it.
    int progressId = 0;
    engine::Ref<engine::LineRenderer> lr;
    // Made when the component starts: 2 pi / 10 per point, radius 0.1, 20 m of spiral, 0.1 m steps.
    std::optional<RopePointsMaker> maker;
    // Progress 0 ... 1 of the current phase.
    float t = 0.0f;

    Rope() = default;
    Rope(const Rope&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // movingTarget's position + offset, else staticTarget.
    engine::Vec3 target() const;
    bool RopeEnabled() const;

    // A shot at a fixed point; a point 1 m away or nearer draws nothing.
    void ShootTarget(engine::Vec3 targetPoint, float incTime, float strTime);
    // A shot whose end follows `targetTransform` at `targetOffset` from it.
    void ShootMovingTarget(engine::Transform& targetTransform, engine::Vec3 targetOffset, float incTime, float strTime);
    // A missed shot along `direction`, its end maxDistance ahead of the hand.
    void ShootFail(engine::Vec3 direction, float maxDistance, float incTime, float strTime);
    // Fades the attached line out over dragDecreasingTime.
    void Decrease();
    // Hides the line at once.
    void Disable();
    // The material's "_Progress": the unrolled share of the rope.
    void SetRopeExpandProgress(float n);

    void onStart() override;
    void onUpdate() override;

private:
    // Takes the renderer, its material and makes the points maker (once).
    void takeParts();
    // Puts this object at the hand, turned to look at `point`.
    void placeAtHook(engine::Vec3 point);
    void startShot(float distance, float incTime, float strTime);
    float now() const;
};

}  // namespace Game
