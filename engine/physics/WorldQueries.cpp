// Rays, sweeps and overlaps against the simulation, with our layer, trigger
// and body filters, reusing one query object and its shapes. Rays and sweeps
// walk Bullet's broadphase themselves and test boxes, spheres and capsules in
// closed form; Bullet's own per-object tests serve the other shapes.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PrimitiveCasts.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

namespace detail {

namespace {

const Proxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<const Proxy*>(object->getUserPointer()) : nullptr;
}

ColliderRecord* childAt(const Proxy& proxy, int index) {
    if (proxy.kind != ProxyKind::Body) return proxy.collider;
    const auto& children = proxy.body->children;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int layerOf(const ColliderRecord& r) { return r.collider->gameObject().layer(); }

// Whether a proxy may be reported at all (per-collider layers of a body's
// compound are checked per hit).
bool admits(const Proxy* p, LayerMask mask, bool hitTriggers, const BodyRecord* ignore) {
    if (!p) return false;
    if (p->kind == ProxyKind::Trigger && !hitTriggers) return false;
    if (ignore && p->body == ignore) return false;
    if (p->kind != ProxyKind::Body && !mask.contains(layerOf(*p->collider))) return false;
    return true;
}

// A hit record; `normal` must be of unit length.
RaycastHit makeHit(const ColliderRecord& r, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(r.collider);
    Rigidbody* body = r.body ? r.body->rigidbody : nullptr;
    hit.rigidbody = Ref<Rigidbody>(body);
    hit.transform = Ref<Transform>(body ? &body->transform() : &r.collider->transform());
    return hit;
}

// Stretches up to this long (metres) are told apart from the broadphase's
// boxes by their own padded box alone, which fits them closely; longer ones
// are also slab-tested against each box on the way down.
constexpr float kShortStretch = 2.0f;

// Calls visit(object) for every collision object whose bounds, grown by
// `grow` on every side, the stretch from `from` along the unit `direction`
// for `length` passes, in the order of Bullet's broadphase ray test (the
// moving set, then the fixed one, each depth first). Every box is first held
// against the box around the stretch, padded well past the rounding of the
// tests: one apart from it is turned away for a few compares. A leaf that
// passes gets Bullet's own slab test, so the objects visited are the ones
// Bullet's ray test gives (up to rounding right at a box's edge, where no
// shape inside the box can be hit).
template <class Visit>
void forEachObjectAlong(const PhysicsImpl& impl, const btVector3& from, Vec3 direction, float length, float grow,
                        Visit&& visit) {
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        signs[i] = inverse[i] < 0 ? 1u : 0u;
    }
    const btVector3 to = from + toBt<btVector3>(direction) * length;
    const float reach = std::max({std::fabs(from.x()), std::fabs(from.y()), std::fabs(from.z())}) + length;
    const btScalar pad = grow + 1e-5f * (1.0f + reach);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    const btVector3 growMin(-grow, -grow, -grow), growMax(grow, grow, grow);
    const auto apart = [&lo, &hi](const btDbvtVolume& v) {
        const btVector3& mins = v.Mins();
        const btVector3& maxs = v.Maxs();
        return mins.x() > hi.x() || mins.y() > hi.y() || mins.z() > hi.z() || maxs.x() < lo.x() || maxs.y() < lo.y() ||
               maxs.z() < lo.z();
    };
    const auto missed = [&](const btDbvtVolume& v) {
        const btVector3 bounds[2] = {v.Mins() - growMax, v.Maxs() - growMin};
        btScalar tmin = 1;
        return !btRayAabb2(from, inverse, signs, bounds, tmin, 0, length);
    };
    const bool slabOnTheWay = length > kShortStretch;

    // A node goes on the stack only once it is known not to lie apart.
    std::vector<const btDbvtNode*>& stack = impl.walkStack;
    for (const btDbvt& set : impl.broadphase->m_sets) {
        if (!set.m_root || apart(set.m_root->volume)) continue;
        std::size_t depth = 0;
        stack[depth++] = set.m_root;
        while (depth > 0) {
            const btDbvtNode* node = stack[--depth];
            if (node->isinternal()) {
                if (slabOnTheWay && missed(node->volume)) continue;
                if (depth + 2 > stack.size()) stack.resize(2 * stack.size());
                if (!apart(node->childs[0]->volume)) stack[depth++] = node->childs[0];
                if (!apart(node->childs[1]->volume)) stack[depth++] = node->childs[1];
            } else if (!missed(node->volume)) {
                const auto* proxy = static_cast<const btDbvtProxy*>(node->data);
                visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
        }
    }
}

// Calls part(record, shape, worldPose) for each collider of the object that
// the query may report: the object's own collider, or each child of a body's
// compound on a layer the mask takes.
template <class Part>
void forEachPart(const btCollisionObject& object, LayerMask mask, bool hitTriggers, const BodyRecord* ignore,
                 Part&& part) {
    const Proxy* p = proxyOf(&object);
    if (!admits(p, mask, hitTriggers, ignore)) return;
    if (p->kind != ProxyKind::Body) {
        part(*p->collider, *object.getCollisionShape(), object.getWorldTransform());
        return;
    }
    const BodyRecord& body = *p->body;
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        const ColliderRecord& r = *body.children[i];
        if (!mask.contains(layerOf(r))) continue;
        part(r, *r.btShape, object.getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i)));
    }
}

// The collision object Bullet's per-object tests are given for a collider.
btCollisionObject* objectOf(const ColliderRecord& r) { return r.proxy.object ? r.proxy.object : r.body->body; }

// The closed-form test of a box, sphere or capsule (see PrimitiveCasts);
// false when the shape is none of these and Bullet must test it.
bool castPrimitive(const btCollisionShape& shape, const btTransform& pose, Vec3 origin, Vec3 direction,
                   float maxDistance, float radius, std::optional<PrimitiveHit>& hit) {
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
    const btMatrix3x3& basis = pose.getBasis();
    ShapeFrame frame;
    frame.centre = fromBt(pose.getOrigin());
    for (int i = 0; i < 3; ++i) frame.axes[i] = fromBt(basis.getColumn(i));
    if (type == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        hit = castAgainstBox(origin, direction, maxDistance, radius, frame, fromBt(box.getHalfExtentsWithMargin()));
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(shape);
        hit = castAgainstSphere(origin, direction, maxDistance, radius, frame, static_cast<float>(sphere.getRadius()));
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = castAgainstCapsule(origin, direction, maxDistance, radius, frame, capsule.getUpAxis(),
                                 static_cast<float>(capsule.getHalfHeight()), static_cast<float>(capsule.getRadius()));
    }
    return true;
}

// Bullet's ray test of one collider (meshes, hulls), into the sink. The
// Bullet ray runs over [start, start + length] of the ray from origin; hits
// report their distance from origin.
template <class Sink>
class ColliderRay final : public btCollisionWorld::RayResultCallback {
public:
    ColliderRay(const ColliderRecord& record, const btTransform& pose, Vec3 origin, Vec3 direction, float start,
                float length, Sink& sink)
        : record_(record),
          pose_(pose),
          origin_(origin),
          direction_(direction),
          start_(start),
          length_(length),
          sink_(sink) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        m_closestHitFraction = fractionOf(sink.bound());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal : pose_.getBasis() * result.m_hitNormalLocal;
        const float distance = start_ + static_cast<float>(result.m_hitFraction) * length_;
        sink_.offer(makeHit(record_, origin_ + direction_ * distance, fromBt(normal).normalized(), distance));
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = fractionOf(sink_.bound());
        return m_closestHitFraction;
    }

private:
    btScalar fractionOf(float distance) const { return std::clamp((distance - start_) / length_, 0.0f, 1.0f); }

    const ColliderRecord& record_;
    const btTransform& pose_;
    Vec3 origin_, direction_;
    float start_;
    float length_;
    Sink& sink_;
};

// A ray against a triangle mesh collider, straight through the mesh's own
// tree of triangles in the mesh's frame (the generic per-object ray test adds
// nothing a mesh needs). Rays hit triangles from their front only.
template <class Sink>
class MeshRay final : public btTriangleRaycastCallback {
public:
    MeshRay(const btVector3& fromLocal, const btVector3& toLocal, const ColliderRecord& record, const btTransform& pose,
            Vec3 origin, Vec3 direction, float start, float length, Sink& sink)
        : btTriangleRaycastCallback(fromLocal, toLocal, kF_FilterBackfaces),
          record_(record),
          pose_(pose),
          origin_(origin),
          direction_(direction),
          start_(start),
          length_(length),
          sink_(sink) {
        m_hitFraction = fractionOf(sink.bound());
    }
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        const float distance = start_ + static_cast<float>(hitFraction) * length_;
        sink_.offer(makeHit(record_, origin_ + direction_ * distance,
                            fromBt(pose_.getBasis() * hitNormalLocal).normalized(), distance));
        return fractionOf(sink_.bound());
    }

private:
    btScalar fractionOf(float distance) const { return std::clamp((distance - start_) / length_, 0.0f, 1.0f); }

    const ColliderRecord& record_;
    const btTransform& pose_;
    Vec3 origin_, direction_;
    float start_;
    float length_;
    Sink& sink_;
};

// As ColliderRay, for a sweep.
template <class Sink>
class ColliderSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ColliderSweep(const ColliderRecord& record, const btTransform& pose, float start, float length, Sink& sink)
        : record_(record), pose_(pose), start_(start), length_(length), sink_(sink) {
        m_closestHitFraction = fractionOf(sink.bound());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal : pose_.getBasis() * result.m_hitNormalLocal;
        sink_.offer(makeHit(record_, fromBt(result.m_hitPointLocal), fromBt(normal).normalized(),
                            start_ + static_cast<float>(result.m_hitFraction) * length_));
        m_closestHitFraction = fractionOf(sink_.bound());
        return m_closestHitFraction;
    }

private:
    btScalar fractionOf(float distance) const { return std::clamp((distance - start_) / length_, 0.0f, 1.0f); }

    const ColliderRecord& record_;
    const btTransform& pose_;
    float start_;
    float length_;
    Sink& sink_;
};

btTransform placedAt(const btVector3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(p);
    return t;
}
btTransform placedAt(Vec3 p) { return placedAt(toBt<btVector3>(p)); }

// Every hit on the stretch [start, end] of the ray (start < end), into the
// sink: boxes, spheres and capsules in closed form, triangle meshes through
// their own tree, other shapes by Bullet.
template <class Sink>
struct RayQuery {
    Vec3 origin, direction;
    float start, end;
    LayerMask mask;
    bool hitTriggers;
    const BodyRecord* ignore;
    Sink& sink;
    btVector3 from, to;

    void run(const PhysicsImpl& impl) {
        from = toBt<btVector3>(origin + direction * start);
        to = toBt<btVector3>(origin + direction * end);
        auto visit = [this](const btCollisionObject& object) {
            forEachPart(object, mask, hitTriggers, ignore,
                        [this](const ColliderRecord& r, const btCollisionShape& shape, const btTransform& pose) {
                            if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
                                mesh(r, static_cast<const btBvhTriangleMeshShape&>(shape), pose);
                            else other(r, shape, pose);
                        });
        };
        forEachObjectAlong(impl, from, direction, end - start, 0.0f, visit);
    }

    void mesh(const ColliderRecord& r, const btBvhTriangleMeshShape& shape, const btTransform& pose) {
        const btTransform toLocal = pose.inverse();
        const btVector3 a = toLocal * from;
        const btVector3 b = toLocal * to;
        MeshRay<Sink> triangles(a, b, r, pose, origin, direction, start, end - start, sink);
        const_cast<btBvhTriangleMeshShape&>(shape).performRaycast(&triangles, a, b);
    }

    void other(const ColliderRecord& r, const btCollisionShape& shape, const btTransform& pose) {
        std::optional<PrimitiveHit> hit;
        if (castPrimitive(shape, pose, origin, direction, sink.bound(), 0.0f, hit)) {
            if (hit) sink.offer(makeHit(r, hit->point, hit->normal, hit->distance));
            return;
        }
        ColliderRay<Sink> callback(r, pose, origin, direction, start, end - start, sink);
        btCollisionWorld::rayTestSingle(placedAt(from), placedAt(to), objectOf(r), &shape, pose, callback);
    }
};

template <class Sink>
void castRayInto(const PhysicsImpl& impl, Vec3 origin, Vec3 direction, float start, float end, LayerMask mask,
                 bool hitTriggers, const BodyRecord* ignore, Sink& sink) {
    RayQuery<Sink>{origin, direction, start, end, mask, hitTriggers, ignore, sink, {}, {}}.run(impl);
}

// Every hit of a sphere swept over the stretch [start, end] (start < end).
template <class Sink>
void castSphereInto(const PhysicsImpl& impl, const btSphereShape& sphere, Vec3 origin, Vec3 direction, float start,
                    float end, LayerMask mask, bool hitTriggers, Sink& sink) {
    const float radius = static_cast<float>(sphere.getRadius());
    const btTransform from = placedAt(origin + direction * start);
    const btTransform to = placedAt(origin + direction * end);
    auto part = [&](const ColliderRecord& r, const btCollisionShape& shape, const btTransform& pose) {
        std::optional<PrimitiveHit> hit;
        if (castPrimitive(shape, pose, origin, direction, sink.bound(), radius, hit)) {
            if (hit) sink.offer(makeHit(r, hit->point, hit->normal, hit->distance));
            return;
        }
        ColliderSweep<Sink> callback(r, pose, start, end - start, sink);
        btCollisionWorld::objectQuerySingle(&sphere, from, to, objectOf(r), &shape, pose, callback, 0);
    };
    auto visit = [&](const btCollisionObject& object) { forEachPart(object, mask, hitTriggers, nullptr, part); };
    forEachObjectAlong(impl, from.getOrigin(), direction, end - start, radius, visit);
}

// Reports each collider touching the query object through `report(record)`.
template <class Report>
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* query, LayerMask mask, bool hitTriggers, Report& report)
        : query_(query), mask_(mask), hitTriggers_(hitTriggers), report_(report) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !report_.done() && admits(proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_,
                                         hitTriggers_, nullptr);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0.0f) return 0;
        const bool queryFirst = w0->getCollisionObject() == query_;
        const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
        const Proxy* proxy = proxyOf(other->getCollisionObject());
        if (!proxy) return 0;
        const ColliderRecord* r = childAt(*proxy, queryFirst ? index1 : index0);
        if (!r || (proxy->kind == ProxyKind::Body && !mask_.contains(layerOf(*r)))) return 0;
        report_(*r);
        return 0;
    }

private:
    const btCollisionObject* query_;
    LayerMask mask_;
    bool hitTriggers_;
    Report& report_;
};

}  // namespace

// One query object and its shapes, remade in place for each query (no heap).
struct QueryShapes {
    btCollisionObject object;
    btSphereShape sphere{1};
    btBoxShape box{btVector3(1, 1, 1)};
    btCapsuleShape capsule{1, 1};

    void resizeBox(const btVector3& halfExtents) {
        std::destroy_at(&box);
        std::construct_at(&box, halfExtents);
    }
    void resizeCapsule(btScalar radius, btScalar segment) {
        std::destroy_at(&capsule);
        std::construct_at(&capsule, radius, segment);
    }
};

void PhysicsImpl::createQueryShapes() { queryShapes = new QueryShapes; }
void PhysicsImpl::freeQueryShapes() {
    delete queryShapes;
    queryShapes = nullptr;
}

bool PhysicsImpl::wheelRay(Vec3 origin, Vec3 direction, float length, std::uint32_t mask, const BodyRecord* ignore,
                           RaycastHit& hit) const {
    struct One {
        RaycastHit* out;
        float limit;
        bool found = false;
        float bound() const { return found ? out->distance : limit; }
        void offer(const RaycastHit& h) {
            if (h.distance > bound()) return;
            *out = h;
            found = true;
        }
    } one{&hit, length};
    if (length > 0.0f) castRayInto(*this, origin, direction, 0.0f, length, LayerMask(mask), false, ignore, one);
    return one.found;
}

std::optional<Vec3> PhysicsImpl::closestPointOnHull(const ColliderRecord& r, Vec3 p) {
    placeMovedBodies();
    if (!r.btShape || !r.btShape->isConvex()) return std::nullopt;
    btTransform hullWorld;
    if (r.proxy.object) {
        hullWorld = r.proxy.object->getWorldTransform();
    } else if (r.body && r.childIndex >= 0) {
        hullWorld = r.body->body->getWorldTransform() * r.body->compound->getChildTransform(r.childIndex);
    } else {
        return std::nullopt;
    }
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(r.btShape), &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA.setIdentity();
    input.m_transformA.setOrigin(toBt<btVector3>(p));
    input.m_transformB = hullWorld;
    btPointCollector output;
    gjk.getClosestPoints(input, output, nullptr);
    if (!output.m_hasResult || output.m_distance <= 0) return p;
    return fromBt(output.m_pointInWorld);
}

}  // namespace detail

// --- PhysicsWorld's queries -----------------------------------------------------------------

void PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float start, float end, LayerMask mask, bool hitTriggers,
                           HitSink& sink) const {
    impl_->placeMovedBodies();
    if (end > start) detail::castRayInto(*impl_, origin, direction, start, end, mask, hitTriggers, nullptr, sink);
}

void PhysicsWorld::castSphere(Vec3 origin, float radius, Vec3 direction, float start, float end, LayerMask mask,
                              bool hitTriggers, HitSink& sink) const {
    impl_->placeMovedBodies();
    detail::QueryShapes& q = *impl_->queryShapes;
    q.sphere.setUnscaledRadius(radius);
    if (start == 0.0f) {
        // What the start sphere already overlaps is hit at distance 0.
        q.object.setCollisionShape(&q.sphere);
        q.object.setWorldTransform(detail::placedAt(origin));
        struct AtStart {
            HitSink& sink;
            Vec3 origin, normal;
            bool done() const { return false; }
            void operator()(const detail::ColliderRecord& r) { sink.offer(detail::makeHit(r, origin, normal, 0.0f)); }
        } atStart{sink, origin, -direction};
        detail::OverlapCallback<AtStart> overlapping(&q.object, mask, hitTriggers, atStart);
        impl_->world->contactTest(&q.object, overlapping);
    }
    if (end > start) detail::castSphereInto(*impl_, q.sphere, origin, direction, start, end, mask, hitTriggers, sink);
}

bool PhysicsWorld::collidersBounds(Vec3& min, Vec3& max) const {
    impl_->placeMovedBodies();
    if (impl_->world->getNumCollisionObjects() == 0) return false;
    btVector3 lo, hi;
    impl_->broadphase->getBroadphaseAabb(lo, hi);
    min = detail::fromBt(lo);
    max = detail::fromBt(hi);
    return true;
}

void PhysicsWorld::overlap(const Volume& volume, LayerMask mask, bool hitTriggers, ColliderSink& sink) const {
    impl_->placeMovedBodies();
    detail::QueryShapes& q = *impl_->queryShapes;
    btTransform pose;
    pose.setIdentity();
    switch (volume.kind) {
        case Volume::Kind::Sphere:
            q.sphere.setUnscaledRadius(volume.radius);
            q.object.setCollisionShape(&q.sphere);
            pose.setOrigin(detail::toBt<btVector3>(volume.centre));
            break;
        case Volume::Kind::Box:
            q.resizeBox(detail::toBt<btVector3>(volume.halfExtents));
            q.object.setCollisionShape(&q.box);
            pose.setOrigin(detail::toBt<btVector3>(volume.centre));
            pose.setRotation(detail::toBtQuat<btQuaternion>(volume.rotation));
            break;
        case Volume::Kind::Capsule: {
            const Vec3 axis = volume.point1 - volume.point0;
            q.resizeCapsule(volume.radius, axis.magnitude());
            q.object.setCollisionShape(&q.capsule);
            pose.setOrigin(detail::toBt<btVector3>((volume.point0 + volume.point1) * 0.5f));
            pose.setRotation(detail::toBtQuat<btQuaternion>(Quat::fromToRotation(Vec3::up(), axis)));
            break;
        }
    }
    q.object.setWorldTransform(pose);
    struct Report {
        ColliderSink& sink;
        bool done() const { return sink.full(); }
        void operator()(const detail::ColliderRecord& r) { sink.offer(*r.collider); }
    } report{sink};
    detail::OverlapCallback<Report> callback(&q.object, mask, hitTriggers, report);
    impl_->world->contactTest(&q.object, callback);
}

}  // namespace engine
