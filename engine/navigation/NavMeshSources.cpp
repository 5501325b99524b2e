/*
 * Turns the static colliders of a scene, or boxes and triangles handed over directly, into
 * world-space triangle lists for a bake. fromScene() walks the roots with addTree(), which offers
 * the colliders it meets to addCollider(); that picks area and kind from the nearest modifier or
 * the layer, then builds the shape. A source gets its bounds before it joins `sources`, because
 * bounds() merges only those stored boxes. hash() reads the same list in order, so the order of
 * adding is part of the fingerprint.
 */
#include "engine/navigation/NavMeshSources.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/navigation/NavMeshHash.hpp"
#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

namespace {

void computeBounds(NavMeshBuildSource& s) {
    if (s.vertices.empty()) return;
    Vec3 lo = s.vertices.front(), hi = s.vertices.front();
    for (Vec3 v : s.vertices) {
        lo = min(lo, v);
        hi = max(hi, v);
    }
    s.boundsMin = lo;
    s.boundsMax = hi;
}

// Appends triangle (a, b, c) turned so that its normal cross(b - a, c - a)
// points away from `inside`.
void outwardTriangle(NavMeshBuildSource& s, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 inside) {
    const Vec3 va = s.vertices[a], vb = s.vertices[b], vc = s.vertices[c];
    const Vec3 n = cross(vb - va, vc - va);
    const Vec3 centroid = (va + vb + vc) / 3.0f;
    // A negative dot product means the normal faces `inside`; swapping two corners reverses it.
    if (dot(n, centroid - inside) < 0.0f) std::swap(b, c);
    s.indices.insert(s.indices.end(), {a, b, c});
}

// Latitude-longitude surface of a sphere of `radius` at `center`, or of a
// capsule when `halfSegment` > 0 (the upper half shifted along +axis, the
// lower along -axis).
void addRoundShape(NavMeshBuildSource& s, Vec3 center, Quat rotation, float radius, float halfSegment, int axis) {
    // A sphere gets 9 rings of 12 vertices (108) and 8 strips of 24 triangles (192); a capsule
    // gets one more ring and strip (120 and 216). A pole is a ring of 12 nearly equal points, so
    // half of the triangles beside it have almost no area.
    constexpr int kRings = 8;      // from pole to pole
    constexpr int kSegments = 12;  // around
    // The local frame: `up` along the capsule's axis.
    Vec3 up{}, side1{}, side2{};
    up[axis] = 1.0f;
    // The modulo picks the two other axes: axis 1 (y) gives z and x, axis 2 (z) gives x and y.
    side1[(axis + 1) % 3] = 1.0f;
    side2[(axis + 2) % 3] = 1.0f;
    up = rotation * up;
    side1 = rotation * side1;
    side2 = rotation * side2;
    const std::uint32_t first = static_cast<std::uint32_t>(s.vertices.size());
    for (int ring = 0; ring <= kRings; ++ring) {
        const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;  // 0 at the top pole
        const float y = std::cos(theta);
        const float r = std::sin(theta);
        const float shift = ring <= kRings / 2 ? halfSegment : -halfSegment;
        for (int seg = 0; seg < kSegments; ++seg) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(seg) / kSegments;
            const Vec3 dir = up * y + side1 * (r * std::cos(phi)) + side2 * (r * std::sin(phi));
            s.vertices.push_back(center + up * shift + dir * radius);
        }
    }
    // With a segment, the equator ring sits on the upper half; add the ring
    // again on the lower half so the side of the capsule is closed.
    std::vector<std::uint32_t> ringStart(kRings + 2);
    for (int ring = 0; ring <= kRings; ++ring) ringStart[ring] = first + static_cast<std::uint32_t>(ring * kSegments);
    // Nearest point on the capsule's inner segment, from which faces must point away: on a cap it
    // is the cap's centre, on the side the point at the same height. With halfSegment 0 it is the
    // sphere's centre.
    const auto inside = [&](Vec3 p) {
        const float along = std::clamp(dot(p - center, up), -halfSegment, halfSegment);
        return center + up * along;
    };
    // Closes the band between two rings with two triangles per segment, split along the diagonal
    // a-d. The modulo joins segment 11 back to segment 0. Both triangles use the diagonal's
    // midpoint to find their inner point.
    auto quadStrip = [&](std::uint32_t top, std::uint32_t bottom) {
        for (int seg = 0; seg < kSegments; ++seg) {
            const std::uint32_t a = top + static_cast<std::uint32_t>(seg);
            const std::uint32_t b = top + static_cast<std::uint32_t>((seg + 1) % kSegments);
            const std::uint32_t c = bottom + static_cast<std::uint32_t>(seg);
            const std::uint32_t d = bottom + static_cast<std::uint32_t>((seg + 1) % kSegments);
            const Vec3 mid = (s.vertices[a] + s.vertices[d]) * 0.5f;
            outwardTriangle(s, a, b, d, inside(mid));
            outwardTriangle(s, a, d, c, inside(mid));
        }
    };
    for (int ring = 0; ring < kRings; ++ring) {
        // Without the extra ring the strip below the equator would run from the upper half
        // straight to ring 5 on the lower half, slanting the capsule's side inwards. With
        // halfSegment 1 the copy lies 2 below the original.
        if (ring == kRings / 2 && halfSegment > 0.0f) {
            // The equator: the upper copy at ring kRings/2, a lower copy.
            const std::uint32_t lower = static_cast<std::uint32_t>(s.vertices.size());
            for (int seg = 0; seg < kSegments; ++seg)
                s.vertices.push_back(s.vertices[ringStart[ring] + static_cast<std::uint32_t>(seg)] -
                                     up * (2.0f * halfSegment));
            quadStrip(ringStart[ring], lower);
            quadStrip(lower, ringStart[ring + 1]);
            continue;
        }
        quadStrip(ringStart[ring], ringStart[ring + 1]);
    }
}

// The nearest enabled modifier that applies to the collider's object.
const NavMeshModifier* modifierFor(const GameObject& object) {
    // Walks from the object up to its root; with several modifiers on one object the first in
    // component order wins. A disabled one, or one above without affectsChildren, is passed over
    // and the search goes on upwards.
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* m = dynamic_cast<const NavMeshModifier*>(component.get());
            if (m && m->enabled() && (o == &object || m->affectsChildren)) return m;
        }
    }
    return nullptr;
}

// Maps an unusable index to the walkable area: with 3 areas defined, 2 stays 2, while 3 and -1
// become kWalkableArea.
int clampArea(int area, const NavigationSettings& settings) {
    const int count = std::min(static_cast<int>(settings.areas.size()), NavigationSettings::kMaxAreas);
    return area >= 0 && area < count ? area : NavigationSettings::kWalkableArea;
}

}  // namespace

NavMeshSources NavMeshSources::fromScene(const Scene& scene, const NavigationSettings& settings) {
    NavMeshSources out;
    for (const auto& root : scene.roots()) out.addTree(*root, settings);
    return out;
}

namespace {
// Active itself and every ancestor: what the scene shows once built (a scene
// being built is not active in the hierarchy yet, but bakes the same).
bool activeChain(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}
}  // namespace

void NavMeshSources::addTree(const GameObject& root, const NavigationSettings& settings) {
    // An inactive object ends the walk for its whole subtree. Parents above `root` are checked in
    // addCollider(), through activeChain().
    if (!root.activeSelf()) return;
    for (const auto& component : root.components())
        if (auto* collider = dynamic_cast<const Collider*>(component.get())) addCollider(*collider, settings);
    for (const auto& child : root.children()) addTree(*child, settings);
}

bool NavMeshSources::addCollider(const Collider& collider, const NavigationSettings& settings) {
    if (!collider.enabled() || collider.isBeingDestroyed() || !activeChain(collider.gameObject()) ||
        collider.attachedRigidbody())
        return false;
    const GameObject& object = collider.gameObject();
    const NavMeshModifier* modifier = modifierFor(object);
    if (modifier && modifier->ignoreFromBuild) return false;
    // A modifier without overrideArea still counts: it admits a trigger and its volume flag holds,
    // but the area then has to come from the layer.
    const bool byModifier = modifier && modifier->overrideArea;
    if (collider.isTrigger() && !modifier) return false;

    // The mask keeps the shift within 0 to 31, since shifting a 32-bit value by 32 or more is
    // undefined; layer 33 would use bit 1.
    const std::uint32_t layerBit = 1u << (static_cast<unsigned>(object.layer()) & 31u);
    int area = 0;
    // The modifier's area goes before the layers, and walkable before obstacle, so a layer in both
    // masks counts as walkable.
    if (byModifier) area = clampArea(modifier->area, settings);
    else if (settings.walkableLayers & layerBit) area = NavigationSettings::kWalkableArea;
    else if (settings.obstacleLayers & layerBit) area = NavigationSettings::kNotWalkableArea;
    else return false;
    const auto kind = (modifier && (modifier->volume || collider.isTrigger())) ? NavMeshBuildSource::Kind::Volume
                                                                               : NavMeshBuildSource::Kind::Surface;

    const ColliderShape shape = collider.shape();
    const PlacedShape placed = collider.placed(shape);
    const ScaledDimensions dims = scaledDimensions(shape, placed.scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            addBox(placed.position, dims.halfExtents, placed.rotation, area, kind);
            return true;
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            NavMeshBuildSource s;
            s.kind = kind;
            s.area = area;
            addRoundShape(s, placed.position, placed.rotation, dims.radius, dims.halfSegment,
                          shape.kind == ColliderShape::Kind::Capsule ? std::clamp(shape.axis, 0, 2) : 1);
            computeBounds(s);
            sources.push_back(std::move(s));
            return true;
        }
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::ConvexMesh: {
            if (!shape.mesh || !shape.mesh->valid()) return false;
            const Transform& t = collider.transform();
            std::vector<Vec3> vertices;
            vertices.reserve(shape.mesh->vertices.size());
            for (Vec3 v : shape.mesh->vertices) vertices.push_back(t.transformPoint(v));
            std::vector<std::uint32_t> indices = shape.mesh->indices;
            // A mirrored object turns its faces inside out; keep them facing out.
            const Vec3 s = t.lossyScale();
            // A negative product means an odd number of mirrored axes: (-1, 1, 1) gives -1 and
            // flips, while (-1, -1, 1) gives 1 and is only a half turn, which keeps the faces as
            // they are.
            if (s.x * s.y * s.z < 0.0f)
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
            addTriangles(std::move(vertices), std::move(indices), area, kind);
            return true;
        }
        case ColliderShape::Kind::None: break;
    }
    return false;
}

void NavMeshSources::addBox(Vec3 center, Vec3 halfExtents, Quat rotation, int area, NavMeshBuildSource::Kind kind) {
    NavMeshBuildSource s;
    s.kind = kind;
    s.area = area;
    // Corner i has the signs (bit 0: x, bit 1: y, bit 2: z).
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                         (i & 4) ? halfExtents.z : -halfExtents.z};
        s.vertices.push_back(center + rotation * local);
    }
    // Each face: the four corners whose bit `axis` is `side`, as a quad.
    for (int axis = 0; axis < 3; ++axis) {
        // With axis 0 the bits are 1, 2 and 4, and side 1 gives corners 1, 3, 7 and 5, the ones at
        // +x in order round the face. That order makes a-c a diagonal, so the two triangles cover
        // the quad without overlapping.
        const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t base = side ? static_cast<std::uint32_t>(bit) : 0u;
            const std::uint32_t a = base, b = base + static_cast<std::uint32_t>(u),
                                c = base + static_cast<std::uint32_t>(u + v), d = base + static_cast<std::uint32_t>(v);
            outwardTriangle(s, a, b, c, center);
            outwardTriangle(s, a, c, d, center);
        }
    }
    computeBounds(s);
    sources.push_back(std::move(s));
}

void NavMeshSources::addTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, int area,
                                  NavMeshBuildSource::Kind kind) {
    NavMeshBuildSource s;
    s.kind = kind;
    s.area = area;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    // Drops one or two indices left after the last whole triangle: 8 / 3 * 3 is 6.
    s.indices.resize(s.indices.size() / 3 * 3);
    const auto count = static_cast<std::uint32_t>(s.vertices.size());
    // One index out of range discards the entire list, and the next line then adds no source, so
    // stored triangles keep to the promised index range.
    if (std::any_of(s.indices.begin(), s.indices.end(), [&](std::uint32_t i) { return i >= count; })) s.indices.clear();
    if (s.indices.empty()) return;
    computeBounds(s);
    sources.push_back(std::move(s));
}

std::size_t NavMeshSources::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : sources) n += s.triangleCount();
    return n;
}

void NavMeshSources::bounds(Vec3& lo, Vec3& hi) const {
    lo = hi = Vec3::zero();
    bool first = true;
    for (const auto& s : sources) {
        // Volumes are not solid and do not widen the box; with nothing but volumes both corners
        // stay zero.
        if (s.kind != NavMeshBuildSource::Kind::Surface) continue;
        // The first box replaces the zero start value. Merging with it would pull the origin in,
        // so a floor from x 10 to 20 would give 0 to 20.
        lo = first ? s.boundsMin : min(lo, s.boundsMin);
        hi = first ? s.boundsMax : max(hi, s.boundsMax);
        first = false;
    }
}

std::uint64_t NavMeshSources::hash(const NavMeshBuildSettings& build) const {
    NavMeshHash h;
    NavMeshBuildSettings::visitBakeValues(build, [&h](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) h.f32(value);
        else h.i32(value);
    });
    h.u64(sources.size());
    for (const auto& s : sources) {
        h.u32(static_cast<std::uint32_t>(s.kind));
        h.i32(s.area);
        // The counts mark where one list ends and the next begins; without them the same run of
        // values, split differently, could give the same hash.
        h.u64(s.vertices.size());
        for (Vec3 v : s.vertices) h.vec3(v);
        h.u64(s.indices.size());
        for (std::uint32_t i : s.indices) h.u32(i);
    }
    return h.value();
}

}  // namespace engine
