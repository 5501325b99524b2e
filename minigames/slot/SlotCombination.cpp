/*
 * Compares slot combinations by symbol id, regardless of order, and registers the Slot type.
 */
#include "minigames/slot/SlotCombination.hpp"

ENGINE_REGISTER_TYPE(Game::Slot, "Game.Slot", engine::Behaviour) {}

namespace Game {
namespace {

// An empty reference counts as id 0, the same as a slot with that id.
int IdOf(const engine::Ref<Slot>& slot) { return slot ? slot->GetId() : 0; }

}  // namespace

// True when the shorter list is contained in the longer one, so either side may be the partial
// one. Ids 7, 7 match 7, 3, 7 but not 7, 3, where the second 7 finds no partner.
bool SlotCombination::Equals(const ICombination* other) const {
    const auto* outcome = dynamic_cast<const SlotCombination*>(other);
    if (!outcome) return false;
    const bool ownShorter = slots.size() <= outcome->slots.size();
    const std::vector<engine::Ref<Slot>>& shorter = ownShorter ? slots : outcome->slots;
    const std::vector<engine::Ref<Slot>>& longer = ownShorter ? outcome->slots : slots;
    std::vector<bool> taken(longer.size(), false);
    for (const engine::Ref<Slot>& wanted : shorter) {
        bool found = false;
        for (std::size_t i = 0; i < longer.size() && !found; ++i)
            if (!taken[i] && IdOf(longer[i]) == IdOf(wanted)) {
                // Each slot can be used once, which makes repeated symbols count.
                taken[i] = true;
                found = true;
            }
        if (!found) return false;
    }
    return true;
}

}  // namespace Game
