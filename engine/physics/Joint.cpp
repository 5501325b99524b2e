/*
 * Holds the settings that joints share and ties the component to the physics world. Enabling
 * registers it; the setters store a value and mark the record dirty, and the constraint is made
 * later, in the physics step, through createConstraint. The world and record in link_ decide
 * whether there is anything to remove, mark or return.
 */
#include "engine/physics/Joint.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Joint, "engine.Joint", engine::Behaviour) {}

Joint::~Joint() {
    if (link_.world) link_.world->impl().removeJoint(*this);
}

void Joint::onEnable() {
    if (PhysicsWorld* world = detail::findPhysicsWorld(this)) world->impl().addJoint(*this);
}

void Joint::onDisable() {
    if (link_.world) link_.world->impl().removeJoint(*this);
}

void Joint::remapReferences(const CloneMap& map) { connectedBody_ = map.map(connectedBody_); }

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = Ref<Rigidbody>(body);
    rebuild();
}

void Joint::setAnchor(Vec3 anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(anchor.z)) {
        log::warning("Joint anchor must be finite; it stays as it was.", this);
        return;
    }
    anchor_ = anchor;
    rebuild();
}

void Joint::setAxis(Vec3 axis) {
    // Only the test uses the normalized vector; the axis is stored as given, so (0, 2, 0) stays
    // (0, 2, 0).
    if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z) ||
        axis.normalized().sqrMagnitude() == 0.0f) {
        log::warning("Joint axis must be a finite, non-zero vector; it stays as it was.", this);
        return;
    }
    axis_ = axis;
    rebuild();
}

void Joint::setEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    rebuild();
}

// A record can exist without a constraint, as before its first build or while a body is out of the
// world.
bool Joint::isBuilt() const { return link_.record && link_.record->constraint; }

btTypedConstraint* Joint::constraint() const { return link_.record ? link_.record->constraint : nullptr; }

void Joint::rebuild() {
    // Without a record nothing is lost: a new one starts dirty and is built from the current
    // fields.
    if (link_.record) link_.record->dirty = true;
}

}  // namespace engine
