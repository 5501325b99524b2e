#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Hides parts of the hero's model while he sits in a vehicle and shows them
// again once he is out.
class HideMe : public engine::Behaviour {
    ENGINE_TYPE(HideMe)

    std::vector<engine::Ref<engine::GameObject>> Models;
    bool isHiden = false;

    HideMe() = default;
    HideMe(const HideMe&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Follows the interactions manager's seated flag; nothing without models.
    void onUpdate() override;

private:
    void show(bool active);
};

}  // namespace Game
