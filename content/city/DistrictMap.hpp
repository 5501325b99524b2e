#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "content/city/DistrictLayout.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/ImageCodec.hpp"

namespace content::city {

// A top-down picture of a district for people to look at a run: north (+z)
// up, east (+x) right, `metresPerPixel` to a pixel, the whole district with
// its margins. Ground by kind (roadway dark grey, sidewalks light grey,
// yards and plazas sand, park green, water blue), obstacles brown, buildings
// from pale (one storey) to dark (the tallest towers) with a towers' top part
// lighter than its podium, the spawn point green, targets red, and `route`
// (world positions in order, heights ignored) as a yellow line from a white
// start to a black end.
struct DistrictMapStyle {
    float metresPerPixel = 0.5f;  // (0.05, 10]; others are taken as 0.5
    // The longest side in pixels, [16, 4096]: a district too large for its
    // pixels gets coarser ones.
    int maxSide = 4096;
};

// RGBA, bottom row first (south at the bottom), as the engine's images are.
engine::image::Image DrawDistrictMap(const DistrictLayout& layout, std::span<const engine::Vec3> route,
                                     const DistrictMapStyle& style = {});

// The same as PNG bytes; empty when the picture would exceed the encoder's limits.
std::vector<std::uint8_t> DistrictMapPng(const DistrictLayout& layout, std::span<const engine::Vec3> route,
                                         const DistrictMapStyle& style = {});

}  // namespace content::city
