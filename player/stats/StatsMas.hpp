#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {

// One stat of the upgrade list: its value at each upgrade level, the level
// bought (read from the profile) and the equipped clothes' bonus.
struct StatsMas {
    std::string name;  // label of the entry
    StatsList stat = StatsList::none;
    std::vector<float> values = std::vector<float>(6, 0.0f);  // index = level; levels 0 to 5 by default
    int SpentPoints = 0;
    float bonusvalue = 0.0f;

    // values[SpentPoints] + bonusvalue. The level is kept inside the table
    // (a damaged stored level never reads outside it); an empty table reads
    // as 0 + bonusvalue.
    float ActualValue() const;

    // The authored part; the level and the bonus are set at run time.
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(StatsMas, name), ENGINE_FIELD(StatsMas, stat), ENGINE_FIELD(StatsMas, values)};
    }
};

inline float StatsMas::ActualValue() const {
    if (values.empty()) return bonusvalue;
    int level = SpentPoints;
    if (level < 0) level = 0;
    if (level >= static_cast<int>(values.size())) level = static_cast<int>(values.size()) - 1;
    return values[static_cast<std::size_t>(level)] + bonusvalue;
}

}  // namespace Game
