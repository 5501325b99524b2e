/*
 * Turns raycasts, sphere sweeps and overlap tests into checked calls on the virtual castRay,
 * castSphere and overlap. A cast passes through prepareCast, which refuses bad input and shortens
 * long rays, and then runCast, which picks ray or sphere. Overlaps pass through runOverlap in the
 * same way. The implementation offers what it finds to a sink on the caller's stack, and the sinks
 * do the sorting, the dropping of duplicates and the limiting to capacity, so the single-result,
 * vector and buffer forms share one path.
 */
#include "engine/physics/PhysicsQueries.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// --- HitSink -----------------------------------------------------------------------

PhysicsQueries::HitSink::HitSink(std::span<RaycastHit> buffer, float maxDistance)
    : buffer_(buffer), maxDistance_(maxDistance) {}

PhysicsQueries::HitSink::HitSink(std::vector<RaycastHit>& grow, float maxDistance)
    : grow_(&grow), maxDistance_(maxDistance) {
    // count_ starts at 0 and is used as the index into the vector, so old entries must go first.
    grow.clear();
}

// Valid only for i in [0, count_) in the vector form; the sink is const here, but the returned hit
// may be changed.
RaycastHit& PhysicsQueries::HitSink::at(int i) const { return grow_ ? (*grow_)[i] : buffer_[i]; }

// Closes the gap without disturbing the order, so the list stays sorted.
void PhysicsQueries::HitSink::removeAt(int i) {
    if (grow_) {
        grow_->erase(grow_->begin() + i);
    } else {
        for (int k = i; k + 1 < count_; ++k) buffer_[k] = buffer_[k + 1];
    }
    --count_;
}

// The buffer form needs a free slot at count_; offer makes sure of one before it calls this.
void PhysicsQueries::HitSink::insertAt(int i, const RaycastHit& hit) {
    if (grow_) {
        grow_->insert(grow_->begin() + i, hit);
    } else {
        // Shifts from the back, so that each entry is copied before it is overwritten.
        for (int k = count_; k > i; --k) buffer_[k] = buffer_[k - 1];
        buffer_[i] = hit;
    }
    ++count_;
}

// Takes hits in any order and keeps the list sorted by distance as it goes: a duplicate collider
// is settled first, then room is made, then the hit is inserted.
void PhysicsQueries::HitSink::offer(const RaycastHit& hit) {
    // Written as a negated <= so that a NaN distance is dropped as well.
    if (!(hit.distance <= maxDistance_)) return;
    if (!grow_ && buffer_.size() == 1) {
        // Only the nearest hit: the nearest of each collider's nearest is the
        // nearest overall, so no per-collider bookkeeping is needed.
        if (count_ == 0 || hit.distance < buffer_[0].distance) {
            buffer_[0] = hit;
            count_ = 1;
        }
        return;
    }
    const std::uint64_t key = hit.collider.key();
    for (int i = 0; i < count_; ++i) {
        if (at(i).collider.key() != key) continue;
        // The nearer hit of a collider wins and a tie keeps the old one. With the collider stored
        // at 5, an offer at 3 removes that entry and goes on to be inserted at its new place,
        // while an offer at 6 ends here.
        if (hit.distance >= at(i).distance) return;
        removeAt(i);
        break;
    }
    if (!grow_) {
        const int capacity = static_cast<int>(buffer_.size());
        if (capacity == 0) return;
        // This must come after the duplicate check, which may already have freed a slot. With
        // capacity 2 and distances 2 and 7, a hit at 4 drops the 7 and lands at index 1; a hit at
        // 7 or beyond is refused.
        if (count_ == capacity) {
            if (hit.distance >= at(count_ - 1).distance) return;
            --count_;  // the farthest makes room
        }
    }
    // Walks back past strictly farther hits only, so hits at equal distance stay in the order they
    // were offered.
    int pos = count_;
    while (pos > 0 && at(pos - 1).distance > hit.distance) --pos;
    insertAt(pos, hit);
}

// --- ColliderSink -------------------------------------------------------------------

PhysicsQueries::ColliderSink::ColliderSink(std::span<Ref<Collider>> buffer) : buffer_(buffer) {}

PhysicsQueries::ColliderSink::ColliderSink(std::vector<Ref<Collider>>& grow) : grow_(&grow) { grow.clear(); }

// This sink has neither buffer nor vector; offer only counts, and no reference to the collider is
// kept.
PhysicsQueries::ColliderSink PhysicsQueries::ColliderSink::anyHit() {
    ColliderSink sink;
    sink.countOnly_ = true;
    return sink;
}

bool PhysicsQueries::ColliderSink::full() const {
    if (grow_) return false;
    // Tested before the buffer size, because the empty buffer of a counting sink would otherwise
    // look full before the first collider.
    if (countOnly_) return count_ > 0;
    return count_ >= static_cast<int>(buffer_.size());
}

// Offers made after the sink is full are ignored, so checking full() beforehand saves work but is
// not needed for a correct result.
void PhysicsQueries::ColliderSink::offer(Collider& collider) {
    if (full()) return;
    if (countOnly_) {
        ++count_;
        return;
    }
    const Ref<Collider> ref(&collider);
    for (int i = 0; i < count_; ++i) {
        const Ref<Collider>& have = grow_ ? (*grow_)[i] : buffer_[i];
        // The same collider may be offered more than once; comparing keys keeps each one in the
        // result a single time.
        if (have.key() == ref.key()) return;
    }
    if (grow_) grow_->push_back(ref);
    else buffer_[count_] = ref;
    ++count_;
}

// --- argument checks -------------------------------------------------------------------

struct PhysicsQueries::Cast {
    Vec3 origin;
    Vec3 direction;
    float start = 0.0f;        // the cast's stretch of the ray, from the origin
    float maxDistance = 0.0f;  // its end
};

// Settles the policy into a plain yes or no; only Global asks the implementation for its default.
bool PhysicsQueries::hitsTriggers(TriggerPolicy triggers) const {
    switch (triggers) {
        case TriggerPolicy::Collide: return true;
        case TriggerPolicy::Ignore: return false;
        case TriggerPolicy::Global: break;
    }
    return queriesHitTriggersByDefault();
}

bool PhysicsQueries::prepareCast(Vec3 origin, Vec3 direction, float maxDistance, float reach, Cast& cast) const {
    // Infinity is a valid distance (it is the default), so only NaN is refused here, while the
    // origin has to be finite.
    if (!finite(origin) || std::isnan(maxDistance)) {
        log::warning("Physics query with a non-finite origin or distance is ignored.");
        return false;
    }
    if (!finite(direction)) {
        log::warning("Physics query with a non-finite direction is ignored.");
        return false;
    }
    // Directions that are already of unit length (the axes, mostly) are kept as they are.
    cast.direction = direction.sqrMagnitude() == 1.0f ? direction : direction.normalized();
    if (cast.direction.sqrMagnitude() == 0.0f) return false;  // a zero direction finds nothing
    if (maxDistance < 0.0f) return false;
    cast.origin = origin;
    cast.start = 0.0f;
    cast.maxDistance = maxDistance;
    // Shorter casts skip the bounds lookup and keep start at 0.
    if (maxDistance <= kCutBeyond) return true;

    // Keep only the stretch of the ray inside the colliders' bounds (slab by
    // slab); an infinite distance becomes the way out of them.
    Vec3 lo, hi;
    if (!collidersBounds(lo, hi)) return false;
    // The centre of a swept sphere can be a full radius outside the bounds and still touch a
    // collider, so the sweep radius is added to the margin.
    const float grow = kBoundsMargin + reach;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {cast.direction.x, cast.direction.y, cast.direction.z};
    const float mins[3] = {lo.x - grow, lo.y - grow, lo.z - grow};
    const float maxs[3] = {hi.x + grow, hi.y + grow, hi.z + grow};
    float start = 0.0f;
    float end = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its planes, and dividing by 0 would give
        // infinities or NaN. It is either between the planes all the way or misses everything.
        if (d[axis] == 0.0f) {
            if (o[axis] < mins[axis] || o[axis] > maxs[axis]) return false;
            continue;
        }
        // With grown bounds from -6 to 46 on x and a ray from x = -10 along +x, t0 is 4 and t1 is
        // 56, so an infinite cast becomes [4, 56]. From x = 50 along -x the two come out as 56 and
        // 4, which is why they may need swapping.
        float t0 = (mins[axis] - o[axis]) / d[axis];
        float t1 = (maxs[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        start = std::max(start, t0);
        end = std::min(end, t1);
    }
    // An empty stretch means the ray passes beside the bounds or they lie behind the origin, where
    // end is negative and start is still 0.
    if (!(start <= end)) return false;
    // The origin itself is not moved, so distances keep their meaning. A start above 0 proves the
    // origin is outside the grown bounds, which is what lets castSphere treat it as clear. The end
    // is finite by now, since a unit direction has at least one non-zero axis.
    cast.start = start;
    cast.maxDistance = end;
    return true;
}

void PhysicsQueries::runCast(const Cast& cast, float radius, LayerMask mask, TriggerPolicy triggers,
                             HitSink& sink) const {
    // castSphere is promised a radius above 0, so a sweep of radius 0 has to go to castRay.
    if (radius > 0.0f)
        castSphere(cast.origin, radius, cast.direction, cast.start, cast.maxDistance, mask, hitsTriggers(triggers),
                   sink);
    else castRay(cast.origin, cast.direction, cast.start, cast.maxDistance, mask, hitsTriggers(triggers), sink);
}

// Looks only at the fields that the volume's kind uses. Sizes of 0 are accepted, which makes a
// point or a flat box a valid volume.
bool PhysicsQueries::prepareVolume(const Volume& v) const {
    bool ok = true;
    switch (v.kind) {
        case Volume::Kind::Sphere: ok = finite(v.centre) && std::isfinite(v.radius) && v.radius >= 0.0f; break;
        case Volume::Kind::Box:
            ok = finite(v.centre) && finite(v.halfExtents) && v.halfExtents.x >= 0.0f && v.halfExtents.y >= 0.0f &&
                 v.halfExtents.z >= 0.0f && std::isfinite(v.rotation.x) && std::isfinite(v.rotation.y) &&
                 std::isfinite(v.rotation.z) && std::isfinite(v.rotation.w);
            break;
        case Volume::Kind::Capsule:
            ok = finite(v.point0) && finite(v.point1) && std::isfinite(v.radius) && v.radius >= 0.0f;
            break;
    }
    if (!ok) log::warning("Physics overlap query with a non-finite or negative size is ignored.");
    return ok;
}

// --- rays -------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                  TriggerPolicy triggers) const {
    Cast cast;
    if (!prepareCast(origin, direction, maxDistance, 0.0f, cast)) return std::nullopt;
    // The optional is filled up front so that its own storage can serve as the sink's buffer of
    // one; it must be reset when nothing was hit, or the caller would receive a default hit as a
    // result.
    std::optional<RaycastHit> hit(std::in_place);
    HitSink sink(std::span<RaycastHit>(&*hit, 1), cast.maxDistance);
    runCast(cast, 0.0f, mask, triggers, sink);
    if (sink.count() == 0) hit.reset();
    return hit;
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                   TriggerPolicy triggers) const {
    std::vector<RaycastHit> hits;
    Cast cast;
    if (!prepareCast(origin, direction, maxDistance, 0.0f, cast)) return hits;
    // The sink writes straight into hits, and its limit is the end of the cut cast, not the
    // distance the caller gave.
    HitSink sink(hits, cast.maxDistance);
    runCast(cast, 0.0f, mask, triggers, sink);
    return hits;
}

int PhysicsQueries::raycastInto(std::span<RaycastHit> out, Vec3 origin, Vec3 direction, float maxDistance,
                                LayerMask mask, TriggerPolicy triggers) const {
    Cast cast;
    // An empty buffer returns before the arguments are checked, so bad input gives no warning in
    // that case.
    if (out.empty() || !prepareCast(origin, direction, maxDistance, 0.0f, cast)) return 0;
    HitSink sink(out, cast.maxDistance);
    runCast(cast, 0.0f, mask, triggers, sink);
    return sink.count();
}

std::optional<RaycastHit> PhysicsQueries::segmentCast(Vec3 from, Vec3 to, LayerMask mask,
                                                      TriggerPolicy triggers) const {
    // The unnormalised difference serves as direction, since prepareCast normalises it. From
    // (0,0,0) to (3,0,4) the cast is 5 long; coinciding points give a zero direction and find
    // nothing.
    const Vec3 d = to - from;
    return raycast(from, d, d.magnitude(), mask, triggers);
}

// --- sphere sweeps ---------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsQueries::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                     LayerMask mask, TriggerPolicy triggers) const {
    RaycastHit hit;
    // Runs the buffer form with room for one hit, which also brings its radius check.
    if (sphereCastInto(std::span<RaycastHit>(&hit, 1), origin, radius, direction, maxDistance, mask, triggers) == 0)
        return std::nullopt;
    return hit;
}

std::vector<RaycastHit> PhysicsQueries::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                      LayerMask mask, TriggerPolicy triggers) const {
    std::vector<RaycastHit> hits;
    Cast cast;
    // Checked before prepareCast, which takes the radius as its reach and does not test it.
    if (!std::isfinite(radius) || radius < 0.0f) {
        log::warning("Sphere cast with a non-finite or negative radius is ignored.");
        return hits;
    }
    if (!prepareCast(origin, direction, maxDistance, radius, cast)) return hits;
    HitSink sink(hits, cast.maxDistance);
    runCast(cast, radius, mask, triggers, sink);
    return hits;
}

int PhysicsQueries::sphereCastInto(std::span<RaycastHit> out, Vec3 origin, float radius, Vec3 direction,
                                   float maxDistance, LayerMask mask, TriggerPolicy triggers) const {
    if (!std::isfinite(radius) || radius < 0.0f) {
        log::warning("Sphere cast with a non-finite or negative radius is ignored.");
        return 0;
    }
    Cast cast;
    // The radius also widens the bounds used to cut a long sweep.
    if (out.empty() || !prepareCast(origin, direction, maxDistance, radius, cast)) return 0;
    HitSink sink(out, cast.maxDistance);
    runCast(cast, radius, mask, triggers, sink);
    return sink.count();
}

// --- overlaps ------------------------------------------------------------------------------------

PhysicsQueries::Volume PhysicsQueries::sphereVolume(Vec3 centre, float radius) {
    // Each builder sets only the fields its kind reads; the others keep their defaults, and
    // prepareVolume leaves them unchecked.
    Volume v;
    v.kind = Volume::Kind::Sphere;
    v.centre = centre;
    v.radius = radius;
    return v;
}

PhysicsQueries::Volume PhysicsQueries::boxVolume(Vec3 centre, Vec3 halfExtents, Quat rotation) {
    Volume v;
    v.kind = Volume::Kind::Box;
    v.centre = centre;
    v.halfExtents = halfExtents;
    v.rotation = rotation;
    return v;
}

PhysicsQueries::Volume PhysicsQueries::capsuleVolume(Vec3 point0, Vec3 point1, float radius) {
    Volume v;
    v.kind = Volume::Kind::Capsule;
    v.point0 = point0;
    v.point1 = point1;
    v.radius = radius;
    return v;
}

// Common path of all overlaps and checks. The volume is taken by value so that its rotation can be
// changed here; a refused volume counts as 0 found.
int PhysicsQueries::runOverlap(Volume volume, LayerMask mask, TriggerPolicy triggers, ColliderSink& sink) const {
    if (!prepareVolume(volume)) return 0;
    // Callers may pass a rotation that is not of unit length. It is normalised only after
    // prepareVolume has found its parts finite.
    if (volume.kind == Volume::Kind::Box) volume.rotation = volume.rotation.normalized();
    overlap(volume, mask, hitsTriggers(triggers), sink);
    return sink.count();
}

std::vector<Ref<Collider>> PhysicsQueries::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                         TriggerPolicy triggers) const {
    std::vector<Ref<Collider>> found;
    ColliderSink sink(found);
    // The count is not needed here, as the vector's size already tells it.
    runOverlap(sphereVolume(centre, radius), mask, triggers, sink);
    return found;
}

int PhysicsQueries::overlapSphereInto(std::span<Ref<Collider>> out, Vec3 centre, float radius, LayerMask mask,
                                      TriggerPolicy triggers) const {
    if (out.empty()) return 0;
    ColliderSink sink(out);
    return runOverlap(sphereVolume(centre, radius), mask, triggers, sink);
}

std::vector<Ref<Collider>> PhysicsQueries::overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                                      TriggerPolicy triggers) const {
    std::vector<Ref<Collider>> found;
    ColliderSink sink(found);
    runOverlap(boxVolume(centre, halfExtents, rotation), mask, triggers, sink);
    return found;
}

int PhysicsQueries::overlapBoxInto(std::span<Ref<Collider>> out, Vec3 centre, Vec3 halfExtents, Quat rotation,
                                   LayerMask mask, TriggerPolicy triggers) const {
    if (out.empty()) return 0;
    ColliderSink sink(out);
    return runOverlap(boxVolume(centre, halfExtents, rotation), mask, triggers, sink);
}

std::vector<Ref<Collider>> PhysicsQueries::overlapCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask,
                                                          TriggerPolicy triggers) const {
    std::vector<Ref<Collider>> found;
    ColliderSink sink(found);
    runOverlap(capsuleVolume(point0, point1, radius), mask, triggers, sink);
    return found;
}

int PhysicsQueries::overlapCapsuleInto(std::span<Ref<Collider>> out, Vec3 point0, Vec3 point1, float radius,
                                       LayerMask mask, TriggerPolicy triggers) const {
    if (out.empty()) return 0;
    ColliderSink sink(out);
    return runOverlap(capsuleVolume(point0, point1, radius), mask, triggers, sink);
}

bool PhysicsQueries::checkSphere(Vec3 centre, float radius, LayerMask mask, TriggerPolicy triggers) const {
    // A counting sink is full after one collider, so the implementation can stop at the first
    // touch and no list is built.
    ColliderSink sink = ColliderSink::anyHit();
    return runOverlap(sphereVolume(centre, radius), mask, triggers, sink) > 0;
}

bool PhysicsQueries::checkBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                              TriggerPolicy triggers) const {
    ColliderSink sink = ColliderSink::anyHit();
    return runOverlap(boxVolume(centre, halfExtents, rotation), mask, triggers, sink) > 0;
}

bool PhysicsQueries::checkCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask,
                                  TriggerPolicy triggers) const {
    ColliderSink sink = ColliderSink::anyHit();
    return runOverlap(capsuleVolume(point0, point1, radius), mask, triggers, sink) > 0;
}

}  // namespace engine
