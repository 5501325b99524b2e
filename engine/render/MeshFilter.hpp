#pragma once
#include <memory>

#include "engine/scene/Component.hpp"

namespace engine {

class Mesh;

// Holds the mesh a MeshRenderer on the same object draws. Like renderers'
// materials: sharedMesh() is the mesh as assigned, possibly shared; mesh()
// makes this filter its own copy on the first call and keeps returning it.
class MeshFilter : public Component {
    ENGINE_TYPE(MeshFilter)
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // nullptr when there is no mesh.
    std::shared_ptr<Mesh> mesh();
    // Assigns a mesh this filter treats as its own.
    void setMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownInstance_ = false;
};

}  // namespace engine
