// How components join and leave the simulation: colliders, bodies, joints,
// attachment to the nearest body, mass frames and placement.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine::detail {

namespace {

// A Pose holds position and rotation only, so no scale reaches Bullet through a transform; attach
// reads the scale separately with absScale.
btTransform toBtTransform(const Pose& p) {
    return btTransform(toBtQuat<btQuaternion>(p.rotation), toBt<btVector3>(p.position));
}

Pose poseFromBt(const btTransform& t) { return {fromBt(t.getOrigin()), quatFromBt(t.getRotation())}; }

// Whether Bullet's bounds update of a collision object that is not a rigid
// body would leave the broadphase tree as it is: the box it would give (the
// shape's box at the object's transform, grown by the contact threshold)
// lies inside the object's leaf in the moving set. Such an update only
// stores the exact box and files the proxy as moved this step, which a later
// update before the broadphase pairs anything does again. (Bullet's velocity
// prediction, which reads the stored box, must be off, as it is by default.)
bool staysInItsLeaf(const btDbvtBroadphase& broadphase, const btCollisionObject& object) {
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    // A proxy at STAGECOUNT has settled into the broadphase's other set, for things that stay
    // still. It needs the full update to come back to the moving set, so the shortcut does not
    // hold for it.
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT || broadphase.m_prediction != 0) return false;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    // Written as a negated less-than so that a NaN extent, for which every comparison is false,
    // also ends here and gets the full update.
    if (!((max - min).length2() < btScalar(1e12))) return false;
    return proxy->leaf->volume.Contain(btDbvtVolume::FromMM(min, max));
}

// The signs are dropped because a mirrored object has the same size: a scale of (-2, 1, 1) gives
// (2, 1, 1).
Vec3 absScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Removes item from a list that mirrors list indices in the items
// (swap with the last one, which takes the index).
void swapRemove(std::vector<ColliderRecord*>& list, int& index) {
    // The index is the record's own listIndex, passed by reference. A record in no list carries -1
    // and leaves the list untouched. Otherwise order is given up for constant time: removing index
    // 0 from [A, B, C] leaves [C, B], with C's listIndex now 0.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    ColliderRecord* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->listIndex = index;
    list.pop_back();
    // Must come last: when the removed record is itself the last one, the swap above has just
    // written its old index back.
    index = -1;
}

// Handed to Bullet when addBody makes the body; a body has to stay below both for a while before
// it may fall asleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

}  // namespace

// --- record reuse ----------------------------------------------------------------------------

// A mesh collider's vertex copies are freed with it: they can be large.
void recycle(ColliderRecord& record) { record = ColliderRecord{}; }

// Resets the record but keeps the storage of its three lists, so a reused record need not allocate
// again. The body and compound pointers are overwritten without being deleted: the caller must
// have deleted them, as removeBody and dropParked do, or saved them first, as unpark does.
void recycle(BodyRecord& record) {
    std::vector<ColliderRecord*> children = std::move(record.children);
    std::vector<ColliderRecord*> triggers = std::move(record.triggers);
    std::vector<ColliderRecord*> wheels = std::move(record.wheels);
    record = BodyRecord{};
    children.clear();
    triggers.clear();
    wheels.clear();
    record.children = std::move(children);
    record.triggers = std::move(triggers);
    record.wheels = std::move(wheels);
}

// Forgets the constraint pointer without deleting it, so dropJoint has to run before the record is
// given back.
void recycle(JointRecord& record) { record = JointRecord{}; }

void prepare(ColliderRecord&) {}

void prepare(BodyRecord& record) {
    // A ragdoll bone or a car: a few solid colliders, a trigger or two, four wheels.
    record.children.reserve(8);
    record.triggers.reserve(2);
    record.wheels.reserve(4);
}

void prepare(JointRecord&) {}

// Leaves link_.parked as it is. A component can therefore be out of the simulation, with no
// record, and still lead to a parked one that the next add picks up.
void PhysicsImpl::unlink(Collider& c) {
    c.link_.world = nullptr;
    c.link_.record = nullptr;
}
void PhysicsImpl::unlink(Rigidbody& rb) {
    rb.link_.world = nullptr;
    rb.link_.record = nullptr;
}
void PhysicsImpl::unlink(Joint& j) {
    j.link_.world = nullptr;
    j.link_.record = nullptr;
}

// --- colliders ---------------------------------------------------------------------------

BodyRecord* PhysicsImpl::nearestBody(GameObject& object) const {
    // Starts at the object itself, so a body beside the collider wins over one on a parent. A
    // Rigidbody counts only while it has a record in this world; one that has been unlinked is
    // passed over and the search goes on upwards.
    for (GameObject* o = &object; o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                rb && rb->link_.record && rb->link_.world == &owner)
                return rb->link_.record;
    // No body up to the root: attach then makes the collider a static object, or a trigger that
    // stays where it is put.
    return nullptr;
}

void PhysicsImpl::addCollider(Collider& collider) {
    // Pending teleports are carried out first, because attach works out poses from where Bullet
    // has the body.
    placeMovedBodies();
    if (collider.link_.record) return;
    ColliderRecord* r = unpark(collider);
    if (!r) r = colliderPool.take();
    r->world = this;
    r->collider = &collider;
    r->wheel = dynamic_cast<WheelCollider*>(&collider);
    // A reused record gets a new serial too, so the number tells one stay in the simulation from
    // the next.
    r->serial = nextSerial++;
    r->index = colliders.size();
    colliders.push_back(r);
    collider.link_.world = &owner;
    collider.link_.record = r;
    attach(*r);
}

void PhysicsImpl::removeCollider(Collider& collider, bool keep) {
    placeMovedBodies();
    ColliderRecord* r = collider.link_.record;
    if (!r) return;
    // Told before detach, while the record still has its body and proxy; detach clears both.
    tracker->forget(*r);
    detach(*r);
    ColliderRecord* last = colliders.back();
    // The last record fills the gap and takes its index, so each record's index stays its position
    // in the list. With five records, removing number 1 moves number 4 there.
    colliders[r->index] = last;
    last->index = r->index;
    colliders.pop_back();
    unlink(collider);
    if (keep) {
        // A mesh's copies can be large and are rebuilt anyway.
        if (!r->btShape || r->shape.kind == ColliderShape::Kind::Mesh ||
            r->shape.kind == ColliderShape::Kind::ConvexMesh)
            freeShape(*r);
        // While the record is parked, index means its position in parkedColliders, no longer in
        // colliders; unpark and dropParked rely on that.
        r->index = parkedColliders.size();
        parkedColliders.push_back(r);
        collider.link_.parked = r;
        return;
    }
    // Only after detach, when neither a compound nor the world refers to the shape any more. The
    // collision object, if there was one, has by then been moved to spareObject and is deleted
    // with it.
    freeShape(*r);
    delete r->spareObject;
    r->spareObject = nullptr;
    colliderPool.give(r);
}

ColliderRecord* PhysicsImpl::unpark(Collider& collider) {
    ColliderRecord* r = collider.link_.parked;
    if (!r) return nullptr;
    // The parked record belongs to another world, whose list holds it. That world disposes of it,
    // and the caller takes a new record from its own pool.
    if (r->world != this) {
        r->world->dropParked(collider);
        return nullptr;
    }
    ColliderRecord* last = parkedColliders.back();
    parkedColliders[r->index] = last;
    last->index = r->index;
    parkedColliders.pop_back();
    collider.link_.parked = nullptr;
    // A fresh record but for the Bullet objects (the shape names the record,
    // which stays where it is).
    ColliderRecord kept;
    // The built fields and the volume describe this shape, so they have to travel with it; the
    // rest of the record starts from its defaults.
    kept.btShape = r->btShape;
    kept.builtKind = r->builtKind;
    kept.builtSize = r->builtSize;
    kept.builtAxis = r->builtAxis;
    kept.volume = r->volume;
    kept.spareObject = r->spareObject;
    *r = std::move(kept);
    return r;
}

// Frees what removeCollider kept. The record was detached before it was parked, so nothing has to
// be taken out of the world here.
void PhysicsImpl::dropParked(Collider& collider) {
    ColliderRecord* r = collider.link_.parked;
    if (!r) return;
    ColliderRecord* last = parkedColliders.back();
    parkedColliders[r->index] = last;
    last->index = r->index;
    parkedColliders.pop_back();
    collider.link_.parked = nullptr;
    freeShape(*r);
    delete r->spareObject;
    r->spareObject = nullptr;
    colliderPool.give(r);
}

// Detaching and attaching again makes attach read the trigger flag, shape, scale and nearest body
// afresh. The record keeps its place in the list and its serial.
void PhysicsImpl::rebuildCollider(Collider& collider) {
    placeMovedBodies();
    ColliderRecord* r = collider.link_.record;
    if (!r) return;
    detach(*r);
    attach(*r);
}

// Puts the record into one of four roles: a wheel listed with its body, a solid child of the
// body's compound, a trigger carried along by a body, or an object of its own standing in the
// world. The record must be detached beforehand, since nothing here undoes an earlier role.
void PhysicsImpl::attach(ColliderRecord& r) {
    Collider& c = *r.collider;
    GameObject& object = c.gameObject();
    r.trigger = c.isTrigger();
    r.syncStamp = 0;  // the next step reads the pose again
    r.body = nearestBody(object);
    r.parent = object.parent();
    r.shape = c.shape();
    r.scale = absScale(c.transform());
    // A wheel gets no Bullet shape or object. It is only listed with its body, and without a body
    // it is in no wheel list.
    if (r.wheel) {
        if (r.body) {
            r.listIndex = static_cast<int>(r.body->wheels.size());
            r.body->wheels.push_back(&r);
        }
        return;
    }
    // Only the record's copy of the shape is changed, so the component keeps its setting and the
    // warning comes again at the next attach. Triggers, static colliders and those under a
    // kinematic body keep the exact mesh.
    if (r.body && r.body->dynamic && !r.trigger && r.shape.kind == ColliderShape::Kind::Mesh) {
        log::warning("A concave mesh collider under a dynamic body is used as its convex hull; set convex on it.", &c);
        r.shape.kind = ColliderShape::Kind::ConvexMesh;
    }
    buildShape(r);
    // Without a shape the record stays registered and knows its body, but joins neither the
    // compound nor the world.
    if (!r.btShape) return;
    const Pose pose = colliderPose(c, r.shape);
    BodyRecord* body = r.body;
    if (body && !r.trigger) {
        // local is relative to the game object, not to the mass frame, so it stays valid when the
        // centre of mass moves. The compound's origin is the mass frame, hence the inverse below:
        // with the mass frame at (0, 1, 0) and unrotated, a collider at local (0, 3, 0) becomes a
        // child at (0, 2, 0).
        r.local = compose(inverse(objectPose(body->rigidbody->gameObject())), pose);
        // children and the compound's child list are kept in the same order, so this index serves
        // for both.
        r.childIndex = static_cast<int>(body->children.size());
        body->children.push_back(&r);
        body->compound->addChildShape(toBtTransform(compose(inverse(body->massFrame), r.local)), r.btShape);
        updateMassFrame(*body);
        return;
    }
    // The object of an earlier attachment is made anew in place: the same
    // fresh state as a new one, without the allocation.
    btCollisionObject* object_ = r.spareObject;
    r.spareObject = nullptr;
    if (object_) {
        object_->~btCollisionObject();
        new (object_) btCollisionObject();
    } else {
        object_ = new btCollisionObject();
    }
    object_->setCollisionShape(r.btShape);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Overlaps with a trigger are still found, but the solver pushes nothing apart.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    r.proxy.kind = r.trigger ? ProxyKind::Trigger : ProxyKind::Static;
    r.proxy.object = object_;
    r.proxy.collider = &r;
    r.proxy.body = body;
    r.proxy.layer = object.layer();
    // Leads from a Bullet object back to the engine's record. It points into the record itself, so
    // the record must not change its address while the object is in use.
    object_->setUserPointer(&r.proxy);
    if (body) {
        // A trigger riding on its body: moved with it after each step.
        r.local = compose(inverse(objectPose(body->rigidbody->gameObject())), pose);
        r.listIndex = static_cast<int>(body->triggers.size());
        body->triggers.push_back(&r);
        // The new trigger was not part of the last placement, so standsAt must not take the body's
        // triggers as placed.
        body->triggersPlaced = false;
        object_->forceActivationState(DISABLE_DEACTIVATION);
        // Bullet's body transform is that of the mass frame; taking the mass frame off again gives
        // the object's pose. A body at height 5 whose mass frame lies 1 above the object's origin
        // gives an object at height 4.
        const Pose bodyObject = compose(poseFromBt(body->body->getWorldTransform()), inverse(body->massFrame));
        object_->setWorldTransform(toBtTransform(compose(bodyObject, r.local)));
    } else {
        // Static objects sleep: they are re-bounded only when moved, and
        // pair only with awake bodies.
        r.local = pose;
        object_->forceActivationState(ISLAND_SLEEPING);
        object_->setWorldTransform(toBtTransform(pose));
    }
    // Comes after the shape, flags and transform are set, because Bullet works out the object's
    // bounds and broadphase entry on adding.
    world->addCollisionObject(object_);
}

// Undoes whichever role attach gave: wheel, compound child, or object of its own. A record with
// none of these just has its fields reset.
void PhysicsImpl::detach(ColliderRecord& r) {
    BodyRecord* body = r.body;
    if (r.wheel) {
        if (body) swapRemove(body->wheels, r.listIndex);
    } else if (r.childIndex >= 0 && body) {
        const int i = r.childIndex;
        body->compound->removeChildShapeByIndex(i);  // moves the last child into i
        // Repeats in children what Bullet has just done to its own list: removing child 0 of [A,
        // B, C] leaves [C, B] in both, and C's childIndex becomes 0.
        body->children[static_cast<std::size_t>(i)] = body->children.back();
        body->children[static_cast<std::size_t>(i)]->childIndex = i;
        body->children.pop_back();
        body->compound->recalculateLocalAabb();
        // After the swap, since a record that was the last child has just been given its old index
        // again.
        r.childIndex = -1;
        // One shape fewer changes how the mass is shared out, and with it the centre of mass and
        // the inertia.
        updateMassFrame(*body);
    } else if (r.proxy.object) {
        if (body) {
            swapRemove(body->triggers, r.listIndex);
            body->triggersPlaced = false;
        }
        world->removeCollisionObject(r.proxy.object);
        // Kept for the next attachment; the shape too (buildShape decides).
        delete r.spareObject;
        // Ownership passes from the proxy to spareObject. The object is out of the world by now,
        // and attach may make it anew in place.
        r.spareObject = r.proxy.object;
        r.proxy = Proxy{};
    }
    r.body = nullptr;
    r.childIndex = -1;
    r.listIndex = -1;
}

// For a collider without a body, local holds the world pose itself, so it is used as it stands.
void PhysicsImpl::placeStatic(ColliderRecord& r) {
    r.proxy.object->setWorldTransform(toBtTransform(r.local));
    world->updateSingleAabb(r.proxy.object);
}

void PhysicsImpl::placeTriggers(BodyRecord& body) {
    if (body.triggers.empty()) return;
    const Pose bodyObject = compose(poseFromBt(body.body->getWorldTransform()), body.massFrameInverse);
    for (ColliderRecord* r : body.triggers) {
        r->proxy.object->setWorldTransform(toBtTransform(compose(bodyObject, r->local)));
        world->updateSingleAabb(r->proxy.object);
    }
    // Remembers the object pose the triggers were placed from, so that standsAt can tell later
    // whether they are still in the right place.
    body.triggersFrom = bodyObject;
    body.triggersPlaced = true;
}

void PhysicsImpl::placeTriggersAfterTeleport(BodyRecord& body) {
    if (body.triggers.empty()) return;
    const Pose bodyObject = compose(poseFromBt(body.body->getWorldTransform()), body.massFrameInverse);
    for (ColliderRecord* r : body.triggers) {
        r->proxy.object->setWorldTransform(toBtTransform(compose(bodyObject, r->local)));
        // The transform above is set in any case; only the broadphase update is left out, when the
        // leaf still encloses the trigger's new box.
        if (!staysInItsLeaf(*broadphase, *r->proxy.object)) world->updateSingleAabb(r->proxy.object);
    }
    body.triggersFrom = bodyObject;
    body.triggersPlaced = true;
}

void PhysicsImpl::readdProxy(Proxy& proxy) {
    // Wheels and solid children of a body have no object of their own; the children are filtered
    // together with the body.
    if (!proxy.object) return;
    if (proxy.kind == ProxyKind::Body) {
        auto* body = static_cast<btRigidBody*>(proxy.object);
        // Bullet applies its filters when a pair is formed, not again while it lasts. Taking the
        // object out drops its pairs, and adding it forms them again under the present rules.
        world->removeRigidBody(body);
        world->addRigidBody(body);
    } else {
        world->removeCollisionObject(proxy.object);
        world->addCollisionObject(proxy.object);
    }
}

void PhysicsImpl::refilterLayers(int a, int b) {
    placeMovedBodies();
    // The layer compared is the one stored in the proxy. For a body that is the layer of the
    // Rigidbody's own object, whatever layers its child colliders are on.
    auto affected = [a, b](const Proxy& p) { return p.layer == a || p.layer == b; };
    for (BodyRecord* body : bodies)
        if (affected(body->proxy)) readdProxy(body->proxy);
    for (ColliderRecord* r : colliders)
        if (r->proxy.object && affected(r->proxy)) readdProxy(r->proxy);
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsImpl::addBody(Rigidbody& rb) {
    placeMovedBodies();
    if (rb.link_.record) return;
    BodyRecord* b = unpark(rb);
    if (!b) b = bodyPool.take();
    b->world = this;
    b->rigidbody = &rb;
    b->index = bodies.size();
    bodies.push_back(b);
    rb.link_.world = &owner;
    rb.link_.record = b;
    b->dynamic = !rb.isKinematic_;
    // A parked body's compound is empty again (its colliders left it) and
    // keeps the room of its child list.
    if (!b->compound) b->compound = new btCompoundShape(false);
    // The inertia of (1, 1, 1) only fills the slot until updateMassFrame below sets the real
    // values. Mass 0 is Bullet's mark for a body that forces do not move. There is no motion
    // state, so poses are written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(b->dynamic ? rb.mass_ : 0.0f, nullptr, b->compound,
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0.0f;  // drag is ours
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    if (b->body) {
        // Made anew in place: a new body's state, without the allocation.
        b->body->~btRigidBody();
        // Everything set on the earlier body is lost here, while its address stays; that is why
        // the flags, user pointer and factors below are set for a reused body too.
        new (b->body) btRigidBody(info);
    } else {
        b->body = new btRigidBody(info);
    }
    b->proxy.kind = ProxyKind::Body;
    b->proxy.object = b->body;
    b->proxy.body = b;
    b->proxy.layer = rb.gameObject().layer();
    b->body->setUserPointer(&b->proxy);
    // Added to the flags already there, because Bullet's constructor has set some of its own
    // according to the mass.
    int flags = b->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!b->dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->body->setCollisionFlags(flags);
    // Gravity is ours too; this also leaves out the gyroscopic term.
    b->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    b->body->setGravity(btVector3(0, 0, 0));
    // A kinematic body is kept awake, so its contacts go on being processed even while it stands
    // still.
    if (!b->dynamic) b->body->forceActivationState(DISABLE_DEACTIVATION);
    b->lastPose = objectPose(rb.gameObject());
    b->body->setWorldTransform(toBtTransform(b->lastPose));
    world->addRigidBody(b->body);
    // Before placeBody at the end, which multiplies the starting velocities by the factors set
    // here.
    constraintsChanged(*b);

    // Colliders at or below that now have this body as their nearest.
    pending.clear();
    // Takes over colliders that were static or belonged to a body further up. Those below a nested
    // body keep it, as it is nearer: with a body on a door inside a car, adding the car's body
    // leaves the door handle with the door.
    rb.gameObject().forEachInTree([this, b](GameObject& o) {
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->link_.record && c->link_.world == &owner)
                if (c->link_.record->body != b && nearestBody(o) == b) pending.push_back(c->link_.record);
    });
    // Swapped, so both lists keep their storage for the next call.
    adopted.clear();
    adopted.swap(pending);
    for (ColliderRecord* r : adopted) detach(*r);
    for (ColliderRecord* r : adopted) attach(*r);
    adopted.clear();
    // Needed even when no collider was adopted, to replace the inertia given at construction.
    updateMassFrame(*b);
    // Unlike the placements made by updateMassFrame, this one also hands the component's
    // velocities to Bullet.
    placeBody(*b, true);
}

void PhysicsImpl::removeBody(Rigidbody& rb, bool keep) {
    placeMovedBodies();
    BodyRecord* b = rb.link_.record;
    if (!b) return;
    // First of all, because Bullet's constraints refer to the body directly and must be gone
    // before it is removed or deleted.
    dropJointsOf(*b);
    // A copy in a list of its own: detach edits the body's three lists as it goes, and the
    // colliders are needed once more after the body's record may have been given back.
    std::vector<ColliderRecord*>& attached = leaving;
    attached.clear();
    attached.insert(attached.end(), b->children.begin(), b->children.end());
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    attached.insert(attached.end(), b->wheels.begin(), b->wheels.end());
    for (ColliderRecord* r : attached) detach(*r);
    world->removeRigidBody(b->body);
    BodyRecord* last = bodies.back();
    bodies[b->index] = last;
    last->index = b->index;
    bodies.pop_back();
    // Before the colliders are attached again, so that nearestBody passes over this body and finds
    // the next one up.
    unlink(rb);
    if (keep) {
        b->index = parkedBodies.size();
        parkedBodies.push_back(b);
        rb.link_.parked = b;
    } else {
        delete b->body;
        delete b->compound;
        bodyPool.give(b);
    }
    // A body added again later starts from rest, since addBody takes its starting velocities from
    // these fields.
    rb.velocity_ = Vec3::zero();
    rb.angularVelocity_ = Vec3::zero();
    // Colliders that stay go to the next body up, or become static; those
    // leaving with the body (deactivated or destroyed with it) wait for their
    // own removal.
    for (ColliderRecord* r : attached)
        if (r->collider->gameObject().activeInHierarchy() && !r->collider->isBeingDestroyed()) attach(*r);
    attached.clear();
}

BodyRecord* PhysicsImpl::unpark(Rigidbody& rb) {
    BodyRecord* b = rb.link_.parked;
    if (!b) return nullptr;
    if (b->world != this) {
        b->world->dropParked(rb);
        return nullptr;
    }
    BodyRecord* last = parkedBodies.back();
    parkedBodies[b->index] = last;
    last->index = b->index;
    parkedBodies.pop_back();
    rb.link_.parked = nullptr;
    btRigidBody* body = b->body;
    btCompoundShape* compound = b->compound;
    // Wipes the record, so the Bullet body and compound are held in locals across the call. The
    // compound is reused as it is, while addBody makes the body anew in place.
    recycle(*b);
    b->body = body;
    b->compound = compound;
    return b;
}

void PhysicsImpl::dropParked(Rigidbody& rb) {
    BodyRecord* b = rb.link_.parked;
    if (!b) return;
    BodyRecord* last = parkedBodies.back();
    parkedBodies[b->index] = last;
    last->index = b->index;
    parkedBodies.pop_back();
    rb.link_.parked = nullptr;
    delete b->body;
    delete b->compound;
    bodyPool.give(b);
}

// Bullet decides when a body is added how it is filed and filtered, so the body leaves the world,
// changes kind and is added again.
void PhysicsImpl::kinematicChanged(BodyRecord& b) {
    placeMovedBodies();
    Rigidbody& rb = *b.rigidbody;
    world->removeRigidBody(b.body);
    b.dynamic = !rb.isKinematic_;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!b.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    if (b.dynamic) {
        // Forced, because Bullet ignores an ordinary change of state on a body set to
        // DISABLE_DEACTIVATION, which a kinematic one is.
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    } else {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet derives a kinematic body's velocity from the difference between this transform and
    // the world transform; made equal, they give no sudden speed.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Mass first: a body added while massless is kept out of Bullet's list
    // of moving bodies.
    updateMassFrame(b);
    world->addRigidBody(b.body);
    // The triggers' pairs are dropped as well, and form again with the body's new kind in force.
    for (ColliderRecord* r : b.triggers) readdProxy(r->proxy);
}

void PhysicsImpl::massChanged(BodyRecord& b) {
    placeMovedBodies();
    updateMassFrame(b);
}

void PhysicsImpl::constraintsChanged(BodyRecord& b) {
    const int flags = b.rigidbody->constraints_;
    // Each frozen axis gets factor 0, each free one 1. With only FreezePositionY set the factor is
    // (1, 0, 1), and a velocity of (3, 2, 1) is cut to (3, 0, 1) below, so no motion from before
    // is left along a frozen axis.
    const btVector3 linear((flags & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                           (flags & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                           (flags & RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    const btVector3 angular((flags & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                            (flags & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                            (flags & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    b.body->setLinearFactor(linear);
    b.body->setAngularFactor(angular);
    b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
    b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
}

bool PhysicsImpl::standsAt(const BodyRecord& b, const Pose& pose) const {
    // Compared exactly, with no tolerance, so that even the smallest move is carried out.
    if (!exactlyEqual(pose, b.lastPose)) return false;
    const btTransform t = toBtTransform(compose(pose, b.massFrame));
    // The simulation may have moved the body since lastPose was written, so an equal lastPose
    // alone proves nothing; Bullet's own transforms must match as well.
    if (!(b.body->getWorldTransform() == t) || !(b.body->getInterpolationWorldTransform() == t)) return false;
    // The triggers count as placed only if they were placed from this same pose. Both sides go
    // through poseFromBt and massFrameInverse, so they round alike and can be compared exactly.
    return b.triggers.empty() ||
           (b.triggersPlaced && exactlyEqual(b.triggersFrom, compose(poseFromBt(t), b.massFrameInverse)));
}

void PhysicsImpl::teleport(BodyRecord& b) {
    // Only the newest pose is kept. An object moved to A and then to B before the next placement
    // is placed once, at B.
    b.movedTo = objectPose(b.rigidbody->gameObject());
    if (b.dynamic) b.body->activate(true);
    // Already listed; a second entry would place the body twice.
    if (b.moved) return;
    b.moved = true;
    movedBodies.push_back(&b);
}

void PhysicsImpl::placeMovedBodiesNow(bool withTriggers) {
    // Placing touches no component, so nothing is written while this runs.
    for (BodyRecord* b : movedBodies) {
        b->moved = false;
        placeAt(*b, b->movedTo, withTriggers);
    }
    // The list holds plain pointers to records. removeBody starts with placeMovedBodies, so that a
    // record is not parked or given back while it is still waiting here.
    movedBodies.clear();
}

void PhysicsImpl::placeAt(BodyRecord& b, const Pose& pose, bool withTriggers) {
    if (standsAt(b, pose)) {
        // Placing it again would set the same transforms and bounds: only
        // what a placement does beyond that is done (a body set to the same
        // pose twice, say by two turns that cancel out or a turn by nothing,
        // costs no broadphase update).
        b.body->updateInertiaTensor();
        return;
    }
    // Written before placeBody, which reads its target from lastPose.
    b.lastPose = pose;
    placeBody(b, false);
    // Otherwise the triggers are marked as out of place, so standsAt keeps answering false for a
    // body that has some until they are placed.
    if (withTriggers) placeTriggersAfterTeleport(b);
    else b.triggersPlaced = false;
}

void PhysicsImpl::placeBody(BodyRecord& b, bool resetMotion) {
    // Bullet's body sits at the mass frame, not at the object's origin: an object at (0, 4, 0),
    // unrotated, with its centre of mass at (0, 1, 0) puts the body at (0, 5, 0).
    const btTransform t = toBtTransform(compose(b.lastPose, b.massFrame));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.body->updateInertiaTensor();
    // The handle is null while the body is out of the world, as when kinematicChanged calls
    // updateMassFrame between removing and adding it.
    if (b.body->getBroadphaseHandle()) world->updateSingleAabb(b.body);
    if (resetMotion && b.dynamic) {
        const Rigidbody& rb = *b.rigidbody;
        b.body->setLinearVelocity(toBt<btVector3>(rb.velocity_) * b.body->getLinearFactor());
        b.body->setAngularVelocity(toBt<btVector3>(rb.angularVelocity_) * b.body->getAngularFactor());
    }
}

// Works out centre of mass, principal axes and moments, then restates in the new frame what
// depends on it: compound children, Bullet's mass and the body's transform. Explicit values from
// the component take precedence; otherwise the mass is spread over the solid colliders by volume,
// as if of one density.
void PhysicsImpl::updateMassFrame(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    b.massDirty = false;
    float totalVolume = 0.0f;
    for (const ColliderRecord* r : b.children) totalVolume += r->volume;

    Vec3 centre;
    if (rb.explicitCenterOfMass_) {
        centre = rb.centerOfMass_;
    } else if (totalVolume > 0.0f) {
        // The centre is the mean of the collider positions weighted by volume: volumes 1 and 3 at
        // x = 0 and x = 4 give x = 3.
        for (const ColliderRecord* r : b.children) centre += r->local.position * (r->volume / totalVolume);
    }

    Vec3 moments;
    Quat axes;
    if (rb.explicitInertia_) {
        moments = rb.inertiaTensor_;
        axes = rb.inertiaRotation_;
    } else if (totalVolume > 0.0f) {
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (const ColliderRecord* r : b.children) {
            // The collider's share of the mass: of 8 kg, volumes 1 and 3 get 2 kg and 6 kg.
            const float m = rb.mass_ * (r->volume / totalVolume);
            btVector3 principal;
            // The moments come out along the shape's own axes; rot * diag * rot transposed turns
            // them into the object's axes, where the colliders' tensors can be added up.
            r->btShape->calculateLocalInertia(m, principal);
            const btMatrix3x3 rot(toBtQuat<btQuaternion>(r->local.rotation));
            btMatrix3x3 diag(principal.x(), 0, 0, 0, principal.y(), 0, 0, 0, principal.z());
            tensor = tensor + rot * diag * rot.transpose();
            // Parallel axes: m (|d|^2 E - d d^T).
            const btVector3 d = toBt<btVector3>(r->local.position - centre);
            const btScalar dd = d.dot(d);
            const btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                    dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                    dd - d.z() * d.z());
            tensor = tensor + shift.scaled(btVector3(m, m, m));
        }
        btMatrix3x3 rotation;
        rotation.setIdentity();
        // Leaves the principal moments on the tensor's diagonal and the axes in rotation, so the
        // moments must be read after this call. It stops once the remaining terms are small
        // enough, or after 20 steps.
        tensor.diagonalize(rotation, btScalar(1e-5), 20);
        moments = {static_cast<float>(tensor[0][0]), static_cast<float>(tensor[1][1]),
                   static_cast<float>(tensor[2][2])};
        btQuaternion q;
        rotation.getRotation(q);
        axes = quatFromBt(q).normalized();
    } else {
        // No solid collider: a unit cube's inertia.
        const float m = rb.mass_ / 6.0f;
        // A cube of side 1 has m (1 + 1) / 12 = m / 6 about each axis, so a mass of 12 gives
        // moments of 2.
        moments = {m, m, m};
    }

    const Pose frame{centre, axes};
    const bool moved = !exactlyEqual(frame, b.massFrame);
    b.massFrame = frame;
    b.massFrameInverse = inverse(frame);
    // The triggers' placement was reckoned with the old mass frame, so it no longer counts.
    b.triggersPlaced = false;
    b.inertia = moments;
    const Pose toMass = inverse(frame);
    // The children are all restated, since their transforms are relative to the frame that may
    // just have moved. The false puts off recomputing the bounds, which is then done once after
    // the loop.
    for (std::size_t i = 0; i < b.children.size(); ++i)
        b.compound->updateChildTransform(static_cast<int>(i), toBtTransform(compose(toMass, b.children[i]->local)),
                                         false);
    b.compound->recalculateLocalAabb();
    if (b.dynamic) b.body->setMassProps(rb.mass_, toBt<btVector3>(moments));
    else b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    if (moved) {
        // Joint frames are stored relative to the mass frame; the new number makes buildJoint
        // rebuild the joints on this body.
        ++b.massVersion;
        b.lastPose = objectPose(rb.gameObject());
        placeBody(b, false);
    } else {
        // setMassProps changes only the moments along the body's own axes; the tensor in world
        // axes follows from them and has to be refreshed. placeBody does this in the other branch.
        b.body->updateInertiaTensor();
    }
}

// --- joints -----------------------------------------------------------------------------------

void PhysicsImpl::addJoint(Joint& joint) {
    // Only registers the joint. The constraint is made by buildJoint, so a joint may be added
    // before the bodies it links.
    if (joint.link_.record) return;
    JointRecord* j = jointPool.take();
    j->joint = &joint;
    j->index = joints.size();
    joints.push_back(j);
    joint.link_.world = &owner;
    joint.link_.record = j;
}

void PhysicsImpl::removeJoint(Joint& joint) {
    JointRecord* j = joint.link_.record;
    if (!j) return;
    dropJoint(*j);
    JointRecord* last = joints.back();
    joints[j->index] = last;
    last->index = j->index;
    joints.pop_back();
    jointPool.give(j);
    unlink(joint);
}

void PhysicsImpl::dropJoint(JointRecord& j) {
    if (!j.constraint) return;
    // Taken out of the world before it is deleted, as the world holds a plain pointer to it. With
    // the constraint and both bodies cleared, buildJoint makes a new one once the bodies allow it.
    world->removeConstraint(j.constraint);
    delete j.constraint;
    j.constraint = nullptr;
    j.own = nullptr;
    j.connected = nullptr;
}

// The joints stay registered and lose only their constraints, so they can take hold again when the
// body comes back.
void PhysicsImpl::dropJointsOf(BodyRecord& body) {
    for (JointRecord* j : joints)
        if (j->own == &body || j->connected == &body) dropJoint(*j);
}

void PhysicsImpl::buildJoints() {
    for (JointRecord* j : joints) buildJoint(*j);
}

void PhysicsImpl::buildJoint(JointRecord& j) {
    Joint& joint = *j.joint;
    Rigidbody* ownBody = joint.gameObject().get<Rigidbody>();
    // The flag is kept in the record, so the warning comes once per registration and not at each
    // build.
    if (!ownBody && !j.warnedNoBody) {
        j.warnedNoBody = true;
        log::warning("A joint needs a Rigidbody on its own object; this one holds nothing.", &joint);
    }
    BodyRecord* own = ownBody ? ownBody->link_.record : nullptr;
    Rigidbody* connectedBody = joint.connectedBody_.get();
    BodyRecord* connected = connectedBody ? connectedBody->link_.record : nullptr;
    // Nothing can be held if the joint's own body is not simulated, if a connected body is named
    // but not simulated, or if both are the same body. With no connected body named, the joint
    // holds to the world instead.
    if (!own || (connectedBody && !connected) || own == connected) {
        dropJoint(j);
        return;
    }
    // The constraint is kept while the bodies and their mass frames are those it was built from,
    // so calling this again for an unchanged joint costs only these comparisons.
    if (j.constraint && !j.dirty && j.own == own && j.connected == connected && j.ownVersion == own->massVersion &&
        (!connected || j.connectedVersion == connected->massVersion))
        return;
    dropJoint(j);

    // The joint frame in the world: x along the axis, y along the secondary axis.
    const Transform& t = joint.transform();
    Vec3 axis = t.transformDirection(joint.axis_).normalized();
    if (axis.sqrMagnitude() == 0.0f) axis = Vec3::right();
    Vec3 secondary = t.transformDirection(joint.secondaryAxis());
    // Takes out the part along the axis, leaving a right angle: axis (1, 0, 0) with secondary (1,
    // 1, 0) gives (0, 1, 0).
    secondary = (secondary - axis * dot(secondary, axis)).normalized();
    if (secondary.sqrMagnitude() == 0.0f) {
        // The secondary axis was zero or parallel to the axis, so a perpendicular one is made up.
        // Crossing with up fails for a vertical axis, and forward is used then.
        secondary = cross(axis, Vec3::up());
        if (secondary.sqrMagnitude() < 1e-6f) secondary = cross(axis, Vec3::forward());
        secondary = secondary.normalized();
    }
    // lookRotation takes the forward direction and then up, so the cross product becomes z and the
    // secondary axis y, which leaves x along the joint's axis.
    const Pose frame{t.transformPoint(joint.anchor_), Quat::lookRotation(cross(axis, secondary), secondary)};
    const JointFrame ownFrame = [&] {
        // Relative to Bullet's body transform, that is to the mass frame and not to the object's
        // origin.
        const Pose p = compose(inverse(poseFromBt(own->body->getWorldTransform())), frame);
        return JointFrame{p.position, p.rotation};
    }();
    const JointFrame connectedFrame = [&] {
        const Pose p = connected ? compose(inverse(poseFromBt(connected->body->getWorldTransform())), frame) : frame;
        return JointFrame{p.position, p.rotation};
    }();
    btTypedConstraint* constraint =
        joint.createConstraint(*own->body, connected ? connected->body : nullptr, ownFrame, connectedFrame);
    // No constraint was made, and the record still shows none, so the next build tries again.
    if (!constraint) return;
    // Bullet's flag says whether to switch off collisions between the linked bodies, the opposite
    // of enableCollision_.
    world->addConstraint(constraint, !joint.enableCollision_);
    j.constraint = constraint;
    j.own = own;
    j.connected = connected;
    j.ownVersion = own->massVersion;
    // The 0 is never compared: the check above skips this version when there is no connected body.
    j.connectedVersion = connected ? connected->massVersion : 0;
    j.dirty = false;
}

}  // namespace engine::detail
