#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/AmmoTypes.hpp"

namespace Game {

class GameItemAmmo;
class JointAmmoContainer;

// The scene's keeper of the player's ammunition: one shared reserve
// (JointAmmoContainer) per kind. Containers authored below the manager are
// adopted on first use; the others are made by the ammunition items as they
// initialise. NPC weapons keep their own reserves and never come here.
class AmmoManager : public engine::Behaviour {
    ENGINE_TYPE(AmmoManager)

    // In the order found or created.
    std::vector<engine::Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;

    AmmoManager() = default;
    AmmoManager(const AmmoManager&) = default;

    // The remembered manager; when none is, the first one in the scene (nullptr when none).
    static AmmoManager* Instance();

    // Once: adopts the containers below the manager in hierarchy order and
    // reads each one's stored reserve.
    void Init();
    // A new container for the item's kind, holding one stack; nothing when
    // the kind has a container already. The stored reserve is not read here.
    void CreateContainer(Game::GameItemAmmo& incAmmoItem);
    // One stack more in the container of the same item, else CreateContainer.
    void AddContainer(Game::GameItemAmmo& incAmmoItem);
    // The first container of the kind, or nullptr.
    JointAmmoContainer* GetContainer(AmmoTypes neededType);
    // One stack (of the container's own item) more; nothing for None or a
    // kind without a container. The HUD's ammunition text is refreshed when
    // the hero's firearm in hand is of the kind. Not stored here: the next
    // reload or discharge of the player's weapon stores it.
    void AddAmmo(AmmoTypes neededType);
    // Re-reads the stored reserve of the kind.
    void UpdateAmmo(AmmoTypes neededType);

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<AmmoManager> instance;
};

}  // namespace Game
