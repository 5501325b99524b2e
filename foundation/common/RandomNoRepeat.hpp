#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/common/RandomMaster.hpp"

namespace KX_Library::Common {

// Draws without repetition from a fixed list, in cycles: within a cycle each
// element is returned once (a duplicate in the list as often as it occurs);
// then a new cycle starts, whose first element may equal the last one drawn.
template <class T>
class RandomNoRepeat {
public:
    explicit RandomNoRepeat(std::vector<T> elements) : listRandom(elements), listTemp(std::move(elements)) {}

    // The next element of the cycle; the type's empty value for an empty list.
    T Random() {
        if (listTemp.empty()) listTemp = listRandom;
        T picked = RandomMaster::RandomInList(listTemp);
        const auto it = std::find(listTemp.begin(), listTemp.end(), picked);
        if (it != listTemp.end()) listTemp.erase(it);
        return picked;
    }

    // The elements not yet drawn in this cycle.
    const std::vector<T>& ListTemp() const { return listTemp; }

private:
    std::vector<T> listRandom;
    std::vector<T> listTemp;
};

}  // namespace KX_Library::Common
