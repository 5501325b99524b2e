#pragma once
#include "engine/render/Mesh.hpp"

namespace engine {

class GameObject;
class Scene;

enum class PrimitiveType { Plane, Quad, Cube };

// A new root object of the active kind of primitive, named "Plane", "Quad" or
// "Cube", with a MeshFilter holding its mesh (see Mesh::createPlane and the
// others) and a MeshRenderer with the render system's default material (a
// fresh "Standard" material without a render system). Colliders are not
// rendering's business: the render system's onPrimitiveCreated hook adds them.
GameObject& createPrimitive(Scene& scene, PrimitiveType type);

}  // namespace engine
