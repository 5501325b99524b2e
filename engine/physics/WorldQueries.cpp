// Rays, sweeps and overlaps against the simulation, with our layer, trigger
// and body filters, reusing one query object and its shapes.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <memory>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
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

RaycastHit makeHit(const ColliderRecord& r, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = Ref<Collider>(r.collider);
    Rigidbody* body = r.body ? r.body->rigidbody : nullptr;
    hit.rigidbody = Ref<Rigidbody>(body);
    hit.transform = Ref<Transform>(body ? &body->transform() : &r.collider->transform());
    return hit;
}

// Keeps hits through a sink-like `Keep(hit)` and culls the ray beyond the
// sink's bound.
template <class Sink>
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(Vec3 origin, Vec3 direction, float length, LayerMask mask, bool hitTriggers, const BodyRecord* ignore,
                Sink& sink)
        : origin_(origin), direction_(direction), length_(length), mask_(mask), hitTriggers_(hitTriggers),
          ignore_(ignore), sink_(sink) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admits(proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_, hitTriggers_,
                      ignore_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Proxy* proxy = proxyOf(result.m_collisionObject);
        if (!proxy) return m_closestHitFraction;
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const ColliderRecord* r = childAt(*proxy, index);
        if (!r || (proxy->kind == ProxyKind::Body && !mask_.contains(layerOf(*r)))) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float distance = static_cast<float>(result.m_hitFraction) * length_;
        sink_.offer(makeHit(*r, origin_ + direction_ * distance, fromBt(normal), distance));
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = length_ > 0.0f ? sink_.bound() / length_ : btScalar(1);
        return m_closestHitFraction;
    }

private:
    Vec3 origin_, direction_;
    float length_;
    LayerMask mask_;
    bool hitTriggers_;
    const BodyRecord* ignore_;
    Sink& sink_;
};

template <class Sink>
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(float length, LayerMask mask, bool hitTriggers, Sink& sink)
        : length_(length), mask_(mask), hitTriggers_(hitTriggers), sink_(sink) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admits(proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_, hitTriggers_,
                      nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const Proxy* proxy = proxyOf(result.m_hitCollisionObject);
        if (!proxy) return m_closestHitFraction;
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const ColliderRecord* r = childAt(*proxy, index);
        if (!r || (proxy->kind == ProxyKind::Body && !mask_.contains(layerOf(*r)))) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        sink_.offer(makeHit(*r, fromBt(result.m_hitPointLocal), fromBt(normal),
                            static_cast<float>(result.m_hitFraction) * length_));
        m_closestHitFraction = length_ > 0.0f ? sink_.bound() / length_ : btScalar(1);
        return m_closestHitFraction;
    }

private:
    float length_;
    LayerMask mask_;
    bool hitTriggers_;
    Sink& sink_;
};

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
    RayCallback<One> callback(origin, direction, length, LayerMask(mask), false, ignore, one);
    world->rayTest(toBt<btVector3>(origin), toBt<btVector3>(origin + direction * length), callback);
    return one.found;
}

std::optional<Vec3> PhysicsImpl::closestPointOnHull(const ColliderRecord& r, Vec3 p) const {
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

void PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           HitSink& sink) const {
    detail::RayCallback<HitSink> callback(origin, direction, maxDistance, mask, hitTriggers, nullptr, sink);
    impl_->world->rayTest(detail::toBt<btVector3>(origin), detail::toBt<btVector3>(origin + direction * maxDistance),
                          callback);
}

void PhysicsWorld::castSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                              bool hitTriggers, HitSink& sink) const {
    detail::QueryShapes& q = *impl_->queryShapes;
    q.sphere.setUnscaledRadius(radius);
    // What the start sphere already overlaps is hit at distance 0.
    btTransform start;
    start.setIdentity();
    start.setOrigin(detail::toBt<btVector3>(origin));
    q.object.setCollisionShape(&q.sphere);
    q.object.setWorldTransform(start);
    struct AtStart {
        HitSink& sink;
        Vec3 origin, normal;
        bool done() const { return false; }
        void operator()(const detail::ColliderRecord& r) { sink.offer(detail::makeHit(r, origin, normal, 0.0f)); }
    } atStart{sink, origin, -direction};
    detail::OverlapCallback<AtStart> overlapping(&q.object, mask, hitTriggers, atStart);
    impl_->world->contactTest(&q.object, overlapping);

    btTransform end = start;
    end.setOrigin(detail::toBt<btVector3>(origin + direction * maxDistance));
    detail::SweepCallback<HitSink> sweep(maxDistance, mask, hitTriggers, sink);
    impl_->world->convexSweepTest(&q.sphere, start, end, sweep);
}

void PhysicsWorld::overlap(const Volume& volume, LayerMask mask, bool hitTriggers, ColliderSink& sink) const {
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
