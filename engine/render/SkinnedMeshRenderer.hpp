#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;
class Transform;

// Draws a mesh deformed by a skeleton: the bone transforms, in the order of
// the mesh's bone weights, and the root bone the bounds follow. A new mesh
// can be bound to an existing skeleton by giving it the same bones and root.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer)
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::shared_ptr<Mesh> sharedMesh;
    // Bones that are destroyed read as empty handles.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;
    bool skinnedMotionVectors = true;

    // The box in the root bone's space (the object's when there is no root
    // bone); the mesh's bounds unless set.
    Bounds localBounds() const;
    void setLocalBounds(Bounds bounds) { localBounds_ = bounds; }
    Bounds bounds() const override;

    // Bones and root inside a copied hierarchy point at the copies.
    void remapReferences(const CloneMap& map) override;

private:
    std::optional<Bounds> localBounds_;
};

}  // namespace engine
