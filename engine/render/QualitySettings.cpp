/*
 * Keeps the current level a valid index into a list of names that is never empty.
 */
#include "engine/render/QualitySettings.hpp"

#include "engine/core/Log.hpp"

namespace engine {

QualitySettings::QualitySettings(std::vector<std::string> names) : names_(std::move(names)) {
    // levelName() indexes the list without a check, so it needs at least one entry.
    if (names_.empty()) names_.push_back("Default");
    level_ = static_cast<int>(names_.size()) - 1;
}

bool QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(names_.size())) {
        log::warning("QualitySettings: there is no quality level " + std::to_string(index) + " (levels 0 to " +
                     std::to_string(names_.size() - 1) + ").");
        return false;
    }
    // Stored before the equality test, so a request for the current level updates it too, without
    // raising the event.
    lastExpensive_ = applyExpensiveChanges;
    if (index == level_) return true;
    level_ = index;
    changed.raise(level_);
    return true;
}

}  // namespace engine
