#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "world/props/PdoConfiguration.hpp"

namespace Game {

// Applies the speed limit of every class of pseudo-dynamic props each physics
// step, so a prop flung by a blast or the rope never flies off too fast.
class PDOManager : public engine::Behaviour {
    ENGINE_TYPE(PDOManager)

    std::vector<std::shared_ptr<PdoConfiguration>> m_PdoConfigs;
    // The number of configurations, read again each step.
    int m_Lenght = 0;

    PDOManager() = default;
    PDOManager(const PDOManager&) = default;

    void onPhysicsStep() override;
};

}  // namespace Game
