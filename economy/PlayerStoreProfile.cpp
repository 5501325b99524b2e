/*
 * Keeps the loadout in use in memory and moves it to and from the profile under one key. Loading
 * and saving both go through CurrentLoadout, which creates the object on demand; clearing touches
 * the stored copy only.
 */
#include "economy/PlayerStoreProfile.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {

Loadout& PlayerStoreProfile::CurrentLoadout() {
    // Known by a handle to the host's persistent scene, so that a new host
    // does not see the last one's loadout.
    struct Holder {
        std::unique_ptr<Loadout> loadout;
        engine::Ref<engine::Scene> host;
    };
    static Holder h;
    engine::Scene& persistent = engine::Engine::current().world().persistentScene();
    // True on the first call and after a change of host; replacing the loadout then invalidates
    // references returned earlier.
    if (!h.loadout || h.host.get() != &persistent) {
        h.loadout = std::make_unique<Loadout>();
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.loadout;
}

void PlayerStoreProfile::LoadLoadout() {
    std::optional<Loadout> stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(loadoutSavingKey);
    if (!stored) {
        engine::log::warning("Cant find saved loadout. Creating new one.");
        stored.emplace();
    }
    // Assigns into the existing object, so references already obtained from CurrentLoadout see the
    // loaded contents.
    CurrentLoadout() = std::move(*stored);
}

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout().StoredForm(), loadoutSavingKey); }

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

}  // namespace Game
