#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "minigames/poker/Card.hpp"

namespace Game {

// The poker table: its five card views. The first table to wake is the table.
class CardTable : public engine::Behaviour {
    ENGINE_TYPE(CardTable)

    std::vector<engine::Ref<Card>> cards;

    // The table; engine::Error("CardTable is not initialized") without one.
    static CardTable& GetInstance();

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<CardTable> instance{"CardTable"};
};

}  // namespace Game
