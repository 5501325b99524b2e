#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and the
// hierarchy seen from the transform (the objects own the links). World values
// compose the parents' positions, rotations and scales (no shear).
//
// Every change of the local pose or of the parent stamps the transform with
// the next value of one process-wide change clock (read on the main thread,
// like all scene state), so a reader that remembers the clock can later tell
// in one walk up the hierarchy whether a world pose may have moved since
// (unchangedSince). Subclasses that write the local pose themselves call
// touch().
class Transform : public Component {
public:
    static const TypeInfo& staticType();
    const TypeInfo& type() const override { return staticType(); }

    Transform() = default;
    // A copy has the pose, and a fresh change stamp of its own.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    // --- local pose ---
    Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation) {
        localRotation_ = rotation.normalized();
        touch();
    }
    // For a rotation the caller already holds at unit length (a pose blended
    // and normalised, a stored local rotation): kept as it is.
    void setUnitLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        touch();
    }
    // Each in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 euler) { setLocalRotation(Quat::fromEuler(euler)); }

    // --- world pose ---
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 euler) { setRotation(Quat::fromEuler(euler)); }
    // Product of the local scales up the hierarchy.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    // Turns the object so that its forward is `direction` (up kept as close to world up as possible).
    void setForward(Vec3 direction);
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Local to world and back: points get scale, rotation and position;
    // directions only rotation; vectors scale and rotation.
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    Vec3 transformVector(Vec3 v) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 inverseTransformDirection(Vec3 d) const;
    Vec3 inverseTransformVector(Vec3 v) const;

    void translate(Vec3 translation, Space relativeTo = Space::Self);
    void rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void rotate(Vec3 axis, float angleDegrees, Space relativeTo = Space::Self);
    // Turns about the world axis through `point`, moving and rotating.
    void rotateAround(Vec3 point, Vec3 axis, float angleDegrees);
    // Points forward at `target`, with up towards `worldUp`.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }

    // --- hierarchy ---
    Transform* parent() const;
    // Moves the object under `parent` (nullptr: to the root of its scene),
    // keeping its world pose unless `keepWorldPose` is false; an object cannot
    // become its own descendant (error log, nothing changes).
    void setParent(Transform* parent, bool keepWorldPose = true);
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Descendant by slash path ("metarig/hips"), or nullptr.
    Transform* find(std::string_view path) const;
    Transform& root() const;
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Moves every child to the root of the scene, keeping world poses.
    void detachChildren();

    // Copies the local pose (instantiate).
    virtual void copyPoseFrom(const Transform& other);

    // --- change stamps ---
    // The change clock now: every later change stamps a larger value.
    static std::uint64_t changeClock() { return changeClock_; }
    // When this transform's local pose or parent last changed.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // Whether neither this transform nor any ancestor below `stopAt` (the
    // whole chain when null) changed after the clock read `stamp`: then its
    // world pose (relative to stopAt) is what it was then.
    bool unchangedSince(std::uint64_t stamp, const Transform* stopAt = nullptr) const;
    // After the parent changed: rect transforms lay themselves out again.
    virtual void onParentChanged() {}

protected:
    // Stamps a change of the local pose.
    void touch() { changeStamp_ = ++changeClock_; }

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};

private:
    // Starts above 0, so 0 can stand for "never read".
    static inline std::uint64_t changeClock_ = 1;
    std::uint64_t changeStamp_ = ++changeClock_;
};

}  // namespace engine
