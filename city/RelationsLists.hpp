#pragma once
#include "city/PlayerRelations.hpp"
#include "foundation/common/BaseListScriptable.hpp"

namespace Game {

// A list asset of the player's standings.
class PlayerRelationsList : public BaseListScriptable<PlayerRelations> {
public:
    static constexpr auto fields() { return BaseListScriptable<PlayerRelations>::fields(); }
};

// A list asset of NPC faction pairs.
class NpcRelationsList : public BaseListScriptable<NpcRelations> {
public:
    static constexpr auto fields() { return BaseListScriptable<NpcRelations>::fields(); }
};

}  // namespace Game
