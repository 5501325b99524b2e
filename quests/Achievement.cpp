/*
 * Resets an achievement's progress and moves it whole to and from the profile; achievements that
 * share a name would share one stored record.
 */
#include "quests/Achievement.hpp"

#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmTypes.hpp"

BRELM_REGISTER_TYPE(Game::Achievement::SaveLoadAchievmentStruct);

namespace Game {

void Achievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 0); }

void Achievement::SaveAchiev() { BaseProfile::StoreValue(achiveParams, achievementName); }

void Achievement::LoadAchiev() { achiveParams = BaseProfile::ResolveValue(achievementName, achiveParams); }

}  // namespace Game
