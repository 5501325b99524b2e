/*
 * Works out world poses on demand by climbing the parent chain; nothing is cached, so a read costs
 * more the deeper the object sits. World setters convert into the parent's space and end in the
 * local setters, which stamp the change. Reparenting moves the owning pointer from one list to
 * another, then restores the pose and refreshes activity. The stamps let unchangedSince answer
 * without computing a pose.
 */
#include "engine/scene/Transform.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ChildList.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Transform, "engine.Transform", engine::Component) {}

namespace {
Vec3 divide(Vec3 v, Vec3 s) {
    // An axis with zero scale gives 0 instead of infinity or NaN: 6 / 2 is 3, but 6 / 0 becomes 0.
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 position) {
    const Transform* p = parent();
    // The local setter is virtual, so a rect transform also adjusts its anchored position when
    // moved in world space.
    setLocalPosition(p ? p->inverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat rotation) {
    const Transform* p = parent();
    // Solves parent * local = world for the local rotation, hence the inverse on the left.
    setLocalRotation(p ? p->rotation().inverse() * rotation : rotation);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setForward(Vec3 direction) { setRotation(Quat::lookRotation(direction, Vec3::up())); }

Vec3 Transform::transformPoint(Vec3 p) const {
    // Scale, then rotation, then offset. With scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0); the inverse undoes it as (7 - 1) / 2 = 3.
    Vec3 local = localRotation_ * scale(localScale_, p) + localPosition_;
    const Transform* t = parent();
    return t ? t->transformPoint(local) : local;
}

Vec3 Transform::transformDirection(Vec3 d) const { return rotation() * d; }

Vec3 Transform::transformVector(Vec3 v) const {
    Vec3 local = localRotation_ * scale(localScale_, v);
    const Transform* t = parent();
    return t ? t->transformVector(local) : local;
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    const Transform* t = parent();
    // The recursion undoes the outermost ancestor first, so this transform's own steps come last,
    // in reverse order.
    Vec3 inParent = t ? t->inverseTransformPoint(p) : p;
    return divide(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

Vec3 Transform::inverseTransformVector(Vec3 v) const {
    const Transform* t = parent();
    Vec3 inParent = t ? t->inverseTransformVector(v) : v;
    return divide(localRotation_.inverse() * inParent, localScale_);
}

void Transform::translate(Vec3 translation, Space relativeTo) {
    // In self space only the rotation applies, so the distance moved does not depend on the
    // object's scale.
    if (relativeTo == Space::World) setPosition(position() + translation);
    else setPosition(position() + transformDirection(translation));
}

void Transform::rotate(Vec3 eulerDegrees, Space relativeTo) {
    Quat q = Quat::fromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float angleDegrees, Space relativeTo) {
    Quat q = Quat::angleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float angleDegrees) {
    Quat q = Quat::angleAxis(angleDegrees, axis);
    // The offset from the point is turned: about the origin, 180 degrees around y takes (1, 0, 0)
    // to (-1, 0, 0). The same turn is then applied to the rotation, so the object keeps facing the
    // point as before.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // With the target at the object's own position there is no direction to face, so the rotation
    // stays.
    if (direction.sqrMagnitude() == 0.0f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    GameObject& self = gameObject();
    // Must come before anything is detached: a cycle would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        log::error("An object cannot be moved under itself or one of its descendants.", &self);
        return;
    }
    if (newParent == parent()) return;
    // Read while the old parent is still linked; detach cuts that link.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    World& world = self.world();
    std::unique_ptr<GameObject> owned = world.detach(self);
    if (!owned) return;
    if (newParent) {
        GameObject& p = newParent->gameObject();
        // Each object stores its scene, so the whole subtree has to follow when the new parent
        // lives elsewhere.
        if (p.scene() != self.scene()) owned->forEachInTree([&p](GameObject& o) { o.scene_ = p.scene_; });
        owned->parent_ = &p;
        detail::addChild(p.children_, std::move(owned));
    } else {
        self.scene_->roots_.push_back(std::move(owned));
    }
    // The world pose hangs on the new parent now.
    touch();
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 gives a local 3.
        setLocalScale(divide(worldScale, parentScale));
    }
    // Layout and activity come last, because activation runs callbacks that should meet the final
    // links and pose.
    onParentChanged();
    world.refreshActive(self);
}

std::size_t Transform::childCount() const { return gameObject().childCount(); }

Transform& Transform::child(std::size_t index) const { return gameObject().child(index).transform(); }

Transform* Transform::find(std::string_view path) const {
    GameObject* o = gameObject().findPath(path);
    return o ? &o->transform() : nullptr;
}

Transform& Transform::root() const { return gameObject().root().transform(); }

bool Transform::isChildOf(const Transform& ancestor) const { return gameObject().isChildOf(ancestor.gameObject()); }

std::size_t Transform::siblingIndex() const { return gameObject().siblingIndex(); }

void Transform::setSiblingIndex(std::size_t index) { gameObject().setSiblingIndex(index); }

void Transform::setAsLastSibling() {
    GameObject& self = gameObject();
    std::size_t count = self.parent() ? self.parent()->childCount() : self.scene()->rootCount();
    // The count includes this object, so among three siblings the last index is 2.
    self.setSiblingIndex(count == 0 ? 0 : count - 1);
}

// Takes the first child each time, as the list shrinks with every move.
void Transform::detachChildren() {
    while (childCount() > 0) child(0).setParent(nullptr, true);
}

void Transform::copyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    touch();
}

bool Transform::unchangedSince(std::uint64_t stamp, const Transform* stopAt) const {
    // An equal stamp counts as unchanged, since a change made after the clock read 10 stamps at
    // least 11. The walk ends before stopAt, whose own changes do not matter.
    for (const GameObject* o = &gameObject(); o && &o->transform() != stopAt; o = o->parent())
        if (o->transform().changeStamp_ > stamp) return false;
    return true;
}

}  // namespace engine
