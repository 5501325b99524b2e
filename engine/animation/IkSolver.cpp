#include "engine/animation/IkSolver.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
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

// The head's place and look (a unit direction), followed through the turns
// of the bones above it.
struct HeadPose {
    Vec3 position;
    Vec3 look;
};

// v scaled to unit length, or zero when it is too short to have a direction.
Vec3 unit(Vec3 v) {
    const float length = v.magnitude();
    if (length <= kNormalizeEpsilon) return Vec3::zero();
    const float inverse = 1.0f / length;
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

// How far the head's look is from the target: the unit axis to turn about,
// the angle's cosine, and the angle in radians when it was asked for (0 when
// the target lies straight ahead or at the head itself; half a turn about an
// axis across the look when they point apart).
struct LookGap {
    Vec3 axis;
    float cosine = 1.0f;
    float radians = 0.0f;
    bool open = false;  // there is a turn to make
};

LookGap lookGap(const HeadPose& head, Vec3 target, bool wantAngle) {
    const Vec3 a = head.look;
    const Vec3 b = unit(target - head.position);
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return {};
    const float d = dot(a, b);
    if (d >= 1.0f - 1e-6f) return {};
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = cross(a, Vec3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(a, Vec3::up());
        axis = unit(axis);
        if (axis.sqrMagnitude() == 0.0f) return {};
        return {axis, -1.0f, kPi, true};
    }
    const Vec3 c = cross(a, b);
    const float s = c.magnitude();
    if (s <= 0.0f) return {};
    const float inverse = 1.0f / s;
    return {{c.x * inverse, c.y * inverse, c.z * inverse}, d, wantAngle ? std::atan2(s, d) : 0.0f, true};
}

// The turn about the gap's axis by the share `t` (in [0, 1]) of its angle;
// the whole turn comes from the cosine alone (half-angle forms), a share
// needs the angle.
Quat shareOf(const LookGap& gap, float t) {
    float s, c;
    if (t >= 1.0f) {
        s = std::sqrt(std::fmax(0.0f, 0.5f * (1.0f - gap.cosine)));
        c = std::sqrt(std::fmax(0.0f, 0.5f * (1.0f + gap.cosine)));
    } else {
        const float half = 0.5f * t * gap.radians;
        s = std::sin(half);
        c = std::cos(half);
    }
    return {gap.axis.x * s, gap.axis.y * s, gap.axis.z * s, c};
}

// World poses of the bones of a chain turned from the top down. The first
// query walks to the root; later ones compose the local poses below the last
// bone turned (or the last one walked to), the way a hierarchy of world
// matrices would. Rotations come out as Transform::rotation() forms them (the
// parent's world rotation times the local one, from the root down).
// Positions compose exactly only through uniform scales; below any other,
// a position is found by walking to the root.
class ChainPoses {
public:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    // The bone's world pose now (good until the next call); turned() may
    // follow once its local rotation has changed.
    const Pose& of(const Transform& bone) {
        const Transform* parent = bone.parent();
        if (!parent) {
            parent_ = Frame{};
            last_ = {bone.localPosition(), bone.localRotation()};
            lastIsRoot_ = true;
            return last_;
        }
        lastIsRoot_ = false;
        frameOf(*parent, parent_);
        last_.rotation = parent_.rotation * bone.localRotation();
        last_.position = parent_.similar
                             ? parent_.position + parent_.rotation * scale(parent_.scale, bone.localPosition())
                             : bone.position();
        return last_;
    }
    // The bone last passed to of() was given a new local rotation.
    void turned(const Transform& bone) {
        known_ = &bone;
        knownFrame_.position = last_.position;
        knownFrame_.rotation = lastIsRoot_ ? bone.localRotation() : parent_.rotation * bone.localRotation();
        knownFrame_.scale = lastIsRoot_ ? bone.localScale() : scale(parent_.scale, bone.localScale());
        knownFrame_.similar = (lastIsRoot_ || parent_.similar) && uniform(bone.localScale());
    }

private:
    struct Frame {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        bool similar = true;  // every scale from the root down to here is uniform
    };

    static bool uniform(Vec3 s) { return s.x == s.y && s.y == s.z; }

    // The frame as Transform's own world reads give it (position(),
    // rotation(), lossyScale()), found in one walk up the hierarchy.
    static Frame walkedFrame(const Transform& t) {
        constexpr int kMaxDepth = 64;
        const Transform* chain[kMaxDepth];
        int depth = 0;
        for (const Transform* up = &t; up; up = up->parent()) {
            if (depth == kMaxDepth) return {t.position(), t.rotation(), t.lossyScale(), uniformToRoot(t)};
            chain[depth++] = up;
        }
        // The point carried up from the bone, as transformPoint does ...
        Vec3 position = t.localPosition();
        for (int i = 1; i < depth; ++i)
            position = chain[i]->localRotation() * scale(chain[i]->localScale(), position) + chain[i]->localPosition();
        // ... and the rotation and scale composed down from the root.
        Frame f{position, chain[depth - 1]->localRotation(), chain[depth - 1]->localScale(), true};
        f.similar = uniform(chain[depth - 1]->localScale());
        for (int i = depth - 2; i >= 0; --i) {
            f.rotation = f.rotation * chain[i]->localRotation();
            f.scale = scale(f.scale, chain[i]->localScale());
            f.similar = f.similar && uniform(chain[i]->localScale());
        }
        return f;
    }
    static bool uniformToRoot(const Transform& t) {
        for (const Transform* up = &t; up; up = up->parent())
            if (!uniform(up->localScale())) return false;
        return true;
    }

    // Writes t's frame into f.
    void frameOf(const Transform& t, Frame& f) {
        constexpr int kMaxBetween = 16;
        const Transform* between[kMaxBetween];
        int count = 0;
        const Transform* at = &t;
        while (known_ && at && at != known_ && count < kMaxBetween) {
            between[count++] = at;
            at = at->parent();
        }
        if (!known_ || at != known_) {
            // Nothing known above: walk to the root, and keep what was found.
            f = walkedFrame(t);
            known_ = &t;
            knownFrame_ = f;
            return;
        }
        f = knownFrame_;
        while (count > 0) {
            const Transform& n = *between[--count];
            f.position = f.similar ? f.position + f.rotation * scale(f.scale, n.localPosition()) : n.position();
            f.rotation = f.rotation * n.localRotation();
            f.scale = scale(f.scale, n.localScale());
            f.similar = f.similar && uniform(n.localScale());
        }
    }

    const Transform* known_ = nullptr;  // a bone whose world frame is knownFrame_
    Frame knownFrame_;
    Frame parent_;  // of the bone last passed to of()
    Pose last_;     // of the bone last passed to of()
    bool lastIsRoot_ = false;
};

// Spreads `total` (a share of the current turn) over `count` bones, each
// taking an equal part of the turn as measured before the first. The parts
// are turns about the one axis measured then, but for the last bone's: the
// bones above it moved the head off their pivots, so it takes what is left
// of its share of the turn as it stands by then (the whole of what is left
// when the spread takes the whole turn).
template <class Bones>
void spread(HeadPose& head, Vec3 target, const Bones& bones, int count, float total, float limit, ChainPoses& poses) {
    if (count == 0 || total <= 0.0f) return;
    LookGap gap = lookGap(head, target, true);
    const float angle0 = gap.radians * kRad2Deg;
    if (angle0 < 1e-4f) return;
    // Never past the clamp: the share is cut so the whole turn stays within `limit`.
    const float allowed = std::fmin(angle0, limit);
    total *= allowed / angle0;
    const float part = total / static_cast<float>(count);
    const Quat each = shareOf(gap, mathf::clamp01(part));
    for (int i = 0; i < count; ++i) {
        Quat delta = each;
        if (i == count - 1 && i > 0) {
            const float done = part * static_cast<float>(i);
            const float step = mathf::clamp01(part / (1.0f - done));
            gap = lookGap(head, target, step < 1.0f);
            if (!gap.open) continue;
            delta = shareOf(gap, step);
        }
        Transform& bone = *bones[i];
        const ChainPoses::Pose& pose = poses.of(bone);
        const Vec3 pivot = pose.position;
        // The world turn seen from the bone's own frame: its axis carried back
        // through the bone's world rotation, the angle unchanged.
        const Vec3 localAxis = pose.rotation.inverse() * Vec3{delta.x, delta.y, delta.z};
        bone.setLocalRotation(bone.localRotation() * Quat{localAxis.x, localAxis.y, localAxis.z, delta.w});
        poses.turned(bone);
        head.position = pivot + delta * (head.position - pivot);
        head.look = unit(delta * head.look);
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
    ChainPoses poses;
    // The chain's top first, so the head's pose composes from there.
    if (bodyCount > 0) poses.of(*body[0]);
    else if (chain.neck) poses.of(*chain.neck);
    const ChainPoses::Pose& headNow = poses.of(*chain.head);
    HeadPose head{headNow.position, unit(headNow.rotation * chain.headAxis)};
    spread(head, target, body, bodyCount, w * mathf::clamp01(weights.body), limit, poses);

    Transform* headBones[2];
    int headCount = 0;
    if (chain.neck) headBones[headCount++] = chain.neck;
    headBones[headCount++] = chain.head;
    spread(head, target, headBones, headCount, w * mathf::clamp01(weights.head), limit, poses);
}

}  // namespace engine::ik
