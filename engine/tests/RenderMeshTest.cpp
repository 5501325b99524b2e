/*
 * Checks the mesh container and the objects that draw it. A mesh takes vertices first and indices
 * after, refuses arrays that do not fit together, and derives normals and bounds from what it
 * holds. Normals follow the winding and are recalculated only on request, while bounds are also
 * refreshed when triangles are assigned. Later tests cover the built-in shapes, the objects made
 * from them, and mesh filters that clone a shared mesh when asked for their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitive.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderMesh : public testkit::EngineTest {
protected:
    RenderMesh() { engine.addModule(std::make_unique<RenderSystem>(engine)); }
};

// One triangle in the XY plane, corners in the given order.
std::shared_ptr<Mesh> triangle(std::vector<int> order) {
    auto mesh = std::make_shared<Mesh>();
    // Vertices have to come first: indices are checked against the current vertex count, so on an
    // empty mesh they would be refused.
    mesh->setVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    mesh->setTriangles(std::move(order));
    return mesh;
}

}  // namespace

TEST_F(RenderMesh, NormalsFollowTheWindingOfTheTriangles) {
    struct Case {
        std::vector<int> order;
        Vec3 normal;
    };
    // Clockwise seen from -z faces -z (towards a camera looking along +z).
    const Case cases[] = {{{0, 1, 2}, Vec3::back()}, {{1, 2, 0}, Vec3::back()}, {{0, 2, 1}, Vec3::forward()}};
    for (const Case& c : cases) {
        auto mesh = triangle(c.order);
        EXPECT_EQ(mesh->triangles(), c.order) << "the winding is kept as given";
        mesh->recalculateNormals();
        ASSERT_EQ(mesh->normals().size(), 3u);
        for (const Vec3& n : mesh->normals()) EXPECT_EQ(n, c.normal);
    }
}

TEST_F(RenderMesh, SharedVertexNormalsAreAreaWeighted) {
    // A big triangle facing -z and a small one facing +y share vertex 0.
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {0, 4, 0}, {4, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // Only vertex 0 is used by both triangles. The cross products are (0, 0, -16) and (0, 1, 0),
    // each twice its triangle's area long. Adding them before normalising gives the weighting, and
    // the common factor of two cancels out.
    mesh.setTriangles({0, 1, 2, 0, 4, 3});
    mesh.recalculateNormals();
    const Vec3 n = mesh.normals()[0];
    EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    // Areas 8 and 0.5: the sum (0, 1, -16) normalised.
    EXPECT_NEAR(n.z, -16.0f / std::sqrt(257.0f), 1e-5f);
    EXPECT_NEAR(n.y, 1.0f / std::sqrt(257.0f), 1e-5f);
}

TEST_F(RenderMesh, BoundsCoverTheVerticesAndFollowTriangleAssignments) {
    Mesh mesh;
    mesh.setVertices({{-1.0f, 2.0f, 0.0f}, {3.0f, -2.0f, 1.0f}, {0.0f, 0.0f, 5.0f}});
    EXPECT_EQ(mesh.bounds().size(), Vec3::zero()) << "setting vertices alone leaves the bounds";
    // Assigning triangles is what computes the bounds, per axis over all vertices: x runs from -1
    // to 3, y from -2 to 2 and z from 0 to 5.
    mesh.setTriangles({0, 1, 2});
    EXPECT_EQ(mesh.bounds().min(), Vec3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(mesh.bounds().max(), Vec3(3.0f, 2.0f, 5.0f));
    // Three vertices replace three, so the indices stay valid and the call is accepted. The bounds
    // still describe the old positions until they are recalculated.
    mesh.setVertices({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    mesh.recalculateBounds();
    EXPECT_EQ(mesh.bounds().center, Vec3(1.0f, 1.0f, 1.0f));
    // With no vertices left the result is a zero-size box, not one with inverted limits.
    mesh.clear();
    mesh.recalculateBounds();
    EXPECT_EQ(mesh.bounds().size(), Vec3::zero());
}

TEST_F(RenderMesh, InconsistentAssignmentsAreRefusedAndLeaveTheMeshAsItWas) {
    auto mesh = triangle({0, 1, 2});
    mesh->setName("Ring");
    EXPECT_FALSE(mesh->setTriangles({0, 1}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "multiple of 3"));
    // Three vertices allow indices 0 to 2, so 3 is just past the end. The negative index below is
    // refused as well.
    EXPECT_FALSE(mesh->setTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh->setTriangles({0, -1, 2}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "out of range"));
    EXPECT_FALSE(mesh->setVertices({{0, 0, 0}, {1, 1, 1}})) << "the triangles still reference vertex 2";
    // One uv for three vertices: the array has to match the vertex count. The logged message names
    // the mesh, which is why it was given a name above.
    EXPECT_FALSE(mesh->setUV({{0, 0}}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Mesh \"Ring\": the uv array"));
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(mesh->uv().empty());
}

TEST_F(RenderMesh, ThePlanePrimitiveIsATenByTenGridFacingUp) {
    auto plane = Mesh::createPlane();
    // Ten cells a side need 11 x 11 = 121 vertices, and 100 cells of two triangles with three
    // indices each make 600.
    EXPECT_EQ(plane->vertexCount(), 121);
    EXPECT_EQ(plane->triangles().size(), 600u);
    EXPECT_EQ(plane->bounds().size(), Vec3(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(plane->bounds().center, Vec3::zero());
    EXPECT_EQ(plane->uv().front(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(plane->vertices().front(), Vec3(-5.0f, 0.0f, -5.0f));
    EXPECT_EQ(plane->uv().back(), Vec2(1.0f, 1.0f));
    // The stored normals agree with the winding.
    Mesh check(*plane);
    check.recalculateNormals();
    for (const Vec3& n : check.normals()) EXPECT_EQ(n, Vec3::up());

    for (auto mesh : {Mesh::createQuad(), Mesh::createCube()}) {
        // Recalculates on a copy, so the stored normals stay available for comparison.
        Mesh recomputed(*mesh);
        recomputed.recalculateNormals();
        EXPECT_EQ(recomputed.normals(), mesh->normals()) << mesh->name() << " faces the way its normals say";
    }
}

TEST_F(RenderMesh, APrimitiveObjectDrawsItsMeshWhereItsTransformPutsIt) {
    GameObject& plane = createPrimitive(*scene, PrimitiveType::Plane);
    EXPECT_EQ(plane.name(), "Plane");
    plane.transform().setPosition({100.0f, 0.0f, 50.0f});
    // The grid spans 10 x 0 x 10, so this scale gives 20 x 0 x 30. The 0.1 has no effect on a flat
    // mesh.
    plane.transform().setLocalScale({2.0f, 0.1f, 3.0f});
    auto* renderer = plane.get<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), render().defaultMaterial());
    const Bounds box = renderer->bounds();
    EXPECT_EQ(box.center, Vec3(100.0f, 0.0f, 50.0f));
    EXPECT_EQ(box.size(), Vec3(20.0f, 0.0f, 30.0f));
    plane.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    // Bounds stay aligned with the world axes, so a quarter turn moves the 30 units of depth onto
    // x. They follow the transform without a frame being run.
    EXPECT_NEAR(renderer->bounds().size().x, 30.0f, 1e-4f);
}

TEST_F(RenderMesh, TheCreationHookSeesEveryPrimitiveWithItsKind) {
    std::vector<std::pair<std::string, PrimitiveType>> seen;
    // The hook runs inside createPrimitive(), once the object is complete. It holds `seen` by
    // reference, so no primitive may be created through it after this test body ends.
    render().onPrimitiveCreated = [&](GameObject& o, PrimitiveType type) {
        EXPECT_NE(o.get<MeshRenderer>(), nullptr) << "the renderer is in place first";
        seen.emplace_back(std::string(o.name()), type);
    };
    createPrimitive(*scene, PrimitiveType::Quad);
    createPrimitive(*scene, PrimitiveType::Cube);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("Quad"), PrimitiveType::Quad));
    EXPECT_EQ(seen[1].second, PrimitiveType::Cube);
}

TEST_F(RenderMesh, AFiltersOwnMeshIsACopyMadeOnFirstUse) {
    auto shared = Mesh::createQuad();
    auto& a = object("A").addComponent<MeshFilter>();
    auto& b = object("B").addComponent<MeshFilter>();
    a.setSharedMesh(shared);
    b.setSharedMesh(shared);
    // Asking for the filter's own mesh clones the shared one and keeps the clone, so this call is
    // not a plain read.
    std::shared_ptr<Mesh> own = a.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.mesh(), own);
    // Four vertices again, because the quad's triangles use all of them and a shorter array would
    // be refused. The other filter must still see the original corner at (0.5, 0.5, 0).
    own->setVertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(b.sharedMesh()->vertices()[3], Vec3(0.5f, 0.5f, 0.0f));
}
