#include "economy/PlayerStoreProfile.hpp"

#include <memory>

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
    if (!h.loadout || h.host.get() != &persistent) {
        h.loadout = std::make_unique<Loadout>();
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.loadout;
}

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

}  // namespace Game
