/*
 * Brings each parameter into its range and returns a text for each change, in the order made.
 * Clamp walks the fields through a Clamper, which corrects a value in place and records what it
 * did. Some limits are built from fields corrected earlier, so the order of the calls matters: a
 * field has to be clamped before another uses it as a limit.
 */
#include "content/city/DistrictParameters.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace content::city {
namespace {

// Collects the changes Clamp makes, in order.
class Clamper {
public:
    // Keeps a reference, so the vector must outlive the Clamper.
    explicit Clamper(std::vector<std::string>& changes) : changes_(changes) {}

    void number(std::string_view name, float& value, float low, float high, float fallback) {
        // Tested first because a NaN would pass through std::clamp unchanged. An infinity is not
        // caught here and ends at the nearer limit. The fallback is stored as given, so callers
        // must pass one that lies in range.
        if (std::isnan(value)) {
            changes_.push_back(fmt::format("{}: not a number; {} is used", name, fallback));
            value = fallback;
            return;
        }
        if (value >= low && value <= high) return;
        const float used = std::clamp(value, low, high);
        changes_.push_back(fmt::format("{}: {} is out of [{}, {}]; {} is used", name, value, low, high, used));
        value = used;
    }

    void whole(std::string_view name, int& value, int low, int high) {
        if (value >= low && value <= high) return;
        // std::clamp needs low <= high, which callers with computed limits have to ensure.
        const int used = std::clamp(value, low, high);
        changes_.push_back(fmt::format("{}: {} is out of [{}, {}]; {} is used", name, value, low, high, used));
        value = used;
    }

private:
    std::vector<std::string>& changes_;
};

}  // namespace

std::vector<std::string> DistrictParameters::Clamp() {
    const DistrictParameters d;
    std::vector<std::string> changes;
    Clamper c(changes);
    c.whole("blocksX", blocksX, 1, 16);
    c.whole("blocksZ", blocksZ, 1, 16);
    c.number("blockSize", blockSize, 24.0f, 200.0f, d.blockSize);
    c.number("streetWidth", streetWidth, 4.0f, 40.0f, d.streetWidth);
    // At most a quarter of the block on each side: a 24 m block allows 6 m, which leaves 12 m
    // between the sidewalks.
    c.number("sidewalkWidth", sidewalkWidth, 1.0f, std::min(10.0f, blockSize / 4.0f), d.sidewalkWidth);
    c.number("curbHeight", curbHeight, 0.0f, 0.35f, d.curbHeight);
    c.number("edgeMargin", edgeMargin, 0.0f, 200.0f, d.edgeMargin);
    c.number("groundThickness", groundThickness, 0.2f, 5.0f, d.groundThickness);

    c.whole("parcelsMin", parcelsMin, 1, 6);
    // The minimum wins over a smaller maximum: 4 and 2 become 4 and 4.
    c.whole("parcelsMax", parcelsMax, parcelsMin, 6);
    c.number("openParcelChance", openParcelChance, 0.0f, 1.0f, d.openParcelChance);
    c.number("yardMin", yardMin, 0.5f, 20.0f, d.yardMin);
    // The fallback is raised to yardMin too, or a NaN could leave the maximum below the minimum.
    c.number("yardMax", yardMax, yardMin, 20.0f, std::max(yardMin, d.yardMax));

    c.number("storeyHeight", storeyHeight, 2.5f, 6.0f, d.storeyHeight);
    c.whole("lowStoreysMax", lowStoreysMax, 1, 40);
    c.number("towerChance", towerChance, 0.0f, 1.0f, d.towerChance);
    // A tower's minimum never falls below lowStoreysMax: with 12 there, a minimum of 8 becomes 12,
    // and towerStoreysMax then starts at 12.
    c.whole("towerStoreysMin", towerStoreysMin, lowStoreysMax, 80);
    c.whole("towerStoreysMax", towerStoreysMax, towerStoreysMin, 80);
    // The lower limit of 2 keeps setbackMinStoreys - 1 at 1 or more, so the podium ranges below
    // are never empty.
    c.whole("setbackMinStoreys", setbackMinStoreys, 2, 80);
    c.whole("podiumStoreysMin", podiumStoreysMin, 1, setbackMinStoreys - 1);
    c.whole("podiumStoreysMax", podiumStoreysMax, podiumStoreysMin, setbackMinStoreys - 1);
    c.number("setbackMin", setbackMin, 1.0f, 20.0f, d.setbackMin);
    c.number("setbackMax", setbackMax, setbackMin, 20.0f, std::max(setbackMin, d.setbackMax));
    c.number("guardInset", guardInset, 0.1f, 2.0f, d.guardInset);
    c.number("ropeAnchorBelowTop", ropeAnchorBelowTop, 0.5f, 5.0f, d.ropeAnchorBelowTop);
    c.number("ropeAnchorMinHeight", ropeAnchorMinHeight, 0.0f, 200.0f, d.ropeAnchorMinHeight);

    c.whole("obstaclesPerPlaza", obstaclesPerPlaza, 0, 16);
    c.number("lowObstacleMin", lowObstacleMin, 0.55f, 0.95f, d.lowObstacleMin);
    c.number("lowObstacleMax", lowObstacleMax, lowObstacleMin, 0.95f, std::max(lowObstacleMin, d.lowObstacleMax));
    // Starts above the low obstacles' limit of 0.95, so the two kinds can't overlap in height.
    c.number("mediumObstacleMin", mediumObstacleMin, 1.05f, 1.45f, d.mediumObstacleMin);
    c.number("mediumObstacleMax", mediumObstacleMax, mediumObstacleMin, 1.45f,
             std::max(mediumObstacleMin, d.mediumObstacleMax));

    c.number("poolMargin", poolMargin, 1.0f, 20.0f, d.poolMargin);
    c.number("poolDepth", poolDepth, 0.5f, 10.0f, d.poolDepth);
    // Stays at least 0.25 below poolDepth: a depth of 0.5 allows 0.25 at most. The fallback is
    // held to the same limit.
    c.number("waterBelowRim", waterBelowRim, 0.0f, poolDepth - 0.25f, std::min(d.waterBelowRim, poolDepth - 0.25f));
    return changes;
}

}  // namespace content::city
