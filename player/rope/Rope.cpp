/*
 * Draws a shot rope as a timed sequence of phases on a line renderer. A shot call puts this object
 * at the hand, picks the end point and hands over to startShot, which loads a fresh spiral and
 * enters the unrolling phase. From there onUpdate moves the state on: material progress reveals
 * the spiral, its radius shrinks to a straight line, and a two-point line follows the target or a
 * miss goes to the fade. All phases measure time from the shared startTime.
 */
#include "player/rope/Rope.hpp"

#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Rope, "Game.Rope", engine::Behaviour) {}

namespace {
constexpr float kPhiSpeed = 0.62831855f;  // 2 pi / 10: one turn every ten points
constexpr float kMaxR = 0.1f;
constexpr float kMaxL = 20.0f;
constexpr float kDz = 0.1f;
}  // namespace

void Rope::remapReferences(const engine::CloneMap& map) {
    HookPlaceholder = map.map(HookPlaceholder);
    movingTarget = map.map(movingTarget);
    lr = map.map(lr);
}

float Rope::now() const { return engine::Engine::current().time().now(); }

// The offset is added in world axes, so it does not turn with the moving target.
engine::Vec3 Rope::target() const {
    if (const engine::Transform* moving = movingTarget.get()) return moving->position() + offset;
    return staticTarget;
}

bool Rope::RopeEnabled() const {
    const engine::LineRenderer* renderer = lr.get();
    return renderer && renderer->enabled();
}

// Called from onStart and again by startShot, so a shot does not depend on onStart having run. The
// guards keep the parts already taken; only the progress goes back to 0 on each call.
void Rope::takeParts() {
    if (!lr) {
        lr = engine::Ref<engine::LineRenderer>(gameObject().get<engine::LineRenderer>());
        if (engine::LineRenderer* renderer = lr.get()) {
            // The curve's points start at the origin and run along z, so they fit only this
            // object's own axes, which placeAtHook turns toward the target.
            renderer->useWorldSpace = false;
            mat = renderer->sharedMaterial();
        }
    }
    if (!maker) {
        // With these constants the longest curve has 20 / 0.1 = 200 spiral points plus the two
        // ends, 202 in all.
        maker.emplace(kPhiSpeed, kMaxR, kMaxL, kDz);
        // The line takes a whole curve on every shot: room for the longest one.
        if (engine::LineRenderer* renderer = lr.get()) renderer->reservePositions(maker->MostPoints());
    }
    // The unrolling shader's progress property, named once rather than on every
    // frame, and set from the start so the first shot adds no entry for it.
    if (progressId == 0) progressId = engine::Shader::propertyToId("_Progress");
    SetRopeExpandProgress(0.0f);
}

void Rope::onStart() {
    state = State::disabled;
    takeParts();
    if (engine::LineRenderer* renderer = lr.get()) renderer->setEnabled(false);
}

void Rope::placeAtHook(engine::Vec3 point) {
    engine::Transform& t = transform();
    // The move comes before lookAt because the direction depends on where the object stands.
    // Without a hook the object stays in place and only turns.
    if (const engine::Transform* hook = HookPlaceholder.get()) t.setPosition(hook->position());
    t.lookAt(point);
}

void Rope::ShootTarget(engine::Vec3 targetPoint, float incTime, float strTime) {
    placeAtHook(targetPoint);
    movingTarget = nullptr;
    // Measured after placeAtHook, so the length counts from the hand and not from where the object
    // stood before.
    const float distance = engine::distance(transform().position(), targetPoint);
    if (distance <= 1.0f) return;
    staticTarget = targetPoint;
    failShoot = false;
    startShot(distance, incTime, strTime);
}

void Rope::ShootMovingTarget(engine::Transform& targetTransform, engine::Vec3 targetOffset, float incTime,
                             float strTime) {
    placeAtHook(targetTransform.position());
    movingTarget = engine::Ref<engine::Transform>(&targetTransform);
    offset = targetOffset;
    failShoot = false;
    startShot(engine::distance(transform().position(), targetTransform.position() + targetOffset), incTime, strTime);
}

void Rope::ShootFail(engine::Vec3 direction, float maxDistance, float incTime, float strTime) {
    failShoot = true;
    engine::Transform& t = transform();
    if (const engine::Transform* hook = HookPlaceholder.get()) t.setPosition(hook->position());
    t.lookAt(t.position() + direction);
    // The rope's own transform is the moving target, so the end of a missed shot travels with the
    // hand. The curve is built for maxDistance while the offset is direction * maxDistance; the
    // two agree only for a direction of unit length.
    movingTarget = engine::Ref<engine::Transform>(&transform());
    offset = direction * maxDistance;
    startShot(maxDistance, incTime, strTime);
}

void Rope::startShot(float distance, float incTime, float strTime) {
    // Must come first: it guarantees the maker used below and returns the progress to 0, so the
    // last shot's value is gone before the line is shown.
    takeParts();
    increasingTime = incTime;
    straighteningTime = strTime;
    const std::span<const engine::Vec3> curve = maker->CreateCurve(distance);
    startTime = now();
    if (engine::LineRenderer* renderer = lr.get()) {
        // An earlier shot may have left only two positions, so the count is set before the points.
        // A distance of 5 gives 50 + 2 = 52.
        renderer->setPositionCount(static_cast<int>(curve.size()));
        renderer->setPositions(curve);
    }
    state = State::increasing;
    if (engine::LineRenderer* renderer = lr.get()) renderer->setEnabled(true);
}

void Rope::Decrease() {
    // The fade measures its own time from here; with the shot's start time it could be over at
    // once.
    startTime = now();
    state = State::dragDecreasing;
}

void Rope::Disable() {
    state = State::disabled;
    if (engine::LineRenderer* renderer = lr.get()) renderer->setEnabled(false);
}

void Rope::SetRopeExpandProgress(float n) {
    if (engine::Material* m = mat.get()) {
        if (progressId == 0) progressId = engine::Shader::propertyToId("_Progress");
        m->setFloat(progressId, n);
    }
}

// At most one phase change happens per call, since the switch runs a single case. The object is
// placed and turned before the switch, so the cases work with this frame's axes.
void Rope::onUpdate() {
    if (state == State::disabled) return;
    placeAtHook(target());
    engine::LineRenderer* renderer = lr.get();
    const float elapsed = now() - startTime;
    switch (state) {
        case State::increasing:
            // A time of zero or less counts as finished, which avoids dividing by zero. With 0.5 s
            // and 0.2 s elapsed, t is 0.4.
            t = engine::mathf::clamp(increasingTime > 0.0f ? elapsed / increasingTime : 1.0f, 0.0f, 1.0f);
            SetRopeExpandProgress(t);
            if (t >= 1.0f) state = State::straightening;
            break;
        case State::straightening:
            // startTime still marks the shot, so the unrolling time is subtracted. With both times
            // 0.5 s, 0.75 s elapsed gives t = 0.5.
            t = engine::mathf::clamp(straighteningTime > 0.0f ? (elapsed - increasingTime) / straighteningTime : 1.0f,
                                     0.0f, 1.0f);
            // The straightened list has as many points as the curve loaded in startShot, so the
            // position count can stay as it is.
            if (renderer && maker) renderer->setPositions(maker->straighteningPoints(t));
            if (t >= 1.0f) {
                state = failShoot ? State::dragDecreasing : State::decreasing;
                if (renderer) {
                    // At t = 1 the spiral's radius is zero and two points are enough to draw the
                    // line; the first is the hand, this object's origin.
                    renderer->setPositionCount(2);
                    renderer->setPosition(0, engine::Vec3::zero());
                }
            }
            break;
        case State::decreasing:
            // The target is a world position while the line is in local space, hence the
            // conversion.
            if (renderer) renderer->setPosition(1, transform().inverseTransformPoint(target()));
            break;
        case State::dragDecreasing:
            t = engine::mathf::clamp(dragDecreasingTime > 0.0f ? elapsed / dragDecreasingTime : 1.0f, 0.0f, 1.0f);
            // The unrolling runs backward: 0.025 s into a 0.1 s fade t is 0.25 and the progress
            // 0.75.
            SetRopeExpandProgress(1.0f - t);
            if (t >= 1.0f) Disable();
            break;
        case State::disabled:
        case State::fail: break;
    }
}

}  // namespace Game
