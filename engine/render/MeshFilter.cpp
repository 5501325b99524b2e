/*
 * Tracks whether the held mesh belongs to this filter alone, so that mesh() copies an assigned
 * mesh once and setSharedMesh() makes the next call copy again.
 */
#include "engine/render/MeshFilter.hpp"

#include <string>

#include "engine/render/Mesh.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshFilter, "engine.MeshFilter", engine::Component) {}

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownInstance_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) return nullptr;
    if (!ownInstance_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->setName(std::string(mesh_->name()) + " Instance");
        mesh_ = std::move(copy);
        ownInstance_ = true;
    }
    return mesh_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // No copy is made here, so mesh() returns this very object.
    ownInstance_ = mesh_ != nullptr;
}

}  // namespace engine
