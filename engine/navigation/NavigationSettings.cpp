/*
 * Turns navigation settings read from JSON into values the bake and the path queries can work
 * with, and answers lookups of areas by name or index. Loading starts from the defaults, lets the
 * field mapper overwrite them and then validates. Validation repairs in place instead of
 * rejecting: each bad value is logged and replaced, and the result only tells whether that
 * happened. The lookups read the area list as it stands, where an area's position is its index and
 * its mask bit.
 */
#include "engine/navigation/NavigationSettings.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Resets `value` to `fallback` (with a warning) unless it lies in [lo, hi].
template <class T>
bool keepInRange(T& value, T lo, T hi, T fallback, std::string_view name, std::string_view source) {
    const bool ok = value >= lo && value <= hi;  // false for NaN
    if (ok) return true;
    log::warning(fmt::format("{}: {} must be in [{}, {}]; it is reset to {}.", source, name, lo, hi, fallback));
    value = fallback;
    return false;
}

}  // namespace

bool NavMeshBuildSettings::validate(std::string_view source) {
    // A default-constructed copy supplies the fallbacks, so the defaults are written only in the
    // header.
    const NavMeshBuildSettings d;
    bool ok = true;
    // The &= keeps an earlier failure while every check still runs, so one call reports all bad
    // values.
    ok &= keepInRange(cellSize, 0.01f, 10.0f, d.cellSize, "cellSize", source);
    ok &= keepInRange(cellHeight, 0.01f, 10.0f, d.cellHeight, "cellHeight", source);
    ok &= keepInRange(agentRadius, 0.0f, 50.0f, d.agentRadius, "agentRadius", source);
    ok &= keepInRange(agentHeight, 0.05f, 100.0f, d.agentHeight, "agentHeight", source);
    ok &= keepInRange(agentMaxClimb, 0.0f, 100.0f, d.agentMaxClimb, "agentMaxClimb", source);
    ok &= keepInRange(agentMaxSlope, 0.0f, 89.9f, d.agentMaxSlope, "agentMaxSlope", source);
    ok &= keepInRange(tileSize, 16, 240, d.tileSize, "tileSize", source);
    ok &= keepInRange(maxSimplificationError, 0.1f, 10.0f, d.maxSimplificationError, "maxSimplificationError", source);
    ok &= keepInRange(maxLayersPerTile, 1, 32, d.maxLayersPerTile, "maxLayersPerTile", source);
    // The tile-cache layer keeps the border (radius + 3 voxels) on each side
    // of the tile in at most 255 voxels.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
    // Runs after the range checks, so the division has a cellSize of at least 0.01. The defaults
    // give ceil(0.5 / 0.25) + 3 = 5 and 128 + 10 = 138, which fits; a tileSize of 240 with a
    // border of 8 makes 256 and is cut to 239.
    if (tileSize + 2 * border > 255) {
        log::warning(fmt::format("{}: tileSize {} with its border of {} voxels exceeds 255; it is reset to {}.", source,
                                 tileSize, border, 255 - 2 * border));
        tileSize = 255 - 2 * border;
        ok = false;
        // With radius 50 and cell size 0.25 the border is 203 and the cut tileSize is -151. No
        // tile fits such a border, so the three values that decide it return to defaults known to
        // fit together.
        if (tileSize < 16) {
            log::warning(fmt::format("{}: agentRadius is too large for the cell size; both are reset.", source));
            agentRadius = d.agentRadius;
            cellSize = d.cellSize;
            tileSize = d.tileSize;
        }
    }
    return ok;
}

int NavigationSettings::areaFromName(std::string_view name) const {
    // The match is exact and case-sensitive; of duplicate names the first wins.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name) return static_cast<int>(i);
    return -1;
}

std::uint32_t NavigationSettings::areaMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int area = areaFromName(name);
        if (area < 0) log::warning(fmt::format("Navigation: there is no area named \"{}\".", name));
        else mask |= 1u << area;
    }
    return mask;
}

float NavigationSettings::areaCost(int area) const {
    // Also covers the -1 that areaFromName returns for an unknown name.
    if (area < 0 || area >= static_cast<int>(areas.size())) return 1.0f;
    return areas[static_cast<std::size_t>(area)].cost;
}

bool NavigationSettings::validate(std::string_view source) {
    const NavigationSettings d;
    bool ok = build.validate(source);
    // Polygon flags hold one bit per area in 16 bits, so a later index would have no bit.
    if (areas.size() > static_cast<std::size_t>(kMaxAreas)) {
        log::warning(fmt::format("{}: at most {} areas; the ones after \"{}\" are dropped.", source, kMaxAreas,
                                 areas[kMaxAreas - 1].name));
        areas.resize(kMaxAreas);
        ok = false;
    }
    // The negated comparison also catches NaN; infinity passes it and is caught by isfinite.
    for (auto& area : areas) {
        // Detour needs costs of at least 1 for its distance heuristic to hold.
        if (!(area.cost >= 1.0f) || !std::isfinite(area.cost)) {
            log::warning(
                fmt::format("{}: the cost of area \"{}\" must be a finite number of at least 1; it is reset to 1.",
                            source, area.name));
            area.cost = 1.0f;
            ok = false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!(queryExtents[i] > 0.0f) || !std::isfinite(queryExtents[i])) {
            log::warning(fmt::format("{}: queryExtents must be positive and finite; it is reset.", source));
            queryExtents = d.queryExtents;
            ok = false;
            // The whole vector was reset, so the remaining axes are already good.
            break;
        }
    }
    ok &= keepInRange(maxSearchNodes, 64, 65000, d.maxSearchNodes, "maxSearchNodes", source);
    ok &= keepInRange(maxPathPolygons, 16, 65536, d.maxPathPolygons, "maxPathPolygons", source);
    ok &= keepInRange(maxObstacles, 1, 65535, d.maxObstacles, "maxObstacles", source);
    return ok;
}

NavigationSettings NavigationSettings::fromJson(const Json& json, std::string_view source) {
    NavigationSettings settings;
    // Qualified because the member fromJson hides the namespace function of the same name.
    engine::fromJson(json, settings, source);
    settings.validate(source);
    return settings;
}

}  // namespace engine
