#pragma once
#include <string>

#include "foundation/common/OrderedMap.hpp"

namespace Game::GlobalComponent::Qwest {

// The quest state kept across sessions, in the stored profile: which quests
// were completed ("QwestStatus", quest name to true) and whether the quest
// arrow is shown ("QwestArrow", default true). A missing or unreadable value
// stores and gives the default.
class QwestProfile {
public:
    using StatusTable = OrderedMap<std::string, bool>;

    static StatusTable QwestStatus();
    // Stores the whole dictionary at once.
    static void SetQwestStatus(const StatusTable& status);
    static bool QwestArrow();
    static void SetQwestArrow(bool show);
};

}  // namespace Game::GlobalComponent::Qwest
