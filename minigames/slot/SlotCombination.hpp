#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "minigames/frame/ICombination.hpp"
#include "minigames/slot/Slot.hpp"

namespace Game {

// A list of slot symbols: the outcome of a spin (one per reel, in reel
// order) or the symbols a pay-table row asks for.
class SlotCombination : public ICombination {
public:
    std::vector<engine::Ref<Slot>> slots;

    SlotCombination() = default;
    explicit SlotCombination(std::vector<engine::Ref<Slot>> list) : slots(std::move(list)) {}

    const std::vector<engine::Ref<Slot>>& GetSlots() const { return slots; }

    // Whether the symbols of the shorter list (this one when both are as
    // long) are all found in the other, each symbol of the other used once;
    // order does not count. False for a missing outcome or one of another game.
    bool Equals(const ICombination* other) const;
};

}  // namespace Game
