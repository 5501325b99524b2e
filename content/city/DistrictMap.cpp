/*
 * Paints a layout from above into an RGBA picture, which can also be encoded as PNG. Canvas owns
 * the image and turns world x and z into pixel indices; its fill, disc and line methods write
 * through pixel(), which drops whatever falls outside. No depth is kept, so DrawDistrictMap paints
 * from back to front: ground, water, obstacles, buildings, marks, then the route. Moving a call
 * changes what covers what.
 */
#include "content/city/DistrictMap.hpp"

#include <algorithm>
#include <cmath>

namespace content::city {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kMargin{96, 112, 88};
constexpr Rgb kRoadway{64, 64, 68};
constexpr Rgb kSidewalk{176, 176, 170};
constexpr Rgb kYard{196, 184, 150};
constexpr Rgb kPlaza{214, 200, 160};
constexpr Rgb kPark{104, 160, 88};
constexpr Rgb kPoolFloor{150, 150, 160};
constexpr Rgb kWater{56, 120, 208};
constexpr Rgb kObstacle{140, 96, 56};
constexpr Rgb kLowBuilding{230, 222, 206};
constexpr Rgb kTallBuilding{52, 56, 76};
constexpr Rgb kSpawn{40, 200, 64};
constexpr Rgb kTarget{224, 40, 40};
constexpr Rgb kRoute{255, 220, 0};
constexpr Rgb kRouteStart{255, 255, 255};
constexpr Rgb kRouteEnd{0, 0, 0};

// Blends from `a` (t 0) to `b` (t 1), rounding each channel; the clamp on t keeps the result
// within a byte. Half way from kLowBuilding to kTallBuilding, red is 230 + (52 - 230) * 0.5 = 141.
Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

class Canvas {
public:
    Canvas(const Plan& bounds, float metresPerPixel) : bounds_(bounds), mpp_(metresPerPixel) {
        // Rounded up so that a partly covered last pixel is kept: 10.2 m at 0.5 m per pixel gives
        // 21 pixels.
        image_.width = std::max(1, static_cast<int>(std::ceil(bounds.width() / mpp_)));
        image_.height = std::max(1, static_cast<int>(std::ceil(bounds.depth() / mpp_)));
        image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 255);
    }

    // The index may lie outside the picture, so callers have to clip it or draw through pixel().
    int column(float x) const { return index((x - bounds_.minX) / mpp_); }
    int row(float z) const { return index((z - bounds_.minZ) / mpp_); }

    void pixel(int c, int r, Rgb rgb) {
        // Clipping here lets disc and line run over the picture's edge without checks of their
        // own.
        if (c < 0 || r < 0 || c >= image_.width || r >= image_.height) return;
        std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(r) * image_.width + c) * 4];
        p[0] = rgb.r;
        p[1] = rgb.g;
        p[2] = rgb.b;
        p[3] = 255;
    }

    // Pixels whose centres lie inside the plan; with `outline` the edge pixels get that colour.
    void fill(const Plan& plan, Rgb rgb, const Rgb* outline = nullptr) {
        // The half pixel turns the floor in index() into a test of pixel centres. At 0.5 m per
        // pixel, a plan from 1.2 m to 2.6 m covers columns 2 to 4, whose centres are at 1.25 m to
        // 2.25 m. A plan that holds no centre gets c1 < c0 and paints nothing.
        const int c0 = std::max(0, column(plan.minX + mpp_ * 0.5f));
        const int c1 = std::min(image_.width - 1, column(plan.maxX - mpp_ * 0.5f));
        const int r0 = std::max(0, row(plan.minZ + mpp_ * 0.5f));
        const int r1 = std::min(image_.height - 1, row(plan.maxZ - mpp_ * 0.5f));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                pixel(c, r, outline && (r == r0 || r == r1 || c == c0 || c == c1) ? *outline : rgb);
    }

    // The radius is in pixels, not metres, so a mark keeps its size at any scale.
    void disc(float x, float z, int radius, Rgb rgb) {
        const int cc = column(x), cr = row(z);
        for (int dr = -radius; dr <= radius; ++dr)
            for (int dc = -radius; dc <= radius; ++dc)
                if (dc * dc + dr * dr <= radius * radius) pixel(cc + dc, cr + dr, rgb);
    }

    // A line two pixels thick between the pixels of the two points.
    void line(float x0, float z0, float x1, float z1, Rgb rgb) {
        int c0 = column(x0), r0 = row(z0);
        const int c1 = column(x1), r1 = row(z1);
        const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
        const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
        // Bresenham's walk: `dr` is held negative, and `err` tells whether the next step moves a
        // column, a row or both. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3,
        // 1).
        int err = dc + dr;
        // Long runs off the picture are cut short: a route point far outside stops the walk there.
        for (int guard = 0; guard < 4 * (image_.width + image_.height) + 4; ++guard) {
            pixel(c0, r0, rgb);
            pixel(c0 + 1, r0, rgb);
            pixel(c0, r0 + 1, rgb);
            if (c0 == c1 && r0 == r1) break;
            // Both tests below must use this one value, taken before either changes `err`.
            const int e2 = 2 * err;
            if (e2 >= dr) {
                err += dr;
                c0 += sc;
            }
            if (e2 <= dc) {
                err += dc;
                r0 += sr;
            }
        }
    }

    // Moves the image out, so all drawing has to be finished before this call.
    engine::image::Image take() { return std::move(image_); }

private:
    // Pixel index of a coordinate; points far off the picture (a body that
    // fell out of the world) are held a million pixels out, never overflowing.
    static int index(float v) { return static_cast<int>(std::floor(std::clamp(v, -1.0e6f, 1.0e6f))); }

    Plan bounds_;
    float mpp_;
    engine::image::Image image_;
};

Rgb groundColour(GroundKind kind) {
    switch (kind) {
        case GroundKind::Roadway: return kRoadway;
        case GroundKind::Margin: return kMargin;
        case GroundKind::Sidewalk: return kSidewalk;
        case GroundKind::Yard: return kYard;
        case GroundKind::Plaza: return kPlaza;
        case GroundKind::Park: return kPark;
        case GroundKind::PoolFloor: return kPoolFloor;
    }
    // Reached only by a value that is none of the enumerators.
    return kMargin;
}

Plan planOf(const Box& b) { return {b.min.x, b.min.z, b.max.x, b.max.z}; }

// Guards index(): std::clamp lets a NaN through, and converting that to int is undefined. The
// height is not checked because the map doesn't use it.
bool finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.z); }

}  // namespace

engine::image::Image DrawDistrictMap(const DistrictLayout& layout, std::span<const engine::Vec3> route,
                                     const DistrictMapStyle& style) {
    float mpp = style.metresPerPixel > 0.05f && style.metresPerPixel <= 10.0f ? style.metresPerPixel : 0.5f;
    // A picture of bounded size: coarser pixels for a district too large for them.
    const float side = static_cast<float>(std::clamp(style.maxSide, 16, 4096));
    // The longer side decides: 3000 m with a limit of 1000 pixels needs 3 m per pixel, whatever
    // finer scale was asked for.
    mpp = std::max({mpp, layout.bounds.width() / side, layout.bounds.depth() / side});
    Canvas canvas(layout.bounds, mpp);
    canvas.fill(layout.bounds, kMargin);
    for (const GroundPiece& piece : layout.ground) canvas.fill(planOf(piece.box), groundColour(piece.kind));
    canvas.fill(layout.pool.basin, kWater);
    for (const ObstaclePiece& o : layout.obstacles) canvas.fill(planOf(o.box), kObstacle);

    const DistrictParameters& p = layout.parameters;
    const float tallest = p.curbHeight + static_cast<float>(p.towerStoreysMax) * p.storeyHeight;
    for (const Building& b : layout.buildings) {
        for (std::size_t k = 0; k < b.parts.size(); ++k) {
            const Box& part = b.parts[k];
            // 0 at the curb, 1 at the roof of a building of towerStoreysMax storeys. With 20
            // storeys of 3 m, a roof 15 m above the curb gets 0.25. The lower limit of 1 keeps the
            // divisor from reaching zero.
            const float shade = (part.max.y - p.curbHeight) / std::max(1.0f, tallest - p.curbHeight);
            Rgb colour = mix(kLowBuilding, kTallBuilding, shade);
            // Parts above the podium go 35% back towards the pale colour, so a full shade of 1
            // looks like about 0.65.
            if (k > 0) colour = mix(colour, kLowBuilding, 0.35f);
            const Rgb edge = mix(colour, Rgb{0, 0, 0}, 0.4f);
            canvas.fill(planOf(part), colour, &edge);
        }
    }

    // Drawn after the buildings, or the roofs would hide the targets standing on them.
    for (const TargetSpot& t : layout.targets) canvas.disc(t.position.x, t.position.z, 2, kTarget);
    canvas.disc(layout.spawn.position.x, layout.spawn.position.z, 3, kSpawn);

    const engine::Vec3* previous = nullptr;
    for (const engine::Vec3& point : route) {
        // A skipped point leaves `previous` alone, so its two neighbours are joined by a straight
        // line.
        if (!finite(point)) continue;
        if (previous) canvas.line(previous->x, previous->z, point.x, point.z, kRoute);
        previous = &point;
    }
    if (previous) {
        // `previous` being set proves that the route has a finite point, so the search can't
        // return end(). With a single such point, the end disc covers the start disc.
        const auto first = std::find_if(route.begin(), route.end(), finite);
        canvas.disc(first->x, first->z, 2, kRouteStart);
        canvas.disc(previous->x, previous->z, 2, kRouteEnd);
    }
    return canvas.take();
}

std::vector<std::uint8_t> DistrictMapPng(const DistrictLayout& layout, std::span<const engine::Vec3> route,
                                         const DistrictMapStyle& style) {
    const engine::image::Image image = DrawDistrictMap(layout, route, style);
    return engine::image::encodePng(image.width, image.height, 4, image.rgba);
}

}  // namespace content::city
