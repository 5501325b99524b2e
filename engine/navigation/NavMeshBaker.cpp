/*
 * Turns source geometry into the compressed layers of a tiled navigation mesh. The settings are
 * first converted to whole cells and the bounds cut into tiles; then each triangle is classified
 * by slope and listed under the tiles it can touch, while volumes are reduced to convex
 * footprints. Worker threads run the Recast steps tile by tile, and the layers are gathered in
 * tile order after the threads have joined. The workers share the grid, triangle lists and volumes
 * without locks, so these must be complete before the first thread starts and stay unchanged until
 * the join.
 */
#include "engine/navigation/NavMeshBaker.hpp"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/navigation/NavigationInternals.hpp"

namespace engine {

namespace {

// Recast's messages of level error reach the engine log (from whichever
// worker baked the tile; the log is thread-safe).
class BakeContext final : public rcContext {
public:
    // The true turns on logging in the base class; without it doLog would not be called.
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            log::error(fmt::format("Navigation bake: {}", std::string_view(msg, static_cast<std::size_t>(len))));
    }
};

// Points of the convex hull of the footprint (x, z), counter-clockwise.
std::vector<Vec3> footprintHull(const std::vector<Vec3>& points) {
    std::vector<Vec3> p = points;
    // Sorting by x, then z, puts points with the same footprint side by side, which unique needs,
    // and gives the order in which the two hull passes below walk. Height is ignored, so of
    // several points above each other one survives.
    std::sort(p.begin(), p.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    p.erase(std::unique(p.begin(), p.end(), [](Vec3 a, Vec3 b) { return a.x == b.x && a.z == b.z; }), p.end());
    if (p.size() < 3) return p;
    // Positive when o, a, b turn left in the (x, z) plane. The passes drop a middle point at zero
    // too, so points on a straight edge disappear and a footprint that is one line ends with two
    // points.
    auto turn = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
        hull[k++] = p[i];
    }
    // The second pass walks back along the other side. Starting t at k + 1 protects the last point
    // of the first pass from being popped.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], p[i - 1]) <= 0.0f) --k;
        hull[k++] = p[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is a duplicate. A unit
    // square has k = 5 here and keeps 4 points.
    hull.resize(k - 1);
    return hull;
}

struct Volume {
    // Recast uses x and z of these points; the height range comes from ymin and ymax.
    std::vector<float> hull;  // x, y, z per point
    float ymin = 0.0f, ymax = 0.0f;
    // Bounds of the source, used to find the tiles the volume can touch.
    Vec3 min, max;
    unsigned char area = 0;
};

// Names a triangle by source and by index within that source; triAreaStart[source] + triangle
// finds its area in triAreas.
struct TriangleRef {
    std::uint32_t source = 0;
    std::uint32_t triangle = 0;
};

struct Grid {
    NavMeshBuildSettings build;
    Vec3 origin;
    float yMin = 0.0f, yMax = 0.0f;
    int tilesX = 0, tilesZ = 0;
    int border = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
    float tileWorld = 0.0f;
};

// Bakes one tile's layers into `out`.
void bakeTile(const Grid& g, int tx, int tz, const NavMeshSources& sources, const std::vector<unsigned char>& triAreas,
              const std::vector<std::size_t>& triAreaStart, const std::vector<TriangleRef>& tris,
              const std::vector<const Volume*>& volumes, std::vector<std::vector<std::uint8_t>>& out) {
    BakeContext ctx;
    const NavMeshBuildSettings& b = g.build;
    // The tile is voxelized with a border on every side, so erosion and filtering at its edge see
    // the neighbouring geometry. With tileSize 48 and border 6 the field is 60 cells wide and
    // starts 6 cells before the tile.
    const int size = b.tileSize + 2 * g.border;
    float bmin[3] = {g.origin.x + (static_cast<float>(tx * b.tileSize - g.border)) * b.cellSize, g.yMin,
                     g.origin.z + (static_cast<float>(tz * b.tileSize - g.border)) * b.cellSize};
    float bmax[3] = {bmin[0] + static_cast<float>(size) * b.cellSize, g.yMax,
                     bmin[2] + static_cast<float>(size) * b.cellSize};

    // Frees the Recast objects on every return path. A step that fails returns early and leaves
    // the tile without layers.
    struct Owned {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcHeightfieldLayerSet* lset = nullptr;
        ~Owned() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightfieldLayerSet(lset);
        }
    } o;
    o.hf = rcAllocHeightfield();
    if (!o.hf || !rcCreateHeightfield(&ctx, *o.hf, size, size, bmin, bmax, b.cellSize, b.cellHeight)) return;

    std::vector<float> verts;
    std::vector<unsigned char> areas;
    verts.reserve(tris.size() * 9);
    areas.reserve(tris.size());
    for (const TriangleRef& t : tris) {
        const NavMeshBuildSource& s = sources.sources[t.source];
        for (int k = 0; k < 3; ++k) {
            const Vec3 v = s.vertices[s.indices[t.triangle * 3 + static_cast<std::uint32_t>(k)]];
            verts.insert(verts.end(), {v.x, v.y, v.z});
        }
        areas.push_back(triAreas[triAreaStart[t.source] + t.triangle]);
    }
    // Faces with area 0 are rasterized as well, since they still block headroom and form walls.
    // Where span tops merge within walkableClimb cells, Recast keeps the higher area id, so a
    // walkable face wins over area 0.
    if (!areas.empty() &&
        !rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(areas.size()), *o.hf, g.walkableClimb))
        return;
    // The order matters: this filter can make spans walkable again on top of low steps, so it must
    // run before the two that remove ledges and spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, g.walkableClimb, *o.hf);
    rcFilterLedgeSpans(&ctx, g.walkableHeight, g.walkableClimb, *o.hf);
    rcFilterWalkableLowHeightSpans(&ctx, g.walkableHeight, *o.hf);

    o.chf = rcAllocCompactHeightfield();
    if (!o.chf || !rcBuildCompactHeightfield(&ctx, g.walkableHeight, g.walkableClimb, *o.hf, *o.chf)) return;
    rcFreeHeightField(o.hf);
    // Cleared because the destructor of Owned would otherwise free the heightfield a second time.
    o.hf = nullptr;
    if (!rcErodeWalkableArea(&ctx, g.walkableRadius, *o.chf)) return;
    // Marking after erosion changes just the cells within the footprint, with no extra agent
    // radius around it. Later volumes overwrite earlier ones, but Recast leaves null cells alone,
    // so a volume cannot make blocked ground walkable.
    for (const Volume* v : volumes)
        rcMarkConvexPolyArea(&ctx, v->hull.data(), static_cast<int>(v->hull.size() / 3), v->ymin, v->ymax, v->area,
                             *o.chf);

    o.lset = rcAllocHeightfieldLayerSet();
    if (!o.lset || !rcBuildHeightfieldLayers(&ctx, *o.chf, g.border, g.walkableHeight, *o.lset)) return;

    const int layerCount = std::min(o.lset->nlayers, b.maxLayersPerTile);
    if (o.lset->nlayers > b.maxLayersPerTile)
        log::warning(fmt::format("Navigation bake: tile ({}, {}) has {} walkable layers; only {} are kept.", tx, tz,
                                 o.lset->nlayers, b.maxLayersPerTile));
    for (int i = 0; i < layerCount; ++i) {
        const rcHeightfieldLayer& layer = o.lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        // With cellHeight 0.2 and the lowest surface at 0, the grid starts at -0.3. The surface
        // lies 1.5 cells up, rounds to 2 cells (0.1), and this shift of 0.1 brings it back to 0.
        header.bmin[1] -= b.cellHeight * 0.5f;
        header.bmax[1] -= b.cellHeight * 0.5f;
        // The header keeps these cell counts in single bytes. The border is already cut off, so it
        // is tileSize that must not exceed 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        const dtStatus status = dtBuildTileCacheLayer(&detail::layerCompressor(), &header, layer.heights, layer.areas,
                                                      layer.cons, &data, &dataSize);
        if (dtStatusFailed(status) || !data) continue;
        out.emplace_back(data, data + dataSize);
        // Detour allocated the buffer, so it has to go back through dtFree once copied.
        dtFree(data);
    }
}

}  // namespace

std::optional<NavMeshData> bakeNavMesh(const NavMeshSources& sources, NavMeshBuildSettings build,
                                       const NavMeshBakeOptions& options) {
    // Runs before the copy and the hash, so both describe the settings actually used for the bake.
    build.validate();
    NavMeshData data;
    data.build = build;
    data.sourceHash = sources.hash(build);

    Grid g;
    g.build = build;
    // Rounding goes against the agent: a height of 2.0 in cells of 0.3 needs 7 cells, a climb of
    // 0.4 allows 1, and a radius of 0.5 in cells of 0.2 takes 3.
    g.walkableHeight = static_cast<int>(std::ceil(build.agentHeight / build.cellHeight));
    g.walkableClimb = static_cast<int>(std::floor(build.agentMaxClimb / build.cellHeight));
    g.walkableRadius = static_cast<int>(std::ceil(build.agentRadius / build.cellSize));
    g.border = g.walkableRadius + 3;
    g.tileWorld = data.tileWorldSize();

    Vec3 lo, hi;
    sources.bounds(lo, hi);
    // Voxel heights start on the world's cell-height grid, shifted by half a
    // cell: a surface at a multiple of cellHeight then rounds up to the
    // middle of its voxel whatever the float noise, and the layers are
    // lowered by that half cell, so the mesh lies at the surface (within half
    // a cell for other heights). A margin keeps faces on the bounds inside.
    lo.y = (std::floor(lo.y / build.cellHeight) - 1.5f) * build.cellHeight;
    hi.y += build.agentHeight;
    data.boundsMin = lo;
    data.boundsMax = hi;
    g.origin = lo;
    g.yMin = lo.y;
    g.yMax = hi.y;
    const float width = hi.x - lo.x, depth = hi.z - lo.z;
    // The negated comparison also catches NaN, which fails every ordering test, as well as
    // inverted bounds.
    if (!(width >= 0.0f && depth >= 0.0f) || !std::isfinite(width) || !std::isfinite(depth)) {
        log::error("Navigation bake: the geometry's bounds are not finite; nothing is baked.");
        return std::nullopt;
    }
    g.tilesX = std::max(1, static_cast<int>(std::ceil(width / g.tileWorld)));
    g.tilesZ = std::max(1, static_cast<int>(std::ceil(depth / g.tileWorld)));
    // Multiplied as long long so the test itself cannot overflow; the plain int products of the
    // tile counts further down rely on this limit.
    if (static_cast<long long>(g.tilesX) * g.tilesZ > (1 << 20)) {
        log::error(
            fmt::format("Navigation bake: {} x {} tiles are too many; use larger tiles or cells.", g.tilesX, g.tilesZ));
        return std::nullopt;
    }
    data.tilesX = g.tilesX;
    data.tilesZ = g.tilesZ;

    // Per triangle its Recast area: the source's area for faces the agent can
    // stand on, the null area (solid, not walkable) for the rest.
    const float walkableCos = std::cos(build.agentMaxSlope / 180.0f * std::numbers::pi_v<float>);
    std::vector<unsigned char> triAreas;
    std::vector<std::size_t> triAreaStart(sources.sources.size(), 0);
    std::vector<std::vector<TriangleRef>> tileTris(static_cast<std::size_t>(g.tilesX * g.tilesZ));
    std::vector<Volume> volumes;
    const float borderWorld = static_cast<float>(g.border) * build.cellSize;
    // Widens the box by the border, because a tile also voxelizes that strip of its neighbours.
    // With tiles of 12 and a border of 1, a triangle from x = 11.5 to 11.8 past the origin goes to
    // tiles 0 and 1.
    auto tileRange = [&](Vec3 mn, Vec3 mx, int& x0, int& x1, int& z0, int& z1) {
        x0 = std::clamp(static_cast<int>(std::floor((mn.x - borderWorld - g.origin.x) / g.tileWorld)), 0, g.tilesX - 1);
        x1 = std::clamp(static_cast<int>(std::floor((mx.x + borderWorld - g.origin.x) / g.tileWorld)), 0, g.tilesX - 1);
        z0 = std::clamp(static_cast<int>(std::floor((mn.z - borderWorld - g.origin.z) / g.tileWorld)), 0, g.tilesZ - 1);
        z1 = std::clamp(static_cast<int>(std::floor((mx.z + borderWorld - g.origin.z) / g.tileWorld)), 0, g.tilesZ - 1);
    };
    bool anyWalkable = false;
    for (std::size_t si = 0; si < sources.sources.size(); ++si) {
        const NavMeshBuildSource& s = sources.sources[si];
        if (s.kind == NavMeshBuildSource::Kind::Volume) {
            Volume v;
            for (Vec3 p : footprintHull(s.vertices)) v.hull.insert(v.hull.end(), {p.x, p.y, p.z});
            // Fewer than three hull points enclose no area, so the volume is dropped.
            if (v.hull.size() < 9) continue;
            // Reaches down by the climb height so that floor slightly below the volume's base is
            // marked too.
            v.ymin = s.boundsMin.y - build.agentMaxClimb;
            v.ymax = s.boundsMax.y;
            v.min = s.boundsMin;
            v.max = s.boundsMax;
            v.area = detail::recastArea(s.area);
            volumes.push_back(std::move(v));
            continue;
        }
        triAreaStart[si] = triAreas.size();
        const unsigned char area = detail::recastArea(s.area);
        for (std::size_t t = 0; t < s.triangleCount(); ++t) {
            const Vec3 a = s.vertices[s.indices[t * 3]], bb = s.vertices[s.indices[t * 3 + 1]],
                       c = s.vertices[s.indices[t * 3 + 2]];
            const Vec3 n = cross(bb - a, c - a);
            const float len = n.magnitude();
            // The length test comes first, so a degenerate triangle is not walkable and never
            // divides by zero. Faces pointing down have a negative n.y and fail for slopes up to
            // 90 degrees.
            const bool walkable = len > 0.0f && n.y / len >= walkableCos;
            triAreas.push_back(walkable ? area : 0);
            anyWalkable |= walkable && area != 0;
            int x0, x1, z0, z1;
            tileRange(min(min(a, bb), c), max(max(a, bb), c), x0, x1, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    tileTris[static_cast<std::size_t>(z * g.tilesX + x)].push_back(
                        {static_cast<std::uint32_t>(si), static_cast<std::uint32_t>(t)});
        }
    }
    if (!anyWalkable) {
        log::warning("Navigation bake: the sources have no walkable surface; the mesh is empty.");
        // Still a valid result, with bounds, hash and tile counts but no layers; nullopt is kept
        // for bakes that were refused.
        return data;
    }

    // Tiles bake independently; each worker takes the next tile and writes
    // only that tile's slot, so the result does not depend on the threads.
    const int tileCount = g.tilesX * g.tilesZ;
    std::vector<std::vector<std::vector<std::uint8_t>>> results(static_cast<std::size_t>(tileCount));
    std::atomic<int> next{0};
    auto worker = [&] {
        std::vector<const Volume*> tileVolumes;
        for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
            // Reverses the index z * tilesX + x used for tileTris: with 4 tiles per row, tile 6 is
            // (2, 1).
            const int tx = i % g.tilesX, tz = i / g.tilesX;
            const float x0 = g.origin.x + static_cast<float>(tx) * g.tileWorld - borderWorld;
            const float z0 = g.origin.z + static_cast<float>(tz) * g.tileWorld - borderWorld;
            const float x1 = x0 + g.tileWorld + 2.0f * borderWorld, z1 = z0 + g.tileWorld + 2.0f * borderWorld;
            tileVolumes.clear();
            for (const Volume& v : volumes)
                if (v.max.x >= x0 && v.min.x <= x1 && v.max.z >= z0 && v.min.z <= z1) tileVolumes.push_back(&v);
            const auto& tris = tileTris[static_cast<std::size_t>(i)];
            // Volumes only relabel surface, so a tile without triangles has nothing to bake.
            if (tris.empty()) continue;
            bakeTile(g, tx, tz, sources, triAreas, triAreaStart, tris, tileVolumes,
                     results[static_cast<std::size_t>(i)]);
        }
    };
    // hardware_concurrency may return 0, hence the minimum of 1. The cap of 16 applies to the
    // automatic choice, not to a count given in the options.
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::min(16u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::clamp(threads, 1, std::max(1, tileCount));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    for (auto& tile : results)
        for (auto& layer : tile) data.layers.push_back(std::move(layer));
    return data;
}

}  // namespace engine
