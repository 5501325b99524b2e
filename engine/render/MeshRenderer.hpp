#pragma once
#include "engine/render/Renderer.hpp"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
    ENGINE_TYPE(MeshRenderer)
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    // The filter's mesh bounds in world space; a zero box at the object's
    // position when there is no filter or mesh.
    Bounds bounds() const override;
};

}  // namespace engine
