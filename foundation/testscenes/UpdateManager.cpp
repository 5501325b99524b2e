/*
 * Moves all listed units from a single callback and times the pass. Each frame it walks the
 * container's list, adds the elapsed time to a running total and, when a SceneMeasurements is
 * found, publishes the average.
 */
#include "foundation/testscenes/UpdateManager.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "foundation/testscenes/SceneMeasurements.hpp"
#include "foundation/testscenes/SimpleUnit.hpp"
#include "foundation/testscenes/UpdateContainer.hpp"

ENGINE_REGISTER_TYPE(Game::UpdateManager, "Game.UpdateManager", engine::Behaviour) {}

namespace Game {

void UpdateManager::onUpdate() {
    UpdateContainer* container = m_container.get();
    if (!container) return;
    const float dt = engine::Engine::current().time().delta();
    const auto start = std::chrono::steady_clock::now();
    // The loop iterates the live vector, so DoUpdate must not add or remove units.
    for (const engine::Ref<SimpleUnit>& ref : container->m_Details) {
        SimpleUnit* unit = ref.get();
        // A disabled unit stays in the list and is passed over, keeping its place for when it is
        // enabled again.
        if (!unit || !unit->UpdateMe) continue;
        unit->DoUpdate(dt, 1.0f);
        ++unitUpdates;
    }
    updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++framesRun;
    if (SceneMeasurements* m = SceneMeasurements::Find()) {
        m->Set("units", std::to_string(container->m_Details.size()));
        m->Set("unit updates", std::to_string(unitUpdates));
        char perFrame[64];
        // An average over the whole run: 0.5 s over 250 frames prints "2.000".
        std::snprintf(perFrame, sizeof perFrame, "%.3f",
                      framesRun ? updateSeconds * 1000.0 / static_cast<double>(framesRun) : 0.0);
        m->Set("central update ms per frame", perFrame);
    }
}

}  // namespace Game
