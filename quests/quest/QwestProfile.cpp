/*
 * Loads and stores the quest entries of the profile, each under the name of its enum entry.
 */
#include "quests/quest/QwestProfile.hpp"

#include "foundation/common/EnumDescription.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "quests/QwestProfileList.hpp"

namespace Game::GlobalComponent::Qwest {
namespace {

// Renaming an enum entry changes its key, and values stored under the old name are then no longer
// found.
std::string key(QwestProfileList entry) { return std::string(EnumName(entry)); }

}  // namespace

QwestProfile::StatusTable QwestProfile::QwestStatus() {
    // The default is an empty table, in which no quest is completed.
    return BaseProfile::ResolveValue(key(QwestProfileList::QwestStatus), StatusTable{});
}

void QwestProfile::SetQwestStatus(const StatusTable& status) {
    BaseProfile::StoreValue(status, key(QwestProfileList::QwestStatus));
}

bool QwestProfile::QwestArrow() { return BaseProfile::ResolveValue(key(QwestProfileList::QwestArrow), true); }

void QwestProfile::SetQwestArrow(bool show) { BaseProfile::StoreValue(show, key(QwestProfileList::QwestArrow)); }

}  // namespace Game::GlobalComponent::Qwest
