#include "engine/animation/IkSolver.hpp"

#include <cmath>

#include "engine/scene/Transform.hpp"

namespace engine::ik {
namespace {

constexpr float kTiny = 1e-6f;

// Rotates the bone in world space by `delta` about its own position, given
// its world rotation (the local change is world's conjugated into the bone).
void turn(Transform& bone, Quat worldRotation, Quat delta) {
    bone.setLocalRotation(bone.localRotation() * (worldRotation.inverse() * delta * worldRotation));
}
void turn(Transform& bone, Quat delta) { turn(bone, bone.rotation(), delta); }

// `q` scaled to the share `t` of its angle (t in [0, 1]).
Quat share(Quat q, float t) { return slerp(Quat::identity(), q, t); }

// Any unit vector perpendicular to the unit vector u.
Vec3 perpendicular(Vec3 u) {
    Vec3 p = cross(u, Vec3::up());
    if (p.sqrMagnitude() < 1e-8f) p = cross(u, Vec3::right());
    return p.normalized();
}

}  // namespace

void solveTwoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float positionWeight, Vec3 hint,
                  float hintWeight) {
    const float w = mathf::clamp01(positionWeight);
    if (w <= 0.0f) return;
    const Vec3 a = upper.position(), b = lower.position(), c = end.position();
    const float upperLength = distance(a, b), lowerLength = distance(b, c);
    if (upperLength < kTiny || lowerLength < kTiny) return;

    const Vec3 goal = lerp(c, target, w);
    const Vec3 toGoal = goal - a;
    const float reach = toGoal.magnitude();
    if (reach < kTiny) return;
    const Vec3 u = toGoal / reach;
    const float slack = 1e-4f * (upperLength + lowerLength);
    const float d =
        mathf::clamp(reach, std::fabs(upperLength - lowerLength) + slack, upperLength + lowerLength - slack);

    // The bend plane: where the middle joint points now, turned towards the hint.
    Vec3 pole = (b - a) - u * dot(b - a, u);
    const float hw = mathf::clamp01(hintWeight);
    if (hw > 0.0f) {
        const Vec3 towardsHint = (hint - a) - u * dot(hint - a, u);
        if (towardsHint.sqrMagnitude() > 1e-10f) pole = lerp(pole.normalized(), towardsHint.normalized(), hw);
    }
    pole = pole.sqrMagnitude() > 1e-10f ? pole.normalized() : perpendicular(u);

    const float cosA = mathf::clamp(
        (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2.0f * upperLength * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::fmax(0.0f, 1.0f - cosA * cosA));
    const Vec3 middle = a + (u * cosA + pole * sinA) * upperLength;

    // Turning the upper bone about the shoulder carries the rest of the limb
    // rigidly: the elbow lands on `middle` and the end on a + r1 (c - a).
    const Quat r1 = Quat::fromToRotation(b - a, middle - a);
    turn(upper, r1);
    const Vec3 endNow = a + r1 * (c - a);
    const Vec3 reached = a + u * d;
    turn(lower, Quat::fromToRotation(endNow - middle, reached - middle));
}

void rotateEnd(Transform& end, Quat rotation, float weight) {
    const float w = mathf::clamp01(weight);
    if (w <= 0.0f) return;
    const Quat now = end.rotation();
    const Quat wanted = slerp(now, rotation, w);
    end.setLocalRotation(end.localRotation() * (now.inverse() * wanted));
}

namespace {

// The head's pose, followed through the turns of the bones above it.
struct HeadPose {
    Vec3 position;
    Quat rotation;
};

// The rotation taking the head's look towards the target, with its angle in degrees.
Quat lookTurn(const LookAtChain& chain, const HeadPose& head, Vec3 target, float& angleOut) {
    const Vec3 look = head.rotation * chain.headAxis;
    const Vec3 toTarget = target - head.position;
    angleOut = angle(look, toTarget);
    return Quat::fromToRotation(look, toTarget);
}

// Spreads `total` (a share of the current turn) over `count` bones, each
// taking an equal part of the turn as measured before the first.
template <class Bones>
void spread(const LookAtChain& chain, HeadPose& head, Vec3 target, const Bones& bones, int count, float total,
            float limit) {
    if (count == 0 || total <= 0.0f) return;
    float angle0 = 0.0f;
    lookTurn(chain, head, target, angle0);
    if (angle0 < 1e-4f) return;
    // Never past the clamp: the share is cut so the whole turn stays within `limit`.
    const float allowed = std::fmin(angle0, limit);
    total *= allowed / angle0;
    for (int i = 0; i < count; ++i) {
        const float done = total * static_cast<float>(i) / static_cast<float>(count);
        const float step = (total / static_cast<float>(count)) / (1.0f - done);
        float ignored = 0.0f;
        const Quat delta = share(lookTurn(chain, head, target, ignored), mathf::clamp01(step));
        Transform& bone = *bones[i];
        const Vec3 pivot = bone.position();
        turn(bone, delta);
        head.position = pivot + delta * (head.position - pivot);
        head.rotation = (delta * head.rotation).normalized();
    }
}

}  // namespace

void solveLookAt(const LookAtChain& chain, Vec3 target, const LookAtWeights& weights) {
    const float w = mathf::clamp01(weights.weight);
    if (w <= 0.0f || !chain.head) return;
    const float limit = 180.0f * (1.0f - mathf::clamp01(weights.clamp));
    if (limit <= 0.0f) return;

    Transform* body[3];
    int bodyCount = 0;
    for (Transform* t : chain.body)
        if (t) body[bodyCount++] = t;
    HeadPose head{chain.head->position(), chain.head->rotation()};
    spread(chain, head, target, body, bodyCount, w * mathf::clamp01(weights.body), limit);

    Transform* headBones[2];
    int headCount = 0;
    if (chain.neck) headBones[headCount++] = chain.neck;
    headBones[headCount++] = chain.head;
    spread(chain, head, target, headBones, headCount, w * mathf::clamp01(weights.head), limit);
}

}  // namespace engine::ik
