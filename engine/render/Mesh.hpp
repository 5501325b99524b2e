#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

// Triangle geometry: vertex positions with optional normals, texture
// coordinates and colours, and triangles as index triples in the order given.
//
// A triangle's front is the side from which its corners run clockwise (the
// left-handed rule): its face normal is cross(b - a, c - a). The per-vertex
// arrays other than the positions are either empty or one entry per vertex;
// an assignment that breaks this, or triangles that index past the vertices,
// is refused with an error log and the mesh stays as it was.
class Mesh : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh& other) = default;
    Mesh& operator=(const Mesh&) = delete;

    // The 10 x 10 unit plane in XZ facing up (+y): 11 x 11 vertices, 200
    // triangles, uv (0, 0) at the -x -z corner and (1, 1) at the +x +z corner.
    static std::shared_ptr<Mesh> createPlane();
    // A 1 x 1 quad in XY facing -z (towards a camera at the default pose).
    static std::shared_ptr<Mesh> createQuad();
    // A unit cube centred on the origin, 24 vertices (4 per face), faces outwards.
    static std::shared_ptr<Mesh> createCube();

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Index triples, in the order they were set.
    const std::vector<int>& triangles() const { return triangles_; }

    // False when refused: fewer vertices than the triangles reference, or
    // other vertex arrays of another length (clear them first or set them after).
    bool setVertices(std::vector<Vec3> vertices);
    // Each must be empty or have vertexCount() entries.
    bool setNormals(std::vector<Vec3> normals);
    bool setUV(std::vector<Vec2> uv);
    bool setColors(std::vector<Color> colors);
    // A multiple of 3 indices, each in [0, vertexCount()). Recalculates the
    // bounds, as a real mesh does on this assignment.
    bool setTriangles(std::vector<int> triangles);

    // Box of the vertices (a zero box at the origin when there are none).
    Bounds bounds() const { return bounds_; }
    void setBounds(Bounds bounds) { bounds_ = bounds; }
    void recalculateBounds();
    // Each vertex gets the normalised sum of the face normals of its
    // triangles, weighted by their areas; a vertex in no triangle gets zero.
    void recalculateNormals();

    // Removes every vertex array and the triangles.
    void clear();

private:
    bool perVertexSizeAccepted(std::size_t size, const char* what) const;

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace engine
