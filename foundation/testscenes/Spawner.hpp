#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The activation stress test: creates `count` copies of a template when it
// starts, then every frame toggles the active state of 100 copies picked at
// random. It keeps the toggles it made and the time they took.
class Spawner : public engine::Behaviour {
    ENGINE_TYPE(Spawner)

    static constexpr int TogglesPerFrame = 100;

    int count = 10'000;
    engine::Ref<engine::GameObject> m_Prefab;
    std::vector<engine::Ref<engine::GameObject>> m_Objects;

    std::int64_t toggles = 0;
    std::int64_t framesRun = 0;
    double toggleSeconds = 0.0;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace Game
