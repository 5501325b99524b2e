#pragma once
#include "engine/math/Color.hpp"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace Game {

// A flat elliptic ring mesh for debugging (the third-person camera shows one
// around its target).
class RingPrimitive {
public:
    // A new object "DebugRing" in the active scene with the ring mesh and a
    // material of the shader "VertexLit" in `colour`, turned 180 degrees about x.
    static engine::GameObject& Create(float radiusA, float radiusB, float thickness, int segments,
                                      engine::Color colour);
    // Rebuilds the ring mesh of the object's mesh filter (adding filter and mesh when missing).
    static void Generate(engine::GameObject& object, float radiusA, float radiusB, float thickness, int segments);
    // Fills `mesh` with the ring in the horizontal plane: radii and thickness
    // limited to [0, 100], segments to [3, 100]; per segment i (angle
    // 360 * i / segments) an outer vertex (radiusA sin, 0, radiusB cos) at
    // index 2i and an inner one with each radius reduced by the thickness at
    // 2i + 1; two triangles per segment facing up, the last closing back to
    // the first pair; normals up; texture coordinates on the unit disc.
    static void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments);
};

}  // namespace Game
