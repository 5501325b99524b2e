/*
 * Assembles a drawable object for a built-in shape: the type picks mesh and name, then the filter,
 * the renderer and finally the hook are applied. It works with or without a render system.
 */
#include "engine/render/Primitive.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

GameObject& createPrimitive(Scene& scene, PrimitiveType type) {
    std::shared_ptr<Mesh> mesh;
    const char* name = "Plane";
    switch (type) {
        case PrimitiveType::Plane:
            mesh = Mesh::createPlane();
            name = "Plane";
            break;
        case PrimitiveType::Quad:
            mesh = Mesh::createQuad();
            name = "Quad";
            break;
        case PrimitiveType::Cube:
            mesh = Mesh::createCube();
            name = "Cube";
            break;
    }
    GameObject& object = scene.createObject(name);
    object.addComponent<MeshFilter>().setSharedMesh(std::move(mesh));
    // Null when there is no current engine or render system; that case takes the fallback material
    // and skips the hook.
    RenderSystem* render = renderOrNull();
    std::shared_ptr<Material> material;
    if (render) {
        // One instance shared between primitives, whereas the fallback below makes a new material
        // on each call.
        material = render->defaultMaterial();
    } else {
        material = std::make_shared<Material>(std::make_shared<Shader>("Standard"));
        material->setName("Default-Material");
    }
    object.addComponent<MeshRenderer>().setSharedMaterial(std::move(material));
    // Calling an empty std::function throws, hence the second test.
    if (render && render->onPrimitiveCreated) render->onPrimitiveCreated(object, type);
    return object;
}

}  // namespace engine
