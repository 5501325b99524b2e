/*
 * Pairs a stat with the amount an item adds to it and lists both fields for the JSON code; a
 * default one names no stat and has the value 0.
 */
#pragma once
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {

// A stat bonus of a clothes or accessory item.
struct StatAttribute {
    StatsList statType = StatsList::none;
    float value = 0.0f;

    StatAttribute() = default;
    StatAttribute(StatsList type, float amount) : statType(type), value(amount) {}

    StatsList StatType() const { return statType; }
    float GetStatValue() const { return value; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(StatAttribute, statType), ENGINE_FIELD(StatAttribute, value)};
    }
};

}  // namespace Game
