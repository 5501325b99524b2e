/*
 * Keeps the equipped abilities in two static slot arrays and mirrors them to the player's loadout
 * as item IDs. LoadAbilities turns stored IDs into items and EnableEbilities switches them on, so
 * loading has to come first. AddAbility and RemoveAbility change one slot, switch the abilities
 * concerned and write the whole set back through SaveAbilities. Every access goes through slots(),
 * which ties the arrays to the running engine. Abilities and skins are matched by ID, not by
 * object.
 */
#include "player/abilities/PlayerAbilityManager.hpp"

#include <span>
#include <string>
#include <vector>

#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "economy/items/GameItemSkin.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game {
namespace {

// The slots and the engine they belong to, known by that engine's
// persistent scene: another engine starts with empty slots.
struct Slots {
    PlayerAbilityManager::ActiveSlots active;
    PlayerAbilityManager::PasiveSlots pasive;
    engine::Ref<engine::Scene> host;
};

// Returns the slots of the running engine, and needs one to be running. On the first call, or when
// the remembered scene is gone or is not this engine's persistent scene, the slots are emptied and
// bound to the current one.
Slots& slots() {
    static Slots s;
    engine::Scene* persistent = &engine::Engine::current().world().persistentScene();
    if (!s.host.alive() || s.host.get() != persistent) {
        s = Slots{};
        s.host = engine::Ref<engine::Scene>(persistent);
    }
    return s;
}

// The span looks straight into the static arrays, so assigning through it changes the equipped
// slots.
std::span<engine::Ref<GameItemAbility>> slotsOfKind(const GameItemAbility& ability) {
    Slots& s = slots();
    if (ability.IsActive) return s.active;
    return s.pasive;
}

// A stored list of another length (an old or damaged record) fills the
// slots it has and leaves the others empty.
template <std::size_t N>
void fill(std::array<engine::Ref<GameItemAbility>, N>& target, const std::vector<int>& ids,
          const ItemsManager* registry) {
    // Each slot is cleared before its ID is looked at, so no earlier item survives a load. With
    // ids {7, 0} and three slots, the first gets item 7, the second is empty because of the 0 and
    // the third because the list has ended. Without a registry all stay empty.
    for (std::size_t i = 0; i < N; ++i) {
        target[i] = nullptr;
        if (i >= ids.size() || ids[i] == 0 || !registry) continue;
        // The cast gives null for an item that is not an ability.
        target[i] = engine::Ref<GameItemAbility>(dynamic_cast<GameItemAbility*>(registry->GetItem(ids[i])));
    }
}

// Writes exactly one ID per slot.
template <std::size_t N>
void write(std::vector<int>& ids, const std::array<engine::Ref<GameItemAbility>, N>& source) {
    // Starting from N zeros fixes the length and marks empty slots: three slots with just the
    // middle one holding ID 12 give {0, 12, 0}.
    ids.assign(N, 0);
    for (std::size_t i = 0; i < N; ++i)
        if (const GameItemAbility* ability = source[i].get()) ids[i] = ability->ID;
}

bool listsSkin(const GameItemAbility& ability, const GameItemSkin& skin) {
    for (const engine::Ref<GameItemSkin>& related : ability.RelatedSkins)
        if (const GameItemSkin* s = related.get(); s && s->ID == skin.ID) return true;
    return false;
}

}  // namespace

PlayerAbilityManager::ActiveSlots& PlayerAbilityManager::ActiveAbilities() { return slots().active; }

PlayerAbilityManager::PasiveSlots& PlayerAbilityManager::PasiveAbilities() { return slots().pasive; }

// Replaces the slot contents without calling Enable or Disable on any ability.
void PlayerAbilityManager::LoadAbilities() {
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const ItemsManager* registry = ItemsManager::Instance();
    Slots& s = slots();
    fill(s.active, loadout.ActiveSuperpowers, registry);
    fill(s.pasive, loadout.PasiveSuperpowers, registry);
}

void PlayerAbilityManager::EnableEbilities() {
    Slots& s = slots();
    // Copies: an ability's Enable may change the slots.
    const ActiveSlots active = s.active;
    const PasiveSlots pasive = s.pasive;
    for (const engine::Ref<GameItemAbility>& slot : active)
        if (GameItemAbility* ability = slot.get()) ability->Enable();
    for (const engine::Ref<GameItemAbility>& slot : pasive)
        if (GameItemAbility* ability = slot.get()) ability->Enable();
}

bool PlayerAbilityManager::AddAbility(GameItemAbility& ability, int slotNumber) {
    const std::span<engine::Ref<GameItemAbility>> kind = slotsOfKind(ability);
    // Slot 3, for example, is refused for an active ability and accepted for a passive one.
    // Nothing has been changed at this point.
    if (slotNumber < 0 || static_cast<std::size_t>(slotNumber) >= kind.size()) {
        engine::log::error("PlayerAbilityManager: no " + std::string(ability.IsActive ? "active" : "passive") +
                           " ability slot " + std::to_string(slotNumber));
        return false;
    }
    engine::Ref<GameItemAbility>& slot = kind[static_cast<std::size_t>(slotNumber)];
    // The old ability is remembered before the slot is overwritten. Its Disable and the new one's
    // Enable both run with the slot already holding the new ability. If it is the same object, it
    // is switched off and on again.
    GameItemAbility* previous = slot.get();
    slot = engine::Ref<GameItemAbility>(&ability);
    if (previous) previous->Disable();
    ability.Enable();
    SaveAbilities();
    return true;
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility& ability) {
    for (engine::Ref<GameItemAbility>& slot : slotsOfKind(ability)) {
        const GameItemAbility* held = slot.get();
        if (!held || held->ID != ability.ID) continue;
        slot = nullptr;
        // Disable runs on the ability passed in, which may be another object than the one held,
        // since the match is by ID.
        ability.Disable();
        break;
    }
    SaveAbilities();
}

void PlayerAbilityManager::SaveAbilities() {
    // The loadout is edited in place through this reference; SaveLoadout then stores it.
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const Slots& s = slots();
    write(loadout.ActiveSuperpowers, s.active);
    write(loadout.PasiveSuperpowers, s.pasive);
    PlayerStoreProfile::SaveLoadout();
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility& ability) { return GetSlotIndex(ability) >= 0; }

// The index counts within one kind, so 0 can mean the first active or the first passive slot.
int PlayerAbilityManager::GetSlotIndex(const GameItemAbility& ability) {
    const std::span<engine::Ref<GameItemAbility>> kind = slotsOfKind(ability);
    for (std::size_t i = 0; i < kind.size(); ++i)
        if (const GameItemAbility* held = kind[i].get(); held && held->ID == ability.ID) return static_cast<int>(i);
    return -1;
}

bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability) {
    const Slots& s = slots();
    // True for a filled slot whose ability is not the given one and needs the skin. Skipping the
    // given ability's ID keeps its own claim on the skin from blocking the removal.
    auto otherLists = [&](const engine::Ref<GameItemAbility>& slot) {
        const GameItemAbility* held = slot.get();
        return held && held->ID != ability.ID && listsSkin(*held, skin);
    };
    for (const engine::Ref<GameItemAbility>& slot : s.active)
        if (otherLists(slot)) return false;
    for (const engine::Ref<GameItemAbility>& slot : s.pasive)
        if (otherLists(slot)) return false;
    return true;
}

}  // namespace Game
