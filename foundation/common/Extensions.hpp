#pragma once
#include <iterator>
#include <utility>

namespace Game {

class Extensions {
public:
    // Calls action on every element in order. The range's iteration ends with
    // the call, also when action throws (nothing is held past it).
    template <class Range, class Action>
    static void ForEach(Range&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};

}  // namespace Game
