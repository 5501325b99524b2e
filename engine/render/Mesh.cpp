/*
 * Checks and stores mesh data, derives bounds and normals from it, and builds the plane, quad and
 * cube. Each setter validates its whole argument before moving it in, so a refused call leaves the
 * mesh untouched. Because the checks compare against the vertices already stored, positions go in
 * first, then the per-vertex arrays and the triangles; the three builders follow that order.
 * Setting triangles also refreshes the bounds.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

// Size 0 is accepted because an empty array means the mesh has no such attribute; this is also how
// a caller removes one.
bool Mesh::perVertexSizeAccepted(std::size_t size, const char* what) const {
    if (size == 0 || size == vertices_.size()) return true;
    log::error(std::string("Mesh \"") + name_ + "\": " + what + " needs one entry per vertex (" +
               std::to_string(vertices_.size()) + "), got " + std::to_string(size) + ".");
    return false;
}

bool Mesh::setVertices(std::vector<Vec3> vertices) {
    // Stays -1 without triangles, so any vertex count, even 0, passes the next check.
    int highest = -1;
    for (int i : triangles_) highest = std::max(highest, i);
    // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a huge
    // number and refuse every array.
    if (highest >= static_cast<int>(vertices.size())) {
        log::error("Mesh \"" + name_ + "\": the vertex array has fewer vertices than the triangles reference.");
        return false;
    }
    // To change the vertex count, the filled arrays have to be emptied first: with 4 normals
    // stored, 6 new positions are refused, while 4 new ones pass.
    for (std::size_t other : {normals_.size(), uv_.size(), colors_.size()}) {
        if (other != 0 && other != vertices.size()) {
            log::error("Mesh \"" + name_ + "\": the new vertex count " + std::to_string(vertices.size()) +
                       " does not match the other vertex arrays.");
            return false;
        }
    }
    // The bounds are not touched here; they describe the old positions until setTriangles or
    // recalculateBounds runs.
    vertices_ = std::move(vertices);
    return true;
}

bool Mesh::setNormals(std::vector<Vec3> normals) {
    if (!perVertexSizeAccepted(normals.size(), "the normal array")) return false;
    normals_ = std::move(normals);
    return true;
}

bool Mesh::setUV(std::vector<Vec2> uv) {
    if (!perVertexSizeAccepted(uv.size(), "the uv array")) return false;
    uv_ = std::move(uv);
    return true;
}

bool Mesh::setColors(std::vector<Color> colors) {
    if (!perVertexSizeAccepted(colors.size(), "the colour array")) return false;
    colors_ = std::move(colors);
    return true;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
    // An empty list passes this and the range check, and so removes all triangles.
    if (triangles.size() % 3 != 0) {
        log::error("Mesh \"" + name_ + "\": the number of triangle indices must be a multiple of 3, got " +
                   std::to_string(triangles.size()) + ".");
        return false;
    }
    const int count = vertexCount();
    // recalculateNormals indexes the vertices without a check of its own and relies on this one.
    if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
        log::error("Mesh \"" + name_ + "\": some triangle indices reference vertices out of range.");
        return false;
    }
    triangles_ = std::move(triangles);
    recalculateBounds();
    return true;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = min(lo, v);
        hi = max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

// Adds each triangle's face vector to its three corners and normalises at the end, so vertices
// shared between triangles come out smooth. Vertices duplicated at one position are summed
// separately and keep a hard edge, as on the cube. Replaces any normals set before.
void Mesh::recalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3::zero());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int ia = triangles_[t], ib = triangles_[t + 1], ic = triangles_[t + 2];
        const Vec3 a = vertices_[ia], b = vertices_[ib], c = vertices_[ic];
        // The cross product's length is twice the area: the area weighting comes free.
        const Vec3 face = cross(b - a, c - a);
        sums[ia] += face;
        sums[ib] += face;
        sums[ic] += face;
    }
    for (Vec3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
}

std::shared_ptr<Mesh> Mesh::createPlane() {
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Plane");
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    for (int row = 0; row <= kCells; ++row) {      // along z
        for (int col = 0; col <= kCells; ++col) {  // along x
            const float u = static_cast<float>(col) / kCells;
            const float v = static_cast<float>(row) / kCells;
            // Shifts the grid to be centred on the origin: column 3 has u = 0.3 and x = 0.3 * 10 -
            // 5 = -2.
            vertices.emplace_back(u * kSize - kSize / 2.0f, 0.0f, v * kSize - kSize / 2.0f);
            normals.push_back(Vec3::up());
            uv.emplace_back(u, v);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(kCells * kCells * 6);
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            // A row holds 11 vertices, one more than its cells, so the next row is 11 indices
            // further. The first cell has a = 0, b = 11, c = 1, d = 12 and gives the triangles (0,
            // 11, 1) and (1, 11, 12).
            const int a = row * (kCells + 1) + col;  // -x -z corner of the cell
            const int b = a + kCells + 1;            // -x +z
            const int c = a + 1;                     // +x -z
            const int d = b + 1;                     // +x +z
            // Clockwise seen from above, so the faces point up.
            triangles.insert(triangles.end(), {a, b, c, c, b, d});
        }
    }
    // Positions come first: the normals and uv are measured against them, and the triangle indices
    // must fall inside them.
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::createQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Quad");
    mesh->setVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    mesh->setNormals({Vec3::back(), Vec3::back(), Vec3::back(), Vec3::back()});
    mesh->setUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Clockwise seen from -z.
    mesh->setTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::createCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Cube");
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    // Each face: its outward normal and two axes spanning it with
    // cross(v, u) = normal, so the corner order below runs clockwise from outside.
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {Vec3::back(), Vec3::right(), Vec3::up()},    {Vec3::forward(), Vec3::left(), Vec3::up()},
        {Vec3::right(), Vec3::forward(), Vec3::up()}, {Vec3::left(), Vec3::back(), Vec3::up()},
        {Vec3::up(), Vec3::right(), Vec3::forward()}, {Vec3::down(), Vec3::right(), Vec3::back()},
    };
    for (const Face& f : faces) {
        // Index of this face's first corner: 0, 4, 8 and so on. Corners are not shared between
        // faces, since each face needs its own normal and uv.
        const int base = static_cast<int>(vertices.size());
        const Vec3 centre = f.normal * 0.5f;
        // Corners in the order (-u -v), (+u -v), (-u +v), (+u +v), matching the uv below. The
        // first face starts at (-0.5, -0.5, -0.5).
        vertices.push_back(centre - f.u * 0.5f - f.v * 0.5f);
        vertices.push_back(centre + f.u * 0.5f - f.v * 0.5f);
        vertices.push_back(centre - f.u * 0.5f + f.v * 0.5f);
        vertices.push_back(centre + f.u * 0.5f + f.v * 0.5f);
        for (int i = 0; i < 4; ++i) normals.push_back(f.normal);
        uv.insert(uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
        // The second face, with base 4, gives (4, 6, 5) and (6, 7, 5).
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine
