/*
 * Places the filter's mesh bounds in the world, falling back to the base class.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshRenderer, "engine.MeshRenderer", engine::Renderer) {}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = gameObject().get<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    // Reads sharedMesh(), not mesh(), because a bounds query must not give the filter its own
    // copy.
    return toWorld(transform(), filter->sharedMesh()->bounds());
}

}  // namespace engine
