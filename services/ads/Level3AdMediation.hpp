#pragma once
#include "services/ads/AdsCore.hpp"

namespace Game {

// The level-3 back-end: the mediation's full-screen ads with the second ad
// network's adaptive banner at the bottom of the screen, optionally
// collapsible. The facade reaches the collapsible flag through
// AdsManager::IsActiveCollapBanner, whichever level the run chose; the
// network work itself is its subclass's.
class Level3AdMediation : public AdsCore {
public:
    // Banner requests ask for a collapsible banner; a change applies to the
    // requests that follow.
    bool IsCollapBanner = false;

protected:
    Level3AdMediation() = default;
    Level3AdMediation(const Level3AdMediation&) = default;
};

}  // namespace Game
