#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace Game {

// A percentage table of object templates: what the traffic manager draws
// pedestrians (and seated drivers) from. Percentages need not sum to 100;
// a draw weighs each template by its share of the sum.
struct PrefabDistribution {
    struct Chance {
        engine::Ref<engine::GameObject> Prefab;
        float Percent = 0.0f;
    };

    std::vector<Chance> Chances;

    // Scales the percentages to sum 100, each rounded to two decimals (half
    // to even), so 1, 1, 1 become 33.33 each. A table that sums to 0 (or is
    // empty) stays as it is. Returns this table.
    PrefabDistribution& Normalize();

    // The normalised sum of the tables: each template's percentages added
    // over the tables in order, so two normalised tables weigh equally.
    // Templates keep the order they first appear in.
    static PrefabDistribution AverageDistribution(const std::vector<const PrefabDistribution*>& distributions);
    // The blend of tables by distance: each (normalised) table weighs 1 /
    // its distance over the sum of the inverse distances; weighted
    // percentages below 0.1 count as 0. The result is normalised.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distances);

    // A template drawn with the weights of the percentages; the last
    // template when the draw falls past them all (a table summing to 0);
    // an empty handle for an empty table.
    engine::Ref<engine::GameObject> GetRandomPrefab(engine::Random& random) const;

    // One line "<percent>% - <template name>\n" per chance.
    std::string GetStatusForLog() const;
};

}  // namespace Game
