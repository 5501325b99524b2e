/*
 * Draws the default district as a top-down map and checks colours at the pixels over known world
 * points, so what is expected comes from the layout and not from a stored picture. A fixture holds
 * the generated layout, and its lookup turns a world (x, z) into a pixel. The tests go from the
 * plain map, through a route drawn on it, to route points far outside and a map whose resolution
 * has to be lowered before PNG encoding.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictMap.hpp"
#include "engine/render/ImageCodec.hpp"

using namespace content::city;
using engine::Vec3;

namespace {

using Rgb = std::array<int, 3>;

class DistrictMap : public ::testing::Test {
protected:
    DistrictMap() : layout(GenerateDistrict(DistrictParameters{})) {}

    // The colour of the pixel over a world point (x, z).
    static Rgb at(const engine::image::Image& image, const DistrictLayout& d, float x, float z, float mpp = 0.5f) {
        // Row 0 lies along bounds.minZ and rows grow with z, at four bytes a pixel with alpha left
        // out. At 0.5 m a pixel, a point 10.3 m past minX gives 20.6 and so column 20. The point
        // must lie inside the bounds, and mpp must be the scale the image was drawn at.
        const int c = static_cast<int>(std::floor((x - d.bounds.minX) / mpp));
        const int r = static_cast<int>(std::floor((z - d.bounds.minZ) / mpp));
        const std::size_t i = (static_cast<std::size_t>(r) * image.width + c) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    DistrictLayout layout;
};

TEST_F(DistrictMap, ShowsTheDistrictNorthUpWithItsGroundBuildingsWaterAndSpawn) {
    const engine::image::Image image = DrawDistrictMap(layout, {});
    EXPECT_EQ(image.width, 680);
    EXPECT_EQ(image.height, 680);

    const Street& street = layout.streets.front();  // along x, the southmost
    const Rgb road = at(image, layout, 0.0f, street.from.z);
    const Rgb sidewalk = at(image, layout, layout.blocks[0].plan.minX + 1.0f, layout.blocks[0].plan.centerZ());
    const Rgb water = at(image, layout, layout.pool.basin.centerX(), layout.pool.basin.centerZ());
    EXPECT_NE(road, sidewalk);
    EXPECT_GT(water[2], water[0] + 60) << "the pool is blue";

    // A low building is paler than the tallest tower; both differ from the ground.
    const Building& tallest = layout.buildings[layout.tallestBuilding];
    const Building* lowest = &layout.buildings.front();
    for (const Building& b : layout.buildings)
        if (b.storeys < lowest->storeys) lowest = &b;
    const Vec3 top = tallest.parts.back().center();
    const Vec3 low = lowest->parts.back().center();
    const Rgb towerColour = at(image, layout, top.x + 1.3f, top.z + 1.3f);  // off the roof target
    const Rgb lowColour = at(image, layout, low.x, low.z);
    EXPECT_GT(lowColour[0] + lowColour[1] + lowColour[2], towerColour[0] + towerColour[1] + towerColour[2] + 200);
    EXPECT_NE(lowColour, sidewalk);

    const Rgb spawn = at(image, layout, layout.spawn.position.x, layout.spawn.position.z);
    EXPECT_GT(spawn[1], spawn[0] + 100) << "the spawn is green";
    const Vec3 target = layout.targets.front().position;
    const Rgb targetColour = at(image, layout, target.x, target.z);
    EXPECT_GT(targetColour[0], targetColour[1] + 100) << "targets are red";
}

TEST_F(DistrictMap, DrawsTheRouteFromItsStartToItsEndSkippingPointsThatAreNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float z = layout.streets.front().from.z;
    // The point that is not a number sits between -100 and -60, and the samples from -95 to -65
    // below still expect yellow: the bad point is dropped and its neighbours are joined without a
    // gap.
    const std::vector<Vec3> route = {
        {-100.0f, 0.0f, z}, {nan, 0.0f, nan}, {-60.0f, 0.0f, z}, {60.0f, 0.0f, z}, {60.0f, 0.0f, z + 40.0f}};
    const engine::image::Image image = DrawDistrictMap(layout, route);
    const Rgb yellow{255, 220, 0};
    // Sampling begins 5 m after the start, whose pixel is white, and the second leg stops 5 m
    // before the black end.
    for (float x = -95.0f; x <= 55.0f; x += 5.0f) EXPECT_EQ(at(image, layout, x, z), yellow) << "along x at " << x;
    for (float dz = 5.0f; dz <= 35.0f; dz += 5.0f) EXPECT_EQ(at(image, layout, 60.0f, z + dz), yellow) << dz;
    EXPECT_EQ(at(image, layout, -100.0f, z), (Rgb{255, 255, 255})) << "the start";
    EXPECT_EQ(at(image, layout, 60.0f, z + 40.0f), (Rgb{0, 0, 0})) << "the end";
    EXPECT_NE(at(image, layout, 0.0f, z + 20.0f), yellow) << "nothing drawn off the route";
}

TEST_F(DistrictMap, APointFarOutsideOnlyCutsTheLineShortAndTheMapFitsTheEncoder) {
    const float z = layout.streets.front().from.z;
    const std::vector<Vec3> route = {{0.0f, 0.0f, z}, {1.0e30f, 0.0f, z}, {-1.0e30f, 0.0f, -1.0e30f}};
    const engine::image::Image image = DrawDistrictMap(layout, route);
    EXPECT_EQ(image.width, 680);
    EXPECT_EQ(at(image, layout, 100.0f, z), (Rgb{255, 220, 0})) << "the line runs on towards the far point";

    // Pixels too fine for the longest side allowed are made coarser.
    DistrictMapStyle fine;
    fine.metresPerPixel = 0.06f;  // 5667 pixels across
    fine.maxSide = 500;
    const std::vector<std::uint8_t> png = DistrictMapPng(layout, {}, fine);
    ASSERT_FALSE(png.empty());
    std::string error;
    const auto decoded = engine::image::decode(png, error);
    ASSERT_TRUE(decoded) << error;
    // One pixel either way is left for rounding when 340 m is fitted into 500 pixels.
    EXPECT_GE(decoded->width, 499);
    EXPECT_LE(decoded->width, 501);
    EXPECT_EQ(decoded->width, decoded->height);
}

}  // namespace
