/*
 * Runs the rigid body simulation on Bullet and keeps it matched with the scene's transforms. A
 * step reads changed transforms, layers and scales in, runs the wheels, turns accumulated forces
 * into velocities, refreshes contact materials, advances Bullet once, writes poses back, and then
 * gathers and dispatches contacts. PhysicsWorld is the public side; PhysicsImpl owns the Bullet
 * objects and the records that tie components to them. Changes are found through stamps and exact
 * comparison with the last values read, so what the simulation writes must be recorded as read, or
 * it would pass for a move by game code.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace engine {

namespace detail {

// Returns null when there is no engine or no module, where physics() throws.
PhysicsWorld* findPhysicsWorld(const Object* context) {
    Engine* engine = Engine::currentOrNull();
    PhysicsWorld* world = engine ? engine->module<PhysicsWorld>() : nullptr;
    // The flag is static, so the warning appears once per process however many components ask.
    static bool warned = false;
    if (!world && !warned) {
        warned = true;
        log::warning("There is no PhysicsWorld module: bodies, colliders and joints are not simulated.", context);
    }
    return world;
}

// --- poses ----------------------------------------------------------------------------

Pose compose(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }

// Gives the pose that undoes p: compose(inverse(p), p) is the identity. The position has to be
// turned by the inverse rotation before it is negated; without rotation, (1,2,3) simply becomes
// (-1,-2,-3).
Pose inverse(const Pose& p) {
    const Quat r = p.rotation.inverse();
    return {-(r * p.position), r};
}

// There is no tolerance here: syncIn uses this to notice even the smallest move.
bool exactlyEqual(const Pose& a, const Pose& b) {
    return engine::exactlyEqual(a.position, b.position) && engine::exactlyEqual(a.rotation, b.rotation);
}

namespace {

btTransform toBtTransform(const Pose& p) {
    return btTransform(toBtQuat<btQuaternion>(p.rotation), toBt<btVector3>(p.position));
}

Pose poseFromBt(const btTransform& t) { return {fromBt(t.getOrigin()), quatFromBt(t.getRotation())}; }

// Finds the collider behind one side of a contact. For a body the contact's index is used as the
// position in children, so that list must match the order of the compound's child shapes; triggers
// and static objects hold a single collider and ignore the index.
ColliderRecord* recordAt(const Proxy* proxy, int index) {
    if (!proxy) return nullptr;
    if (proxy->kind != ProxyKind::Body) return proxy->collider;
    const auto& children = proxy->body->children;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

ColliderRecord* recordOfWrapper(const btCollisionObjectWrapper* wrapper, int index) {
    const auto* proxy = static_cast<const Proxy*>(wrapper->getCollisionObject()->getUserPointer());
    if (!proxy) return nullptr;
    if (proxy->kind == ProxyKind::Body) {
        // Inside a compound the wrapper holds the child shape, whose user pointer names its
        // collider directly; the index is the fallback when that pointer is not set.
        if (auto* r = static_cast<ColliderRecord*>(wrapper->getCollisionShape()->getUserPointer())) return r;
        return recordAt(proxy, index);
    }
    return proxy->collider;
}

void combineInto(btManifoldPoint& point, const PhysicsMaterial& a, const PhysicsMaterial& b) {
    point.m_combinedFriction =
        combineMaterialValues(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
    point.m_combinedRestitution = combineMaterialValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
}

// New contact points take the combined values of the two colliders' materials.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const ColliderRecord* a = recordOfWrapper(w0, index0);
    const ColliderRecord* b = recordOfWrapper(w1, index1);
    // Bullet's callback carries no context, so the world is reached through the first record, and
    // both materials are looked up there.
    if (a && b && a->world) combineInto(point, a->world->materialOf(*a), a->world->materialOf(*b));
    return false;
}

// The broadphase asks us which pairs may touch.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a =
            static_cast<const Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b =
            static_cast<const Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        // Once this callback is installed, Bullet no longer applies its own group and mask test.
        // An object without a Proxy as user pointer pairs with nothing.
        return a && b && impl_.shouldPair(*a, *b);
    }

private:
    const PhysicsImpl& impl_;
};

}  // namespace

// --- the world -------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(PhysicsWorld& world_, const ProjectSettings& settings) : owner(world_) {
    if (!bulletHeapInstalled()) log::warning("Bullet allocates straight from the heap.");
    // Twice the collider and body records reserved below.
    reserveBulletBlocks(1280);
    // Each part is handed to the ones built after it, which fixes this order; the destructor frees
    // the world before the parts it uses.
    configuration = new btDefaultCollisionConfiguration();
    dispatcher = new btCollisionDispatcher(configuration);
    broadphase = new btDbvtBroadphase();
    solver = new btSequentialImpulseConstraintSolver();
    world = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration);
    // Bodies take gravity from us (per-body flag), and static objects are
    // only re-bounded when they move.
    world->setGravity(btVector3(0, 0, 0));
    world->setForceUpdateAllAabbs(false);
    filter = new PairFilter(*this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter);
    // This is a single global in Bullet, shared by every world in the process, so the function set
    // here must not depend on this instance.
    gContactAddedCallback = combineMaterials;
    // Rows that the settings leave out default to all bits set: those layers collide with
    // everything.
    for (std::size_t i = 0; i < collisionMatrix.size(); ++i)
        collisionMatrix[i] = i < settings.collisionMatrix.size() ? settings.collisionMatrix[i] : 0xFFFFFFFFu;
    tracker = std::make_unique<ContactTracker>();
    movedBodies.reserve(128);
    pending.reserve(64);
    adopted.reserve(64);
    leaving.reserve(64);
    walkStack.resize(128);
    parkedColliders.reserve(512);
    parkedBodies.reserve(128);
    createQueryShapes();
}

PhysicsImpl::~PhysicsImpl() {
    // The components outlive the module when the host shuts down: cut every
    // link first, then free the simulation.
    for (JointRecord* j : joints) {
        // Constraints refer to bodies, so they go before the bodies do. A joint whose constraint
        // has not been built only needs unlinking.
        if (j->constraint) {
            world->removeConstraint(j->constraint);
            delete j->constraint;
        }
        unlink(*j->joint);
        jointPool.give(j);
    }
    for (BodyRecord* b : bodies) {
        // Out of the world first, then the body, then the compound shape it was using.
        world->removeRigidBody(b->body);
        delete b->body;
        delete b->compound;
        unlink(*b->rigidbody);
        bodyPool.give(b);
    }
    for (ColliderRecord* r : colliders) {
        // A collider without an object of its own still has a shape to free.
        if (r->proxy.object) {
            world->removeCollisionObject(r->proxy.object);
            delete r->proxy.object;
        }
        freeShape(*r);
        delete r->spareObject;
        unlink(*r->collider);
        colliderPool.give(r);
    }
    // Parked records are not removed from the world, only freed; the component's pointer is
    // cleared so that it does not lead to a record given back to the pool.
    for (BodyRecord* b : parkedBodies) {
        delete b->body;
        delete b->compound;
        b->rigidbody->link_.parked = nullptr;
        bodyPool.give(b);
    }
    for (ColliderRecord* r : parkedColliders) {
        freeShape(*r);
        delete r->spareObject;
        r->collider->link_.parked = nullptr;
        colliderPool.give(r);
    }
    freeQueryShapes();
    delete world;
    delete solver;
    delete broadphase;
    delete dispatcher;
    delete configuration;
    delete filter;
}

// Decides from cheap to specific: same body, nothing movable, nothing that could respond, and last
// the layers. A trigger on a kinematic body still pairs with a static collider, because the
// trigger flag lets it past the dynamic test.
bool PhysicsImpl::shouldPair(const Proxy& a, const Proxy& b) const {
    const BodyRecord* ba = a.body;
    const BodyRecord* bb = b.body;
    if (ba && ba == bb) return false;  // a body's trigger and its own compound
    if (!ba && !bb) return false;      // nothing there moves
    const bool trigger = a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger;
    const bool dynamic = (ba && ba->dynamic) || (bb && bb->dynamic);
    if (!trigger && !dynamic) return false;  // kinematic against static or kinematic: no contact
    // Only a's row is read, so the matrix has to be symmetric for the order of the pair not to
    // matter. For b on layer 5, bit 5 of that row decides; the mask keeps the shift within 0 to
    // 31.
    return ((rowOf(a.layer) >> (static_cast<unsigned>(b.layer) & 31u)) & 1u) != 0;
}

// Looked up anew on each call, so a collider that is given another material, or loses its own, is
// followed without further notice.
const PhysicsMaterial& PhysicsImpl::materialOf(const ColliderRecord& record) const {
    const auto& own = record.collider->material();
    return own ? *own : owner.defaultMaterial();
}

Pose PhysicsImpl::objectPose(const GameObject& object) const {
    const Transform& t = object.transform();
    return {t.position(), t.rotation()};
}

Pose PhysicsImpl::colliderPose(const Collider& collider, const ColliderShape& shape) const {
    const Transform& t = collider.transform();
    // The centre goes through the whole transform, so the object's scale and rotation move it too.
    return {t.transformPoint(shape.center), t.rotation()};
}

namespace {
// Signs are dropped, so mirroring an object from 2 to -2 does not count as a change of scale.
Vec3 absScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

// Brings the simulation up to date with the scene: bodies and what is attached to them, then
// colliders without a body, then the re-attachments collected on the way, then triggers and
// joints. dt is used only when inStep is set, for the velocity of kinematic bodies.
void PhysicsImpl::syncIn(float dt, bool inStep) {
    // The triggers of the bodies written since the last read are placed
    // below, with everyone's.
    if (!movedBodies.empty()) placeMovedBodiesNow(false);
    pending.clear();
    for (BodyRecord* b : bodies) {
        Rigidbody& rb = *b->rigidbody;
        GameObject& object = rb.gameObject();
        // Bullet filters a pair when it forms and then keeps it, so a new layer takes effect only
        // once the proxy is added again.
        if (object.layer() != b->proxy.layer) {
            b->proxy.layer = object.layer();
            readdProxy(b->proxy);
        }
        // Unchanged transforms up the chain: the pose is the one last read.
        const Transform& objectTransform = object.transform();
        // A stamp of 0 means the transform has not been read yet, so it can't count as unchanged.
        const bool objectUnchanged = b->syncStamp != 0 && objectTransform.unchangedSince(b->syncStamp);
        const Pose pose = objectUnchanged ? b->lastPose : objectPose(object);
        b->syncStamp = Transform::changeClock();
        // A changed stamp does not prove a move, as the object may have been moved and put back;
        // only a different pose disturbs the body.
        if (!exactlyEqual(pose, b->lastPose)) {
            b->lastPose = pose;
            if (b->dynamic) {
                // A dynamic body moved by game code is put there at once and woken, since a
                // sleeping one would not react to its new surroundings.
                placeBody(*b, false);
                b->body->activate(true);
            } else {
                // A kinematic target: the solver moves the body there over
                // the step and pushes what is in the way.
                b->body->setWorldTransform(toBtTransform(compose(pose, b->massFrame)));
                // Forced updates are off and Bullet then re-bounds only active objects, so the new
                // bounds are set here.
                world->updateSingleAabb(b->body);
            }
        }
        // Shared by the body's three lists; solid marks the children of its compound, as opposed
        // to triggers and wheels. The parent is compared first because a collider under another
        // parent may belong to another body.
        auto checkAttached = [&](ColliderRecord* r, bool solid) {
            const Collider& c = *r->collider;
            const GameObject& co = c.gameObject();
            if (co.parent() != r->parent) {
                pending.push_back(r);
                return;
            }
            if (r->wheel) return;
            // Nothing up the collider's chain changed since the last read:
            // its scale and its place on the body are what they were.
            const bool unchanged = r->syncStamp != 0 && c.transform().unchangedSince(r->syncStamp);
            r->syncStamp = Transform::changeClock();
            // A different scale calls for the collider to be attached again, not just moved.
            if (!unchanged && !exactlyEqual(absScale(c.transform()), r->scale)) {
                pending.push_back(r);
                return;
            }
            // Solid children go by the body's proxy and its layer, which were handled above; the
            // others carry their own.
            if (!solid && co.layer() != r->proxy.layer) {
                r->proxy.layer = co.layer();
                readdProxy(r->proxy);
            }
            // A collider on the body's own object moves along with it, so its place on the body
            // stays the same.
            if (&co == &object) return;
            if (unchanged) return;
            // The collider's place as seen from the body: with the body at x = 10 and the collider
            // at x = 12, both unrotated, it is 2, and it stays 2 when both move by 5.
            const Pose local = compose(inverse(pose), colliderPose(c, r->shape));
            if (exactlyEqual(local, r->local)) return;
            r->local = local;
            if (!solid) b->triggersPlaced = false;
            if (solid) b->massDirty = true;
        };
        for (ColliderRecord* r : b->children) checkAttached(r, true);
        for (ColliderRecord* r : b->triggers) checkAttached(r, false);
        for (ColliderRecord* r : b->wheels) checkAttached(r, false);
        // Waits until all children are checked, so several moved colliders cost one update.
        if (b->massDirty) updateMassFrame(*b);
        if (!b->dynamic && inStep) {
            // The interpolation transform still holds the pose of the last step, so the difference
            // is this step's travel: 0.1 m in 0.02 s gives 5 m/s. Dynamic bodies get their
            // stepVelocity in integrate.
            const btVector3 moved =
                b->body->getWorldTransform().getOrigin() - b->body->getInterpolationWorldTransform().getOrigin();
            b->stepVelocity = fromBt(moved) / dt;
        }
    }
    for (ColliderRecord* r : colliders) {
        if (r->body) continue;
        const Collider& c = *r->collider;
        const GameObject& co = c.gameObject();
        if (co.parent() != r->parent) {
            pending.push_back(r);
            continue;
        }
        // A collider without an object in the world has nothing to move, but its parent had to be
        // checked first, as a new one can change that.
        if (!r->proxy.object) continue;
        if (co.layer() != r->proxy.layer) {
            r->proxy.layer = co.layer();
            readdProxy(r->proxy);
        }
        const Transform& t = c.transform();
        // Nothing up the chain changed since the last read: it has not moved.
        if (r->syncStamp != 0 && t.unchangedSince(r->syncStamp)) continue;
        r->syncStamp = Transform::changeClock();
        const bool root = r->parent == nullptr;
        // A root's own values are its pose: unchanged, it has not moved.
        if (root && engine::exactlyEqual(t.localPosition(), r->rootPosition) &&
            engine::exactlyEqual(t.localRotation(), r->rootRotation) &&
            engine::exactlyEqual(t.localScale(), r->rootScale))
            continue;
        // Tested before the root values are stored.
        if (!exactlyEqual(absScale(t), r->scale)) {
            pending.push_back(r);
            continue;
        }
        if (root) {
            r->rootPosition = t.localPosition();
            r->rootRotation = t.localRotation();
            r->rootScale = t.localScale();
        }
        const Pose pose = colliderPose(c, r->shape);
        if (exactlyEqual(pose, r->local)) continue;
        r->local = pose;
        placeStatic(*r);
    }
    // Done after the loops, so the lists are not altered while they are walked.
    for (ColliderRecord* r : pending) {
        detach(*r);
        attach(*r);
    }
    // Comes after the re-attachments, so newly attached triggers are placed as well.
    for (BodyRecord* b : bodies) placeTriggers(*b);
    buildJoints();
}

// Turns what game code accumulated since the last step into new velocities, which Bullet's solver
// then corrects for contacts and joints.
void PhysicsImpl::integrate(BodyRecord& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    Rigidbody::Accumulated& acc = rb.accumulated_;
    // What was gathered for a kinematic or sleeping body is dropped, not saved for later. A
    // kinematic body keeps the stepVelocity that syncIn measured.
    if (!b.dynamic || !b.body->isActive()) {
        acc = Rigidbody::Accumulated();
        if (b.dynamic) b.stepVelocity = Vec3::zero();
        return;
    }
    const Vec3 linearFactor = fromBt(b.body->getLinearFactor());
    const Vec3 angularFactor = fromBt(b.body->getAngularFactor());
    const float invMass = 1.0f / rb.mass_;
    Vec3 v = fromBt(b.body->getLinearVelocity());
    Vec3 w = fromBt(b.body->getAngularVelocity());
    // Forces and accelerations act over the step, impulses and velocity changes at once. With mass
    // 2 and dt 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5.
    Vec3 dv = (acc.force * invMass + acc.acceleration) * dt + acc.impulse * invMass + acc.velocityChange;
    // Gravity is an acceleration, so mass does not enter.
    if (rb.useGravity_) dv += owner.gravity() * dt;
    v += scale(dv, linearFactor);
    // The flag spares bodies without torque the work with the inertia matrix.
    if (acc.angular) {
        const btMatrix3x3& invInertia = b.body->getInvInertiaTensorWorld();
        const Vec3 fromTorque = fromBt(invInertia * toBt<btVector3>(acc.torque));
        const Vec3 fromImpulse = fromBt(invInertia * toBt<btVector3>(acc.angularImpulse));
        const Vec3 dw = (fromTorque + acc.angularAcceleration) * dt + fromImpulse + acc.angularVelocityChange;
        w += scale(dw, angularFactor);
    }
    // Dividing, instead of subtracting a share, means that even a large drag can't reverse the
    // motion: with drag 1 and dt 0.02, a speed of 10 becomes about 9.8.
    v = v / (1.0f + rb.drag_ * dt);
    w = w / (1.0f + rb.angularDrag_ * dt);
    const float spin = w.magnitude();
    // Shortens the vector and keeps the axis: a spin of 14 with a limit of 7 is halved.
    if (spin > rb.maxAngularVelocity_) w = w * (rb.maxAngularVelocity_ / spin);
    b.body->setLinearVelocity(toBt<btVector3>(v));
    b.body->setAngularVelocity(toBt<btVector3>(w));
    b.stepVelocity = v;
    // Cleared so that each force counts for one step only.
    acc = Rigidbody::Accumulated();
}

// combineMaterials sees a contact point only when it is added, while points live on over many
// steps. Recomputing them all before each step is what makes edits to a material reach contacts
// that already exist.
void PhysicsImpl::refreshMaterials() {
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const auto* pa = static_cast<const Proxy*>(manifold->getBody0()->getUserPointer());
        const auto* pb = static_cast<const Proxy*>(manifold->getBody1()->getUserPointer());
        if (!pa || !pb) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // A reference, so the new values land in the point the solver will read.
            btManifoldPoint& point = manifold->getContactPoint(p);
            const ColliderRecord* a = recordAt(pa, point.m_index0);
            const ColliderRecord* b = recordAt(pb, point.m_index1);
            if (a && b) combineInto(point, materialOf(*a), materialOf(*b));
        }
    }
}

void PhysicsImpl::writeBack() {
    for (BodyRecord* b : bodies) {
        if (!b->dynamic || !b->body->isActive()) continue;
        // Bullet tracks the mass frame, not the object's origin. With a mass frame 0.5 above the
        // origin, a body at height 3.5 puts the object at 3.
        const Pose pose = compose(poseFromBt(b->body->getWorldTransform()), b->massFrameInverse);
        Transform& t = b->rigidbody->transform();
        t.setPosition(pose.position);
        t.setRotation(pose.rotation);
        // Read back from the transform instead of taken from pose, because passing through the
        // parents may round it. Any difference would make the next syncIn see a move, place the
        // body again and wake it.
        b->lastPose = objectPose(b->rigidbody->gameObject());
        placeTriggers(*b);
    }
}

void PhysicsImpl::step(float dt) {
    syncIn(dt, true);
    // Wheels run before integrate, so the forces they add count in this same step.
    for (BodyRecord* b : bodies)
        for (ColliderRecord* r : b->wheels) r->wheel->simulate(dt);
    for (BodyRecord* b : bodies) integrate(*b, dt);
    refreshMaterials();
    // With 0 substeps Bullet advances exactly once by dt, without splitting the time or carrying a
    // remainder over.
    world->stepSimulation(dt, 0, dt);
    writeBack();
    // Contacts are gathered after the transforms are written, so what is dispatched matches the
    // poses of this step.
    tracker->gather(*this);
    tracker->dispatch();
}

}  // namespace detail

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const ProjectSettings& settings)
    : gravity_(settings.gravity), defaultMaterial_(PhysicsMaterial::fromSettings(settings.defaultMaterial)) {
    // Built last, as it is handed this world and the members above are then already set.
    impl_ = std::make_unique<detail::PhysicsImpl>(*this, settings);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onPhysicsSimulate(Engine& engine) { simulate(engine.time().fixedStep()); }

void PhysicsWorld::simulate(float dt) {
    // The negated test also refuses NaN. Zero has to be refused because syncIn divides by the step
    // length.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        log::error("A physics step needs a positive, finite length.");
        return;
    }
    impl_->step(dt);
}

// Reads the scene in without advancing time; as inStep is false, the velocities of kinematic
// bodies are left alone.
void PhysicsWorld::syncTransforms() { impl_->syncIn(impl_->lastStep, false); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        log::error("Gravity must be finite; it stays as it was.");
        return;
    }
    // Bullet's own gravity stays zero; integrate reads this value, so it counts from the next step
    // on.
    gravity_ = gravity;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return ((impl_->rowOf(a) >> (static_cast<unsigned>(b) & 31u)) & 1u) != 0;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    const unsigned la = static_cast<unsigned>(a) & 31u, lb = static_cast<unsigned>(b) & 31u;
    // Returning early avoids filtering pairs again when nothing changes.
    if (layersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3
        // and bit 3 of row 5.
        impl_->collisionMatrix[la] |= 1u << lb;
        impl_->collisionMatrix[lb] |= 1u << la;
    } else {
        impl_->collisionMatrix[la] &= ~(1u << lb);
        impl_->collisionMatrix[lb] &= ~(1u << la);
    }
    // Pairs that already formed were filtered by the old matrix, so the two layers have to be
    // filtered again.
    impl_->refilterLayers(static_cast<int>(la), static_cast<int>(lb));
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

PhysicsWorld& physics() {
    // Asked for by every query and body write: the search of the modules is
    // made again only when the engine or its modules change.
    struct Found {
        std::uint64_t stamp = 0;
        PhysicsWorld* world = nullptr;
    };
    // One copy per thread, so the lookup needs no lock.
    thread_local Found found;
    Engine& engine = Engine::current();
    // A missing module is remembered too: calls keep throwing without a new search until the stamp
    // changes.
    if (found.stamp != engine.modulesStamp()) found = {engine.modulesStamp(), engine.module<PhysicsWorld>()};
    if (!found.world) throw Error("PhysicsWorld is not initialized");
    return *found.world;
}

}  // namespace engine
