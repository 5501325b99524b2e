#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.hpp"

namespace Game {

// A drop-down list of the developer GUI: a button showing buttonText that
// opens a one-column selection grid below it, 20 units per entry. Choosing
// an entry, or pressing the button again, closes the list and raises the
// callback. Draw it every pass (from onDevGui).
class Popup {
public:
    static constexpr float EntryHeight = 20.0f;

    // Returns true in the pass the list closes (the callback has run then).
    static bool List(engine::Rect position, bool& showList, int& listEntry, std::string_view buttonText,
                     const std::vector<std::string>& listContent, const std::function<void()>& callBack);
};

}  // namespace Game
