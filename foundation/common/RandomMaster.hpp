#pragma once
#include <span>
#include <vector>

#include "engine/math/Random.hpp"

namespace KX_Library::Common {

// Random choices drawn from the engine's shared generator.
class RandomMaster {
public:
    // True when a uniform draw from [0, 100] (both ends possible) is below rate.
    static bool RandomRate(float rate);

    // A weighted pick: rates are percentages meant to sum to 100. Returns the
    // index i whose interval [sum of rates before i, that sum + rates[i]) holds a
    // uniform draw from [0, 100]; rates.size() (no pick) when none holds it,
    // which happens for a draw of exactly 100 or when the rates sum below the draw.
    static int RandomRate(std::span<const float> rates);
    static int RandomRate(const std::vector<float>& rates) { return RandomRate(std::span<const float>(rates)); }
    // The same pick for a given draw.
    static int PickByRate(std::span<const float> rates, float draw);

    // An element at a uniform index in [0, size); the type's empty value for an
    // empty list.
    template <class T>
    static T RandomInList(std::span<const T> list) {
        if (list.empty()) return T{};
        const int index = engine::Random::global().range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T RandomInList(const std::vector<T>& list) {
        return RandomInList(std::span<const T>(list));
    }

    // Uniform integers from [start, end) until one is not in excepts. The caller
    // leaves at least one value of the range outside excepts; otherwise the
    // draw repeats for ever.
    static int RandomRangeExcept(int start, int end, const std::vector<int>& excepts);
};

}  // namespace KX_Library::Common
