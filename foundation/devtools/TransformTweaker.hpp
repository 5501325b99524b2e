#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game::Tools {

// A scene set-up tool: copies position, rotation and scale from one
// hierarchy (TargetTransform) onto another (ChangeableTransform), matching
// children by name when recursive.
class TransformTweaker : public engine::Behaviour {
    ENGINE_TYPE(TransformTweaker)

    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<engine::Transform> ChangeableTransform;
    bool recursive = false;
    // Local values when set, else world values (scale is always local).
    bool copyLocalValue = false;
    int howDeep = 0;
    bool copyPosition = false;
    bool copyRotation = false;
    bool copyScale = false;
    bool tweak = false;
    int counterDepth = 0;

    // Copies from the target onto the changeable root and, when recursive, down
    // the hierarchies. The depth counter is not decreased on the way back, so
    // howDeep + 1 limits the number of transforms whose children are visited
    // in the whole walk. Warns and copies nothing without both roots or
    // without anything to copy.
    void Tweak();
    void TweakingTransform(engine::Transform& target, engine::Transform& changeable);
    void CopyValues(const engine::Transform& target, engine::Transform& changeable) const;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Tools
