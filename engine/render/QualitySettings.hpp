#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.hpp"

namespace engine {

// The graphics quality presets of the project settings (qualityLevels) and
// the one in use. Headless a preset is its name and index; the game reads the
// level back and ties its own settings (view distance, population) to it.
class QualitySettings {
public:
    // Starts at the highest preset (the last name). An empty list gets one
    // preset named "Default".
    explicit QualitySettings(std::vector<std::string> names);

    const std::vector<std::string>& names() const { return names_; }
    int level() const { return level_; }
    std::string_view levelName() const { return names_[static_cast<std::size_t>(level_)]; }
    // Index in [0, names().size()); another index is refused with a warning
    // and false. `applyExpensiveChanges` is what the last change asked for
    // (lastChangeExpensive). Raises changed(level) when the level changes.
    bool setLevel(int index, bool applyExpensiveChanges = true);
    bool lastChangeExpensive() const { return lastExpensive_; }

    Event<int> changed;

private:
    std::vector<std::string> names_;
    int level_ = 0;
    bool lastExpensive_ = true;
};

}  // namespace engine
