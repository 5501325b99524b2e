/*
 * Does the arithmetic on weighted template tables: scaling, merging, blending by distance and
 * drawing. Both blends end in the same path, where addChance merges equal templates and Normalize
 * brings the sum back to about 100. Drawing uses the actual sum, so it works on raw tables and
 * absorbs the small error that rounding leaves.
 */
#include "city/traffic/PrefabDistribution.hpp"

#include <cmath>

#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "fmt/format.h"

namespace Game {

namespace {

float sumOf(const PrefabDistribution& d) {
    float sum = 0.0f;
    for (const PrefabDistribution::Chance& c : d.Chances) sum += c.Percent;
    return sum;
}

// Adds `chance` to the first chance of the same template, or appends it.
void addChance(PrefabDistribution& to, const PrefabDistribution::Chance& chance) {
    for (PrefabDistribution::Chance& c : to.Chances)
        if (c.Prefab == chance.Prefab) {
            c.Percent += chance.Percent;
            return;
        }
    to.Chances.push_back(chance);
}

}  // namespace

PrefabDistribution& PrefabDistribution::Normalize() {
    const float sum = sumOf(*this);
    // 100 / 0 would turn every percentage into NaN (or infinity): such a
    // table has no shares to scale and is left as it is.
    if (sum == 0.0f) return *this;
    for (Chance& c : Chances) {
        // Percentages 1 and 3 become 25 and 75. The rounded shares can miss 100 slightly: three
        // equal ones sum to 99.99.
        c.Percent = 100.0f / sum * c.Percent;
        c.Percent = std::nearbyint(c.Percent * 100.0f) / 100.0f;  // half to even in the default rounding mode
    }
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(const std::vector<const PrefabDistribution*>& distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* d : distributions)
        if (d)
            for (const Chance& c : d->Chances) addChance(result, c);
    result.Normalize();
    return result;
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distances) {
    // Distances must not be 0, because each is used as a divisor. Distances 1 and 3 give an
    // inverse sum of 1.333, so the tables weigh 0.75 and 0.25.
    float inverseSum = 0.0f;
    for (const auto& [d, distance] : distances) inverseSum += 1.0f / distance;
    std::vector<PrefabDistribution> weighted;
    weighted.reserve(distances.size());
    for (const auto& [d, distance] : distances) {
        PrefabDistribution copy;
        if (d) copy = *d;
        // Without this a table with a larger raw sum would count for more than its distance
        // allows.
        copy.Normalize();
        for (Chance& c : copy.Chances) {
            c.Percent = 1.0f / distance * c.Percent / inverseSum;
            if (c.Percent < 0.1f) c.Percent = 0.0f;
        }
        weighted.push_back(std::move(copy));
    }
    // Pointers are taken only once weighted has its final size, as growth could move the tables.
    std::vector<const PrefabDistribution*> tables;
    for (const PrefabDistribution& w : weighted) tables.push_back(&w);
    PrefabDistribution result = AverageDistribution(tables);
    result.Normalize();
    return result;
}

engine::Ref<engine::GameObject> PrefabDistribution::GetRandomPrefab(engine::Random& random) const {
    if (Chances.empty()) return {};
    const float r = random.range(0.0f, sumOf(*this));
    float running = 0.0f;
    for (const Chance& c : Chances) {
        // With percentages 20, 30 and 50, a draw of 35 is not below 20 but is below 50, so the
        // second template is returned.
        if (r < running + c.Percent) return c.Prefab;
        running += c.Percent;
    }
    return Chances.back().Prefab;
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string status;
    for (const Chance& c : Chances)
        status += fmt::format("{}% - {}\n", c.Percent, c.Prefab ? std::string(c.Prefab->name()) : std::string("null"));
    return status;
}

}  // namespace Game
