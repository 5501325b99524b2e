#include "engine/render/SkinnedMeshRenderer.hpp"

#include "engine/render/Mesh.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::SkinnedMeshRenderer, "engine.SkinnedMeshRenderer", engine::Renderer) {}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (localBounds_) return *localBounds_;
    return sharedMesh ? sharedMesh->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* root = rootBone.get();
    return toWorld(root ? *root : transform(), localBounds());
}

void SkinnedMeshRenderer::remapReferences(const CloneMap& map) {
    for (Ref<Transform>& bone : bones) bone = map.map(bone);
    rootBone = map.map(rootBone);
}

}  // namespace engine
