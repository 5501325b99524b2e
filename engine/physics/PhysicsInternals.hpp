#pragma once
// The records the physics layer's sources share. Bullet's types are only
// named here: the sources include Bullet, headers never do.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ProjectSettings.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/RecordPool.hpp"

class btBoxShape;
class btCapsuleShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
struct btDbvtBroadphase;
struct btDbvtNode;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSphereShape;
class btTriangleIndexVertexArray;
class btTypedConstraint;

namespace engine {

class Collider;
class GameObject;
class Object;
class Joint;
class PhysicsWorld;
class Rigidbody;
class WheelCollider;

namespace detail {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ContactTracker;
struct BodyRecord;
struct ColliderRecord;
struct PhysicsImpl;

// Whether Bullet allocates through the engine's recycling heap (BulletHeap.cpp);
// every maker of Bullet objects asks, which also links that heap in.
bool bulletHeapInstalled();
// Fills the heap's free lists, once per process, with the blocks of
// `entries` broadphase entries and some of every small size, so that a busy
// moment past the busiest so far (more objects in the world at once, more
// queries in flight) takes no heap memory in the middle of play.
void reserveBulletBlocks(std::size_t entries);

// The current engine's physics world for a component being enabled; null
// (with a warning, once per run) when the engine has none.
PhysicsWorld* findPhysicsWorld(const Object* context);

// A rigid pose (no scale).
struct Pose {
    Vec3 position;
    Quat rotation;
};
// a then b: b given in a's frame.
Pose compose(const Pose& a, const Pose& b);
Pose inverse(const Pose& p);
bool exactlyEqual(const Pose& a, const Pose& b);

// Conversions to and from Bullet's types; instantiated only in sources that
// include Bullet.
template <class BtVector>
inline Vec3 fromBt(const BtVector& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
template <class BtQuaternion>
inline Quat quatFromBt(const BtQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
template <class BtVector>
inline BtVector toBt(Vec3 v) {
    return BtVector(v.x, v.y, v.z);
}
template <class BtQuaternion>
inline BtQuaternion toBtQuat(Quat q) {
    return BtQuaternion(q.x, q.y, q.z, q.w);
}

enum class ProxyKind : std::uint8_t {
    Static,   // a collider without a body
    Trigger,  // a trigger collider, alone or following its body
    Body,     // a body's compound of solid colliders
};

// What the user pointer of each of our Bullet collision objects names.
struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    btCollisionObject* object = nullptr;
    ColliderRecord* collider = nullptr;  // Static and Trigger
    BodyRecord* body = nullptr;          // Body, or the body a Trigger follows
    int layer = 0;                       // as of the last step
};

struct ColliderRecord {
    PhysicsImpl* world = nullptr;
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;  // set for wheels, which have no shape
    std::uint32_t serial = 0;        // registration order, for stable pair order
    std::size_t index = 0;           // in PhysicsImpl::colliders (parkedColliders while parked)
    BodyRecord* body = nullptr;      // attached body
    ColliderShape shape;             // as built
    btCollisionShape* btShape = nullptr;
    // What btShape was built from: a box, sphere or capsule of the same kind
    // and scaled size is kept when the collider is attached again.
    ColliderShape::Kind builtKind = ColliderShape::Kind::None;
    ScaledDimensions builtSize;
    int builtAxis = 1;
    // The static or trigger object of the last attachment, made fresh again
    // in place for the next one.
    btCollisionObject* spareObject = nullptr;
    btTriangleIndexVertexArray* meshArrays = nullptr;
    std::vector<float> meshVertices;  // scaled, for meshArrays
    std::vector<int> meshIndices;
    Proxy proxy;                   // own object when static or a trigger (proxy.object set)
    int childIndex = -1;           // in the body's compound when solid on a body
    int listIndex = -1;            // in the body's triggers or wheels list
    Pose local;                    // relative to the body's object, or the world pose when static
    Vec3 scale{1.0f, 1.0f, 1.0f};  // absolute lossy scale the shape was built for
    GameObject* parent = nullptr;  // the object's parent when attached
    // A static collider on a root object: its transform's own values as last
    // read, so an unmoved one is passed over cheaply each step (NaN: unknown).
    Vec3 rootPosition{kNaN, kNaN, kNaN};
    Quat rootRotation{kNaN, kNaN, kNaN, kNaN};
    Vec3 rootScale{kNaN, kNaN, kNaN};
    float volume = 0.0f;
    bool trigger = false;
    // The transform change clock when the pose above was last read (0: not
    // yet): while no transform up the collider's chain has changed since, the
    // step passes over it.
    std::uint64_t syncStamp = 0;
};

struct BodyRecord {
    PhysicsImpl* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;  // in PhysicsImpl::bodies (parkedBodies while parked)
    btRigidBody* body = nullptr;
    btCompoundShape* compound = nullptr;
    Proxy proxy;
    std::vector<ColliderRecord*> children;  // compound child i is children[i]
    std::vector<ColliderRecord*> triggers;  // trigger colliders following the body
    std::vector<ColliderRecord*> wheels;
    Pose massFrame;         // centre of mass and inertia axes in the object's frame
    Pose massFrameInverse;  // kept with massFrame: the object's frame from the mass frame
    Vec3 inertia{1.0f, 1.0f, 1.0f};
    Pose lastPose;  // the object's pose as last read or written
    // The body object's pose the triggers were last placed from; kept while
    // neither the triggers nor their offsets nor the mass frame change.
    Pose triggersFrom;
    bool triggersPlaced = false;
    // A pose write waits in PhysicsImpl::movedBodies to be placed in Bullet,
    // at the pose the object had when it was written.
    bool moved = false;
    Pose movedTo;
    Vec3 stepVelocity;              // linear velocity before this step's solver
    std::uint32_t massVersion = 0;  // bumped when massFrame changes (joints remake)
    std::uint64_t syncStamp = 0;    // the transform change clock when lastPose was read (0: not yet)
    bool dynamic = true;
    bool massDirty = false;
};

struct JointRecord {
    Joint* joint = nullptr;
    std::size_t index = 0;
    btTypedConstraint* constraint = nullptr;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::uint32_t ownVersion = 0;
    std::uint32_t connectedVersion = 0;
    bool dirty = true;
    bool warnedNoBody = false;
};

// Resets a record given back to its pool (a body's lists keep their storage).
void recycle(ColliderRecord& record);
void recycle(BodyRecord& record);
void recycle(JointRecord& record);
// Reserves a new record's lists.
void prepare(ColliderRecord& record);
void prepare(BodyRecord& record);
void prepare(JointRecord& record);

// Reusable shapes and object for overlap and sweep queries.
struct QueryShapes;

struct PhysicsImpl {
    PhysicsImpl(PhysicsWorld& owner, const ProjectSettings& settings);
    ~PhysicsImpl();
    PhysicsImpl(const PhysicsImpl&) = delete;
    PhysicsImpl& operator=(const PhysicsImpl&) = delete;

    // --- components joining and leaving ---
    void addCollider(Collider& collider);
    // Takes the collider out of the simulation. Kept (a disabled collider
    // that may come back): its record, shape and Bullet object wait, parked,
    // for addCollider to use them again; else they are freed.
    void removeCollider(Collider& collider, bool keep = false);
    // Frees what a parked collider kept (it is being destroyed).
    void dropParked(Collider& collider);
    // Rebuilds the shape after a parameter change (or moves the collider
    // between compound and trigger object after an isTrigger change).
    void rebuildCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    // As removeCollider: a kept body parks its Bullet body and compound.
    void removeBody(Rigidbody& rigidbody, bool keep = false);
    void dropParked(Rigidbody& rigidbody);
    void kinematicChanged(BodyRecord& body);
    void massChanged(BodyRecord& body);
    void constraintsChanged(BodyRecord& body);
    // The object's transform moved by a direct write: the body teleports
    // there. It is woken at once and placed in Bullet the next time anything
    // reads or changes the world (placeMovedBodies), so a body written twice
    // before that is placed once.
    void teleport(BodyRecord& body);
    // Places every body written since the last placement, each where its
    // last write put it. Every entry point that reads where things stand in
    // Bullet's world or changes what is in it calls this first (the step's
    // sync, the queries, components joining, leaving or rebuilt, mass and
    // kinematic changes); a change of constraints or joints reads no pose,
    // and the wheels' rays run inside the step, after its sync.
    void placeMovedBodies() {
        if (!movedBodies.empty()) placeMovedBodiesNow(true);
    }
    // `withTriggers` false leaves the bodies' triggers to the caller (the
    // step's sync, which places every trigger after it).
    void placeMovedBodiesNow(bool withTriggers);
    void placeAt(BodyRecord& body, const Pose& pose, bool withTriggers);
    // The body and its triggers stand exactly where a teleport to `pose` would put them.
    bool standsAt(const BodyRecord& body, const Pose& pose) const;
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    // --- the step ---
    void step(float dt);
    // Reads moved transforms, layer changes and re-parenting; builds pending joints.
    void syncIn(float dt, bool inStep);
    void integrate(BodyRecord& body, float dt);
    void refreshMaterials();
    void writeBack();
    bool shouldPair(const Proxy& a, const Proxy& b) const;
    // The collision matrix changed for these layers: their objects pair anew.
    void refilterLayers(int a, int b);

    // --- queries ---
    // The nearest hit ignoring one body's colliders and every trigger (wheels).
    bool wheelRay(Vec3 origin, Vec3 direction, float length, std::uint32_t mask, const BodyRecord* ignore,
                  RaycastHit& hit) const;
    // Exact closest point on a convex mesh collider; nullopt when it has no shape.
    std::optional<Vec3> closestPointOnHull(const ColliderRecord& record, Vec3 p);
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    const PhysicsMaterial& materialOf(const ColliderRecord& record) const;

    // --- helpers ---
    BodyRecord* nearestBody(GameObject& object) const;
    void attach(ColliderRecord& record);
    void detach(ColliderRecord& record);
    void buildShape(ColliderRecord& record);
    void freeShape(ColliderRecord& record);
    // A parked record of this world for the component, taken off the parked
    // list and reset but for its Bullet objects; null when it has none here.
    ColliderRecord* unpark(Collider& collider);
    BodyRecord* unpark(Rigidbody& rigidbody);
    void placeStatic(ColliderRecord& record);
    void updateMassFrame(BodyRecord& body);
    void placeBody(BodyRecord& body, bool resetMotion);
    // Puts the body's triggers where its Bullet body stands.
    void placeTriggers(BodyRecord& body);
    // The same right after a teleport placed the body. As the next step's
    // sync places every trigger again before the broadphase pairs anything,
    // a trigger whose new box stays inside its broadphase leaf keeps the leaf
    // untouched (what queries read would not change).
    void placeTriggersAfterTeleport(BodyRecord& body);
    void readdProxy(Proxy& proxy);
    void dropJointsOf(BodyRecord& body);
    void buildJoints();
    void buildJoint(JointRecord& joint);
    void dropJoint(JointRecord& joint);
    void createQueryShapes();
    void freeQueryShapes();
    static void unlink(Collider& collider);
    static void unlink(Rigidbody& rigidbody);
    static void unlink(Joint& joint);
    Pose objectPose(const GameObject& object) const;
    Pose colliderPose(const Collider& collider, const ColliderShape& shape) const;
    std::uint32_t rowOf(int layer) const { return collisionMatrix[static_cast<unsigned>(layer) & 31u]; }

    PhysicsWorld& owner;
    btCollisionConfiguration* configuration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
    btOverlapFilterCallback* filter = nullptr;
    QueryShapes* queryShapes = nullptr;
    std::unique_ptr<ContactTracker> tracker;

    std::array<std::uint32_t, 32> collisionMatrix{};
    std::vector<ColliderRecord*> colliders;
    std::vector<BodyRecord*> bodies;
    std::vector<JointRecord*> joints;
    // Disabled components' records, with the Bullet objects they keep.
    std::vector<ColliderRecord*> parkedColliders;
    std::vector<BodyRecord*> parkedBodies;
    std::vector<BodyRecord*> movedBodies;  // written by a pose write, not yet placed (BodyRecord::moved)
    std::vector<ColliderRecord*> pending;  // scratch: colliders to re-attach after a sync pass
    std::vector<ColliderRecord*> adopted;  // scratch of addBody: colliders a new body takes over
    std::vector<ColliderRecord*> leaving;  // scratch of removeBody: colliders of the body removed
    // Scratch of the broadphase walks of rays and sweeps: the nodes still to
    // visit (its size is the room; doubled when a walk needs more).
    mutable std::vector<const btDbvtNode*> walkStack;
    // The records live in pools sized for a city scene with a few ragdolls.
    RecordPool<ColliderRecord> colliderPool{512, 128};
    RecordPool<BodyRecord> bodyPool{128, 64};
    RecordPool<JointRecord> jointPool{64, 32};
    std::uint32_t nextSerial = 1;
    float lastStep = 0.02f;
};

}  // namespace detail
}  // namespace engine
