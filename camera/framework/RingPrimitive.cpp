/*
 * Builds a flat elliptic ring and puts it on scene objects. Create makes the object, renderer and
 * material and calls Generate, which finds or adds the filter and mesh and hands the mesh to
 * GenerateGeometry. The arguments are limited only in that last step. Calling Generate again on an
 * object reshapes its ring and leaves the material alone.
 */
#include "camera/framework/RingPrimitive.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

void RingPrimitive::GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments) {
    radiusA = engine::mathf::clamp(radiusA, 0.0f, 100.0f);
    radiusB = engine::mathf::clamp(radiusB, 0.0f, 100.0f);
    thickness = engine::mathf::clamp(thickness, 0.0f, 100.0f);
    segments = engine::mathf::clamp(segments, 3, 100);
    const float innerA = radiusA - thickness;
    const float innerB = radiusB - thickness;
    // The inner edge's share of the radius scales its texture coordinates: radius 2 and thickness
    // 0.5 give 1.5 / 2 = 0.75. A zero radius uses 0 to avoid dividing by zero.
    const float uvInnerA = radiusA > 0.0f ? innerA / radiusA : 0.0f;
    const float uvInnerB = radiusB > 0.0f ? innerB / radiusB : 0.0f;

    const auto count = static_cast<std::size_t>(segments);
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec3> normals(count * 2, engine::Vec3::up());
    std::vector<engine::Vec2> uv;
    std::vector<int> triangles;
    vertices.reserve(count * 2);
    uv.reserve(count * 2);
    triangles.reserve(count * 6);
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(angle), c = std::cos(angle);
        vertices.push_back({radiusA * s, 0.0f, radiusB * c});
        vertices.push_back({innerA * s, 0.0f, innerB * c});
        uv.push_back({s, c});
        uv.push_back({uvInnerA * s, uvInnerB * c});
        const int outer = 2 * i, inner = outer + 1;
        // The modulo joins the last segment to the first: with 3 segments, i = 2 has outer 4,
        // inner 5 and the next pair 0 and 1, giving triangles (4, 0, 5) and (5, 0, 1).
        const int nextOuter = 2 * ((i + 1) % segments), nextInner = nextOuter + 1;
        triangles.insert(triangles.end(), {outer, nextOuter, inner, inner, nextOuter, nextInner});
    }
    // The old ring may have had more segments, so its triangles are dropped before the vertices
    // they index are replaced.
    mesh.clear();
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setUV(std::move(uv));
    mesh.setTriangles(std::move(triangles));
}

void RingPrimitive::Generate(engine::GameObject& object, float radiusA, float radiusB, float thickness, int segments) {
    engine::MeshFilter* filter = object.get<engine::MeshFilter>();
    if (!filter) filter = &object.addComponent<engine::MeshFilter>();
    std::shared_ptr<engine::Mesh> mesh = filter->mesh();
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        mesh->setName("DebugRing");
        filter->setMesh(mesh);
    }
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
}

engine::GameObject& RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments,
                                          engine::Color colour) {
    engine::World& world = engine::Engine::current().world();
    // Without an active scene the ring goes into the persistent scene.
    engine::Scene* scene = world.activeScene() ? world.activeScene() : &world.persistentScene();
    engine::GameObject& ring = scene->createObject("DebugRing");
    Generate(ring, radiusA, radiusB, thickness, segments);
    engine::MeshRenderer& renderer = ring.addComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Shader> shader;
    // With no render system or no such shader, the error is logged and the ring is still returned,
    // its material built on a null shader.
    if (engine::RenderSystem* render = engine::renderOrNull()) shader = render->shaders().find("VertexLit");
    if (!shader) engine::log::error("RingPrimitive: the shader VertexLit is not available");
    auto material = std::make_shared<engine::Material>(shader);
    material->setColor(colour);
    renderer.setSharedMaterial(material);
    // The half turn takes (x, 0, z) to (x, 0, -z): the ring stays in its plane and its normals
    // point down.
    ring.transform().setLocalRotation(engine::Quat::angleAxis(180.0f, engine::Vec3::right()));
    return ring;
}

}  // namespace Game
