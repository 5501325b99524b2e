/*
 * Turns uniform draws from the engine's shared generator into percentage checks, weighted picks
 * and range draws with exclusions.
 */
#include "foundation/common/RandomMaster.hpp"

#include <algorithm>

namespace KX_Library::Common {

bool RandomMaster::RandomRate(float rate) { return engine::Random::global().range(0.0f, 100.0f) < rate; }

int RandomMaster::RandomRate(std::span<const float> rates) {
    return PickByRate(rates, engine::Random::global().range(0.0f, 100.0f));
}

int RandomMaster::PickByRate(std::span<const float> rates, float draw) {
    float from = 0.0f;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const float to = from + rates[i];
        // Half-open intervals give a draw at most one owner: with rates 20, 30 and 50, a draw of
        // 20 misses index 0 and picks 1. A zero rate has an empty interval.
        if (from <= draw && draw < to) return static_cast<int>(i);
        from = to;
    }
    return static_cast<int>(rates.size());
}

int RandomMaster::RandomRangeExcept(int start, int end, const std::vector<int>& excepts) {
    for (;;) {
        const int value = engine::Random::global().range(start, end);
        if (std::find(excepts.begin(), excepts.end(), value) == excepts.end()) return value;
    }
}

}  // namespace KX_Library::Common
