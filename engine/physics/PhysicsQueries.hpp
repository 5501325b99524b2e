#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"

namespace engine {

class Collider;

// What game code may ask of the physics world; code that only looks takes
// this, not the world.
//
// Common rules:
// - Hits come nearest first, one per collider (its nearest point).
// - A zero or non-finite direction finds nothing (never NaN); a ray that
//   starts inside a collider does not report that collider.
// - `mask` picks the layers seen (default every layer but 2); `triggers`
//   says whether trigger colliders are reported (Global: the world's setting,
//   Collide unless changed).
// - A ray or sweep longer than kCutBeyond (an unlimited one included) is cut
//   to the stretch of it that lies within the colliders' bounds (plus a margin),
//   so it reaches everything in the world and is no longer than it must be;
//   distances are always measured from the origin.
// - The queries read the colliders as of the last physics step (or the last
//   PhysicsWorld::syncTransforms): colliders moved since then are seen at their
//   old place; colliders enabled since are seen where they were enabled.
// - The "Into" forms write into the caller's buffer and allocate nothing.
// - A non-finite origin, distance or size is refused with a warning and finds nothing.
class PhysicsQueries {
public:
    // Casts longer than this (metres) are cut to the colliders' bounds.
    static constexpr float kCutBeyond = 1000.0f;
    // How far beyond the colliders' bounds a cut cast is kept, in metres.
    static constexpr float kBoundsMargin = 1.0f;

    virtual ~PhysicsQueries() = default;

    // --- rays -------------------------------------------------------------------
    // The nearest hit within maxDistance, or nullopt.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, LayerMask mask = {},
                                      TriggerPolicy triggers = TriggerPolicy::Global) const;
    // Every hit within maxDistance, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, LayerMask mask = {},
                                       TriggerPolicy triggers = TriggerPolicy::Global) const;
    // Keeps the out.size() nearest hits, nearest first, and returns how many
    // it wrote, in [0, out.size()].
    int raycastInto(std::span<RaycastHit> out, Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                    LayerMask mask = {}, TriggerPolicy triggers = TriggerPolicy::Global) const;
    // The first hit on the way from `from` to `to`, or nullopt (also when they coincide).
    std::optional<RaycastHit> segmentCast(Vec3 from, Vec3 to, LayerMask mask = {},
                                          TriggerPolicy triggers = TriggerPolicy::Global) const;

    // --- sphere sweeps ------------------------------------------------------------
    // A sphere of `radius` moved from origin along direction. Colliders that
    // already overlap the start sphere are hits at distance 0, with the
    // origin as point and -direction as normal. A radius of 0 is a ray.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                         LayerMask mask = {}, TriggerPolicy triggers = TriggerPolicy::Global) const;
    std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                          LayerMask mask = {}, TriggerPolicy triggers = TriggerPolicy::Global) const;
    // Keeps the out.size() nearest hits, nearest first; returns the count written.
    int sphereCastInto(std::span<RaycastHit> out, Vec3 origin, float radius, Vec3 direction,
                       float maxDistance = kInfinity, LayerMask mask = {},
                       TriggerPolicy triggers = TriggerPolicy::Global) const;

    // --- overlaps -------------------------------------------------------------------
    // Colliders touching or inside the volume, each once, in the broadphase's
    // order (the same for the same world). The "Into" forms stop when the
    // buffer is full and return the count written, in [0, out.size()].
    std::vector<Ref<Collider>> overlapSphere(Vec3 centre, float radius, LayerMask mask = {},
                                             TriggerPolicy triggers = TriggerPolicy::Global) const;
    int overlapSphereInto(std::span<Ref<Collider>> out, Vec3 centre, float radius, LayerMask mask = {},
                          TriggerPolicy triggers = TriggerPolicy::Global) const;
    // A box given by its centre, half extents and rotation.
    std::vector<Ref<Collider>> overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation = Quat::identity(),
                                          LayerMask mask = {}, TriggerPolicy triggers = TriggerPolicy::Global) const;
    int overlapBoxInto(std::span<Ref<Collider>> out, Vec3 centre, Vec3 halfExtents, Quat rotation = Quat::identity(),
                       LayerMask mask = {}, TriggerPolicy triggers = TriggerPolicy::Global) const;
    // A capsule whose cap centres are point0 and point1.
    std::vector<Ref<Collider>> overlapCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask = {},
                                              TriggerPolicy triggers = TriggerPolicy::Global) const;
    int overlapCapsuleInto(std::span<Ref<Collider>> out, Vec3 point0, Vec3 point1, float radius, LayerMask mask = {},
                           TriggerPolicy triggers = TriggerPolicy::Global) const;
    // Whether any collider touches the volume.
    bool checkSphere(Vec3 centre, float radius, LayerMask mask = {},
                     TriggerPolicy triggers = TriggerPolicy::Global) const;
    bool checkBox(Vec3 centre, Vec3 halfExtents, Quat rotation = Quat::identity(), LayerMask mask = {},
                  TriggerPolicy triggers = TriggerPolicy::Global) const;
    bool checkCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask = {},
                      TriggerPolicy triggers = TriggerPolicy::Global) const;

protected:
    // Keeps hits nearest first, one per collider (the nearer one wins), up to
    // its capacity: a caller's buffer, or unbounded when it fills a vector.
    class HitSink {
    public:
        HitSink(std::span<RaycastHit> buffer, float maxDistance);
        HitSink(std::vector<RaycastHit>& grow, float maxDistance);
        // The farthest distance a new hit can still be kept at.
        float bound() const {
            if (!grow_ && count_ > 0 && count_ == static_cast<int>(buffer_.size())) return buffer_[count_ - 1].distance;
            return maxDistance_;
        }
        void offer(const RaycastHit& hit);
        int count() const { return count_; }

    private:
        RaycastHit& at(int i) const;
        void insertAt(int i, const RaycastHit& hit);
        void removeAt(int i);

        std::span<RaycastHit> buffer_;
        std::vector<RaycastHit>* grow_ = nullptr;
        int count_ = 0;
        float maxDistance_ = 0.0f;
    };

    // Collects distinct colliders until its buffer is full (a vector never is).
    class ColliderSink {
    public:
        explicit ColliderSink(std::span<Ref<Collider>> buffer);
        explicit ColliderSink(std::vector<Ref<Collider>>& grow);
        // For the any-hit checks: full after the first collider.
        static ColliderSink anyHit();
        bool full() const;
        void offer(Collider& collider);
        int count() const { return count_; }

    private:
        ColliderSink() = default;
        std::span<Ref<Collider>> buffer_;
        std::vector<Ref<Collider>>* grow_ = nullptr;
        int count_ = 0;
        bool countOnly_ = false;
    };

    struct Volume {
        enum class Kind : std::uint8_t { Sphere, Box, Capsule };
        Kind kind = Kind::Sphere;
        Vec3 centre;          // sphere and box
        Vec3 halfExtents;     // box
        Quat rotation;        // box
        Vec3 point0, point1;  // capsule cap centres
        float radius = 0.0f;  // sphere and capsule
    };

    // The implementation's part. Inputs are checked: origin finite, direction
    // unit length, 0 <= start <= end, both finite, radius > 0. The cast covers
    // the stretch [start, end] of the ray from origin, and hits report their
    // distance from origin. A sphere cast with start 0 also reports what the
    // sphere overlaps at the origin; with start > 0 the origin is known to be
    // clear of every collider.
    virtual void castRay(Vec3 origin, Vec3 direction, float start, float end, LayerMask mask, bool hitTriggers,
                         HitSink& sink) const = 0;
    virtual void castSphere(Vec3 origin, float radius, Vec3 direction, float start, float end, LayerMask mask,
                            bool hitTriggers, HitSink& sink) const = 0;
    virtual void overlap(const Volume& volume, LayerMask mask, bool hitTriggers, ColliderSink& sink) const = 0;
    // The box that holds every collider of the world as the queries see it;
    // false when there is none.
    virtual bool collidersBounds(Vec3& min, Vec3& max) const = 0;
    // What TriggerPolicy::Global means.
    virtual bool queriesHitTriggersByDefault() const = 0;

private:
    struct Cast;
    // Checks the arguments and cuts a long cast to the colliders' bounds grown
    // by `reach`; false when there is nothing to cast.
    bool prepareCast(Vec3 origin, Vec3 direction, float maxDistance, float reach, Cast& cast) const;
    void runCast(const Cast& cast, float radius, LayerMask mask, TriggerPolicy triggers, HitSink& sink) const;
    bool prepareVolume(const Volume& volume) const;
    int runOverlap(Volume volume, LayerMask mask, TriggerPolicy triggers, ColliderSink& sink) const;
    static Volume sphereVolume(Vec3 centre, float radius);
    static Volume boxVolume(Vec3 centre, Vec3 halfExtents, Quat rotation);
    static Volume capsuleVolume(Vec3 point0, Vec3 point1, float radius);
    bool hitsTriggers(TriggerPolicy triggers) const;
};

}  // namespace engine
