/*
 * Keeps a simulated body's settings and passes them on to its Bullet body while the component is
 * in a physics world. The path taken hangs on link_.record: with a record, motion and mass
 * distribution are read from it and most changes are reported to the world; without one, the
 * members here hold the values. Setters check their input before touching anything, so a refused
 * value leaves the old state whole. Forces are not applied here but summed by mode in accumulated_
 * for the next step.
 */
#include "engine/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Rigidbody, "engine.Rigidbody", engine::Behaviour) {}

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

Rigidbody::~Rigidbody() {
    // A disabled body has left the world but may still have a parked record, which has to be given
    // up here too.
    if (link_.world) link_.world->impl().removeBody(*this);
    else if (link_.parked) link_.parked->world->dropParked(*this);
}

void Rigidbody::onEnable() {
    // If no world is found the body stays outside, and the setters go on working on the members
    // alone.
    if (PhysicsWorld* world = detail::findPhysicsWorld(this)) world->impl().addBody(*this);
}

void Rigidbody::onDisable() {
    // Kept unless it is going for good: enabled again, it costs no new body.
    if (link_.world) link_.world->impl().removeBody(*this, !isBeingDestroyed());
}

// --- parameters ---------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
    // Zero is refused along with negatives, because Bullet reads a zero mass as a static body.
    if (!std::isfinite(mass) || !(mass > 0.0f)) {
        log::error("Rigidbody mass must be positive and finite; it stays as it was.", this);
        return;
    }
    mass_ = mass;
    // Relies on a rule kept throughout this class: whenever link_.record is set, link_.world is
    // set too.
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

void Rigidbody::setDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        log::error("Rigidbody drag must be finite and not negative; it stays as it was.", this);
        return;
    }
    drag_ = drag;
}

void Rigidbody::setAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        log::error("Rigidbody angular drag must be finite and not negative; it stays as it was.", this);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::setUseGravity(bool use) { useGravity_ = use; }

void Rigidbody::setIsKinematic(bool kinematic) {
    // Without this early return, setting the same value again would reach the lines below and stop
    // a moving body.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    velocity_ = Vec3::zero();
    angularVelocity_ = Vec3::zero();
    if (link_.record) link_.world->impl().kinematicChanged(*link_.record);
}

void Rigidbody::setConstraints(int flags) {
    // Bits outside the six axis flags are dropped before the comparison, so 17 (1 | 16) is stored
    // as 16 and counts as no change if 16 is already held.
    flags &= RigidbodyConstraints::FreezeAll;
    if (flags == constraints_) return;  // what the body holds already
    constraints_ = flags;
    if (link_.record) link_.world->impl().constraintsChanged(*link_.record);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond) || radiansPerSecond < 0.0f) {
        log::error("Rigidbody max angular velocity must be finite and not negative; it stays as it was.", this);
        return;
    }
    maxAngularVelocity_ = radiansPerSecond;
}

// --- motion ---------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    // In the world Bullet owns the velocity and velocity_ may be stale, so the member is read only
    // while there is no record.
    return link_.record ? detail::fromBt(link_.record->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (!finite(velocity)) {
        log::error("Rigidbody velocity must be finite; it stays as it was.", this);
        return;
    }
    detail::BodyRecord* r = link_.record;
    if (!r) {
        velocity_ = velocity;
        return;
    }
    if (!r->dynamic) return;
    // The linear factor scales each axis and is 0 on a frozen one: with factors (1, 0, 1) a
    // request for (3, 4, 5) sets (3, 0, 5).
    r->body->setLinearVelocity(detail::toBt<btVector3>(velocity) * r->body->getLinearFactor());
    // Setting a zero velocity does not wake a sleeping body. The test uses the requested velocity,
    // before the factor is applied.
    if (velocity.sqrMagnitude() > 0.0f) r->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return link_.record ? detail::fromBt(link_.record->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (!finite(velocity)) {
        log::error("Rigidbody angular velocity must be finite; it stays as it was.", this);
        return;
    }
    detail::BodyRecord* r = link_.record;
    if (!r) {
        angularVelocity_ = velocity;
        return;
    }
    if (!r->dynamic) return;
    r->body->setAngularVelocity(detail::toBt<btVector3>(velocity) * r->body->getAngularFactor());
    if (velocity.sqrMagnitude() > 0.0f) r->body->activate(true);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    // Turning adds the cross product of angular velocity and arm: at (0, 2, 0) rad/s, a point 1 m
    // along x from the centre of mass gains (0, 0, -2) m/s.
    return velocity() + cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// --- pose -----------------------------------------------------------------------------------

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setPosition(Vec3 position) {
    if (!finite(position)) {
        log::error("Rigidbody position must be finite; it stays as it was.", this);
        return;
    }
    transform().setPosition(position);
    // The transform is set first because teleport gets only the record and no pose.
    if (link_.record) link_.world->impl().teleport(*link_.record);
}

void Rigidbody::setRotation(Quat rotation) {
    if (!finite(rotation)) {
        log::error("Rigidbody rotation must be finite; it stays as it was.", this);
        return;
    }
    transform().setRotation(rotation);
    if (link_.record) link_.world->impl().teleport(*link_.record);
}

void Rigidbody::setPositionAndRotation(Vec3 position, Quat rotation) {
    bool moved = false;
    if (!finite(position)) {
        log::error("Rigidbody position must be finite; it stays as it was.", this);
    } else {
        transform().setPosition(position);
        moved = true;
    }
    if (!finite(rotation)) {
        log::error("Rigidbody rotation must be finite; it stays as it was.", this);
    } else {
        transform().setRotation(rotation);
        moved = true;
    }
    // A single teleport covers both parts, and none happens when both were refused.
    if (moved && link_.record) link_.world->impl().teleport(*link_.record);
}

void Rigidbody::movePosition(Vec3 position) {
    if (!finite(position)) {
        log::error("Rigidbody position must be finite; it stays as it was.", this);
        return;
    }
    // No teleport call follows, unlike setPosition; the next step finds the moved transform by
    // itself. For a dynamic body that still amounts to a teleport.
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!finite(rotation)) {
        log::error("Rigidbody rotation must be finite; it stays as it was.", this);
        return;
    }
    transform().setRotation(rotation);
}

// --- mass distribution -------------------------------------------------------------------

Vec3 Rigidbody::centerOfMass() const {
    // The record holds the centre in use, automatic or set. Outside the world no automatic centre
    // has been worked out, so zero is returned unless one was set.
    if (link_.record) return link_.record->massFrame.position;
    return explicitCenterOfMass_ ? centerOfMass_ : Vec3::zero();
}

void Rigidbody::setCenterOfMass(Vec3 localCenter) {
    if (!finite(localCenter)) {
        log::error("Rigidbody centre of mass must be finite; it stays as it was.", this);
        return;
    }
    explicitCenterOfMass_ = true;
    centerOfMass_ = localCenter;
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

void Rigidbody::resetCenterOfMass() {
    // Only the flag is cleared; the old centre stays in centerOfMass_ but is no longer returned.
    explicitCenterOfMass_ = false;
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Scale is left out on purpose, since the local centre is unscaled: a centre of (0, 1, 0) on
    // an unrotated object at (5, 0, 0) with scale 3 lies at (5, 1, 0).
    return t.position() + t.rotation() * centerOfMass();
}

Vec3 Rigidbody::inertiaTensor() const { return link_.record ? link_.record->inertia : inertiaTensor_; }

Quat Rigidbody::inertiaTensorRotation() const {
    return link_.record ? link_.record->massFrame.rotation : inertiaRotation_;
}

void Rigidbody::setInertiaTensor(Vec3 moments) {
    if (!finite(moments) || moments.x < 0.0f || moments.y < 0.0f || moments.z < 0.0f) {
        log::error("Rigidbody inertia tensor must be finite and not negative; it stays as it was.", this);
        return;
    }
    // One flag covers both moments and axes. When it is first set, the axes in use are copied, so
    // that setting the moments alone does not turn them; this must come before massChanged.
    if (!explicitInertia_) inertiaRotation_ = inertiaTensorRotation();
    explicitInertia_ = true;
    inertiaTensor_ = moments;
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

void Rigidbody::setInertiaTensorRotation(Quat rotation) {
    if (!finite(rotation)) {
        log::error("Rigidbody inertia tensor rotation must be finite; it stays as it was.", this);
        return;
    }
    // The mirror case: the moments in use are kept when only the axes are set.
    if (!explicitInertia_) inertiaTensor_ = inertiaTensor();
    explicitInertia_ = true;
    inertiaRotation_ = rotation.normalized();
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

void Rigidbody::resetInertiaTensor() {
    explicitInertia_ = false;
    if (link_.record) link_.world->impl().massChanged(*link_.record);
}

// --- sleep ------------------------------------------------------------------------------------

bool Rigidbody::isSleeping() const {
    // A body outside the world reports false, as there is no Bullet state to ask.
    return link_.record && link_.record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    detail::BodyRecord* r = link_.record;
    if (!r || !r->dynamic) return;
    // The velocities are cleared so that the body does not resume its old motion when woken.
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    r->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (link_.record && link_.record->dynamic) link_.record->body->activate(true);
}

// --- forces --------------------------------------------------------------------------------------

void Rigidbody::accumulate(Vec3 linear, Vec3 angular, ForceMode mode) {
    detail::BodyRecord* r = link_.record;
    // All the force methods end here. This test comes before the finite check, so a body that
    // would ignore the force logs nothing.
    if (!r || !r->dynamic) return;
    if (!finite(linear) || !finite(angular)) {
        log::error("A force or torque must be finite; it is ignored.", this);
        return;
    }
    Accumulated& a = accumulated_;
    // The modes are summed apart because the step treats mass and time differently for each.
    switch (mode) {
        case ForceMode::Force:
            a.force += linear;
            a.torque += angular;
            break;
        case ForceMode::Acceleration:
            a.acceleration += linear;
            a.angularAcceleration += angular;
            break;
        case ForceMode::Impulse:
            a.impulse += linear;
            a.angularImpulse += angular;
            break;
        case ForceMode::VelocityChange:
            a.velocityChange += linear;
            a.angularVelocityChange += angular;
            break;
    }
    // The flag records that torque was added, not that a net torque remains: two opposite torques
    // cancel in the sum but leave it set.
    if (angular.sqrMagnitude() > 0.0f) a.angular = true;
    // A zero force does not wake the body, so code that adds one every frame lets it sleep.
    if (linear.sqrMagnitude() > 0.0f || angular.sqrMagnitude() > 0.0f) r->body->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) { accumulate(force, Vec3::zero(), mode); }

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    // Only the rotation is applied, so the object's scale does not change the strength of the
    // force.
    accumulate(transform().rotation() * force, Vec3::zero(), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) { accumulate(Vec3::zero(), torque, mode); }

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    accumulate(Vec3::zero(), transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    // The torque is arm cross force: (0, 5, 0) applied 2 m along x from the centre of mass gives
    // (0, 0, 10). Both parts share the mode, so an Impulse brings an angular impulse.
    accumulate(force, cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    detail::BodyRecord* r = link_.record;
    if (!r || !r->dynamic) return;
    if (!std::isfinite(force) || !finite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        log::error("An explosion needs finite values; it is ignored.", this);
        return;
    }
    // The point of the body nearest to the blast.
    Vec3 point = worldCenterOfMass();
    // A body without colliders is hit at its centre of mass, with no torque. Otherwise the union
    // starts from the first collider's bounds, so that no default box gets into it.
    if (!r->children.empty()) {
        Bounds all = r->children.front()->collider->bounds();
        for (const detail::ColliderRecord* c : r->children) all.encapsulate(c->collider->bounds());
        point = all.closestPoint(centre);
    }
    const float distance = (point - centre).magnitude();
    // Range and falloff use the true centre; the lowered one affects only the direction. This test
    // also keeps the share below from going negative.
    if (radius > 0.0f && distance > radius) return;
    // With radius 5 and distance 2 the share is 0.6, so a force of 100 pushes with 60.
    const float share = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // For a point level with the centre and 4 m along x, a modifier of 3 gives (4, 3, 0),
    // normalised to (0.8, 0.6, 0).
    Vec3 direction = (point - (centre - Vec3(0.0f, upwardsModifier, 0.0f))).normalized();
    // When the point coincides with the lowered centre there is no direction to take, so the blast
    // pushes straight up instead of vanishing.
    if (direction.sqrMagnitude() == 0.0f) direction = Vec3::up();
    addForceAtPosition(direction * (force * share), point, mode);
}

}  // namespace engine
