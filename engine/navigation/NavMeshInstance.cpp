// A loaded navigation mesh: the tile cache, the Detour mesh and its query.
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/navigation/NavigationInternals.hpp"

namespace engine::detail {

namespace {

// Scratch memory for one tile build: handed out in order, taken back whole at
// the start of the next build. Requests beyond the buffer go to the heap and
// are freed then too; the buffer grows to fit the largest build seen.
class ScratchAllocator final : public dtTileCacheAlloc {
public:
    ~ScratchAllocator() override {
        releaseOverflow();
        dtFree(buffer_);
    }
    // Invalidates everything alloc handed out since the last reset. If the heap had to help, the
    // buffer is replaced by one that would have held it all: 1 MiB plus 300 KiB of overflow
    // becomes 1324 KiB.
    void reset() override {
        if (overflowBytes_ > 0) {
            // Taken first, because releaseOverflow sets overflowBytes_ to zero.
            const std::size_t wanted = capacity_ + overflowBytes_;
            releaseOverflow();
            dtFree(buffer_);
            capacity_ = wanted;
            buffer_ = static_cast<unsigned char*>(dtAlloc(capacity_, DT_ALLOC_PERM));
        }
        top_ = 0;
    }
    void* alloc(const size_t size) override {
        // Rounds up to a multiple of 16 to keep each block in the buffer aligned: 20 becomes 32,
        // 32 stays 32.
        const std::size_t aligned = (size + 15) & ~std::size_t(15);
        if (!buffer_) {
            // The buffer is made on first use with at least 1 MiB. This also retries when the
            // allocation in reset gave null, then with the larger capacity already recorded.
            capacity_ = std::max<std::size_t>(capacity_, 1 << 20);
            buffer_ = static_cast<unsigned char*>(dtAlloc(capacity_, DT_ALLOC_PERM));
        }
        if (buffer_ && top_ + aligned <= capacity_) {
            void* p = buffer_ + top_;
            top_ += aligned;
            return p;
        }
        // The buffer cannot be enlarged here, since blocks already handed out point into it. The
        // block goes to the heap and is counted, so that reset can grow the buffer.
        void* p = dtAlloc(aligned, DT_ALLOC_TEMP);
        if (p) {
            overflow_.push_back(p);
            overflowBytes_ += aligned;
        }
        return p;
    }
    // Does nothing on purpose: single blocks stay valid until reset or destruction.
    void free(void*) override {}

private:
    void releaseOverflow() {
        for (void* p : overflow_) dtFree(p);
        overflow_.clear();
        overflowBytes_ = 0;
    }
    unsigned char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    // Offset of the next free byte in buffer_; at most capacity_.
    std::size_t top_ = 0;
    std::vector<void*> overflow_;
    std::size_t overflowBytes_ = 0;
};

// Gives each rebuilt polygon the flag of its area, and refuses tiles with
// more polygons than a polygon reference can number.
class AreaFlags final : public dtTileCacheMeshProcess {
public:
    // Must be set before the first tile is built, as create does; at 0 any tile with polygons
    // would be refused.
    int maxPolys = 0;
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        if (params->polyCount > maxPolys) {
            log::error(fmt::format(
                "Navigation: tile ({}, {}) has {} polygons, more than the {} a tile can hold; it is left out.",
                params->tileX, params->tileY, params->polyCount, maxPolys));
            // Detour makes no tile from zero polygons, so buildNavMeshTile fails and create counts
            // the tile as a hole.
            params->polyCount = 0;
            return;
        }
        for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyFlagsOfArea(polyAreas[i]);
    }
};

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up, and is exact for the powers of two that nextPow2 returns: 16 gives 4.
int log2Int(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}

}  // namespace

// The tile cache keeps raw pointers to both members, so they need a fixed address and must outlive
// it. The destructor frees the cache in its body, before the members of the instance go.
struct NavMeshInstance::Parts {
    ScratchAllocator alloc;
    AreaFlags process;
};

// Frees the query before the mesh it reads. This also runs when create gives up halfway; Detour's
// free functions accept null.
NavMeshInstance::~NavMeshInstance() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

// Sets up the mesh, then the tile cache, adds and builds the layers, and last makes the query. A
// failure returns null with the reason in `error`, and the half-made instance cleans up after
// itself.
std::unique_ptr<NavMeshInstance> NavMeshInstance::create(std::shared_ptr<const NavMeshData> data,
                                                         const NavigationSettings& settings, int id,
                                                         std::string& error) {
    if (!data) {
        error = "no data";
        return nullptr;
    }
    std::unique_ptr<NavMeshInstance> inst(new NavMeshInstance);
    inst->id_ = id;
    inst->data_ = std::move(data);
    inst->parts_ = std::make_unique<Parts>();
    const NavMeshData& d = *inst->data_;
    const NavMeshBuildSettings& b = d.build;

    // Polygon references have 22 bits for the tile and the polygon in it.
    const int tileSlots = nextPow2(std::max<int>(1, static_cast<int>(d.layers.size())));
    // Tile and polygon share the 22 bits. 300 layers take 512 slots, or 9 bits, leaving 13 bits
    // and 8192 polygons a tile; 10 layers take 4 bits, and the 18 left are capped at 16. Above
    // 65536 layers fewer than 6 bits remain and create refuses.
    const int tileBits = log2Int(tileSlots);
    const int polyBits = std::min(16, 22 - tileBits);
    if (polyBits < 6) {
        error = fmt::format("{} tile layers are too many for one mesh; bake with larger tiles", d.layers.size());
        return nullptr;
    }
    // Must equal mp.maxPolys below, or tiles would be refused at a different count than the mesh
    // can number.
    inst->parts_->process.maxPolys = 1 << polyBits;

    dtNavMeshParams mp{};
    mp.orig[0] = d.boundsMin.x;
    mp.orig[1] = d.boundsMin.y;
    mp.orig[2] = d.boundsMin.z;
    mp.tileWidth = d.tileWorldSize();
    mp.tileHeight = d.tileWorldSize();
    mp.maxTiles = tileSlots;
    mp.maxPolys = 1 << polyBits;
    inst->mesh_ = dtAllocNavMesh();
    if (!inst->mesh_ || dtStatusFailed(inst->mesh_->init(&mp))) {
        error = "the Detour mesh could not be set up";
        return nullptr;
    }

    dtTileCacheParams tp{};
    // Cache and mesh share origin and tile size, so a tile has the same (x, y) in both.
    std::memcpy(tp.orig, mp.orig, sizeof tp.orig);
    tp.cs = b.cellSize;
    tp.ch = b.cellHeight;
    tp.width = b.tileSize;
    tp.height = b.tileSize;
    tp.walkableHeight = b.agentHeight;
    tp.walkableRadius = b.agentRadius;
    tp.walkableClimb = b.agentMaxClimb;
    tp.maxSimplificationError = b.maxSimplificationError;
    tp.maxTiles = tileSlots;
    tp.maxObstacles = settings.maxObstacles;
    inst->cache_ = dtAllocTileCache();
    if (!inst->cache_ ||
        dtStatusFailed(inst->cache_->init(&tp, &inst->parts_->alloc, &layerCompressor(), &inst->parts_->process))) {
        error = "the tile cache could not be set up";
        return nullptr;
    }

    std::vector<dtCompressedTileRef> refs;
    refs.reserve(d.layers.size());
    for (const auto& layer : d.layers) {
        if (layer.size() < sizeof(dtTileCacheLayerHeader)) {
            error = "a tile layer is truncated";
            return nullptr;
        }
        // Copied out, not cast in place, so the byte vector's alignment does not matter. The size
        // test above makes the copy fit.
        dtTileCacheLayerHeader header;
        std::memcpy(&header, layer.data(), sizeof header);
        // The tile must lie in the grid and its used cells within the layer. Width and height must
        // match tileSize because the cache takes the size of its decoding buffer from the header.
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
            header.ty < 0 || header.tx >= d.tilesX || header.ty >= d.tilesZ || header.tlayer < 0 ||
            header.tlayer >= b.maxLayersPerTile || header.width != b.tileSize || header.height != b.tileSize ||
            header.minx > header.maxx || header.maxx >= header.width || header.miny > header.maxy ||
            header.maxy >= header.height) {
            error = "a tile layer header is damaged";
            return nullptr;
        }
        // The cache gets its own copy, made with dtAlloc because DT_COMPRESSEDTILE_FREE_DATA has
        // it released with dtFree. The shared data_ stays untouched.
        auto* copy = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!copy) {
            error = "out of memory";
            return nullptr;
        }
        std::memcpy(copy, layer.data(), layer.size());
        dtCompressedTileRef ref = 0;
        const dtStatus status =
            inst->cache_->addTile(copy, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref);
        if (dtStatusFailed(status)) {
            // Ownership passes only when addTile succeeds, so a refused copy is still ours to
            // free.
            dtFree(copy);
            error = "a tile layer could not be added (a repeated tile, or damaged data)";
            return nullptr;
        }
        refs.push_back(ref);
    }
    int failed = 0;
    for (dtCompressedTileRef ref : refs) {
        if (dtStatusSucceed(inst->cache_->buildNavMeshTile(ref, inst->mesh_))) continue;
        const dtTileCacheLayerHeader* h = inst->cache_->getTileByRef(ref)->header;
        log::error(fmt::format("Navigation: tile ({}, {}) layer {} could not be built; the mesh has a hole there.",
                               h->tx, h->ty, h->tlayer));
        ++failed;
    }
    // Some failed tiles leave holes, but all of them failing is an error. The test for failed > 0
    // lets a mesh without layers through, where both counts are 0.
    if (failed > 0 && failed == static_cast<int>(refs.size())) {
        error = "no tile could be built (damaged layer data)";
        return nullptr;
    }

    inst->query_ = dtAllocNavMeshQuery();
    if (!inst->query_ || dtStatusFailed(inst->query_->init(inst->mesh_, settings.maxSearchNodes))) {
        error = "the query could not be set up";
        return nullptr;
    }
    // Sets the longest path a query can return. With 256 polygons, straight holds 768 values,
    // three for each point.
    const auto maxPolys = static_cast<std::size_t>(settings.maxPathPolygons);
    inst->polys.resize(maxPolys);
    inst->straight.resize(maxPolys * 3);
    inst->straightFlags.resize(maxPolys);
    inst->straightRefs.resize(maxPolys);
    return inst;
}

// Tests boxes only, so true does not mean that walkable ground is there. Across the ground it uses
// the whole tile grid, which may reach past boundsMax: 3 tiles of 10 m from x = 0 end at 30.
// Touching edges count as overlap.
bool NavMeshInstance::overlaps(Vec3 mn, Vec3 mx) const {
    const NavMeshData& d = *data_;
    const float w = d.tileWorldSize();
    const Vec3 hi{d.boundsMin.x + w * static_cast<float>(d.tilesX), d.boundsMax.y,
                  d.boundsMin.z + w * static_cast<float>(d.tilesZ)};
    return mx.x >= d.boundsMin.x && mn.x <= hi.x && mx.y >= d.boundsMin.y && mn.y <= hi.y && mx.z >= d.boundsMin.z &&
           mn.z <= hi.z;
}

// Queues the obstacle and flushes at once, so the carving is worked in before the reference is
// returned. Keep the reference: removeObstacle needs it.
std::optional<std::uint32_t> NavMeshInstance::addBoxObstacle(Vec3 center, Vec3 halfExtents, float yawRadians) {
    const float c[3] = {center.x, center.y, center.z};
    const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtObstacleRef ref = 0;
    dtStatus status = cache_->addBoxObstacle(c, h, yawRadians, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        // The request queue is full: build what is queued, then ask again.
        flush();
        status = cache_->addBoxObstacle(c, h, yawRadians, &ref);
    }
    if (dtStatusFailed(status)) {
        log::error(fmt::format("Navigation: a mesh holds at most {} carving obstacles; this one does not carve.",
                               cache_->getParams()->maxObstacles));
        return std::nullopt;
    }
    flush();
    return ref;
}

void NavMeshInstance::removeObstacle(std::uint32_t ref) {
    // Removal goes through the same request queue as adding, so a full queue is flushed and the
    // request made once more.
    dtStatus status = cache_->removeObstacle(ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        flush();
        status = cache_->removeObstacle(ref);
    }
    flush();
}

// Runs the queued requests and tile rebuilds now instead of over several frames. The loop ends
// when the cache reports that it is up to date, when an update fails, or at the cap.
void NavMeshInstance::flush() {
    bool upToDate = false;
    // Each update rebuilds at most one tile; an obstacle touches at most a few.
    for (int i = 0; i < 4096 && !upToDate; ++i)
        if (dtStatusFailed(cache_->update(0.0f, mesh_, &upToDate))) break;
    // Goes up on every flush, even one that changed no tile, and twice in an add or remove that
    // met a full queue. Compare it for change, not as a count of obstacles.
    ++version_;
}

}  // namespace engine::detail
