// A new game forgets the stored quest state (every key of QwestProfileList).
#include "foundation/common/EnumDescription.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/NewGameReset.hpp"
#include "quests/QwestProfileList.hpp"

namespace Game {
namespace {

void clearQuestState() {
    for (const auto& member : DescribeEnum(QwestProfileList{}).members) BaseProfile::ClearValue(member.name);
}

[[maybe_unused]] const bool registered = NewGameReset::Register(NewGameResetStep::QuestState, &clearQuestState);

}  // namespace
}  // namespace Game
