/*
 * Gives each banner source the label that Show passes to the panel's source line.
 */
#include "services/debug/DebugBannerManager.hpp"

namespace Game {

std::string_view DebugBannerManager::Name(FORMAT source) {
    switch (source) {
        case FORMAT::BN_MEDIATION: return "BN_MEDIATION";
        case FORMAT::NA_NETWORK2: return "NA_NETWORK2";
        case FORMAT::CO_NETWORK2: return "CO_NETWORK2";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace Game
