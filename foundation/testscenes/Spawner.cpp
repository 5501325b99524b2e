/*
 * Fills the scene with copies of a prefab, then measures what switching them on and off costs.
 * onStart creates the copies and holds references to them; onUpdate flips a random sample, adds up
 * the time and publishes running totals when a SceneMeasurements is found.
 */
#include "foundation/testscenes/Spawner.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "foundation/testscenes/SceneMeasurements.hpp"

ENGINE_REGISTER_TYPE(Game::Spawner, "Game.Spawner", engine::Behaviour) {}

namespace Game {

void Spawner::onStart() {
    engine::GameObject* prefab = m_Prefab.get();
    if (!prefab) return;
    engine::World& world = gameObject().world();
    // A negative count would turn into a huge size_t, so it reserves nothing.
    m_Objects.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) m_Objects.emplace_back(&world.instantiate(*prefab));
}

void Spawner::onUpdate() {
    if (m_Objects.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < TogglesPerFrame; ++i) {
        // The index goes straight into the vector, so range must exclude its upper bound. One copy
        // can be drawn twice in a frame and flip back.
        const int index = engine::Random::global().range(0, static_cast<int>(m_Objects.size()));
        if (engine::GameObject* o = m_Objects[static_cast<std::size_t>(index)].get()) {
            o->setActive(!o->activeInHierarchy());
            ++toggles;
        }
    }
    // Taken before the reporting below, so counting and formatting stay out of the measured time.
    toggleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++framesRun;
    if (SceneMeasurements* m = SceneMeasurements::Find()) {
        int active = 0;
        for (const auto& ref : m_Objects)
            if (const engine::GameObject* o = ref.get(); o && o->activeSelf()) ++active;
        m->Set("objects", std::to_string(m_Objects.size()));
        m->Set("active objects", std::to_string(active));
        m->Set("toggles", std::to_string(toggles));
        char perFrame[64];
        std::snprintf(perFrame, sizeof perFrame, "%.3f",
                      framesRun ? toggleSeconds * 1000.0 / static_cast<double>(framesRun) : 0.0);
        m->Set("toggle ms per frame", perFrame);
    }
}

}  // namespace Game
